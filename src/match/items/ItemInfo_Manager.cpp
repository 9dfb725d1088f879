/*
 * Holds one lazily created ItemInfo_Manager in a function-local slot and files cards into one of
 * its two maps by side; core::Statics is given a callback that empties the slot, so a reference
 * from instance() is dead after a Reset.
 */
#include "match/items/ItemInfo_Manager.h"

#include <stdexcept>
#include <utility>

#include "core/Statics.h"

namespace {
std::unique_ptr<ItemInfo_Manager>& Slot() {
    static std::unique_ptr<ItemInfo_Manager> slot;
    return slot;
}

[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("ItemInfo_Manager", [] { ItemInfo_Manager::Reset(); });
    return true;
}();
}  // namespace

ItemInfo_Manager& ItemInfo_Manager::instance() {
    if (!Slot()) {
        Slot() = std::make_unique<ItemInfo_Manager>();
    }
    return *Slot();
}

void ItemInfo_Manager::Reset() {
    Slot().reset();
}

ItemInfo_Manager::ItemsInfo& ItemInfo_Manager::ItemsInfoOf(GameConstants::PLAYER_ID side) {
    switch (side) {
        case GameConstants::PLAYER_ID::PLAYER_1:
            return player1ItemsInfo;
        case GameConstants::PLAYER_ID::PLAYER_2:
            return player2ItemsInfo;
        default:
            throw std::out_of_range("ItemInfo_Manager: no cards for that side");
    }
}

void ItemInfo_Manager::Add(GameConstants::PLAYER_ID side, ItemInfo info) {
    // Copied out before info is moved from, so the key does not depend on the order in which the
    // arguments are evaluated.
    const int32_t id = info.id;
    ItemsInfoOf(side).Set(id, std::make_shared<const ItemInfo>(std::move(info)));
}
