#pragma once

#include <cstdint>

#include "match/items/slots/ItemBase.h"
#include "match/items/slots/Player_Items.h"

// Items whose behaviour is not built yet: each keeps the base's hooks (its stat alterations
// still come from the slots' table), so that a side can hold every item. An item moves out of
// this file into its own when its behaviour is built.

class ItemLightning : public ItemBase {
public:
    ItemLightning(PLAYER_ID _owner, int32_t _upgrade)
        : ItemBase(Player_Items::ITEM_LIGHTNING, _owner, _upgrade) {}
};

class ItemMummy : public ItemBase {
public:
    ItemMummy(PLAYER_ID _owner, int32_t _upgrade)
        : ItemBase(Player_Items::ITEM_MUMMY, _owner, _upgrade) {}
};

class ItemHorn : public ItemBase {
public:
    ItemHorn(PLAYER_ID _owner, int32_t _upgrade)
        : ItemBase(Player_Items::ITEM_HORN, _owner, _upgrade) {}
};

class ItemArmor : public ItemBase {
public:
    ItemArmor(PLAYER_ID _owner, int32_t _upgrade)
        : ItemBase(Player_Items::ITEM_ARMOR, _owner, _upgrade) {}
};

class ItemRam : public ItemBase {
public:
    ItemRam(PLAYER_ID _owner, int32_t _upgrade)
        : ItemBase(Player_Items::ITEM_RAM, _owner, _upgrade) {}
};

class ItemBoot : public ItemBase {
public:
    ItemBoot(PLAYER_ID _owner, int32_t _upgrade)
        : ItemBase(Player_Items::ITEM_BOOT, _owner, _upgrade) {}
};
