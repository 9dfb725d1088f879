#include "economy/PopupDailyQuest.h"

#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "economy/EconomyPopupBuilder.h"

namespace {

// One line per quest: its name and, when known, its progress.
std::string QuestLine(const core::Value& quest) {
    if (!quest.IsTable()) {
        return {};
    }
    std::string line = HashtableExtensions::getString(quest, "name").value_or("");
    if (HashtableExtensions::isSet(quest, "goal_value")) {
        line += " " +
                HashtableExtensions::getString(quest, "daily_quest_progress_value").value_or("0") +
                "/" + *HashtableExtensions::getString(quest, "goal_value");
    }
    return line;
}

std::string QuestLines(const core::Value& quests) {
    std::string text;
    if (!quests.IsList()) {
        return text;
    }
    for (const core::Value& quest : *quests.AsList()) {
        if (!text.empty()) {
            text += "\n";
        }
        text += QuestLine(quest);
    }
    return text;
}

}  // namespace

PopupDailyQuest* PopupDailyQuest::Open(View view, const core::Value& datas,
                                       const std::string& message, Action confirmCallback,
                                       Action closeCallback, bool force) {
    auto* popup = economy::BuildPopup<PopupDailyQuest>("Popup Daily Quest");
    popup->view = view;
    popup->datas = datas;
    popup->SetTitle(TextManager::Tr("_DAILY_QUEST_TITLE", "Daily quests"));
    popup->SetMessage(message);
    popup->SetConfirmCallback(std::move(confirmCallback));
    popup->SetCloseCallback(std::move(closeCallback));
    popup->forced = force;
    popup->Popup::Show();
    return popup;
}

PopupDailyQuest* PopupDailyQuest::ShowMenu(const core::Value& datas, Action confirmCallback,
                                           Action closeCallback, bool force) {
    const core::Value quests =
        datas.IsTable() ? datas.AsTable()->Get("daily_quests") : core::Value();
    return Open(View::Menu, datas, QuestLines(quests), std::move(confirmCallback),
                std::move(closeCallback), force);
}

PopupDailyQuest* PopupDailyQuest::ShowProgress(const core::Value& datas, Action confirmCallback,
                                               Action closeCallback, bool force) {
    PopupDailyQuest* popup = Open(View::Progress, datas, QuestLines(datas),
                                  std::move(confirmCallback), std::move(closeCallback), force);
    popup->backgroundCanClose = true;
    return popup;
}

PopupDailyQuest* PopupDailyQuest::ShowSuccess(const core::Value& datas, Action confirmCallback,
                                              Action closeCallback, bool force) {
    return Open(View::Success, datas, QuestLine(datas), std::move(confirmCallback),
                std::move(closeCallback), force);
}
