#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Value.h"
#include "data/EntityItemDatas.h"
#include "match/api/GameConstants.h"
#include "platform/socket/wire/SocketObject.h"

// The deck items of both sides for the current match, as the match start announced them: each
// item's catalogue entry and the tier the side owns. Kept for the whole run; the session
// refills it at each match start.
class ItemInfo_Manager {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    struct ItemInfo {
        int32_t tier = 0;
        int32_t id = 0;
        int32_t cost = 0;
        int32_t client_id = 0;
        std::string imageName;
        int32_t rarity = 0;
        std::string jsonExtras;
        // The extras of the owned tier; empty when the catalogue has no such tier.
        std::string tierJsonExtras;
        std::shared_ptr<EntityItemDatas::ItemData> iData;

        void InitFromItemData(const std::shared_ptr<EntityItemDatas::ItemData>& data,
                              int32_t _tier);
    };
    // Keys count the stored records of a side (0, 1, 2 ...) in the order of its item list.
    using ItemMap = std::map<int32_t, ItemInfo>;

    ItemMap player1ItemsInfo;
    ItemMap player2ItemsInfo;

    static ItemInfo_Manager& instance();

    // Whether an entry that carries a "client_id" is a whole card taken as written (the
    // one-device match's own decks, kept so that its replay has them) or read like any other
    // entry through the catalogue (what a match server sends).
    enum class WholeCards { Taken, Ignored };

    void Clear();
    // Clear, then each side's "items" ({"id", "tier"}) of "player1" and "player2"; an item the
    // catalogue does not know, or an entry without a numeric id, is skipped without a key.
    void Fill(const core::Value& matchStart, WholeCards wholeCards = WholeCards::Taken);
    // The sides' decks of a match start or a replay's rosters as Fill reads them:
    // {"player1"/"player2": {"items": [card]}}. The rosters come from outside: a value of the
    // wrong type is left out (logged under `log`).
    static core::Value DecksOf(const platform::SocketObject& rosters, const char* log);
    // Null when the side is neither PLAYER_1 nor PLAYER_2 or the key is absent.
    const ItemInfo* GetItem(PLAYER_ID owner, int32_t itemID) const;
    // The first stored record of the side with that client id, or null.
    const ItemInfo* GetItemByClientId(PLAYER_ID owner, int32_t client_id) const;

private:
    const ItemMap* SideMap(PLAYER_ID owner) const;
    void FillSide(const core::Value& side, ItemMap& into, WholeCards wholeCards);
};
