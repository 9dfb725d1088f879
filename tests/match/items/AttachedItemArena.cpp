/*
 * Prepares the two-client arena for items attached to heroes and gives tests short ways to fill,
 * empty and inspect the slots. SetUp fills the defines and routes played-back item records to
 * Player_Items. Activate both applies an item on this client and dispatches its record, which is
 * how the other client comes to have it; ItemArgs then picks the records with arguments out of the
 * moves.
 */
#include "match/items/AttachedItemArena.h"

#include "app/pools/PoolComponents.h"
#include "core/Value.h"
#include "data/GDDefines.h"
#include "ui/effects/EffectComponents.h"

namespace matchtest {

void AttachedItemFixture::SetDefine(const std::string& key, const char* type, core::Value value) {
    GDDefines::instance().AddValue(key, core::Value::Table({{"type", type}, {"value", value}}));
}

void AttachedItemFixture::SetUp() {
    TwoClientFixture::SetUp();
    RegisterPoolAndSoundComponents();
    RegisterEffectComponents();  // the pools' trails and followers
    for (const char* key : {"POOL_PREFAB_MAX_OBJECTS", "POOL_PREFAB_MAX_OBJECTS_ANDROID",
                            "POOL_PARTICLES_MAX_OBJECTS", "POOL_PARTICLES_MAX_OBJECTS_ANDROID"}) {
        SetDefine(key, GDDefines::DEFINE_TYPE_INTEGER, "500");
    }
    // Eight prefixes with three suffixes give 24 float defines, from RAM_HEALTH_N to
    // LIGHTNING_BOLT_ATTACK_U2, all zero.
    for (const char* prefix :
         {"RAM_HEALTH", "RAM_SPEED", "CLOAK_HEALTH", "BOOTS_SPEED", "WARHORN_HP", "WARHORN_VISION",
          "MUMMY_ATTACK", "LIGHTNING_BOLT_ATTACK"}) {
        for (const char* suffix : {"_N", "_U1", "_U2"}) {
            SetDefine(std::string(prefix) + suffix, GDDefines::DEFINE_TYPE_FLOAT, "0");
        }
    }
    // The slots are looked up for each record, not captured, so the hook keeps no pointer to them.
    // A record that arrives while there is no instance is dropped.
    players.item = [](const MoveRecordFormat::ItemInfo& r) {
        if (Player_Items* slots = Player_Items::get_Instance()) {
            slots->ItemReplay(r.owner, r.idItem, r.upgrade, r.index, r.args.get());
        }
    };
}

void AttachedItemFixture::PrepareClient() {
    ScenePool();
}

ItemBase* AttachedItemFixture::Activate(PLAYER_ID side, int32_t itemID, int32_t upgrade) {
    // The item id is the index into ITEMS_TYPES. An id outside the table, -1 included, makes at()
    // throw.
    const int32_t slot = Player_Items::ITEMS_TYPES.at(static_cast<size_t>(itemID));
    // The record carries the shop's level: raise it to the item's first.
    while (items().GetCurrentUpgrade() < upgrade && items().UpgradeShop()) {
    }
    items().ActivateItem(side, itemID, upgrade, slot);
    // Recorded as the start of an own turn records it, so that the other client has it too.
    items().DispatchItemActivation(itemID, slot);
    return items().GetItemWithID(side, itemID);
}

void AttachedItemFixture::Empty(PLAYER_ID side, int32_t slot) {
    // Goes to the slot directly with id -1; unlike Activate, it dispatches no record.
    items().ActivateItem(side, -1, 0, slot);
}

std::vector<MoveRecordFormat::ItemInfo> AttachedItemFixture::ItemArgs(
    const std::vector<MoveMessage>& moves) {
    std::vector<MoveRecordFormat::ItemInfo> all;
    for (const MoveMessage& move : moves) {
        for (const auto& item : move.items) {
            // Activations carry no arguments and are left out. The rest keep the order of the
            // moves, then their order within each move.
            if (item.args != nullptr) {
                all.push_back(item);
            }
        }
    }
    return all;
}

}  // namespace matchtest
