#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"

#include "collection/CardDetails.h"
#include "data/EntityHeroDatas.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/ScrollRect.h"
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

    // The guide's horizontal scroller: while held on, each frame moves it by scrollSpeed towards
    // its start (left) or its end (right), clamped, stopping there; each call switches the other
    // direction off. OnScrolled shows the left arrow above 0.05 and the right one below 0.95.
    void ScrollLeft(bool on);
    void ScrollRight(bool on);
    void OnScrolled(core::Vector2 position);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    const engine::MethodTable& Methods() const override;

    // The pulse's share at the clock `timer` (0..PULSE_HALF_SECONDS) of a growing or shrinking
    // half: 0 at the base size, 1 at the base plus the pulse's growth.
    static float PulseShare(float timer, bool expanding);
    static constexpr float PULSE_HALF_SECONDS = 0.4f;
    static constexpr float RAINBOW_GROWTH = 35.0f;
    static constexpr float UNLOCK_BOX_GROWTH = 25.0f;
    static constexpr float RAINBOW_DEGREES_PER_SECOND = 50.0f;
    static constexpr float UPGRADE_STEP_SECONDS = 0.3f;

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
    // The guide's texts and the hero's pictures.
    engine::Ref<engine::Text> txtCaption;
    engine::Ref<engine::Text> txtPlayStyle;
    engine::Ref<engine::Text> txtStory;
    engine::Ref<engine::Text> txtTips;
    engine::Ref<AsyncImage> imageFace;
    engine::Ref<AsyncImage> roleIcon;
    // One ornament template per owned tier above 1 (index tier - 2), placed under the container.
    engine::Ref<engine::GameObject> spikesContainer;
    std::vector<std::string> spikePerLevel;
    engine::Ref<engine::ScrollRect> scroller;
    engine::Ref<engine::GameObject> arrowLeft;
    engine::Ref<engine::GameObject> arrowRight;
    float scrollSpeed = 0.03f;  // per frame
    // The spells' decorations (shown by the spell boxes) that pulse and turn.
    engine::Ref<engine::RectTransform> rainbowImg1;
    engine::Ref<engine::RectTransform> rainbowImg2;
    // The two spells' panels: texts and icon from the spell catalogue, grey until unlocked.
    engine::Ref<SpellDetails> spellDetails1;
    engine::Ref<SpellDetails> spellDetails2;

    int32_t heroID = 0;
    // The pulse clock and which decorations pulse.
    float timerScaleEffect = 0.0f;
    bool isExpending = true;
    bool playAnimRainbow1 = false;
    bool playAnimRainbow2 = false;
    bool playAnimUnlockSpell1 = false;
    bool playAnimUnlockSpell2 = false;
    // The stat animations of an upgrade under way (the upgrade button waits for them) and its
    // effect.
    bool upgradeAnimAttack = false;
    bool upgradeAnimHP = false;
    bool upgradeAnimImpact = false;
    engine::Ref<engine::GameObject> currentParticleUpgrade;

    static void Register();

private:
    bool AnimatingUpgrade() const {
        return upgradeAnimAttack || upgradeAnimHP || upgradeAnimImpact;
    }
    bool& AnimFlag(int32_t category);
    engine::Text* StatText(int32_t category) const;
    engine::Routine AnimateUpgrade(Upgrade upgrade, int32_t maxima[3], int32_t before[3],
                                   int32_t after[3]);
    engine::Routine CoroutineAnimUpgrade(float previousShare, float newShare, int32_t category,
                                         int32_t from, int32_t to, int32_t maximum);
    void PlayUpgradeEffect();
    void DestroyUpgradeEffect();
    void PlaceSpike(int32_t tier);
    // A hero's three stats at a tier.
    struct Stats {
        int32_t attack = 0;
        int32_t hp = 0;
        int32_t impact = 0;
    };
    static Stats StatsAt(const EntityHeroDatas::HeroData& hero, int32_t tier);
    void ShowStats(const EntityHeroDatas::HeroData& hero, int32_t tier);
    // The spells' panels and their unlock progress from the hero's match figures.
    void ShowSpells(const EntityHeroDatas::HeroData& hero);

    core::Vector2 rainbowBase1_{1.0f, 1.0f};
    core::Vector2 rainbowBase2_{1.0f, 1.0f};
    core::Vector2 unlockBase1_;
    core::Vector2 unlockBase2_;
    bool scrollingLeft_ = false;
    bool scrollingRight_ = false;
};
