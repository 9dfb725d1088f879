#include "economy/PopupDailyQuest.h"

#include "app/bus/Messenger.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "economy/EconomyPopupBuilder.h"
#include "ui/popups/PopupManager.h"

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

void PopupDailyQuest::AddCards(const core::Value& quests, bool tiny, int32_t highlightId) {
    if (!quests.IsList()) {
        return;
    }
    // A pop-up that waits behind another one highlights its new quest when it comes to the
    // front, not while it is hidden.
    const bool waits = PopupManager::current().get() != this;
    int32_t h = highlightId;
    for (const core::Value& quest : *quests.AsList()) {
        if (!quest.IsTable()) {
            continue;
        }
        if (h > 0 && HashtableExtensions::isSet(quest, "id") &&
            HashtableExtensions::getInt(quest, "id") == h) {
            quest.AsTable()->Set(waits ? "new_delayed" : "new", 1);
            h = 0;  // only the first match
        }
        DailyQuestItem* item = DailyQuestItem::Create(gameObject()->transform(), tiny);
        item->SetData(quest.AsTable());
        items.emplace_back(item);
    }
}

PopupDailyQuest* PopupDailyQuest::ShowMenu(const core::Value& datas, Action confirmCallback,
                                           Action closeCallback, bool force) {
    const core::Value quests =
        datas.IsTable() ? datas.AsTable()->Get("daily_quests") : core::Value();
    PopupDailyQuest* popup = Open(View::Menu, datas, QuestLines(quests), std::move(confirmCallback),
                                  std::move(closeCallback), force);
    int32_t highlight = 0;
    bool canReset = false;
    if (datas.IsTable()) {
        try {
            highlight = HashtableExtensions::isSet(datas, "new_quest_id")
                            ? HashtableExtensions::getInt(datas, "new_quest_id")
                            : 0;
            canReset = HashtableExtensions::isSet(datas, "can_reset") &&
                       HashtableExtensions::getBool(*datas.AsTable(), "can_reset");
        } catch (const std::exception&) {
        }
    }
    popup->AddCards(quests, false, highlight);
    if (!canReset) {
        Messenger::Broadcast(DailyQuestItem::HIDE_RESET_BTN);
    }
    return popup;
}

PopupDailyQuest* PopupDailyQuest::ShowProgress(const core::Value& datas, Action confirmCallback,
                                               Action closeCallback, bool force) {
    PopupDailyQuest* popup = Open(View::Progress, datas, QuestLines(datas),
                                  std::move(confirmCallback), std::move(closeCallback), force);
    popup->backgroundCanClose = true;
    popup->AddCards(datas, true, 0);
    return popup;
}

PopupDailyQuest* PopupDailyQuest::ShowSuccess(const core::Value& datas, Action confirmCallback,
                                              Action closeCallback, bool force) {
    return Open(View::Success, datas, QuestLine(datas), std::move(confirmCallback),
                std::move(closeCallback), force);
}
