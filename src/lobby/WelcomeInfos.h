#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Small information panels shown one after the other, secondsBetweenInfo seconds each, once the
// application is loaded and connected.
class Thumbnail : public engine::Behaviour {
public:
    int32_t secondsBetweenInfo = 8;
    std::vector<engine::Ref<engine::GameObject>> panels;
    float counter = 0.0f;
    int32_t panelIndex = 0;

    void Update() override;
    virtual void ShowNextPanel();
    // The panel shown, or null with no panels.
    engine::GameObject* GetCurrentPanel() const;

protected:
    // Adds a panel to the rotation once; false when it is there already.
    bool AddPanel(const engine::Ref<engine::GameObject>& panel);
    void RemovePanel(const engine::GameObject* panel);
};

// The home screen's information panels: a hint for new players (play two games to wake the
// base up) and the gold reward for joining a first team, while the player has none.
class WelcomeInfos : public Thumbnail {
public:
    static engine::Ref<WelcomeInfos> instance;
    static engine::Ref<WelcomeInfos> GetInstance() { return instance; }

    engine::Ref<engine::Text> txtQuest;
    engine::Ref<engine::Text> txtNbGold;
    engine::Ref<engine::GameObject> panelGold;
    engine::Ref<engine::GameObject> panelQuest;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowNextPanel() override;
    void UpdatePanelsList();
    void ResetQuestMsg();
    void OnUnlockTeams();

    static void Register();

private:
    engine::Routine StartRoutine();
};
