/*
 * Stores both sides' deck items for a match and answers lookups by position or by client id. Fill
 * empties both maps, then reads each side's item list, completing an entry from the item catalogue
 * or, if allowed, taking a whole card as written. DecksOf prepares the input for Fill by turning
 * socket rosters into the same table shape. Lookups return pointers into the maps, so a later
 * Clear or Fill makes them dangling.
 */
#include "match/control/hud/ItemInfo_Manager.h"

#include "core/Log.h"
#include "core/Statics.h"

namespace {
// Registered during static initialization. The reset empties the store but keeps the object, so
// references from instance() remain valid.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("ItemInfo_Manager::instance",
                            [] { ItemInfo_Manager::instance().Clear(); });
    return true;
}();

// A missing or non-numeric field reads as 0, so a partly filled card is still stored.
int32_t IntOf(const core::Table& entry, const char* key) {
    const core::Value* v = entry.Find(key);
    return v != nullptr && v->IsNumber() ? v->ToInt32() : 0;
}

std::string TextOf(const core::Table& entry, const char* key) {
    const core::Value* v = entry.Find(key);
    return v != nullptr && v->IsText() ? v->AsText() : std::string();
}

// Leaves iData null, as nothing is looked up in the catalogue. Readers that want the name or
// description must check it first.
ItemInfo_Manager::ItemInfo WholeCard(const core::Table& entry) {
    ItemInfo_Manager::ItemInfo info;
    info.id = IntOf(entry, "id");
    info.tier = IntOf(entry, "tier");
    info.client_id = IntOf(entry, "client_id");
    info.cost = IntOf(entry, "cost");
    info.rarity = IntOf(entry, "rarity");
    info.imageName = TextOf(entry, "image");
    info.jsonExtras = TextOf(entry, "extras");
    info.tierJsonExtras = TextOf(entry, "tier_extras");
    return info;
}
}  // namespace

void ItemInfo_Manager::ItemInfo::InitFromItemData(
    const std::shared_ptr<EntityItemDatas::ItemData>& data, int32_t _tier) {
    tier = _tier;
    iData = data;
    // Without data only tier and iData have been set; the other fields keep their earlier values.
    if (!data) {
        return;
    }
    id = data->id;
    cost = data->cost;
    client_id = data->client_id;
    rarity = data->rarity;
    imageName = data->image_name.value_or("");
    jsonExtras = data->jsonExtras.value_or("");
    // Cleared first so that a reused record does not keep the extras of its former tier.
    tierJsonExtras.clear();
    if (const EntityDatas::EntityTier* owned = data->tiers.Find(_tier)) {
        tierJsonExtras = owned->jsonExtras.value_or("");
    }
}

ItemInfo_Manager& ItemInfo_Manager::instance() {
    static ItemInfo_Manager store;
    return store;
}

void ItemInfo_Manager::Clear() {
    player1ItemsInfo.clear();
    player2ItemsInfo.clear();
}

void ItemInfo_Manager::Fill(const core::Value& matchStart, WholeCards wholeCards) {
    // Cleared before the input is checked, so a match start that is not a table leaves empty
    // decks, not those of the last match.
    Clear();
    if (!matchStart.IsTable()) {
        return;
    }
    const core::Table& table = *matchStart.AsTable();
    if (const core::Value* side = table.Find("player1")) {
        FillSide(*side, player1ItemsInfo, wholeCards);
    }
    if (const core::Value* side = table.Find("player2")) {
        FillSide(*side, player2ItemsInfo, wholeCards);
    }
}

void ItemInfo_Manager::FillSide(const core::Value& side, ItemMap& into, WholeCards wholeCards) {
    const core::Value* items = side.IsTable() ? side.AsTable()->Find("items") : nullptr;
    if (items == nullptr || !items->IsList()) {
        return;
    }
    for (const core::Value& entry : *items->AsList()) {
        if (!entry.IsTable()) {
            continue;
        }
        const core::Value* id = entry.AsTable()->Find("id");
        const core::Value* tier = entry.AsTable()->Find("tier");
        if (id == nullptr || !id->IsNumber()) {
            continue;
        }
        // A card with a numeric client_id bypasses the catalogue, so it is kept even if the
        // catalogue lacks its id. With WholeCards::Ignored the same entry goes through the lookup
        // below.
        if (const core::Value* clientId = entry.AsTable()->Find("client_id");
            wholeCards == WholeCards::Taken && clientId != nullptr && clientId->IsNumber()) {
            into.emplace(static_cast<int32_t>(into.size()), WholeCard(*entry.AsTable()));
            continue;
        }
        auto data = EntityItemDatas::instance().GetItem(id->ToInt32());
        if (!data) {
            continue;
        }
        ItemInfo info;
        // A missing or non-numeric tier counts as 0.
        info.InitFromItemData(data, tier != nullptr && tier->IsNumber() ? tier->ToInt32() : 0);
        // The size before insertion is the next free key, and it grows only when a record is
        // stored. Of three entries whose second is unknown, the first gets key 0 and the third key
        // 1.
        const auto key = static_cast<int32_t>(into.size());
        into.emplace(key, std::move(info));
    }
}

core::Value ItemInfo_Manager::DecksOf(const platform::SocketObject& rosters, const char* log) {
    core::Value decks = core::Value::Table();
    for (const char* side : {"player1", "player2"}) {
        core::Value items = core::Value::List();
        // The try block is inside the loop over sides, so an error in one roster does not stop the
        // other from being read.
        try {
            const platform::SocketArray list =
                rosters.GetSocketObject(side).GetSocketArray("items");
            for (size_t i = 0; i < list.Size(); ++i) {
                const platform::SocketObject card = list.GetSocketObject(i);
                core::Value entry = core::Value::Table();
                for (const std::string& key : card.GetKeys()) {
                    const platform::SocketDataType type = card.GetType(key);
                    // Only integers and texts are copied, the two kinds IntOf and TextOf read;
                    // fields of other types are dropped.
                    if (type == platform::SocketDataType::Int) {
                        entry.AsTable()->Set(key, card.GetInt(key));
                    } else if (type == platform::SocketDataType::Text) {
                        entry.AsTable()->Set(key, card.GetUtfString(key));
                    }
                }
                // Added only when the whole card has been read, so an error halfway through a card
                // leaves no partial entry. Cards added earlier stay in the list.
                items.AsList()->Add(std::move(entry));
            }
        } catch (const platform::SocketDataError& error) {
            core::Log::Warning(
                log, std::string("the deck of ") + side + " is left out: " + error.what());
        }
        // Built after an error too, so each side has an "items" list, possibly empty, in the shape
        // FillSide expects.
        core::Value roster = core::Value::Table();
        roster.AsTable()->Set("items", std::move(items));
        decks.AsTable()->Set(side, std::move(roster));
    }
    return decks;
}

const ItemInfo_Manager::ItemMap* ItemInfo_Manager::SideMap(PLAYER_ID owner) const {
    if (owner == PLAYER_ID::PLAYER_1) {
        return &player1ItemsInfo;
    }
    if (owner == PLAYER_ID::PLAYER_2) {
        return &player2ItemsInfo;
    }
    return nullptr;
}

// itemID is the storing position that FillSide assigned, not the catalogue id held in
// ItemInfo::id.
const ItemInfo_Manager::ItemInfo* ItemInfo_Manager::GetItem(PLAYER_ID owner, int32_t itemID) const {
    const ItemMap* map = SideMap(owner);
    if (map == nullptr) {
        return nullptr;
    }
    auto it = map->find(itemID);
    return it != map->end() ? &it->second : nullptr;
}

const ItemInfo_Manager::ItemInfo* ItemInfo_Manager::GetItemByClientId(PLAYER_ID owner,
                                                                      int32_t client_id) const {
    const ItemMap* map = SideMap(owner);
    if (map == nullptr) {
        return nullptr;
    }
    // Keys run in storing order, so the first match is the earliest stored.
    for (const auto& [key, info] : *map) {
        // Client ids are not checked for uniqueness when stored; a duplicate further on can be
        // reached only through GetItem.
        if (info.client_id == client_id) {
            return &info;
        }
    }
    return nullptr;
}
