// The item classes by id, in id order.
#include <memory>

#include "match/items/attached/ItemArmor.h"
#include "match/items/attached/ItemBoot.h"
#include "match/items/attached/ItemHorn.h"
#include "match/items/attached/ItemLightning.h"
#include "match/items/attached/ItemMummy.h"
#include "match/items/attached/ItemRam.h"
#include "match/items/slots/ItemBomb.h"
#include "match/items/slots/ItemCatalyst.h"
#include "match/items/slots/ItemMissile.h"
#include "match/items/slots/Player_Items.h"

namespace {
// T needs a constructor taking the owner and the level, and must derive from ItemBase, or the
// table below does not compile.
template <class T>
Player_Items::ItemFactory Make() {
    // Captures nothing, so the table can keep it for the whole run; each call makes a separate
    // item.
    return [](GameConstants::PLAYER_ID owner, int32_t upgrade) -> Player_Items::ItemPtr {
        return std::make_shared<T>(owner, upgrade);
    };
}
}  // namespace

std::array<Player_Items::ItemFactory, Player_Items::kItemCount>& Player_Items::Factories() {
    // The position alone ties a class to its id: ITEM_BOMB is 7, so it takes the eighth entry.
    // Swapping two entries still compiles but creates the wrong item, and a missing one leaves an
    // empty function at the end. Built on the first call.
    static std::array<ItemFactory, kItemCount> table = {
        Make<ItemLightning>(),  // ITEM_LIGHTNING
        Make<ItemMummy>(),      // ITEM_MUMMY
        Make<ItemHorn>(),       // ITEM_HORN
        Make<ItemArmor>(),      // ITEM_ARMOR
        Make<ItemRam>(),        // ITEM_RAM
        Make<ItemBoot>(),       // ITEM_BOOT
        Make<ItemCatalyst>(),   // ITEM_CATALYST
        Make<ItemBomb>(),       // ITEM_BOMB
        Make<ItemMissile>(),    // ITEM_MISSILE
    };
    // Returned by reference, so a replaced entry stays in force for later callers until it is put
    // back.
    return table;
}
