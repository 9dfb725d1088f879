#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "data/RecordReaders.h"

// The player's chests: the ones in the home-map slots or waiting in the daily-quest stack (the
// "chests" section, {"chest_list": [...]}), the table of chest types ("chest_infos",
// {"chest_infos_list": [...]}), the slot of a chest that has just arrived and the chest won by
// the last match. The chest screens draw and operate the chests from here.
//
// Chest entries stay the received tables; each entry that carries "elapsed_time" gets
// "remaining_time_ref" (now, a double) at receipt, from which its unlock countdown is measured.
//
// Besides the start-up download, it owns two reply-key listeners of the web gateway:
// "chests_datas" (a new chest list) and "open_chest_reward" (the content of an opened chest).
class ChestDatas {
public:
    // Bus event (one key-value table, or null): the content revealed by opening a chest.
    static constexpr BusEvent<core::TablePtr> OPEN_CHEST_REWARD{"OPEN_CHEST_REWARD"};
    // Bus event (no argument): the chest list changed; the home map rebuilds its slots.
    static constexpr BusEvent<> ON_CHEST_LIST_UPDATE{"ON_CHEST_LIST_UPDATE"};

    static ChestDatas& instance();

    // Registers the two reply-key listeners (replacing earlier ones), then loads the section.
    // Throws MalformedRecord as LoadDatasInit does.
    void LoadExternal(const core::Value& data);
    // Loads a chest section. Throws MalformedRecord when it is not a table (the held section and
    // list are cleared first), has no "chest_list" list or holds an entry that is not a table
    // (the list is cleared; the arrival state is kept).
    void LoadDatasInit(const core::Value& data, bool first);
    // LoadDatasInit, then broadcasts "ON_CHEST_LIST_UPDATE" (no argument).
    void LoadDatas(const core::Value& data);
    // Replaces the chest types by the entries of "chest_infos_list", each under its "type".
    // Throws MalformedRecord for a section that is not a table or has no list (the table is then
    // left empty), or at an entry without a type or with a type already added (the entries before
    // it stay).
    void LoadChestInfos(const core::Value& data);
    // Broadcasts OPEN_CHEST_REWARD with data when it is a table, else with null.
    void OpenChest(const core::Value& data);

    // The chest list (null before the first load).
    const core::ListPtr& GetChestList() const { return chestList; }
    // The chest-type entry of that type, or null.
    core::Value GetChestInfo(int32_t key) const;
    // Callers take the types to be numbered 1 to this count.
    int32_t GetChestCount() const;

    // False while a started chest in a slot still counts down (remaining r >= 1). Throws
    // std::logic_error before a chest list is loaded.
    bool CanActiveChest() const;
    // A started chest in a slot is ready (r < 0). False before a chest list is loaded.
    bool CanOpenChest() const;
    // Fewer chests in slots than the define "CHEST_NB_SLOT_MAX".
    bool CanActiveDailyQuestChest() const;
    // Fewer chests in the daily stack than the define "CHEST_DAILY_NB_STACK_MAX".
    bool CanStackDailyQuestChest() const;
    // The entries whose "state" is "daily_slot". The last four throw std::logic_error before a
    // chest list is loaded.
    int32_t GetDailyQuestChestCount() const;

    // Seconds left of a chest entry's unlock countdown: "open_time" minus the seconds since
    // receipt (single precision, raised to a whole number) minus "elapsed_time". An entry
    // without a receipt stamp counts from 0.
    static int32_t RemainingTime(const core::Table& chest);

    int32_t GetNewSlot() const { return newSlotID; }
    void ResetNewSlot() { newSlotID = -1; }
    void SetWinChest(int32_t chestType) { chestWin = chestType; }
    // Returns the chest won by the last match once, then 0.
    int32_t GetWinChest();

    // Fields in the order of the data model.
    core::TablePtr chestDatas;
    core::ListPtr chestList;
    core::TablePtr chestInfos;  // Int32 chest type -> chest-type entry
    int32_t newSlotID = -1;
    int32_t chestWin = 0;
    // Kept with the instance (not as process-wide statics) so that a reset of the instance
    // starts them over too: true until the first chest list; the slots (slot - 1) of the
    // previous list.
    bool firstInit = true;
    std::vector<int32_t> lastChestSlot;

private:
    // The reply-key listeners: a bad pushed section is logged, never thrown into the gateway's
    // dispatch (that would lose the reply's own callback).
    void OnChestsDatasPushed(const core::Value& data);
    void OnOpenChestRewardPushed(const core::Value& data);

    const core::List& LoadedList() const;
};
