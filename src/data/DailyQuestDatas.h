#pragma once

#include <cstdint>

#include "core/Event.h"
#include "core/Value.h"

// The player's daily quests as the server sends them ("daily_quest": {"daily_quests": [...],
// "new_quest_id", "can_reset", "next"}), with the client's own "next_ref" (now at receipt). It
// keeps the lobby's quest button and badges in step (DailyQuestLobby), asks for the quest menu
// when a new quest arrives or the player's seniority grew since the quests were last shown, and
// turns the pushed reply keys "progress_quest" and "success_quest" into news for the player.
// Pushes that arrive during a match are held until the end-of-match screen calls
// CheckPendingSuccess and CheckPendingProgress.
class DailyQuestDatas {
public:
    // What the quests have for the player: the menu (with the whole section), the progress of a
    // list of quests (the list) or one completed quest (its entry).
    enum class News { Menu, Progress, Success };

    // Device preference: the player's seniority at the last main-menu load.
    static constexpr const char* PREF_LAST_SENIORITY = "LastSeniorityTimeWeDisplayedQuests";

    static DailyQuestDatas& instance();

    // Registers the two reply-key listeners (replacing earlier ones) and takes the section
    // (null when it is not a table). Throws std::invalid_argument when the tutorial is finished
    // and the section has no "daily_quests" list (the section is held, the badges untouched).
    void LoadExternal(const core::Value& data);
    const core::TablePtr& GetDailyQuestDatas() const { return dailyQuestDatas; }

    // Copies "name", "description" and "image" of the stored quest of the same id into each
    // incoming entry (overwriting what it carries) and, outside a match, refreshes the badges.
    // Returns the same list.
    const core::ListPtr& SetGlobalDatas(const core::ListPtr& quests);

    // The reply-key listeners. A value that is not a list is logged and the held list kept.
    void OnDailyQuestProgressDataReceived(const core::Value& objectData);
    void OnDailyQuestSuccessDataReceived(const core::Value& objectData);

    // One progress pop-up for the whole held list, then the list is dropped.
    void CheckPendingProgress();
    // One success pop-up per completed quest, each quest leaving "daily_quests"; then the list
    // is dropped.
    void CheckPendingSuccess();

    // "can_reset" becomes false; newQuest takes the place of every quest of id old_id.
    void ReplaceQuest(int32_t old_id, const core::Value& newQuest);

    // Raised at the moment the news is to be shown; the quest pop-up of the economy screens
    // listens (without a listener nothing shows).
    core::Event<News, const core::Value&> onNews;

    // Fields in the order of the data model.
    core::TablePtr dailyQuestDatas;
    core::ListPtr pending_progress_quest;
    core::ListPtr pending_success_quest;

private:
    // The badges and the quest button; throws when the tutorial is finished and there is no
    // quest list.
    void RefreshBadges() const;
    core::ListPtr QuestList() const;
};
