/*
 * Builds the daily-quest pop-up for one of three views and fills it with quest cards or a
 * countdown. ShowMenu, ShowProgress and ShowSuccess all start with Open, which stores the data,
 * sets the flags and shows the pop-up; the cards are added afterwards. Those flags are read in
 * PopupHaveBeenActivated, which starts the timed close or plays the sound. NextQuestSeconds works
 * out the wait that an empty menu counts down.
 */
#include "economy/PopupDailyQuest.h"

#include <algorithm>
#include <limits>

#include "app/bus/Messenger.h"
#include "app/pools/QGSoundManager.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "app/util/TimeUtils.h"
#include "economy/EconomyPopupBuilder.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupManager.h"

// Shared first step of the three views. The title is the same for each of them, and the callers
// change the buttons and add the content on the returned pop-up.
PopupDailyQuest* PopupDailyQuest::Open(View view, const core::Value& datas,
                                       const std::string& message, Action confirmCallback,
                                       Action closeCallback, bool force) {
    auto* popup = economy::BuildPopup<PopupDailyQuest>("Popup Daily Quest");
    popup->view = view;
    popup->datas = datas;
    // Before it shows: the activation starts the auto-close or plays the success sound.
    popup->autoclose = view == View::Progress;
    popup->success = view == View::Success;
    popup->SetTitle(TextManager::Tr("_DAILY_QUEST_TITLE", "Daily quests"));
    popup->SetMessage(message);
    popup->SetConfirmCallback(std::move(confirmCallback));
    popup->SetCloseCallback(std::move(closeCallback));
    popup->forced = force;
    // Qualified because Popup::Show is the base step that displays the window, called here without
    // virtual dispatch.
    popup->Popup::Show();
    return popup;
}

// Appends a card for each table in the list and skips other entries. A highlightId of 0 or less
// marks nothing, and a value that is not a list adds no cards.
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
            // The mark is written into the quest's table before SetData receives that table, so
            // the card gets it together with the rest of its data.
            quest.AsTable()->Set(waits ? "new_delayed" : "new", 1);
            h = 0;  // only the first match
        }
        DailyQuestItem* item = DailyQuestItem::Create(gameObject()->transform(), tiny);
        // One row per quest under the title.
        static_cast<engine::RectTransform*>(item->transform())
            ->SetAnchoredPosition({0.0f, 150.0f - 105.0f * static_cast<float>(items.size())});
        item->SetData(quest.AsTable());
        items.emplace_back(item);
    }
}

PopupDailyQuest* PopupDailyQuest::ShowMenu(const core::Value& datas, Action confirmCallback,
                                           Action closeCallback, bool force) {
    const core::Value quests =
        datas.IsTable() ? datas.AsTable()->Get("daily_quests") : core::Value();
    // A missing section, a missing list and an empty list all lead to the "next quest" panel.
    const bool none = !quests.IsList() || quests.AsList()->Empty();
    // The rows say what each quest is; an empty menu tells when the next one comes.
    PopupDailyQuest* popup = Open(View::Menu, datas, std::string(), std::move(confirmCallback),
                                  std::move(closeCallback), force);
    // The menu has nothing to confirm with a button, so it is hidden once Open has built it.
    popup->confirmButton->gameObject()->SetActive(false);
    if (none) {
        engine::GameObject* panel =
            engine::GameObject::CreateUI("NextTime", popup->gameObject()->transform());
        engine::Text* caption =
            economy::AddText("Caption", panel->transform(), {0.0f, 40.0f}, {700.0f, 50.0f});
        caption->SetText(TextManager::Tr("_TXT_NEXT_DAILY_QUEST", "Next quest in"));
        engine::Text* time =
            economy::AddText("Time", panel->transform(), {0.0f, -20.0f}, {700.0f, 60.0f});
        for (engine::Text* text : {caption, time}) {
            text->fontSize = text == caption ? 30 : 40;
            text->alignment = engine::TextAnchor::MiddleCenter;
            text->color = core::Color(0.12f, 0.15f, 0.2f);
            text->raycastTarget = false;
        }
        const int32_t seconds =
            NextQuestSeconds(datas, static_cast<int64_t>(TimeUtils::GetTimeStamp()));
        popup->panelNextTime = panel;
        // A timer is created only for a positive wait; otherwise timerNextTime is not set and the
        // text is fixed, so code using the timer must allow for null.
        if (seconds > 0) {
            auto* timer = panel->AddComponent<QGTimer>();
            timer->globalText = time;
            timer->SetTimerMode(QGTimer::TimerMode::Countdown);
            timer->InitTimer(static_cast<float>(seconds), seconds);
            timer->SetTimer(static_cast<float>(seconds));
            popup->timerNextTime = timer;
        } else {
            // Due now: the server hands it over with the next lobby data.
            time->SetText(TextManager::Tr("_TXT_NEXT_DAILY_QUEST_SOON", "a moment"));
        }
    }
    int32_t highlight = 0;
    bool canReset = false;
    if (datas.IsTable()) {
        // An unreadable value must not stop the menu from filling. Whatever was not read keeps its
        // default: no highlight and no reset.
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
    // Sent after AddCards, so the cards exist when the message goes out. A missing or unreadable
    // "can_reset" counts as no.
    if (!canReset) {
        Messenger::Broadcast(DailyQuestItem::HIDE_RESET_BTN);
    }
    return popup;
}

PopupDailyQuest* PopupDailyQuest::ShowProgress(const core::Value& datas, Action confirmCallback,
                                               Action closeCallback, bool force) {
    PopupDailyQuest* popup = Open(View::Progress, datas, std::string(), std::move(confirmCallback),
                                  std::move(closeCallback), force);
    popup->backgroundCanClose = true;
    popup->confirmButton->gameObject()->SetActive(false);
    // Here `datas` is the quest list itself, not a section holding one. The cards are the tiny
    // kind and none is highlighted.
    popup->AddCards(datas, true, 0);
    return popup;
}

PopupDailyQuest* PopupDailyQuest::ShowSuccess(const core::Value& datas, Action confirmCallback,
                                              Action closeCallback, bool force) {
    PopupDailyQuest* popup = Open(View::Success, datas, std::string(), std::move(confirmCallback),
                                  std::move(closeCallback), force);
    if (engine::Text* caption = popup->confirmTitleButtonText.get()) {
        caption->SetText(TextManager::Tr("_TXT_OK", "OK"));
    }
    // The single card is kept in dailyQuestItemSuccess and not in `items`. Data that is not a
    // table leaves the pop-up without a card.
    if (datas.IsTable()) {
        DailyQuestItem* card = DailyQuestItem::Create(popup->gameObject()->transform(), false);
        static_cast<engine::RectTransform*>(card->transform())->SetAnchoredPosition({0.0f, 80.0f});
        card->SetData(datas.AsTable());
        popup->dailyQuestItemSuccess = card;
    }
    return popup;
}

// With "next" 3600, "next_ref" 1000.7 and `now` 1600, the reference is cut to 1000, 600 seconds
// have passed and 3000 are left. The result is never negative: 0 means due now, or that "next" is
// missing or unreadable.
int32_t PopupDailyQuest::NextQuestSeconds(const core::Value& datas, int64_t now) {
    if (!datas.IsTable()) {
        return 0;
    }
    const auto read = [&](const char* key) -> int64_t {
        try {
            return HashtableExtensions::isSet(datas, key) ? HashtableExtensions::getInt(datas, key)
                                                          : 0;
        } catch (const std::exception&) {
            return 0;
        }
    };
    const int64_t next = read("next");
    // The reference is the device clock's stamp, fractions of a second and all.
    int64_t since = 0;
    // Without a readable reference `since` stays 0, and the full "next" is the wait.
    if (datas.AsTable()->Contains("next_ref")) {
        try {
            since = now - static_cast<int64_t>(HashtableExtensions::GetDouble(datas, "next_ref"));
        } catch (const std::exception&) {
        }
    }
    // A device clock set back would make `since` negative and lengthen the wait, so it counts as
    // 0: with `now` 900 in the example above, 3600 are left, not 3700. The upper bound keeps the
    // cast to 32 bits in range.
    return static_cast<int32_t>(std::clamp<int64_t>(next - std::max<int64_t>(since, 0), 0,
                                                    std::numeric_limits<int32_t>::max()));
}

void PopupDailyQuest::PopupHaveBeenActivated() {
    PopupAlert::PopupHaveBeenActivated();
    // A pop-up activated under a hidden parent (the lobby's canvas while a match starts) runs
    // no routine: it stays until it is closed, as its background allows.
    if (autoclose && gameObject()->activeInHierarchy()) {
        StartCoroutine(CloseAfter(AUTOCLOSE_SECONDS));
    }
    // The sound does not depend on the hierarchy check above, as it needs no routine.
    if (success) {
        if (const engine::Ref<QGSoundManager> sounds = QGSoundManager::instance()) {
            sounds->Play("AudioS ChestReward");
        }
    }
}

// Started as a coroutine from PopupHaveBeenActivated, so the wait begins with the activation and
// not when Open creates the pop-up.
engine::Routine PopupDailyQuest::CloseAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Close();
}
