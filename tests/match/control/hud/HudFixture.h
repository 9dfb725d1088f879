#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/control/hud/HudPowers.h"
#include "match/control/hud/MenuItem_Item.h"
#include "match/control/hud/MenuItem_LevelUp.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/support/MatchArena.h"
#include "testing/UIDriver.h"

namespace hudtest {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;

// The sides' deck powers as the HUD sees them: available lists, pending lists and the active
// set, following the activation rule of the powers (pending outside the owner's turn or in
// LOCAL mode, active otherwise).
class FakePowers : public NoHudPowers {
public:
    HudPower* Add(PLAYER_ID owner, int32_t clientID, int32_t goldCost,
                  GamePlayEntity_DurationType type = GamePlayEntity_DurationType::GPE_PERMANENT,
                  int32_t durationMax = 0);
    std::vector<HudPower*> AvailableEntities(PLAYER_ID owner) const override;
    void ActivateEntity(PLAYER_ID owner, int32_t entityClientID, bool isReplay) override;
    bool HasEntityActive_WithOwner(int32_t entityClientID, PLAYER_ID owner) const override;
    bool IsPending(PLAYER_ID owner, const HudPower* power) const override;
    bool RemovePending(PLAYER_ID owner, const HudPower* power) override;
    void OnLevelUp(PLAYER_ID side) override { levelUps.push_back(side); }

    std::vector<HudPower*> Pending(PLAYER_ID owner) const;
    void SetActive(HudPower* power, bool active);

    std::vector<PLAYER_ID> levelUps;

private:
    struct Entry {
        std::unique_ptr<HudPower> power;
        bool pending = false;
        bool active = false;
    };
    Entry* Find(PLAYER_ID owner, int32_t clientID);
    std::vector<Entry> entries_;
};

// The test arena with its HUD, the cost slots 10, 20, 50 and 80 in the local deck, nine
// level-up prices (10, 20 ... 90), fake powers installed and an event system for the UI driver.
// Heroes can be pressed through the pointer: a scene raycaster finds the collider under it.
class HudFixture : public matchtest::MatchFixture {
protected:
    static constexpr const char* kShopButton = "HUD/SubMenuPanel/ButtonShop";
    static constexpr const char* kPanel = "HUD/SubMenuPanel/InfoAndItemMenu";
    static constexpr const char* kEndTurn = "HUD/Players_UI/Btn_EndTurn";
    // The driver path of the shop's current button of a cost slot (0 to 3).
    std::string Item(int slot) const;
    // The driver path of the shop's current level-up button.
    std::string LevelUpButton() const;
    static std::string PathOf(const engine::Component& component);

    void SetUp() override;
    void TearDown() override;

    // Loads the arena in `mode` with `local` playing here, up to the launch of side 1's first
    // turn (the turn counter at 1).
    void StartArena(GAME_MODE mode = GAME_MODE::PVP, PLAYER_ID local = PLAYER_ID::PLAYER_1);
    // Gives the turn to `side` (the switch of turn and its end, as the turn manager runs them).
    void GiveTurn(PLAYER_ID side);
    void SetGold(int32_t gold);
    int32_t Gold() const;
    SubMenuPanel& shop() const { return *SubMenuPanel::instance; }
    MenuItem_Item& item(int slot) const { return *shop().itemsByCost[static_cast<size_t>(slot)]; }
    MenuItem_LevelUp& levelUp() const { return *shop().levelUpScript; }
    // The texts of the gold feedbacks standing now, oldest first.
    static std::vector<std::string> FeedbackTexts();
    void OpenShop();

    FakePowers powers;
    engine::testing::UIDriver ui;
};

}  // namespace hudtest
