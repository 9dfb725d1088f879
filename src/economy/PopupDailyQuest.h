#pragma once

#include <cstdint>
#include <vector>

#include "core/Value.h"
#include "economy/DailyQuestItem.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/popups/PopupAlert.h"
#include "ui/widgets/QGTimer.h"

// The daily-quest pop-up in one of its three views: the quest menu (the whole section), the
// progress of a list of quests, or one completed quest.
class PopupDailyQuest : public PopupAlert {
public:
    enum class View { Menu, Progress, Success };

    View view = View::Menu;
    // The section (Menu), the list of progressed entries (Progress) or the completed entry
    // (Success), as given.
    core::Value datas;
    // The quest cards of the menu and progress views, in the list's order.
    std::vector<engine::Ref<DailyQuestItem>> items;
    // The empty menu's wait for the next quest, and its countdown.
    engine::Ref<engine::GameObject> panelNextTime;
    engine::Ref<QGTimer> timerNextTime;
    // The success view's card.
    engine::Ref<DailyQuestItem> dailyQuestItemSuccess;
    // The progress view closes itself 3 s after it shows; the success view plays its sound.
    bool autoclose = false;
    bool success = false;
    static constexpr float AUTOCLOSE_SECONDS = 3.0f;
    // Seconds left before the next quest: "next" counted from "next_ref" (device seconds).
    static int32_t NextQuestSeconds(const core::Value& datas, int64_t now);

    void PopupHaveBeenActivated() override;

    // Fills the menu from the section (quests, "new_quest_id", "can_reset", "next", "next_ref").
    static PopupDailyQuest* ShowMenu(const core::Value& datas, Action confirmCallback,
                                     Action closeCallback, bool force);
    // One pop-up for the whole list; a tap on the background closes it.
    static PopupDailyQuest* ShowProgress(const core::Value& datas, Action confirmCallback,
                                         Action closeCallback, bool force);
    static PopupDailyQuest* ShowSuccess(const core::Value& datas, Action confirmCallback,
                                        Action closeCallback, bool force);

private:
    engine::Routine CloseAfter(float seconds);
    void AddCards(const core::Value& quests, bool tiny, int32_t highlightId);
    static PopupDailyQuest* Open(View view, const core::Value& datas, const std::string& message,
                                 Action confirmCallback, Action closeCallback, bool force);
};
