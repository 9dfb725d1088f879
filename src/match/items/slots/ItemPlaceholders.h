#pragma once

#include <cstdint>

#include "match/items/slots/ItemBase.h"
#include "match/items/slots/Player_Items.h"

// Items whose behaviour is not built yet: each keeps the base's hooks (its stat alterations
// still come from the slots' table), so that a side can hold every item. An item moves out of
// this file into its own when its behaviour is built.

// Kept here until their own files land.
class ItemCatalyst : public ItemBase {
public:
    ItemCatalyst(PLAYER_ID _owner, int32_t _upgrade)
        : ItemBase(Player_Items::ITEM_CATALYST, _owner, _upgrade) {}
};

class ItemBomb : public ItemBase {
public:
    ItemBomb(PLAYER_ID _owner, int32_t _upgrade)
        : ItemBase(Player_Items::ITEM_BOMB, _owner, _upgrade) {}
};

class ItemMissile : public ItemBase {
public:
    ItemMissile(PLAYER_ID _owner, int32_t _upgrade)
        : ItemBase(Player_Items::ITEM_MISSILE, _owner, _upgrade) {}
};
