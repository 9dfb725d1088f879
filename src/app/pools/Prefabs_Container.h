#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/pools/PooledRef.h"
#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"

namespace engine {
class GameObject;
class Material;
class Sprite;
class Texture2D;
class Transform;
}  // namespace engine

// The match scene's pool of gameplay object templates, one pool per category key. Match code
// takes an object of a category at a pose and releases it when done; released objects wait,
// parked under the parking object, to be handed out again. A release files the object at the
// end of its frame, so an object released during a frame is not handed out again in it.
//
// `count` counts parked objects of the counted categories; once a release takes it past
// `countMax` (a server define) every counted parked object is destroyed at once. Nine
// persistent categories are never counted and never purged.
//
// The component also carries shared scene assets that match components read directly.
class Prefabs_Container : public engine::Behaviour {
public:
    // Category keys: the value is the key's position, also the index of its template.
    static constexpr int32_t PREFAB_AOE_ATTACK = 0;
    static constexpr int32_t PREFAB_DAMAGE_POPUP = 1;
    static constexpr int32_t PREFAB_PARTICLE_BUFF = 2;
    static constexpr int32_t PREFAB_PARTICLE_EXPLOSION = 3;
    static constexpr int32_t PREFAB_FLASH_SCREEN = 4;
    static constexpr int32_t PREFAB_HERO_AOE = 5;
    static constexpr int32_t PREFAB_TOWER_PROJECTILE = 6;
    static constexpr int32_t PREFAB_HERO_MOVE_CHECKER = 7;
    static constexpr int32_t PREFAB_PARTICLE_BUFF_TIMER = 8;
    static constexpr int32_t PREFAB_PARTICLE_BUFF_RECALL = 9;
    static constexpr int32_t PREFAB_POPUP_STAT = 10;
    static constexpr int32_t PREFAB_SPELL_BOMB = 11;
    static constexpr int32_t PREFAB_SPELL_DISPERSION = 12;
    static constexpr int32_t PREFAB_SPELL_DISPERSION_BALLS = 13;
    static constexpr int32_t PREFAB_SPELL_DISPERSION_BALL = 14;
    static constexpr int32_t PREFAB_SPELL_SHURIKEN = 15;
    static constexpr int32_t PREFAB_SPELL_SHURIKEN_BALLS = 16;
    static constexpr int32_t PREFAB_SPELL_SEED = 17;
    static constexpr int32_t PREFAB_SPELL_SEED_ENTITY = 18;
    static constexpr int32_t PREFAB_SPELL_FLAG = 19;
    static constexpr int32_t PREFAB_SPELL_FLAG_FLAG = 20;
    static constexpr int32_t PREFAB_SPELL_FLAG_LINE = 21;
    static constexpr int32_t PREFAB_SPELL_POISON = 22;
    static constexpr int32_t PREFAB_SPELL_POISON_CLOUD = 23;
    static constexpr int32_t PREFAB_SPELL_CHARGE = 24;
    static constexpr int32_t PREFAB_SPELL_CHARGE_DETECTION = 25;
    static constexpr int32_t PREFAB_SPELL_NECROMENCY = 26;
    static constexpr int32_t PREFAB_SPELL_GOULE = 27;
    static constexpr int32_t PREFAB_SPELL_PROTECTION_SHIELD = 28;
    static constexpr int32_t PREFAB_SPELL_GOULE_ENTITY = 29;
    static constexpr int32_t PREFAB_SPELL_HARPOON = 30;
    static constexpr int32_t PREFAB_SPELL_HARPOON_AREA = 31;
    static constexpr int32_t PREFAB_SPELL_CONCENTRATION_FEEDBACK = 32;
    static constexpr int32_t PREFAB_SPELL_POISON_DETECTION = 33;
    static constexpr int32_t PREFAB_SPELL_BOUNCE = 34;
    static constexpr int32_t PREFAB_SPELL_SPORE = 35;
    static constexpr int32_t PREFAB_SPELL_CLIMBER = 36;
    static constexpr int32_t PREFAB_SPELL_SPORE_MARKER = 37;
    static constexpr int32_t PREFAB_SPELL_TERRITORY = 38;
    static constexpr int32_t PREFAB_SPELL_TERRITORY_AREA = 39;
    static constexpr int32_t PREFAB_SPELL_CLIMBER_LINE = 40;
    static constexpr int32_t PREFAB_SPELL_CLIMBER_FLAG = 41;
    static constexpr int32_t PREFAB_SPELL_OCTOPUS_FEEDBACK = 42;
    static constexpr int32_t PREFAB_GOLD_ITEM = 43;
    static constexpr int32_t PREFAB_SPELL_CONCENTRATION = 44;
    static constexpr int32_t PREFAB_SPELL_OCTOPUS = 45;
    static constexpr int32_t PREFAB_RESOURCE_COIN_COPPER = 46;
    static constexpr int32_t PREFAB_RESOURCE_COIN_BRONZE = 47;
    static constexpr int32_t PREFAB_RESOURCE_COIN_SILVER = 48;
    static constexpr int32_t PREFAB_RESOURCE_COIN_GOLD = 49;
    static constexpr int32_t PREFAB_RESOURCE_LEVELUP = 50;
    static constexpr int32_t PREFAB_RESOURCE_TIMER = 51;
    static constexpr int32_t PREFAB_RESOURCE_GRIMOIRE = 52;
    static constexpr int32_t PREFAB_RESOURCE_PLAYER_SPELL = 53;
    static constexpr int32_t PREFAB_RESOURCE_KEY = 54;
    static constexpr int32_t PREFAB_SPELL_EXPLOSION_QTE = 55;
    static constexpr int32_t PREFAB_SPELL_HARPOON_QTE = 56;
    static constexpr int32_t PREFAB_SPELL_POISON_QTE = 57;
    static constexpr int32_t PREFAB_SPELL_SPORE_QTE = 58;
    static constexpr int32_t PREFAB_SPELL_CLIMBER_QTE = 59;
    static constexpr int32_t PREFAB_SPELL_TERRITORY_QTE = 60;
    static constexpr int32_t PREFAB_SPELL_DISPERSION_QTE = 61;
    static constexpr int32_t PREFAB_SPELL_SHURIKEN_QTE = 62;
    static constexpr int32_t PREFAB_SPELL_BOUNCE_QTE = 63;
    static constexpr int32_t PREFAB_SPELL_NECROMENCY_QTE = 64;
    static constexpr int32_t PREFAB_SPELL_CHARGE_QTE = 65;
    static constexpr int32_t PREFAB_SPELL_CONCENTRATION_PASSIVE = 66;
    static constexpr int32_t PREFAB_SPELL_SEED_PASSIVE = 67;
    static constexpr int32_t PREFAB_SPELL_OUTPOST_PASSIVE = 68;
    static constexpr int32_t PREFAB_SPELL_GOULE_PASSIVE = 69;
    static constexpr int32_t PREFAB_SPELL_FLAG_PASSIVE = 70;
    static constexpr int32_t PREFAB_PARTICLE_TOWER_CANNONBALL = 71;
    static constexpr int32_t PREFAB_LEVEL_1_SPIKES = 72;
    static constexpr int32_t PREFAB_LEVEL_2_SPIKES = 73;
    static constexpr int32_t PREFAB_LEVEL_3_SPIKES = 74;
    static constexpr int32_t PREFAB_LEVEL_4_SPIKES = 75;
    static constexpr int32_t PREFAB_LEVEL_5_SPIKES = 76;
    static constexpr int32_t PREFAB_LEVEL_6_SPIKES = 77;
    static constexpr int32_t PREFAB_LEVEL_7_SPIKES = 78;
    static constexpr int32_t PREFAB_LEVEL_8_SPIKES = 79;
    static constexpr int32_t PREFAB_LEVEL_9_SPIKES = 80;
    static constexpr int32_t PREFAB_LEVEL_10_SPIKES = 81;
    static constexpr int32_t PREFAB_ITEM_LIGHTNING = 82;
    static constexpr int32_t PREFAB_ITEM_MUMMY = 83;
    static constexpr int32_t PREFAB_ITEM_MUMMY_LINE = 84;
    static constexpr int32_t PREFAB_ITEM_HORN = 85;
    static constexpr int32_t PREFAB_TELEPORT_FEEDBACK = 86;
    static constexpr int32_t PREFAB_TRAIL_SLIDERS = 87;
    static constexpr int32_t PREFAB_ITEM_ARMOR = 88;
    static constexpr int32_t PREFAB_ITEM_RAM = 89;
    static constexpr int32_t PREFAB_ITEM_BOOT = 90;
    static constexpr int32_t PREFAB_SPELL_CONCENTRATION_SHIELD_IMAGE = 91;
    static constexpr int32_t PREFAB_ITEM_BOMB_ENTITY = 92;
    static constexpr int32_t PREFAB_ITEM_MISSILE_ENTITY = 93;
    static constexpr int32_t PREFAB_ITEM_CATALYST_ENTITY = 94;
    static constexpr int32_t PREFAB_ITEM_MUMMY_RETALIATION = 95;
    static constexpr int32_t PREFAB_ITEM_ARMOR_TRAIL = 96;
    static constexpr int32_t PREFAB_HERO_SOUL = 97;
    static constexpr int32_t PREFAB_GLOWING_QTE = 98;
    static constexpr int32_t PREFAB_TIME_AND_XP_BAR_ANIMATION = 99;
    static constexpr int32_t PREFAB_ITEM_MUMMY_STAKE = 100;
    static constexpr int32_t PREFAB_PORTAL_BUFF_ANIM = 101;
    static constexpr int32_t PREFAB_PLAYER_SPELL_VISION_MARKER = 102;
    static constexpr int32_t PREFAB_PLAYER_SPELL_GUARDIAN_SHIELD = 103;
    static constexpr int32_t PREFAB_QTE_SUCCESS = 104;
    static constexpr int32_t PREFAB_HAND_TUTORIAL = 105;
    static constexpr int32_t PREFAB_SPELL_SPORE_CROSS = 106;
    static constexpr int32_t PREFAB_SPELL_POISON_EXPAND_DETECTION = 107;
    static constexpr int32_t PREFAB_QTE_DISRUPTION = 108;
    static constexpr int32_t PREFAB_HERO_FEEDBACK_POINT_USED = 109;
    static constexpr int32_t PREFAB_ENTITY_CHAIN_LIGHTNING_LINE = 110;
    static constexpr int32_t PREFAB_ENTITY_CRITICAL_SUPERIORITY_COLLIDER = 111;
    static constexpr int32_t PREFAB_ENTITY_CAMOUFLAGE_IMAGE = 112;
    static constexpr int32_t PREFAB_ENTITY_ACTIVATION_FEEDBACK = 113;
    static constexpr int32_t PREFAB_ENTITY_RESURRECTION_FEEDBACK = 114;
    static constexpr int32_t PREFAB_ENTITY_GENERIC_FEEDBACK = 115;
    static constexpr int32_t PARTICLE_HERO_RED_TRAIL = 116;
    static constexpr int32_t PARTICLE_HERO_BLUE_TRAIL = 117;
    static constexpr int32_t PREFAB_AOE_ATTACK_HEAL = 118;
    static constexpr int32_t PREFAB_ENTITY_ELECTRICITY_CHARGE = 119;
    static constexpr int32_t PREFAB_SPELL_TWO_FACE_INDICATOR = 120;
    static constexpr int32_t PREFAB_JUNGLE_BOUNCE_ON_HIT = 121;
    static constexpr int32_t PREFAB_PASSIVE_SPELL_ACTIVATION_FEEDBACK = 122;
    static constexpr int32_t PREFAB_MENU_SHOP_LEVEL_UP = 123;
    static constexpr int32_t PREFAB_MENU_SHOP_BUY_ITEM_FEEDBACK = 124;
    static constexpr int32_t PREFAB_TENTACLE_ATTACK = 125;
    static constexpr int32_t PREFAB_RESOURCE_STAR = 126;
    static constexpr int32_t PREFAB_SPELL_DEADLY_GRIP_FEEDBACK = 127;
    static constexpr int32_t PREFAB_SPELL_BLACK_VENOM_FEEDBACK = 128;
    static constexpr int32_t PREFAB_SPELL_LUCKY_8_BALL_FEEDBACK = 129;
    static constexpr int32_t PREFAB_SPELL_LUCKY_8_BALL_HITBOX = 130;
    static constexpr int32_t PREFAB_SPELL_TWO_FACE_GOLD_COMPARATOR = 131;
    static constexpr int32_t PREFAB_TENTACLE_ATTACK_IMPACT = 132;
    static constexpr int32_t PREFAB_SPELL_KNOWLEDGE_TRANSFER_LINK = 133;
    static constexpr int32_t PREFAB_LEVEL_SPIKE_ON_GROUND = 134;
    static constexpr int32_t PREFAB_SPELL_TIME_IN_SUSPENSION = 135;
    static constexpr int32_t PREFAB_SPELL_BUSH_SPIKE_BOMB = 136;
    static constexpr int32_t PREFAB_SPELL_MINIGUN = 137;
    static constexpr int32_t PREFAB_SPELL_MINIGUN_WEAPON = 138;
    static constexpr int32_t PREFAB_SPELL_MINIGUN_BULLET = 139;
    static constexpr int32_t PREFAB_SPELL_SHIELD_PUSH_OFFENSE = 140;
    static constexpr int32_t PREFAB_SPELL_SHIELD_PUSH_DEFENSE = 141;
    static constexpr int32_t PREFAB_SPELL_BOUNCY_HEALING_BALL = 142;
    static constexpr int32_t PREFAB_SPELL_BOUNCY_HEALING_BALL_COMPONENT_MANAGER = 143;
    static constexpr int32_t PREFAB_SPELL_SWAP_POSITION = 144;
    static constexpr int32_t PREFAB_SPELL_SWAP_POSITION_FEEDBACK = 145;
    static constexpr int32_t PREFAB_SPELL_HAMMER_HIT_FEEDBACK = 146;
    static constexpr int32_t PREFAB_SPELL_HAMMER_HIT_HITBOX = 147;
    static constexpr int32_t PREFAB_SPELL_HEALING_SPOT_AREA = 148;
    static constexpr int32_t PREFAB_SPELL_SUMMON_BEAST = 149;
    static constexpr int32_t PREFAB_SPELL_DRILL_DETECTOR = 150;
    static constexpr int32_t PREFAB_SPELL_DRILL_FEEDBACK = 151;
    static constexpr int32_t PREFAB_SPELL_FIREBALL = 152;
    static constexpr int32_t PREFAB_SPELL_FIREBALL_WEAPON = 153;
    static constexpr int32_t PREFAB_SPELL_FIREBALL_BULLET = 154;

    static constexpr int32_t kPrefabCount = 155;
    // The healing spot area is kept like the territory area: both hold a vision collider in
    // the synchronised list, whose index a purge would leave pointing at nothing.
    static constexpr std::array<int32_t, 9> kPersistentCategories = {
        PREFAB_ITEM_MISSILE_ENTITY,    PREFAB_SPELL_TERRITORY_AREA,
        PREFAB_SPELL_SPORE_MARKER,     PREFAB_SPELL_CLIMBER_FLAG,
        PREFAB_SPELL_FLAG_FLAG,        PREFAB_SPELL_SEED_ENTITY,
        PREFAB_SPELL_DISPERSION_BALLS, PREFAB_HERO_SOUL,
        PREFAB_SPELL_HEALING_SPOT_AREA};
    static bool IsPersistent(int32_t category);

    // The name of the scene object under the pool holding the parked objects, and of the
    // missiles placed there in advance.
    static constexpr const char* kParkingName = "PrefabsDesactivateContainer";
    static constexpr const char* kPreplacedMissileName = "pref_Item_MissileEntity";

    // The live pool, null when no match scene is loaded.
    static engine::Ref<Prefabs_Container> instance;
    static engine::Ref<Prefabs_Container> Instance() { return instance; }

    // The template slot field of each key, index = key ("prefab_AOEAttack", ...).
    static const std::array<std::string_view, kPrefabCount>& SlotNames();

    void Start() override;
    void OnDestroy() override;

    // A parked object of the category, activated and placed at the pose (it stays under the
    // parking object), else a new instance of the category's template at the pose, at the
    // scene root. Callers re-parent what they get.
    engine::GameObject* GetGO(int32_t category, const core::Vector3& position,
                              const core::Quaternion& rotation);
    // The same, but a parked object keeps the active state it was released with, and a
    // destroyed entry met in the pool is logged.
    engine::GameObject* GetGOWithoutSetActive(int32_t category, const core::Vector3& position,
                                              const core::Quaternion& rotation);
    // The parked object of the category whose transform is the indexed object at
    // colliderIndex, activated and placed; null when there is none. Never creates an object.
    engine::GameObject* GetColliderIndexedGoWithIndex(int32_t category,
                                                      const core::Vector3& position,
                                                      const core::Quaternion& rotation,
                                                      int32_t colliderIndex);
    // Takes go out of play at once (under the parking object, world pose kept) and files it
    // under the category at the end of the frame. Null is ignored; go is not deactivated. A
    // second release of an object already back in the pool is refused with a warning: filing it
    // twice would hand it to two users at once.
    void ReleaseGO(int32_t category, engine::GameObject* go);

    // GetGO, answered as a handle on this hand-out (null when nothing could be made).
    PooledRef GetPooled(int32_t category, const core::Vector3& position,
                        const core::Quaternion& rotation);
    // A handle on the current hand-out of go (an object this pool gave out, or any object not
    // parked here); null for null or a parked object.
    PooledRef Hold(engine::GameObject* go);
    // Releases what the handle holds, if it still holds it, and clears the handle. A handle
    // whose object was already released releases nothing (no warning: the handle knew).
    void Release(int32_t category, PooledRef& handle);
    // Whether the handle's hand-out is the object's current one.
    bool IsCurrent(const engine::GameObject* go, uint64_t generation) const;
    // The category's template name; std::out_of_range outside 0..154.
    const std::string& GetPrefab(int32_t category) const;

    static void Register();

    int32_t count = 0;
    int32_t countMax = 0;
    engine::Ref<engine::Transform> transform_DesactivatePrefabsContainer;
    // The template of each key, as set by the scene (field names from SlotNames()).
    std::array<std::string, kPrefabCount> prefabSlots;

    // Shared scene assets, read by match components; the pool never touches them.
    engine::Gradient gradColorPlayer1, gradColorPlayer2;
    engine::Gradient gradColor_Blue_1, gradColor_Blue_2, gradColor_Blue_3, gradColor_Blue_4,
        gradColor_Blue_5, gradColor_Blue_6;
    engine::Gradient gradColor_Red_1, gradColor_Red_2, gradColor_Red_3, gradColor_Red_4,
        gradColor_Red_5, gradColor_Red_6;
    engine::Gradient gradColorTabPush, gradColorTabDefense, gradColorTabSpell, gradColorTabFight;
    std::shared_ptr<engine::Material> material_LevelUpSpikes;
    std::shared_ptr<engine::Sprite> SpriteCircleHero_Blue, SpriteCircleHero_Red,
        sprite_spellClimberFlagAlly, sprite_spellClimberFlagEnemy, sprite_SpellSeedRed,
        sprite_SpellSeedBlue, sprite_PortalHP_off, sprite_PortalHP_danger, sprite_PortalHP_damaged,
        sprite_PortalHP_green, sprite_Bumper_level_1, sprite_Bumper_level_2, sprite_Bumper_level_3,
        sprite_LifeStealPortalBuff, sprite_RegenPortalBuff, sprite_JungleInfected_Retaliation,
        sprite_JungleInfected_RangeAttack, sprite_JungleInfected_Dot;
    std::shared_ptr<engine::Texture2D> texture_OctopusFace, texture_OctopusBossFace,
        sprite_CloverLucky, sprite_CloverUnlucky;
    engine::AnimationCurve curve_portalBuffSpeed;
    // Templates outside the pool, instantiated by their users.
    std::string prefab_HeroRespawnChecker;
    std::string prefab_ExplosiveRam;

    // Parked objects per key, oldest first; a key's list appears at its first take or release.
    std::map<int32_t, std::deque<engine::Ref<engine::GameObject>>> pool;
    // The templates, index = key, built at Start.
    std::vector<std::string> prefabs;

private:
    // Where an object stands: out with a user (handles of `generation` are live) or parked.
    struct Lease {
        engine::Ref<engine::GameObject> object;
        uint64_t generation = 0;
        bool out = false;
    };
    Lease& LeaseOf(engine::GameObject& go);
    void MarkOut(engine::GameObject& go);

    std::unordered_map<const engine::GameObject*, Lease> leases_;
    uint64_t nextGeneration_ = 0;

    engine::GameObject* Take(int32_t category, const core::Vector3& position,
                             const core::Quaternion& rotation, bool activate, bool logMissing);
    void HandOut(int32_t category, engine::GameObject& go, const core::Vector3& position,
                 const core::Quaternion& rotation, bool activate);
    engine::Routine RemoveGo(int32_t category, engine::Ref<engine::GameObject> go);
    void Purge();
    void FillPreplacedMissiles();
};
