#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "data/OrderedMap.h"

// The player's deck ("entity_deck"): four hero slots and four item slots, numbered from 1.
// Changes are made locally at once and told to the server by a web command (through QGateway)
// whose reply is ignored.
class PlayerEntityDeck {
public:
    static constexpr int32_t HERO_COUNT = 4;
    static constexpr int32_t ITEM_COUNT = 4;

    struct HeroSlot {
        int32_t slot = 0;
        int32_t heroID = 0;  // 0 = empty
    };
    struct ItemSlot {
        int32_t slot = 0;
        int32_t itemID = 0;  // 0 = empty
        int32_t cost_category = 0;
    };
    using HeroSlotPtr = std::shared_ptr<HeroSlot>;
    using ItemSlotPtr = std::shared_ptr<ItemSlot>;

    PlayerEntityDeck();

    static PlayerEntityDeck& instance();

    // Replaces both dictionaries from the section {"hero_deck": [{"slot", "id_hero"}],
    // "item_deck": [{"id_slot", "id_item", "cost_category"}]}, each sorted by slot. A missing
    // list or an entry lacking a key or with a bad number is skipped with a warning.
    void LoadExternal(const core::Value& data);

    std::vector<HeroSlotPtr> GetHeroSlots() const;
    std::vector<ItemSlotPtr> GetItemSlots() const;
    std::vector<int32_t> GetHeroesID() const;

    // The slot must exist (std::out_of_range otherwise).
    int32_t GetHero(int32_t heroSlot) const { return GetHeroSlot(heroSlot)->heroID; }
    int32_t GetItem(int32_t itemSlot) const { return GetItemSlot(itemSlot)->itemID; }
    HeroSlotPtr GetHeroSlot(int32_t heroSlot) const;
    ItemSlotPtr GetItemSlot(int32_t itemSlot) const;
    void SetHero(int32_t heroID, int32_t slot) { GetHeroSlot(slot)->heroID = heroID; }
    void SetItem(int32_t itemID, int32_t slot) { GetItemSlot(slot)->itemID = itemID; }

    // The first slot holding that id (0 finds the first empty slot), or null.
    HeroSlotPtr GetHeroSlotByHeroID(int32_t heroID) const;
    ItemSlotPtr GetItemSlotByItemID(int32_t itemID) const;
    bool containHero(int32_t heroID) const { return GetHeroSlotByHeroID(heroID) != nullptr; }
    bool containItem(int32_t itemID) const { return GetItemSlotByItemID(itemID) != nullptr; }

    // oldSlot receives newHeroID; newSlot (1..HERO_COUNT, else -1 for a card from the
    // collection) receives oldHeroID. Nothing happens when either id is 0 or less. Sends
    // "PlayerEntityDeckGateway_replaceHero" {"hero_id", "target_hero_slot"} when asked.
    void replaceHero(int32_t oldHeroID, int32_t newHeroID, int32_t oldSlot, int32_t newSlot,
                     bool withGatewayCall);
    // As replaceHero, but nothing happens only when both ids are 0 or less, and the command
    // "PlayerEntityDeckGateway_replaceItem" {"item_id", "target_item_slot"} is always sent.
    void replaceItem(int32_t oldItemID, int32_t newItemID, int32_t oldSlot, int32_t newSlot);
    // Empties the slot when it holds itemID and tells the server (target slot 0).
    void removeItemFromSlot(int32_t itemID, int32_t slot);

private:
    OrderedMap<int32_t, HeroSlotPtr> heroSlots;
    OrderedMap<int32_t, ItemSlotPtr> itemSlots;
};
