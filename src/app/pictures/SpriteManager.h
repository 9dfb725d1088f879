#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}

// The lobby's sprites, assigned in the scene and handed out by index: rank badges, top-list
// icons, currency icons and packs, deck-building card backgrounds. The static getters read the
// instance; without one they give null (or an empty list).
class SpriteManager : public engine::Behaviour {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using SpriteList = std::vector<SpritePtr>;

    // Indices into buildItemBakground.
    static constexpr int32_t HERO_CARD_BACKGROUND = 0;
    static constexpr int32_t ITEM_CARD_BACKGROUND = 1;
    static constexpr int32_t EMPTY_SLOT_BACKGROUND = 2;
    static constexpr int32_t LEGENDARY_HERO_CARD_BACKGROUND = 3;
    static constexpr int32_t NOT_DISCOVERED_CARD = 4;
    static constexpr int32_t NOT_DISCOVERED_LEGENDARY_HERO = 5;

    static engine::Ref<SpriteManager> instance;
    static engine::Ref<SpriteManager> getInstance() { return instance; }

    void Awake() override;
    void OnDestroy() override;

    static SpriteList getPlayerRankBadgesSprites();
    static SpriteList getTeamRankBadgesSprites();
    static SpriteList getTopTeamsAndPlayersSprites();
    static SpriteList getBuildItemBakgroundSprites();
    static SpritePtr getSoftCurrencySprite();  // currencyImages[0]
    static SpritePtr getHardCurrencySprite();  // currencyImages[1]
    // An index outside the list raises std::out_of_range.
    static SpritePtr getPlayerRankBadgeSprite(int32_t rank);
    static SpritePtr getTeamRankBadgeSprite(int32_t rank);
    static SpritePtr getTopTeamsAndPlayersSprite(int32_t rank);
    static SpritePtr getBuildItemBakgroundSprite(int32_t numBackground);
    static SpritePtr getEmptySlotSprite();
    // Null for an empty list; an index past the end gives the last pack (the biggest pack's
    // picture serves every bigger offer).
    static SpritePtr getSoftCurrencyPack(int32_t index);
    static SpritePtr getHardCurrencyPack(int32_t index);

    // Registers the component and its scene fields.
    static void Register();

    SpriteList playerRankBadgesSprites;
    SpriteList teamRankBadgesSprites;
    SpriteList hardCurrencyPackImages;
    SpriteList softCurrencyPackImages;
    SpriteList topTeamsAndPlayersSprites;
    SpriteList currencyImages;  // by currency type: 0 soft, 1 hard
    SpriteList buildItemBakground;
};
