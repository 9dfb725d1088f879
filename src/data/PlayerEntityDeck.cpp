/*
 * Holds the player's deck as two maps, heroes and items, keyed by slot number. The constructor
 * fills them with empty slots, LoadExternal replaces them with the server's lists, and the replace
 * and remove methods edit a slot in place before sending the matching command. Lookups hand out
 * pointers to the live slots, so an edit is visible through a pointer taken earlier, until a load
 * puts new slots in the maps. An id of 0 marks an empty slot.
 */
#include "data/PlayerEntityDeck.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"
#include "net/QGateway.h"

using HT = HashtableExtensions;

namespace {

// The reply changes nothing, success or not.
void SendCommand(const std::string& command, core::Value arguments) {
    QGateway::ExecuteWithCallback(command, std::move(arguments),
                                  Ostrel::RemoteCallback([](const core::Value&) {}));
}

// Every key of a deck entry is required.
int32_t RequiredInt(const core::Table& entry, const char* key) {
    // The throw is caught per entry in ReadSlots, so a missing key costs that one slot and not the
    // whole list.
    if (!HT::isSet(entry, key)) {
        throw MalformedRecord(std::string("no \"") + key + "\"");
    }
    return HT::getInt(entry, key);
}

// Reads each entry of the named list with read(); bad entries are skipped with a warning.
template <class Slot, class Read>
std::vector<Slot> ReadSlots(const core::Value& data, const char* listKey, Read read) {
    std::vector<Slot> slots;
    const core::Value list = data.IsTable() ? data.AsTable()->Get(listKey) : core::Value();
    if (!list.IsList()) {
        core::Log::Warning("data", std::string("PlayerEntityDeck: no \"") + listKey + "\" list");
        return slots;
    }
    const core::ListPtr entries = list.AsList();
    for (size_t i = 0; i < entries->Count(); ++i) {
        try {
            slots.push_back(read(records::TableOf((*entries)[i], "slot entry")));
        } catch (const std::exception& error) {
            core::Log::Warning("data", std::string("PlayerEntityDeck: ") + listKey + " entry " +
                                           std::to_string(i) + " skipped: " + error.what());
        }
    }
    // Slots listed as 3, 1, 2 are stored as 1, 2, 3. The sort is stable so that entries with the
    // same number are stored in the order the server listed them.
    std::stable_sort(slots.begin(), slots.end(),
                     [](const Slot& a, const Slot& b) { return a->slot < b->slot; });
    return slots;
}

// Throws instead of returning null, so callers can use the result directly.
template <class Map>
auto FindSlot(const Map& slots, int32_t slot, const char* kind) {
    const auto* found = slots.Find(slot);
    if (found == nullptr) {
        throw std::out_of_range(std::string("PlayerEntityDeck: no ") + kind + " slot " +
                                std::to_string(slot));
    }
    return *found;
}

}  // namespace

// Slots are numbered from 1, and each exists from the start, so a deck can be edited before any
// load.
PlayerEntityDeck::PlayerEntityDeck() {
    for (int32_t slot = 1; slot <= HERO_COUNT; ++slot) {
        heroSlots.Set(slot, std::make_shared<HeroSlot>(HeroSlot{slot, 0}));
    }
    for (int32_t slot = 1; slot <= ITEM_COUNT; ++slot) {
        itemSlots.Set(slot, std::make_shared<ItemSlot>(ItemSlot{slot, 0, 0}));
    }
}

PlayerEntityDeck& PlayerEntityDeck::instance() {
    return SingleInstance<PlayerEntityDeck>("PlayerEntityDeck");
}

// The empty slots of the constructor are not put back: a slot the server leaves out no longer
// exists, and GetHeroSlot or GetItemSlot throws for it. A missing list leaves its map empty.
void PlayerEntityDeck::LoadExternal(const core::Value& data) {
    heroSlots.Clear();
    itemSlots.Clear();
    for (auto& slot : ReadSlots<HeroSlotPtr>(data, "hero_deck", [](const core::Table& e) {
             return std::make_shared<HeroSlot>(
                 HeroSlot{RequiredInt(e, "slot"), RequiredInt(e, "id_hero")});
         })) {
        // Copied first, because the pointer may already be moved from when the arguments of Set
        // are evaluated.
        const int32_t number = slot->slot;
        heroSlots.Set(number, std::move(slot));
    }
    for (auto& slot : ReadSlots<ItemSlotPtr>(data, "item_deck", [](const core::Table& e) {
             return std::make_shared<ItemSlot>(ItemSlot{RequiredInt(e, "id_slot"),
                                                        RequiredInt(e, "id_item"),
                                                        RequiredInt(e, "cost_category")});
         })) {
        const int32_t number = slot->slot;
        itemSlots.Set(number, std::move(slot));
    }
}

// The vector is a copy but its pointers are not: changing a slot through one changes the deck.
std::vector<PlayerEntityDeck::HeroSlotPtr> PlayerEntityDeck::GetHeroSlots() const {
    std::vector<HeroSlotPtr> slots;
    for (const auto& [number, slot] : heroSlots) {
        slots.push_back(slot);
    }
    return slots;
}

std::vector<PlayerEntityDeck::ItemSlotPtr> PlayerEntityDeck::GetItemSlots() const {
    std::vector<ItemSlotPtr> slots;
    for (const auto& [number, slot] : itemSlots) {
        slots.push_back(slot);
    }
    return slots;
}

// Gives one id per slot, so empty slots appear as 0.
std::vector<int32_t> PlayerEntityDeck::GetHeroesID() const {
    std::vector<int32_t> ids;
    for (const auto& [number, slot] : heroSlots) {
        ids.push_back(slot->heroID);
    }
    return ids;
}

PlayerEntityDeck::HeroSlotPtr PlayerEntityDeck::GetHeroSlot(int32_t heroSlot) const {
    return FindSlot(heroSlots, heroSlot, "hero");
}

PlayerEntityDeck::ItemSlotPtr PlayerEntityDeck::GetItemSlot(int32_t itemSlot) const {
    return FindSlot(itemSlots, itemSlot, "item");
}

// Returns null when no slot matches, where GetHeroSlot throws. An id of 0 finds the first empty
// slot.
PlayerEntityDeck::HeroSlotPtr PlayerEntityDeck::GetHeroSlotByHeroID(int32_t heroID) const {
    for (const auto& [number, slot] : heroSlots) {
        if (slot->heroID == heroID) {
            return slot;
        }
    }
    return nullptr;
}

PlayerEntityDeck::ItemSlotPtr PlayerEntityDeck::GetItemSlotByItemID(int32_t itemID) const {
    for (const auto& [number, slot] : itemSlots) {
        if (slot->itemID == itemID) {
            return slot;
        }
    }
    return nullptr;
}

// Swaps when newSlot is in the deck: with hero 4 in slot 1 and hero 9 in slot 2, (4, 9, 1, 2)
// leaves 9 in slot 1 and 4 in slot 2. A newSlot out of range means there is no slot to hand the
// old hero to, and only oldSlot changes.
void PlayerEntityDeck::replaceHero(int32_t oldHeroID, int32_t newHeroID, int32_t oldSlot,
                                   int32_t newSlot, bool withGatewayCall) {
    if (oldHeroID <= 0 || newHeroID <= 0) {
        return;
    }
    // Throws for an unknown slot before anything is changed or sent.
    GetHeroSlot(oldSlot)->heroID = newHeroID;
    if (newSlot >= 1 && newSlot <= HERO_COUNT) {
        if (const auto* source = heroSlots.Find(newSlot)) {
            (*source)->heroID = oldHeroID;
        }
    }
    if (withGatewayCall) {
        SendCommand("PlayerEntityDeckGateway_replaceHero",
                    core::Value::Table({{"hero_id", newHeroID}, {"target_hero_slot", oldSlot}}));
    }
}

// Works as replaceHero, but gives up only when both ids are empty, because an item slot may be:
// (0, 7, 1, 0) puts item 7 into the empty slot 1.
void PlayerEntityDeck::replaceItem(int32_t oldItemID, int32_t newItemID, int32_t oldSlot,
                                   int32_t newSlot) {
    if (oldItemID <= 0 && newItemID <= 0) {
        return;
    }
    GetItemSlot(oldSlot)->itemID = newItemID;
    if (newSlot >= 1 && newSlot <= ITEM_COUNT) {
        if (const auto* source = itemSlots.Find(newSlot)) {
            (*source)->itemID = oldItemID;
        }
    }
    SendCommand("PlayerEntityDeckGateway_replaceItem",
                core::Value::Table({{"item_id", newItemID}, {"target_item_slot", oldSlot}}));
}

// Acts only if the slot still holds that item, so a repeated or outdated request neither empties
// another item's slot nor sends a command.
void PlayerEntityDeck::removeItemFromSlot(int32_t itemID, int32_t slot) {
    if (slot < 1 || slot > ITEM_COUNT) {
        return;
    }
    const auto* found = itemSlots.Find(slot);
    if (found == nullptr || (*found)->itemID != itemID) {
        return;
    }
    (*found)->itemID = 0;
    // A removal uses the replace command, with the removed item's id and 0 as the target slot.
    SendCommand("PlayerEntityDeckGateway_replaceItem",
                core::Value::Table({{"item_id", itemID}, {"target_item_slot", int32_t{0}}}));
}
