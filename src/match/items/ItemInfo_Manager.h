#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/OrderedMap.h"
#include "match/api/GameConstants.h"

// The match's copy of both sides' deck cards of powers: what the power manager builds its
// powers from at the start of a match. Filled by the match start (the rosters message, or the
// local match's decks); kept in the order the cards were added.
class ItemInfo_Manager {
public:
    struct ItemInfo {
        int32_t tier = 0;
        int32_t id = 0;  // the card's catalogue id
        int32_t cost = 0;
        int32_t client_id = 0;  // the power's id in the match (GamePlayEntity_Manager::ENTITY_*)
        std::string imageName;
        int32_t rarity = 0;
        std::string jsonExtras;
        std::string tierJsonExtras;  // empty when the card's data lacks the tier
    };
    using ItemInfoPtr = std::shared_ptr<const ItemInfo>;
    using ItemsInfo = OrderedMap<int32_t, ItemInfoPtr>;

    // Created on first use; Reset empties it (tests, a new match).
    static ItemInfo_Manager& instance();
    static void Reset();

    ItemsInfo player1ItemsInfo;
    ItemsInfo player2ItemsInfo;

    // The side's map; PLAYER_1 for NEUTRAL is never asked for (std::out_of_range).
    ItemsInfo& ItemsInfoOf(GameConstants::PLAYER_ID side);
    // Adds or replaces the side's card of that id.
    void Add(GameConstants::PLAYER_ID side, ItemInfo info);
};
