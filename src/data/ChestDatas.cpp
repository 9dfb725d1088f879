/*
 * Holds the received chest list and the chest types, and answers questions about slots and
 * countdowns from them. Lists arrive through LoadExternal or as pushes from the gateway; both end
 * in LoadDatasInit, which validates the entries, detects a newly filled slot and stamps the time
 * of receipt. RemainingTime measures from that stamp, and the checks for activating and opening
 * chests build on it. The stamps are written into the received tables themselves, so other holders
 * of those tables see them too.
 */
#include "data/ChestDatas.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "app/bus/Messenger.h"
#include "app/util/HashtableExtensions.h"
#include "app/util/TimeUtils.h"
#include "core/Log.h"
#include "data/GDDefines.h"
#include "data/SingleInstance.h"
#include "net/QGateway.h"

namespace {

constexpr const char* kDomain = "data";

// The list's entries as tables, or MalformedRecord naming the first one that is not.
std::vector<const core::Table*> EntriesOf(const core::List& list) {
    // The raw pointers do not own the tables. They stay valid while the list keeps its entries, so
    // use them at once and do not store them.
    std::vector<const core::Table*> entries;
    entries.reserve(list.Count());
    for (size_t i = 0; i < list.Count(); ++i) {
        const core::Value& entry = list.At(i);
        if (!entry.IsTable()) {
            throw MalformedRecord("ChestDatas: chest entry " + std::to_string(i) +
                                  " is not a table");
        }
        entries.push_back(entry.AsTable().get());
    }
    return entries;
}

// Slots count from 1 in the received data; a value below 1 means the chest is in no slot.
int32_t Slot(const core::Table& chest) {
    return HashtableExtensions::getInt(chest, "slot");
}

// In a slot and with its countdown started.
bool IsStartedInSlot(const core::Table& chest) {
    return Slot(chest) >= 1 && HashtableExtensions::getInt(chest, "start_time") >= 1;
}

}  // namespace

ChestDatas& ChestDatas::instance() {
    return SingleInstance<ChestDatas>("ChestDatas");
}

void ChestDatas::LoadExternal(const core::Value& data) {
    // Both listeners are registered before the load, so they remain in place if it throws and a
    // later push can still deliver a list. They are bound to this object, which must outlive the
    // registration.
    QGateway::SetResponseCallbackListener(
        "chests_datas", QGatewayResponseCallback(this, &ChestDatas::OnChestsDatasPushed));
    QGateway::SetResponseCallbackListener(
        "open_chest_reward", QGatewayResponseCallback(this, &ChestDatas::OnOpenChestRewardPushed));
    LoadDatasInit(data, false);
}

void ChestDatas::LoadDatasInit(const core::Value& data, bool first) {
    (void)first;
    if (!data.IsTable()) {
        chestDatas = nullptr;
        chestList = nullptr;
        throw MalformedRecord("ChestDatas: the chest section is not a table");
    }
    chestDatas = data.AsTable();
    const core::Value& list = chestDatas->Get("chest_list");
    if (!list.IsList()) {
        chestList = nullptr;
        throw MalformedRecord("ChestDatas: the chest section has no \"chest_list\" list");
    }
    chestList = list.AsList();

    // Everything is read before anything changes, so a bad entry leaves the arrival state as it
    // was; the list itself is dropped, as no countdown of it can be trusted.
    std::vector<int32_t> slots;
    try {
        for (const core::Table* chest : EntriesOf(*chestList)) {
            // Converted to a zero-based slot: slot 3 is kept as 2, and a chest in no slot (0) as
            // -1.
            slots.push_back(Slot(*chest) - 1);
        }
    } catch (...) {
        chestList = nullptr;
        throw;
    }

    // The first list has nothing to be compared with, and without this test its first chest would
    // be reported as new. Later, with {0, 2} known and {0, 1, 2, 3} received, newSlotID becomes 1,
    // the first unknown slot in list order. If there is none, newSlotID keeps its value.
    if (!firstInit) {
        for (int32_t slot : slots) {
            if (std::find(lastChestSlot.begin(), lastChestSlot.end(), slot) ==
                lastChestSlot.end()) {
                newSlotID = slot;
                break;
            }
        }
    }
    lastChestSlot = std::move(slots);

    // Taken once, so the entries of one list share the same reference time.
    const double now = TimeUtils::GetTimeStamp();
    for (size_t i = 0; i < chestList->Count(); ++i) {
        const core::TablePtr& chest = chestList->At(i).AsTable();
        if (chest->Contains("elapsed_time")) {
            chest->Set("remaining_time_ref", core::Value(now));
        }
    }
    // Reached only after a complete load, so a refused first list does not use up the first-time
    // exemption.
    firstInit = false;
}

void ChestDatas::LoadDatas(const core::Value& data) {
    // If this throws, the broadcast is skipped and subscribers are not told of a change.
    LoadDatasInit(data, false);
    Messenger::Broadcast(ON_CHEST_LIST_UPDATE);
}

void ChestDatas::LoadChestInfos(const core::Value& data) {
    chestInfos = core::Table::Make();
    // Data that is not a table becomes a null value here, so the single check below refuses both
    // cases.
    const core::Value& list =
        data.IsTable() ? data.AsTable()->Get("chest_infos_list") : core::Value();
    if (!list.IsList()) {
        throw MalformedRecord(
            "ChestDatas: the chest-type section has no \"chest_infos_list\" list");
    }
    lastChestSlot.clear();
    const core::List& infos = *list.AsList();
    for (size_t i = 0; i < infos.Count(); ++i) {
        const core::Value& entry = infos.At(i);
        if (!entry.IsTable() || !HashtableExtensions::isSet(entry, "type")) {
            throw MalformedRecord("ChestDatas: chest type entry " + std::to_string(i) +
                                  " has no type");
        }
        // The key is rebuilt as an Int32, the same form in which GetChestInfo looks it up.
        const core::Value type(HashtableExtensions::getInt(entry, "type"));
        if (chestInfos->Contains(type)) {
            throw MalformedRecord("ChestDatas: chest type " + std::to_string(type.AsInt32()) +
                                  " is listed twice");
        }
        chestInfos->Add(type, entry);
    }
}

void ChestDatas::OpenChest(const core::Value& data) {
    Messenger::Broadcast(OPEN_CHEST_REWARD, data.IsTable() ? data.AsTable() : nullptr);
}

core::Value ChestDatas::GetChestInfo(int32_t key) const {
    return chestInfos ? chestInfos->Get(core::Value(key)) : core::Value();
}

int32_t ChestDatas::GetChestCount() const {
    return chestInfos ? static_cast<int32_t>(chestInfos->Count()) : 0;
}

int32_t ChestDatas::RemainingTime(const core::Table& chest) {
    const double reference = HashtableExtensions::GetDouble(chest, "remaining_time_ref");
    // The subtraction is done in double before narrowing, because a float cannot represent all
    // whole seconds above 16,777,216.
    const float sinceReceipt = static_cast<float>(TimeUtils::GetTimeStamp() - reference);
    // With open_time 3600, elapsed_time 600 and receipt 10.2 seconds ago: 3600 - 11 - 600 = 2989.
    // The 64-bit arithmetic keeps extreme inputs from overflowing before the clamp.
    const int64_t remaining =
        static_cast<int64_t>(HashtableExtensions::getInt(chest, "open_time")) -
        static_cast<int64_t>(std::ceil(sinceReceipt)) -
        HashtableExtensions::getInt(chest, "elapsed_time");
    return static_cast<int32_t>(std::clamp<int64_t>(remaining, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

const core::List& ChestDatas::LoadedList() const {
    // Turns a missing list into an exception, so callers can use the reference without a null
    // check.
    if (!chestList) {
        throw std::logic_error("ChestDatas: no chest list is loaded");
    }
    return *chestList;
}

bool ChestDatas::CanActiveChest() const {
    // One running countdown is enough to block another; an empty list allows activation.
    for (const core::Table* chest : EntriesOf(LoadedList())) {
        if (IsStartedInSlot(*chest) && RemainingTime(*chest) >= 1) {
            return false;
        }
    }
    return true;
}

bool ChestDatas::CanOpenChest() const {
    if (!chestList) {
        return false;
    }
    for (const core::Table* chest : EntriesOf(*chestList)) {
        // With open_time 10 and elapsed_time 0, 9.5 seconds after receipt give 0 and the chest is
        // not ready; 10.5 seconds round up to 11, give -1 and it is.
        if (IsStartedInSlot(*chest) && RemainingTime(*chest) < 0) {
            return true;
        }
    }
    return false;
}

bool ChestDatas::CanActiveDailyQuestChest() const {
    int32_t inSlots = 0;
    for (const core::Table* chest : EntriesOf(LoadedList())) {
        // Counts chests in slots whether or not their countdown has started.
        if (Slot(*chest) > 0) {
            ++inSlots;
        }
    }
    return inSlots < GDDefines::GetInt("CHEST_NB_SLOT_MAX");
}

int32_t ChestDatas::GetDailyQuestChestCount() const {
    int32_t count = 0;
    for (const core::Table* chest : EntriesOf(LoadedList())) {
        // getString returns an optional, so an entry without a state compares unequal and is not
        // counted.
        if (HashtableExtensions::getString(*chest, "state") == "daily_slot") {
            ++count;
        }
    }
    return count;
}

bool ChestDatas::CanStackDailyQuestChest() const {
    return GetDailyQuestChestCount() < GDDefines::GetInt("CHEST_DAILY_NB_STACK_MAX");
}

int32_t ChestDatas::GetWinChest() {
    const int32_t won = chestWin;
    // Cleared on reading, so the same win is not handed out twice.
    chestWin = 0;
    return won;
}

void ChestDatas::OnChestsDatasPushed(const core::Value& data) {
    try {
        // When LoadDatasInit refuses the section, chestList is null afterwards: CanOpenChest then
        // returns false, while the checks that go through LoadedList throw until a valid list
        // arrives.
        LoadDatas(data);
    } catch (const std::exception& e) {
        core::Log::Error(kDomain, std::string("pushed chest list refused: ") + e.what());
    }
}

void ChestDatas::OnOpenChestRewardPushed(const core::Value& data) {
    OpenChest(data);
}
