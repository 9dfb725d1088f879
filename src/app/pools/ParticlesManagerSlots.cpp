/*
 * Ties the particle templates' scene names to their numeric keys. A name's position in SlotNames
 * is its index in prefabSlots, and Start copies those slots in the same order into the list that
 * spawning looks up by category. Register walks the table to expose each slot as a named property,
 * so the table is the single place that links names and keys.
 */
#include <string>

#include "app/pools/Particles_Manager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RefTraits.h"

const std::array<std::string_view, Particles_Manager::kParticleCount>&
Particles_Manager::SlotNames() {
    // Order is meaning here: prefab_Sparks is key 0 and pref_particleRecall is key 5. Inserting or
    // moving a name shifts the keys after it, while the callers' category numbers stay as they
    // were. Too many names fail to compile, but too few do not: the remaining entries would be
    // empty strings.
    static constexpr std::array<std::string_view, kParticleCount> names = {
        "prefab_Sparks",
        "pref_particleSlow",
        "pref_particleWaterDeviation",
        "pref_particlePoisonCloud",
        "pref_particleTowerSmoke",
        "pref_particleRecall",
        "pref_particleWarp",
        "pref_particleHeroDash",
        "pref_particleHeroTrail",
        "pref_particleHeroLevelup",
        "pref_particleTowerAOEAttack",
        "pref_particleMapRumble",
        "pref_particleTowerAOEAttackHero",
        "pref_particleConcentrationAbsorb",
        "pref_particleHit",
        "pref_particleHitCritical",
        "pref_particleBomb",
        "pref_particleSeedExplosion",
        "pref_particleObstacleHit",
        "pref_particleRecallArrival",
        "pref_particleHeroAOEAttack",
        "pref_particleEndgameBlue",
        "pref_particleEndgameRed",
        "pref_particleQTEGlowing",
        "pref_particleTowerCannonBall",
        "pref_particleCannonBallBlast",
        "pref_particlePortalDamage",
        "pref_particleTowerDamage",
        "pref_particleBumperFeedback",
        "pref_particleSpellDispersionDivision",
        "pref_particleSpellShardsHit",
        "pref_particleSlidersAcceleration",
        "pref_particleBounceAttack",
        "pref_particleSpellConcentrationAbsorption",
        "pref_particleSpellNecromencySoulEffectBlue",
        "pref_particleSpellNecromencySoulEffectRed",
        "pref_particleItemLightningAttack",
        "pref_particleDeathBlue",
        "pref_particleDeathRed",
        "pref_particleBuffJungleRange",
        "pref_particleBuffJungleCritical",
        "pref_particleBuffJungleLifesteal",
        "pref_particleHitCritical3x",
        "pref_particleHitCritical4x",
        "pref_particleHitCritical5x",
        "pref_particleRumbleHit",
        "pref_particleCrystalDivision",
        "pref_particleAOEFireOnHero",
        "pref_particleLifestealEffect",
        "pref_particleChargingShot",
        "pref_particleRetaliationBuff",
        "pref_particleRegenBuff",
        "pref_particleRegenEffect",
        "pref_particleShopLvlUp",
        "pref_particleCoreLastHit",
        "pref_particleTowerLastHit",
        "pref_particlePoisonReduceOnHero",
        "pref_particlePoisonIncreaseOnHero",
        "pref_particleShopTabs",
        "pref_particleSpellScorchedJungleOnEnemy",
        "pref_particleSpellScorchedJungleLoop",
        "pref_particleHeroLevelDown",
        "pref_particleSpellLuckyDay",
        "pref_particleJungleBuffRangeInfected",
        "pref_particleJungleBuffDotInfected",
        "pref_particleJungleBuffRetaliationInfected",
        "pref_particleHeroRez",
        "pref_particleHeroRezByEntityResurrection",
        "pref_particleSpellShieldPush",
        "pref_particleSpellBouncyHealingBallImpact",
    };
    return names;
}

// The two containers are ordinary members; the templates are elements of one array with no member
// pointer of their own, so each gets a getter and setter pair instead.
void Particles_Manager::Register() {
    using P = Particles_Manager;
    auto builder = engine::ComponentRegistry::Register<P>("Particles_Manager");
    builder.Member("transform_ParticlesContainer", &P::transform_ParticlesContainer)
        .Member("transform_DesactivateParticlesContainer",
                &P::transform_DesactivateParticlesContainer);
    for (size_t i = 0; i < SlotNames().size(); ++i) {
        // The index is captured by value because the accessors are used after the loop has ended.
        // The slot holds the template's name as a string, not a loaded object; Spawn instantiates
        // from that string.
        builder.Property(
            std::string(SlotNames()[i]), [i](const P& p) { return p.prefabSlots[i]; },
            [i](P& p, std::string name) { p.prefabSlots[i] = std::move(name); });
    }
}
