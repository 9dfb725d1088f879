/*
 * Stores an item's owner, id and upgrade level; upgrading replaces the level.
 */
#include "match/items/slots/ItemBase.h"

ItemBase::ItemBase(int32_t _id, PLAYER_ID _owner, int32_t _upgrade)
    : owner(_owner), id(_id), upgrade(_upgrade) {}

void ItemBase::OnUpgrade(int32_t _upgrade) {
    upgrade = _upgrade;
}
