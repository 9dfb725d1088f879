/*
 * Binds the pool's scene fields to Prefabs_Container, so that a scene can set its templates and
 * shared assets by name. SlotNames gives the template field names in key order; Register turns
 * each into a property over the prefabSlots entry with the same index, then adds the shared assets
 * as plain members. Template names travel from the scene into prefabSlots, from there into prefabs
 * when Start runs, and reach Take through GetPrefab. Register has to run before a scene holding
 * this component is loaded.
 */
#include <string>

#include "app/pools/Prefabs_Container.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RefTraits.h"

// The scene fields of the pool: one template slot per key, then the shared assets.

const std::array<std::string_view, Prefabs_Container::kPrefabCount>&
Prefabs_Container::SlotNames() {
    // The position in this list is the prefab key, so the order matters: GetPrefab(2) returns the
    // template the scene gave to "prefab_ParticleBuff", the third entry. Inserting or removing a
    // name in the middle shifts the key of each later name, and the key constants have to move
    // with it. The length is fixed by kPrefabCount: one name too many does not compile, but one
    // too few does and leaves an empty name at the end. The spelling has to match the scene field
    // exactly, including the shorter pref_ prefix of the last entry.
    static constexpr std::array<std::string_view, kPrefabCount> names = {
        "prefab_AOEAttack",
        "prefab_DamagePopup",
        "prefab_ParticleBuff",
        "prefab_ParticleExplosion",
        "prefab_FlashScreen",
        "prefab_HeroAOE",
        "prefab_TowerProjectile",
        "prefab_HeroMoveChecker",
        "prefab_ParticleBuffTimer",
        "prefab_ParticleBuffRecall",
        "prefab_PopupStat",
        "prefab_SpellBomb",
        "prefab_SpellDispersion",
        "prefab_SpellDispersionBalls",
        "prefab_SpellDispersionBall",
        "prefab_SpellShuriken",
        "prefab_SpellShurikenBalls",
        "prefab_SpellSeed",
        "prefab_SpellSeedEntity",
        "prefab_SpellFlag",
        "prefab_SpellFlagFlag",
        "prefab_SpellFlagLine",
        "prefab_SpellPoison",
        "prefab_SpellPoisonCloud",
        "prefab_SpellCharge",
        "prefab_SpellChargeDetection",
        "prefab_SpellNecromency",
        "prefab_SpellGoule",
        "prefab_SpellProtectionShield",
        "prefab_SpellGouleEntity",
        "prefab_SpellHarpoon",
        "prefab_SpellHarpoonArea",
        "prefab_SpellConcentrationFeedback",
        "prefab_SpellPoisonDetection",
        "prefab_SpellBounce",
        "prefab_SpellSpore",
        "prefab_SpellClimber",
        "prefab_SpellSporeMarker",
        "prefab_SpellTerritory",
        "prefab_SpellTerritoryArea",
        "prefab_SpellClimberLine",
        "prefab_SpellClimberFlag",
        "prefab_SpellOctopusFeedback",
        "prefab_GoldItem",
        "prefab_SpellConcentration",
        "prefab_SpellOctopus",
        "prefab_ResourceCoinCopper",
        "prefab_ResourceCoinBronze",
        "prefab_ResourceCoinSilver",
        "prefab_ResourceCoinGold",
        "prefab_ResourceLevelup",
        "prefab_ResourceTimer",
        "prefab_ResourceGrimoire",
        "prefab_ResourcePlayerSpell",
        "prefab_ResourceKey",
        "prefab_SpellExplosionQTE",
        "prefab_SpellHarpoonQTE",
        "prefab_SpellPoisonQTE",
        "prefab_SpellSporeQTE",
        "prefab_SpellClimberQTE",
        "prefab_SpellTerritoryQTE",
        "prefab_SpellDispersionQTE",
        "prefab_SpellShurikenQTE",
        "prefab_SpellBounceQTE",
        "prefab_SpellNecromencyQTE",
        "prefab_SpellChargeQTE",
        "prefab_SpellConcentrationPassive",
        "prefab_SpellSeedPassive",
        "prefab_SpellOutpostPassive",
        "prefab_SpellGoulePassive",
        "prefab_SpellFlagPassive",
        "prefab_ParticleTowerCannonball",
        "prefab_Level1Spikes",
        "prefab_Level2Spikes",
        "prefab_Level3Spikes",
        "prefab_Level4Spikes",
        "prefab_Level5Spikes",
        "prefab_Level6Spikes",
        "prefab_Level7Spikes",
        "prefab_Level8Spikes",
        "prefab_Level9Spikes",
        "prefab_Level10Spikes",
        "prefab_ItemLightning",
        "prefab_ItemMummy",
        "prefab_ItemMummyLine",
        "prefab_ItemHorn",
        "prefab_TeleportFeedback",
        "prefab_TrailSliders",
        "prefab_ItemArmor",
        "prefab_ItemRam",
        "prefab_ItemBoot",
        "prefab_SpellConcentrationShieldImage",
        "prefab_ItemBombEntity",
        "prefab_ItemMissileEntity",
        "prefab_ItemCatalystEntity",
        "prefab_ItemMummyRetaliation",
        "prefab_ItemArmorTrail",
        "prefab_HeroSoul",
        "prefab_GlowingQTE",
        "prefab_TimeAndXPBarAnimation",
        "prefab_ItemMummyStake",
        "prefab_PortalBuffAnim",
        "prefab_PlayerSpellVisionMarker",
        "prefab_PlayerSpellGuardianShield",
        "prefab_QTESuccess",
        "prefab_HandTutorial",
        "prefab_SpellSporeCross",
        "prefab_SpellPoisonExpandDetection",
        "prefab_QTEDisruption",
        "prefab_HeroFeedbackPointUsed",
        "prefab_EntityChainLightningLine",
        "prefab_EntityCriticalSuperiorityCollider",
        "prefab_EntityCamouflageImage",
        "prefab_EntityActivationFeedback",
        "prefab_EntityResurrectionFeedback",
        "prefab_EntityGenericFeedback",
        "prefab_ParticleHeroRedTrail",
        "prefab_ParticleHeroBlueTrail",
        "prefab_AOEAttackHeal",
        "prefab_EntityElectricityCharge",
        "prefab_SpellTwoFaceIndicator",
        "prefab_JungleBounceOnHit",
        "prefab_PassiveSpellActivationFeedback",
        "prefab_MenuShopLevelUp",
        "prefab_MenuShopBuyItemFeedback",
        "prefab_TentacleAttack",
        "prefab_ResourceStar",
        "prefab_SpellDeadlyGripFeedback",
        "prefab_SpellBlackVenomFeedback",
        "prefab_SpellLucky8BallFeedback",
        "prefab_SpellLucky8BallHitbox",
        "prefab_SpellTwoFaceGoldComparator",
        "prefab_TentacleAttackImpact",
        "prefab_SpellKnowledgeTransferLink",
        "prefab_LevelSpikeOnGround",
        "prefab_SpellTimeInSuspension",
        "prefab_SpellBushSpikeBomb",
        "prefab_SpellMinigun",
        "prefab_SpellMinigunWeapon",
        "prefab_SpellMinigunBullet",
        "prefab_SpellShieldPushOffense",
        "prefab_SpellShieldPushDefense",
        "prefab_SpellBouncyHealingBall",
        "prefab_SpellBouncyHealingBallComponentManager",
        "prefab_SpellSwapPosition",
        "prefab_SpellSwapPositionFeedback",
        "prefab_SpellHammerHitFeedback",
        "prefab_SpellHammerHitHitbox",
        "prefab_SpellHealingSpotArea",
        "prefab_SpellSummonBeast",
        "prefab_SpellDrillDetector",
        "prefab_SpellDrillFeedback",
        "prefab_SpellFireball",
        "prefab_SpellFireballWeapon",
        "pref_SpellFireballBullet",
    };
    // The array has static storage and its views point at string literals, so the returned
    // reference and the names behind it stay valid for the whole run and can be kept without
    // copying.
    return names;
}

// Describes the type, not one pool: the accessors receive the Prefabs_Container they work on as an
// argument. A new template needs no change here, because the loop follows SlotNames, whereas a new
// shared asset needs its own Member line before a scene can set it by name.
void Prefabs_Container::Register() {
    using P = Prefabs_Container;
    // The registry gets this string, not the C++ type name, so renaming the class leaves the
    // registered name alone, while editing the string changes the name scenes have to use.
    auto builder = engine::ComponentRegistry::Register<P>("Prefabs_Container");
    // Take and ReleaseGO compare an object's parent with this reference to tell whether it is
    // still parked, so it has to name the real parking object. If the scene leaves it unset,
    // FillPreplacedMissiles sets it during Start from the direct child called kParkingName, when
    // there is one.
    builder.Member("transform_DesactivatePrefabsContainer",
                   &P::transform_DesactivatePrefabsContainer);
    // The names drive the loop, so prefabSlots needs at least kPrefabCount entries for the index
    // to stay in range. With i = 1, the property "prefab_DamagePopup" reads and writes
    // prefabSlots[1], which Start copies to prefabs[1].
    for (size_t i = 0; i < SlotNames().size(); ++i) {
        // Both accessors capture i by value, so each property keeps its own index after the loop
        // has moved on; a captured reference would name a variable that is gone once the loop
        // ends. A value set after Start changes prefabSlots only, since GetPrefab reads the copy
        // made there.
        builder.Property(
            std::string(SlotNames()[i]), [i](const P& p) { return p.prefabSlots[i]; },
            [i](P& p, std::string name) { p.prefabSlots[i] = std::move(name); });
    }
    // Name and member pointer are paired by hand here, so a mix-up between members of the same
    // type still compiles: swapping the pointers of gradColor_Blue_1 and gradColor_Blue_2 would
    // silently exchange their values. The two prefab members closing the chain,
    // prefab_HeroRespawnChecker and prefab_ExplosiveRam, have no entry in SlotNames, hence no key,
    // and GetPrefab cannot return them.
    builder.Member("gradColorPlayer1", &P::gradColorPlayer1)
        .Member("gradColorPlayer2", &P::gradColorPlayer2)
        .Member("gradColor_Blue_1", &P::gradColor_Blue_1)
        .Member("gradColor_Blue_2", &P::gradColor_Blue_2)
        .Member("gradColor_Blue_3", &P::gradColor_Blue_3)
        .Member("gradColor_Blue_4", &P::gradColor_Blue_4)
        .Member("gradColor_Blue_5", &P::gradColor_Blue_5)
        .Member("gradColor_Blue_6", &P::gradColor_Blue_6)
        .Member("gradColor_Red_1", &P::gradColor_Red_1)
        .Member("gradColor_Red_2", &P::gradColor_Red_2)
        .Member("gradColor_Red_3", &P::gradColor_Red_3)
        .Member("gradColor_Red_4", &P::gradColor_Red_4)
        .Member("gradColor_Red_5", &P::gradColor_Red_5)
        .Member("gradColor_Red_6", &P::gradColor_Red_6)
        .Member("gradColorTabPush", &P::gradColorTabPush)
        .Member("gradColorTabDefense", &P::gradColorTabDefense)
        .Member("gradColorTabSpell", &P::gradColorTabSpell)
        .Member("gradColorTabFight", &P::gradColorTabFight)
        .Member("material_LevelUpSpikes", &P::material_LevelUpSpikes)
        .Member("SpriteCircleHero_Blue", &P::SpriteCircleHero_Blue)
        .Member("SpriteCircleHero_Red", &P::SpriteCircleHero_Red)
        .Member("sprite_spellClimberFlagAlly", &P::sprite_spellClimberFlagAlly)
        .Member("sprite_spellClimberFlagEnemy", &P::sprite_spellClimberFlagEnemy)
        .Member("sprite_SpellSeedRed", &P::sprite_SpellSeedRed)
        .Member("sprite_SpellSeedBlue", &P::sprite_SpellSeedBlue)
        .Member("sprite_PortalHP_off", &P::sprite_PortalHP_off)
        .Member("sprite_PortalHP_danger", &P::sprite_PortalHP_danger)
        .Member("sprite_PortalHP_damaged", &P::sprite_PortalHP_damaged)
        .Member("sprite_PortalHP_green", &P::sprite_PortalHP_green)
        .Member("sprite_Bumper_level_1", &P::sprite_Bumper_level_1)
        .Member("sprite_Bumper_level_2", &P::sprite_Bumper_level_2)
        .Member("sprite_Bumper_level_3", &P::sprite_Bumper_level_3)
        .Member("sprite_LifeStealPortalBuff", &P::sprite_LifeStealPortalBuff)
        .Member("sprite_RegenPortalBuff", &P::sprite_RegenPortalBuff)
        .Member("sprite_JungleInfected_Retaliation", &P::sprite_JungleInfected_Retaliation)
        .Member("sprite_JungleInfected_RangeAttack", &P::sprite_JungleInfected_RangeAttack)
        .Member("sprite_JungleInfected_Dot", &P::sprite_JungleInfected_Dot)
        .Member("texture_OctopusFace", &P::texture_OctopusFace)
        .Member("texture_OctopusBossFace", &P::texture_OctopusBossFace)
        .Member("sprite_CloverLucky", &P::sprite_CloverLucky)
        .Member("sprite_CloverUnlucky", &P::sprite_CloverUnlucky)
        .Member("curve_portalBuffSpeed", &P::curve_portalBuffSpeed)
        .Member("prefab_HeroRespawnChecker", &P::prefab_HeroRespawnChecker)
        .Member("prefab_ExplosiveRam", &P::prefab_ExplosiveRam);
}
