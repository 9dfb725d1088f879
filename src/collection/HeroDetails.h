#pragma once

#include <cstdint>
#include <string>

#include "collection/CardDetails.h"
#include "data/EntityHeroDatas.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

class AsyncImage;

// The hero card panel of the deck building screen: the hero's texts, its stats at the owned
// tier (and the top tier's where they differ), speed and vision, the unlock progress of its two
// spells, the card counter and the upgrade and use buttons. An upgrade is paid and applied
// locally at once and told to the server.
class HeroDetails : public CardDetails {
public:
    void DisplayHero(int32_t heroId);
    void UpdateHeroInfo(const EntityHeroDatas::HeroData& hero,
                        const EntityCollectionDatas::EntityCollectionData* record);
    void OnClickButtonUpgrade() override;
    void UpgradeHero();

    // "{0} km/h" with the popup's speed: the first level's speed times the multiplier, taken to
    // the nearest whole number, halves to the even one (12.5 -> 12, 13.5 -> 14).
    static std::string SpeedText(float speed, float multiplier);

    // ---- Scene settings ----
    engine::Ref<AsyncImage> imageHero;
    engine::Ref<engine::Text> txtDescription;
    engine::Ref<engine::Text> txtRole;
    engine::Ref<engine::Text> txtHeroRole;  // the owned tier
    engine::Ref<engine::Text> txtAttack;
    engine::Ref<engine::Text> txtHp;
    engine::Ref<engine::Text> txtImpact;
    engine::Ref<engine::Text> txtAttackMax;
    engine::Ref<engine::Text> txtHpMax;
    engine::Ref<engine::Text> txtImpactMax;
    engine::Ref<engine::Text> txtSpeed;
    engine::Ref<engine::Text> txtVision;
    engine::Ref<engine::GameObject> unlockProgress1;
    engine::Ref<engine::Text> txtUnlockProgress1;
    engine::Ref<engine::GameObject> unlockProgress2;
    engine::Ref<engine::Text> txtUnlockProgress2;

    int32_t heroID = 0;

    static void Register();
};
