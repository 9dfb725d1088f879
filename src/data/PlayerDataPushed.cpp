// The sections any reply may push to the player: levels gained, rewards, local notifications.

#include <exception>
#include <string>

#include "app/services/LocalNotificationHandler.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/PlayerData.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerReward.h"

using HT = HashtableExtensions;

namespace {

constexpr const char* kLog = "data";

// Stores the new level, then announces it in one of two ways: at once through the news, or, during
// a match, by leaving the texts and reward with the screens for later.
void LevelUp(PlayerData& player, const core::Table& entry) {
    const std::string message = TextManager::Tr(
        "_POPUP_LVLUP_MSG", "Congratulations, you won one level ! \nYou are now LEVEL {0}",
        entry.Get("level"));
    // Stored before the rewards are read, so a rewards section that throws loses the announcement
    // but not the new level and XP.
    player.currentLevel = HT::getInt(entry, "level");
    player.nextXP = HT::getInt(entry, "next_xp");
    player.previousXP = HT::getInt(entry, "previous_xp");
    PlayerReward reward;
    if (HT::isSet(entry, "rewards")) {
        reward = PlayerReward(entry.Get("rewards"), true);
    }
    const std::string title = TextManager::Tr("_POPUP_LVLUP_TITLE", "New LEVEL !!!");
    PlayerDataScreens* screens = PlayerDataScreens::Current();
    // This branch returns early: during a match neither the rewards news nor the profile's level
    // bar is touched. Without screens only the hasLevelUp flag records the event.
    if (player.isPlayerInGame) {
        // The end-of-match screen shows it once the result is closed.
        player.hasLevelUp = true;
        if (screens) {
            screens->SetPlayerLevelUpPopupData(title, message, reward);
        }
        return;
    }
    PlayerData::news().rewards.Invoke(title, message, reward);
    if (screens && screens->HasPlayerProfile()) {
        screens->UpdateXPBarAndLvl();
    }
}

}  // namespace

// Entries are applied in list order, so with levels 4 and 5 both are announced and currentLevel
// ends at 5. A value that is not a list is ignored.
void PlayerData::OnLevelUpDataReceived(const core::Value& objectData) {
    if (!objectData.IsList()) {
        return;
    }
    const core::ListPtr entries = objectData.AsList();
    for (size_t i = 0; i < entries->Count(); ++i) {
        const core::Value& entry = (*entries)[i];
        if (!entry.IsTable()) {
            core::Log::Warning(
                kLog, "PlayerData: levelup entry " + std::to_string(i) + " is not a table");
            continue;
        }
        // Caught per entry, so one malformed level does not stop those after it.
        try {
            LevelUp(*this, *entry.AsTable());
        } catch (const std::exception& e) {
            core::Log::Error(
                kLog, "PlayerData: levelup entry " + std::to_string(i) + " not read: " + e.what());
        }
    }
}

// The reward is read completely before anything is announced, so a malformed section shows
// nothing. Unlike a level-up, it is announced at once even during a match.
void PlayerData::OnRewardDataReceived(const core::Value& objectData) {
    if (!objectData.IsTable()) {
        return;
    }
    PlayerReward reward;
    try {
        reward = PlayerReward(objectData, true);
    } catch (const std::exception& e) {
        core::Log::Error(kLog, std::string("PlayerData: rewards not read: ") + e.what());
        return;
    }
    // Title and message fall back separately: a reward that brings only its own title keeps it and
    // takes the default message.
    const std::string title = reward.GetTitle().empty()
                                  ? TextManager::Tr("_POPUP_REWARD_TILTLE", "New Rewards !!!")
                                  : reward.GetTitle();
    const std::string message =
        reward.GetMsg().empty() ? TextManager::Tr("_POPUP_REWARD_MSG", "") : reward.GetMsg();
    PlayerData::news().rewards.Invoke(title, message, reward);
}

// Schedules one local notification per entry. The title is optional; an entry without a key, time
// or message is skipped silently, while one that throws is logged.
void PlayerData::OnNotifDataReceived(const core::Value& objectData) {
    if (!objectData.IsList()) {
        return;
    }
    for (const core::Value& entry : *objectData.AsList()) {
        // The three required members are tested first because the key and message are dereferenced
        // below without a further check.
        if (!entry.IsTable() || !HT::isSet(entry, "key") || !HT::isSet(entry, "time") ||
            !HT::isSet(entry, "message")) {
            continue;
        }
        try {
            LocalNotificationHandler::AddLocalNotification(
                *HT::getString(entry, "key"), HT::getInt(entry, "time"),
                *HT::getString(entry, "message"), HT::getString(entry, "title").value_or(""));
        } catch (const std::exception& e) {
            core::Log::Warning(kLog, std::string("PlayerData: notification skipped: ") + e.what());
        }
    }
}

// Unlike the list of notifications to add, this one holds the bare keys, not tables. Each is
// converted to text because notifications are registered under a text key.
void PlayerData::OnNotifToCancelDataReceived(const core::Value& objectData) {
    if (!objectData.IsList()) {
        return;
    }
    for (const core::Value& key : *objectData.AsList()) {
        LocalNotificationHandler::CancelLocalNotifiaction(core::ToText(key));
    }
}
