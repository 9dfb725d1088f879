#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "collection/CardDetails.h"
#include "data/EntityItemDatas.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

class AsyncImage;

// The item card panel of the deck building screen: name, level, rarity, pictures, the
// description at the owned tier with the next tier's effect, the card counter and the upgrade
// and use buttons. An upgrade is paid and applied as the hero panel's, then the new
// description is typed out.
class EntityItemDetails : public CardDetails {
public:
    static constexpr float TYPING_SECONDS = 4.0f;

    void DisplayItemEntity(int32_t itemId);
    void UpdateItemInfo(const EntityItemDatas::ItemData& item,
                        const EntityCollectionDatas::EntityCollectionData* record);
    void OnClickButtonUpgrade() override;
    engine::Routine UpgradeItem();
    void OnDisable() override;

    // The typing animation's tokens: single characters, and a tag with its content and its
    // closing tag as one (a "<" without two ">" after it is dropped).
    static std::vector<std::string> ParseString(const std::string& text);
    // The tier's number for "#VALUE": the second element of the first pair of the extras'
    // "args", as a float's usual text ("" when the extras hold none).
    static std::string TierValue(const EntityDatas::EntityTier* tier);
    struct Texts {
        std::string description;
        std::string nextLevel;  // empty: no next-level box
    };
    // The description and next-level texts of the item at `tier` (0: not owned).
    static Texts TextsFor(const EntityItemDatas::ItemData& item, int32_t tier);

    // ---- Scene settings ----
    engine::Ref<AsyncImage> icon;
    engine::Ref<AsyncImage> illustration;
    engine::Ref<engine::Text> txtRarity;
    engine::Ref<engine::Text> txtShortDescription;
    engine::Ref<engine::Text> txtDescription;
    engine::Ref<engine::GameObject> nextLevelBox;
    engine::Ref<engine::Text> txtNextLevel;

    int32_t itemID = 0;
    bool upgradeAnim = false;

    static void Register();
};
