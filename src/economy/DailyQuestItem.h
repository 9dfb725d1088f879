#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class AsyncImage;

namespace engine {
class Button;
class GameObject;
class Image;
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
    int32_t highlights = 0;       // highlight animations started
    int32_t progressFlashes = 0;  // progress flashes started (small cards)
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textDescription;
    engine::Ref<engine::Text> textProgress;
    engine::Ref<engine::Text> textGoldGoal;
    engine::Ref<engine::GameObject> panelChestReward;
    engine::Ref<engine::GameObject> lockChestReward;
    engine::Ref<engine::Button> btnReset;
    engine::Ref<engine::Button> btnGo;
    // The quest's picture ("B_" + its "image"), the chest's, and the small card's progress bar.
    engine::Ref<AsyncImage> image;
    engine::Ref<AsyncImage> imageChestReward;
    engine::Ref<engine::Image> progressBarImage;
    // The small card's progress flash and what shows at its end.
    engine::Ref<engine::Image> imageProgressFlash;
    engine::Ref<engine::GameObject> panelProgressImage;
    engine::Ref<engine::GameObject> panelProgress;
    // The card's back, its face and the object that turns in the highlight.
    engine::Ref<engine::GameObject> backface;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> itemGO;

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

    // The card turns over and back, risen and set down again ("AudioS NewReward").
    void StartHighlight();
    // The small card's progress flashes in ("AudioS SimpleReward").
    void StartProgressFlash();

    static void Register();

private:
    // The small card's progress on its face `t`: a bar filled to progress / goal along the
    // bottom, shown with its panel once the flash has come in.
    static void AddTinyProgress(DailyQuestItem* item, engine::Transform* t);
    static engine::Routine HighlightAnimation(engine::Ref<DailyQuestItem> self);
    static engine::Routine ProgressFlash(engine::Ref<DailyQuestItem> self);
};
