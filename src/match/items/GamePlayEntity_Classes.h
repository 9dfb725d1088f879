#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "match/api/GameConstants.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/items/powers/GamePlay_Entity.h"

// The power classes by id, registered once at start-up (the match's component list) and
// copied by every power manager when it is created.
class GamePlayEntity_Classes {
public:
    static constexpr size_t kSize = 37;  // ids 0..36
    using GetEntityClass = std::function<std::shared_ptr<GamePlay_Entity>(
        const ItemInfo_Manager::ItemInfo&, GameConstants::PLAYER_ID)>;
    using ClassTable = std::array<GetEntityClass, kSize>;

    // Ids outside 1..36 are refused (logged).
    static void Register(int32_t clientID, GetEntityClass factory);
    // A power class T with the constructor (owner, goldCost, level, rarity, imageName,
    // tierJsonExtras, jsonExtras): the card's cost, tier, rarity, picture and extras.
    template <class T>
    static void Register(int32_t clientID) {
        Register(clientID,
                 [](const ItemInfo_Manager::ItemInfo& info,
                    GameConstants::PLAYER_ID side) -> std::shared_ptr<GamePlay_Entity> {
                     return std::make_shared<T>(side, info.cost, info.tier, info.rarity,
                                                info.imageName, info.tierJsonExtras,
                                                info.jsonExtras);
                 });
    }
    static const ClassTable& Table();
};
