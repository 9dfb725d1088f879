#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/GameManager.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"

class PlayerDataScreens;
class PlayerTeamScreens;
class Shop;

// The lobby's home screen. It asks the web gateway for the lobby's own data
// ("DataLoader_getMainMenuDatas"), hands each section of the reply to its table in a fixed order
// and then tells App that the lobby is ready: the loading screen waits for exactly that. A
// failed request is retried behind a blocking notice rather than leaving the lobby behind the
// loading screen. A lobby maintenance blocks the screen and restarts the client.
class MainMenu : public engine::Behaviour, public GameManager::OnMaintenanceListener {
public:
    static constexpr float RETRY_SECONDS = 5.0f;
    static constexpr float MAINTENANCE_RESTART_SECONDS = 35.0f;
    static constexpr float DECK_WARM_UP_SECONDS = 7.0f;

    // One hero whose skills the reply's statistics unlocked.
    struct SkillUnlock {
        int32_t heroID = 0;
        int32_t unlockedSkill = 0;  // the level reached: 1 or 2
        bool firstSpellPopup = false;
    };

    MainMenu();
    ~MainMenu() override;

    // The lobby's instance while the lobby scene is loaded.
    static engine::Ref<MainMenu> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsLoaded() const { return loaded; }

    // Sends "DataLoader_getMainMenuDatas" {"version"}; the reply goes to OnMainMenuDatas.
    void SendMainMenuRequest();
    // Hands the reply's sections over in order, then reports the lobby ready. A reply that is
    // no table, or lacks one of the two required chest sections, is a failed request.
    void OnMainMenuDatas(const core::Value& resultObject);
    // Raises the skill levels of the collection's heroes whose statistics reached the catalogue's
    // goals (heroes without a catalogue record, or whose second spell is the empty one, are
    // skipped), and returns them in collection order.
    static std::vector<SkillUnlock> ApplySkillUnlocks();
    void OnMaintenance(const core::Value& hashData) override;
    // A new chest reached its slot: the lobby data is asked for again.
    void OnNewChestAnimEnd();

    // Scene settings: the lobby's camera, off until the lobby is shown; whether the home
    // screen asks for its data (off: the lobby reports ready as soon as it has started).
    engine::Ref<engine::Camera> mainCamera;
    bool requestMainMenuDatas = false;
    // The shop panel, whose tiles are built once at start.
    engine::Ref<Shop> shop;

    static void Register();
    // Merges the reply's farm record and loads the home map's farm the first time.
    static void LoadFarm(const core::Value* farm);

private:
    void OnRequestFailed(const std::string& reason);
    void HandOver(const core::Value& reply);
    // The prompts that follow the player's game counts: rating, unlocks, nickname.
    static void CheckPlayerPrompts();
    engine::Routine StartRoutine();
    engine::Routine RetryRequest();
    engine::Routine RestartAfterMaintenance();

    bool loaded = false;
    bool retrying = false;
    // What the player data changes on this scene's screens (the profile, the shop's tabs) and
    // on the social screens' (the team chat, the menu, the team window, the connection).
    std::shared_ptr<PlayerDataScreens> screens_;
    std::shared_ptr<PlayerTeamScreens> teamScreens_;
};
