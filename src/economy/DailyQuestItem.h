#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// One quest card of the daily-quest pop-up: its texts, its progress, its chest, the "GO !"
// button that sends the player to play it, and the reset button that asks the server for
// another quest (one reset for all the cards).
class DailyQuestItem : public engine::Behaviour {
public:
    // Bus event (no argument): every card hides its reset button.
    static constexpr BusEvent<> HIDE_RESET_BTN{"HIDE_RESET_BTN"};

    core::TablePtr datas;
    bool isDisplayedAsTiny = false;
    bool loadingAnim = false;
    int32_t highlights = 0;  // highlight animations started (the turn itself is the scene's)
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textDescription;
    engine::Ref<engine::Text> textProgress;
    engine::Ref<engine::Text> textGoldGoal;
    engine::Ref<engine::GameObject> panelChestReward;
    engine::Ref<engine::GameObject> lockChestReward;
    engine::Ref<engine::Button> btnReset;
    engine::Ref<engine::Button> btnGo;

    static DailyQuestItem* Create(engine::Transform* parent, bool tiny);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetData(core::TablePtr quest);
    void OnExecuteQuestBtnClick();
    void ResetQuest();
    void HideResetButton();
    void OnResetQuestCB(const core::Value& reply);

    // A hero quest whose hero is not in the deck cannot be played at once.
    bool IsPlayable() const;
};
