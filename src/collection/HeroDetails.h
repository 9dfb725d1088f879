#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"

#include "collection/CardDetails.h"
#include "data/EntityHeroDatas.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

class AsyncImage;
class SpellDetails;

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
    // Tells the tutorial before the panel closes.
    void Close() override;
    void UpgradeHero();

    // "{0} km/h" with the popup's speed: the first level's speed times the multiplier, taken to
    // the nearest whole number, halves to the even one (12.5 -> 12, 13.5 -> 14).
    static std::string SpeedText(float speed, float multiplier);

    // The largest attack and HP of every level of every hero, and the largest impact force of
    // every tier: the scale the stats are shown against.
    static void ComputeMaxReachable(int32_t& maxAttack, int32_t& maxHealth, int32_t& maxImpact);
    // Per bar of a category of n bars, for the value v, the top tier's value w and the scale m:
    // the bar shown (lit) and its ghost shown (reachable). The lowest bar is always shown.
    struct Bar {
        bool lit = false;
        bool reachable = false;
    };
    static std::vector<Bar> Bars(int32_t v, int32_t w, int32_t m, int32_t n);
    // The colour scale's index for v against m: (int)(v / m x L) within 0..L-1.
    static int32_t ColorIndex(int32_t v, int32_t m, int32_t length);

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
    // Per stat category (0 attack, 1 HP, 2 impact): the bars' parents (bars in child order).
    std::vector<engine::Ref<engine::GameObject>> reachedProgressBars;
    std::vector<engine::Ref<engine::GameObject>> maxProgressBars;
    std::vector<core::Color> colorBlock;  // lowest first
    // The two spells' panels: texts and icon from the spell catalogue, grey until unlocked.
    engine::Ref<SpellDetails> spellDetails1;
    engine::Ref<SpellDetails> spellDetails2;

    int32_t heroID = 0;

    static void Register();
};
