#pragma once

#include <cstdint>
#include <vector>

#include "core/Value.h"
#include "economy/DailyQuestItem.h"
#include "engine/Ref.h"
#include "ui/popups/PopupAlert.h"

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

    // Fills the menu from the section (quests, "new_quest_id", "can_reset", "next", "next_ref").
    static PopupDailyQuest* ShowMenu(const core::Value& datas, Action confirmCallback,
                                     Action closeCallback, bool force);
    // One pop-up for the whole list; a tap on the background closes it.
    static PopupDailyQuest* ShowProgress(const core::Value& datas, Action confirmCallback,
                                         Action closeCallback, bool force);
    static PopupDailyQuest* ShowSuccess(const core::Value& datas, Action confirmCallback,
                                        Action closeCallback, bool force);

private:
    void AddCards(const core::Value& quests, bool tiny, int32_t highlightId);
    static PopupDailyQuest* Open(View view, const core::Value& datas, const std::string& message,
                                 Action confirmCallback, Action closeCallback, bool force);
};
