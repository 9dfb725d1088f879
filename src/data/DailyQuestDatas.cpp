/*
 * Holds the quest section and turns loads and server pushes into badge updates and onNews events.
 * LoadExternal stores the section, refreshes the lobby and decides whether to open the menu. A
 * push passes through SetGlobalDatas, which fills in display texts from the stored quests, and is
 * then held in a pending list; outside a match it is announced at once, otherwise it waits for a
 * CheckPending call. Stored quests are matched by id throughout, and edits go straight into the
 * list inside the section.
 */
#include "data/DailyQuestDatas.h"

#include <exception>
#include <stdexcept>

#include "app/util/HashtableExtensions.h"
#include "app/util/TimeUtils.h"
#include "core/Log.h"
#include "data/DailyQuestLobby.h"
#include "data/DailyQuestPlayer.h"
#include "data/SingleInstance.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "net/QGateway.h"
#include "platform/Prefs.h"

namespace {

constexpr const char* kDomain = "data";
constexpr const char* kDisplayKeys[] = {"name", "description", "image"};

// An entry that is not a table never matches, which lets callers use AsTable on a match without
// another check.
bool SameId(const core::Value& entry, int32_t id) {
    return entry.IsTable() && HashtableExtensions::getInt(entry, "id") == id;
}

// The pictures of the quest button and of its first child show exactly when the tutorial is
// over; the button itself is left as it is.
void ShowQuestButtonPictures(engine::GameObject* button, bool show) {
    if (button == nullptr) {
        return;
    }
    if (auto* image = button->GetComponent<engine::Image>()) {
        image->SetEnabled(show);
    }
    if (button->transform()->childCount() > 0) {
        if (auto* image =
                button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
            image->SetEnabled(show);
        }
    }
}

}  // namespace

DailyQuestDatas& DailyQuestDatas::instance() {
    return SingleInstance<DailyQuestDatas>("DailyQuestDatas");
}

// Null when there is no section or "daily_quests" is not a list. The result is the stored list
// itself, so CheckPendingSuccess and ReplaceQuest change the section through it.
core::ListPtr DailyQuestDatas::QuestList() const {
    if (!dailyQuestDatas) {
        return nullptr;
    }
    const core::Value& quests = dailyQuestDatas->Get("daily_quests");
    return quests.IsList() ? quests.AsList() : nullptr;
}

void DailyQuestDatas::RefreshBadges() const {
    const bool finished = dailyquestplayer::IsTutorialFinished();
    DailyQuestLobby* lobby = DailyQuestLobby::Current();
    if (finished) {
        const core::ListPtr quests = QuestList();
        // Checked before the lobby is touched, and even when no lobby is installed, so a throw
        // leaves the badges as they were.
        if (!quests) {
            throw std::invalid_argument(
                "DailyQuestDatas: the quest section has no "
                "\"daily_quests\" list");
        }
        const auto n = static_cast<int32_t>(quests->Count());
        if (lobby != nullptr) {
            lobby->SetNbQuestNotifValue(n);
            lobby->SetBtnNbNewsNotifValue(n);
        }
    } else if (lobby != nullptr) {
        // Before the tutorial ends only the news badge is hidden; the two counts keep their
        // values.
        lobby->ShowBtnNewsNotif(false);
    }
    if (lobby != nullptr) {
        ShowQuestButtonPictures(lobby->buttonDailyQuest(), finished);
    }
}

void DailyQuestDatas::LoadExternal(const core::Value& data) {
    // Registered ahead of the table check, so pushes are still received when the section is
    // refused.
    QGateway::SetResponseCallbackListener(
        "progress_quest",
        QGatewayResponseCallback(this, &DailyQuestDatas::OnDailyQuestProgressDataReceived));
    QGateway::SetResponseCallbackListener(
        "success_quest",
        QGatewayResponseCallback(this, &DailyQuestDatas::OnDailyQuestSuccessDataReceived));
    if (!data.IsTable()) {
        // Drops the earlier section too, so later calls find no quests instead of old ones.
        dailyQuestDatas = nullptr;
        throw std::invalid_argument("DailyQuestDatas: the quest section is not a table");
    }
    dailyQuestDatas = data.AsTable();
    if (DailyQuestLobby* lobby = DailyQuestLobby::Current()) {
        if (engine::GameObject* button = lobby->buttonDailyQuest()) {
            if (auto* b = button->GetComponent<engine::Button>()) {
                b->SetInteractable(true);
            }
        }
    }
    // A throw here ends the load: the seniority preference, the news and "next_ref" below are not
    // reached.
    RefreshBadges();

    const int32_t seniority = dailyquestplayer::Seniority();
    // A device's first run opens the menu for an account of an earlier day; a new account's
    // first lobby is left clear (the quest button's badge counts its quests), since a pop-up
    // there would stand between a new player and everything else.
    const int32_t last = platform::Prefs::HasKey(PREF_LAST_SENIORITY)
                             ? platform::Prefs::GetInt(PREF_LAST_SENIORITY)
                             : (seniority > 0 ? -1 : seniority);
    // Written after the old value is read, or the comparison below could never succeed. On a first
    // run, seniority 3 gives last = -1 and 3 > -1 opens the menu, while seniority 0 gives last = 0
    // and does not. A second load at 3 compares 3 > 3 and stays quiet.
    platform::Prefs::SetInt(PREF_LAST_SENIORITY, seniority);

    const core::ListPtr quests = QuestList();
    const bool hasQuests = quests && !quests->Empty();
    // A new quest id opens the menu by itself; a grown seniority does so only if there are quests
    // to show.
    if (HashtableExtensions::getInt(dailyQuestDatas, "new_quest_id") > 0 ||
        (seniority > last && hasQuests)) {
        onNews.Invoke(News::Menu, data);
        // Cleared after the news is raised, so the listener can still read the id.
        dailyQuestDatas->Set("new_quest_id", core::Value(0));
    }
    dailyQuestDatas->Set("next_ref", core::Value(TimeUtils::GetTimeStamp()));
}

// Returns a reference to its argument, null included. A caller passing a temporary must copy the
// result within the same statement, as the two push handlers do.
const core::ListPtr& DailyQuestDatas::SetGlobalDatas(const core::ListPtr& quests) {
    if (!dailyquestplayer::IsPlayerInGame()) {
        try {
            RefreshBadges();
        } catch (const std::exception& e) {
            // Badges are a detail: the pushed quests still get their texts and pop-ups.
            core::Log::Error(kDomain, std::string("quest badges not refreshed: ") + e.what());
        }
    }
    const core::ListPtr stored = QuestList();
    if (!quests || !stored) {
        return quests;
    }
    for (const core::Value& incoming : *quests) {
        if (!incoming.IsTable()) {
            core::Log::Warning(kDomain, "DailyQuestDatas: a pushed quest entry is not a table");
            continue;
        }
        const int32_t id = HashtableExtensions::getInt(incoming, "id");
        // An incoming quest whose id is not stored keeps the texts it came with.
        for (const core::Value& quest : *stored) {
            if (!SameId(quest, id)) {
                continue;
            }
            // Overwritten, not added: a push that already carries a text must not fail.
            for (const char* key : kDisplayKeys) {
                incoming.AsTable()->Set(key, quest.AsTable()->Get(key));
            }
        }
    }
    return quests;
}

void DailyQuestDatas::OnDailyQuestProgressDataReceived(const core::Value& objectData) {
    if (!objectData.IsList()) {
        core::Log::Error(kDomain, "DailyQuestDatas: pushed \"progress_quest\" is not a list");
        return;
    }
    try {
        // Held before the match check, so a push during a match stays here for a later
        // CheckPendingProgress. A newer push replaces the held list; the two are not merged.
        pending_progress_quest = SetGlobalDatas(objectData.AsList());
        if (!dailyquestplayer::IsPlayerInGame()) {
            CheckPendingProgress();
        }
    } catch (const std::exception& e) {
        core::Log::Error(kDomain, std::string("pushed quest progress refused: ") + e.what());
    }
}

void DailyQuestDatas::OnDailyQuestSuccessDataReceived(const core::Value& objectData) {
    if (!objectData.IsList()) {
        core::Log::Error(kDomain, "DailyQuestDatas: pushed \"success_quest\" is not a list");
        return;
    }
    try {
        pending_success_quest = SetGlobalDatas(objectData.AsList());
        if (!dailyquestplayer::IsPlayerInGame()) {
            CheckPendingSuccess();
        }
    } catch (const std::exception& e) {
        core::Log::Error(kDomain, std::string("pushed quest success refused: ") + e.what());
    }
}

void DailyQuestDatas::CheckPendingProgress() {
    if (!pending_progress_quest || pending_progress_quest->Empty()) {
        return;
    }
    // Taken out of the member before the news is raised, so a listener that calls back in does not
    // show the same list twice, and a push arriving meanwhile is not wiped afterwards.
    const core::ListPtr held = std::move(pending_progress_quest);
    pending_progress_quest = nullptr;
    onNews.Invoke(News::Progress, core::Value(held));
}

void DailyQuestDatas::CheckPendingSuccess() {
    if (!pending_success_quest || pending_success_quest->Empty()) {
        return;
    }
    const core::ListPtr held = std::move(pending_success_quest);
    pending_success_quest = nullptr;
    // Without a stored list the successes are still announced; only the removal is skipped.
    const core::ListPtr stored = QuestList();
    for (const core::Value& completed : *held) {
        if (!completed.IsTable()) {
            continue;
        }
        // Raised before the removal below, while the completed quest can still be found in the
        // stored list.
        onNews.Invoke(News::Success, completed);
        if (!stored) {
            continue;
        }
        const int32_t id = HashtableExtensions::getInt(completed, "id");
        // Runs from the back so that a removal does not shift entries still to be visited. With 3
        // entries i takes 2, 1, 0; with none the body never runs, and the unsigned index is not
        // used after wrapping.
        for (size_t i = stored->Count(); i-- > 0;) {
            if (SameId(stored->At(i), id)) {
                stored->RemoveAt(i);
            }
        }
    }
}

void DailyQuestDatas::ReplaceQuest(int32_t old_id, const core::Value& newQuest) {
    if (!dailyQuestDatas) {
        return;
    }
    // Set even when no stored quest has old_id or the list is absent.
    dailyQuestDatas->Set("can_reset", core::Value(false));
    const core::ListPtr stored = QuestList();
    if (!stored) {
        return;
    }
    for (core::Value& quest : *stored) {
        if (SameId(quest, old_id)) {
            // Assigned in place, so the new quest keeps the old one's position in the list.
            quest = newQuest;
        }
    }
}
