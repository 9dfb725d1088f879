#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The match's particle effects by key, recycled. A spawned effect plays under the playing
// container; a one-shot effect parks itself once it has played, a looping one when its owner
// releases it. Parked effects wait under the parking container, oldest first across all keys;
// past `countMax` (a server define) each release destroys the oldest parked effect.
//
// On the device whose local side is PLAYER_1 the arena is seen turned over, so effects spawned
// through the main operation are turned 180 degrees about z whatever rotation was asked.
class Particles_Manager : public engine::Behaviour {
public:
    // Effect keys: the value is also the index of the effect's template.
    static constexpr int32_t PARTICLE_SPARK = 0;
    static constexpr int32_t PARTICLE_SLOW = 1;
    static constexpr int32_t PARTICLE_WATER_DEVIATION = 2;
    static constexpr int32_t PARTICLE_POISON_CLOUD = 3;
    static constexpr int32_t PARTICLE_TOWER_SMOKE = 4;
    static constexpr int32_t PARTICLE_RECALL = 5;
    static constexpr int32_t PARTICLE_WARP = 6;
    static constexpr int32_t PARTICLE_HERO_DASH = 7;
    static constexpr int32_t PARTICLE_HERO_TRAIL = 8;
    static constexpr int32_t PARTICLE_HERO_LEVELUP = 9;
    static constexpr int32_t PARTICLE_TOWER_AOE_ATTACK = 10;
    static constexpr int32_t PARTICLE_MAP_RUMBLE = 11;
    static constexpr int32_t PARTICLE_TOWER_AOE_ATTACK_HERO = 12;
    static constexpr int32_t PARTICLE_CONCENTRATION_ABSORB = 13;
    static constexpr int32_t PARTICLE_HIT = 14;
    static constexpr int32_t PARTICLE_HIT_CRITICAL = 15;
    static constexpr int32_t PARTICLE_BOMB = 16;
    static constexpr int32_t PARTICLE_SEED_EXPLOSION = 17;
    static constexpr int32_t PARTICLE_OBSTACLE_HIT = 18;
    static constexpr int32_t PARTICLE_RECALL_ARRIVAL = 19;
    static constexpr int32_t PARTICLE_HERO_AOE_ATTACK = 20;
    static constexpr int32_t PARTICLE_ENDGAME_BLUE = 21;
    static constexpr int32_t PARTICLE_ENDGAME_RED = 22;
    static constexpr int32_t PARTICLE_QTE_GLOWING = 23;
    static constexpr int32_t PARTICLE_TOWER_CANNON_BALL = 24;
    static constexpr int32_t PARTICLE_CANNON_BALL_BLAST = 25;
    static constexpr int32_t PARTICLE_PORTAL_DAMAGE = 26;
    static constexpr int32_t PARTICLE_TOWER_DAMAGE = 27;
    static constexpr int32_t PARTICLE_BUMPER_FEEDBACK = 28;
    static constexpr int32_t PARTICLE_SPELL_DISPERSION_DIVISION = 29;
    static constexpr int32_t PARTICLE_SPELL_SHARDS_HIT = 30;
    static constexpr int32_t PARTICLE_SLIDERS_ACCELERATION = 31;
    static constexpr int32_t PARTICLE_BOUNCE_ATTACK = 32;
    static constexpr int32_t PARTICLE_SPELL_CONCENTRATION_ABSORPTION = 33;
    static constexpr int32_t PARTICLE_SPELL_NECROMENCY_SOUL_EFFECT_BLUE = 34;
    static constexpr int32_t PARTICLE_SPELL_NECROMENCY_SOUL_EFFECT_RED = 35;
    static constexpr int32_t PARTICLE_ITEM_LIGHTNING_ATTACK = 36;
    static constexpr int32_t PREFAB_PARTICLE_DEATH_BLUE = 37;
    static constexpr int32_t PREFAB_PARTICLE_DEATH_RED = 38;
    static constexpr int32_t PARTICLE_BUFF_JUNGLE_RANGE = 39;
    static constexpr int32_t PARTICLE_BUFF_JUNGLE_CRITICAL = 40;
    static constexpr int32_t PARTICLE_BUFF_JUNGLE_LIFESTEAL = 41;
    static constexpr int32_t PARTICLE_HIT_CRITICAL_3X = 42;
    static constexpr int32_t PARTICLE_HIT_CRITICAL_4X = 43;
    static constexpr int32_t PARTICLE_HIT_CRITICAL_5X = 44;
    static constexpr int32_t PARTICLE_RUMBLE_HIT = 45;
    static constexpr int32_t PREF_PARTICLE_CRYSTAL_DIVISION = 46;
    static constexpr int32_t PARTICLE_AOE_FIRE_ON_HERO = 47;
    static constexpr int32_t PARTICLE_LIFESTEAL_EFFECT = 48;
    static constexpr int32_t PREF_PARTICLE_CHARGING_SHOT = 49;
    static constexpr int32_t PREF_PARTICLE_RETALIATION_BUFF = 50;
    static constexpr int32_t PREF_PARTICLE_REGEN_BUFF = 51;
    static constexpr int32_t PARTICLE_REGEN_EFFECT = 52;
    static constexpr int32_t PARTICLE_SHOP_LVL_UP = 53;
    static constexpr int32_t PARTICLE_CORE_LAST_HIT = 54;
    static constexpr int32_t PARTICLE_TOWER_LAST_HIT = 55;
    static constexpr int32_t PARTICLE_POISON_REDUCE_ON_HERO = 56;
    static constexpr int32_t PARTICLE_POISON_INCREASE_ON_HERO = 57;
    static constexpr int32_t PREF_PARTICLE_SHOP_TABS = 58;
    static constexpr int32_t PARTICLE_SPELL_SCORCHED_JUNGLE_ON_ENEMY = 59;
    static constexpr int32_t PARTICLE_SPELL_SCORCHED_JUNGLE_LOOP = 60;
    static constexpr int32_t PARTICLE_HERO_LEVEL_DOWN = 61;
    static constexpr int32_t PARTICLE_SPELL_LUCKY_DAY = 62;
    static constexpr int32_t PARTICLE_JUNGLE_BUFF_RANGE_INFECTED = 63;
    static constexpr int32_t PARTICLE_JUNGLE_BUFF_DOT_INFECTED = 64;
    static constexpr int32_t PARTICLE_JUNGLE_BUFF_RETALIATION_INFECTED = 65;
    static constexpr int32_t PARTICLE_HERO_REZ = 66;
    static constexpr int32_t PARTICLE_HERO_REZ_BY_ENTITY_RESURRECTION = 67;
    static constexpr int32_t PARTICLE_SPELL_SHIELD_PUSH = 68;
    static constexpr int32_t PARTICLE_SPELL_BOUNCY_HEALING_BALL_IMPACT = 69;

    static constexpr int32_t kParticleCount = 70;

    // The live manager, null when no match scene is loaded.
    static engine::Ref<Particles_Manager> instance;
    static engine::Ref<Particles_Manager> Instance() { return instance; }

    // The template slot field of each key, index = key ("prefab_Sparks", ...).
    static const std::array<std::string_view, kParticleCount>& SlotNames();

    void Start() override;
    void OnDestroy() override;

    // The effect, under the playing container, placed and playing; null when the parked
    // effect taken for it had been destroyed elsewhere. PLAYER_1 gets the rotation replaced by
    // 180 degrees about z. A one-shot (loop false) parks itself after its play time (game
    // time); a looping one waits for ReleaseParticle.
    engine::GameObject* SpawnParticle(int32_t category, const core::Vector3& position,
                                      const core::Quaternion& rotation, bool loop);
    engine::GameObject* SpawnParticle(int32_t category, const core::Vector3& position);
    engine::GameObject* SpawnParticle(int32_t category);
    // The rotation is kept for both sides, and a one-shot parks itself after `duration`.
    engine::GameObject* SpawnParticle(int32_t category, float duration,
                                      const core::Vector3& position,
                                      const core::Quaternion& rotation, bool loop);
    // Parks an effect spawned with that key (once per spawn). A key never spawned has no pool:
    // std::out_of_range, nothing changed.
    void ReleaseParticle(int32_t category, engine::GameObject* particleToRelease);
    // Sets the smallest initial particle rotation of the effect's particle system, in degrees.
    static void Rotate(engine::GameObject* particle, float angle);

    // How long a one-shot effect plays: its particle system's duration, 0 without one.
    static float PlayTime(const engine::GameObject& effect);

    static void Register();

    int32_t count = 0;
    int32_t countMax = 0;
    engine::Ref<engine::Transform> transform_ParticlesContainer;
    engine::Ref<engine::Transform> transform_DesactivateParticlesContainer;
    // The template of each key, as set by the scene (field names from SlotNames()).
    std::array<std::string, kParticleCount> prefabSlots;

    // Callers are all on the main thread; the pool is still changed only under this lock, so
    // that particle work moved to other threads later cannot race it. Recursive: a template's
    // wake-up may spawn.
    std::recursive_mutex lockOject;
    // Parked effects per key, oldest first; a key's list appears at its first spawn.
    std::map<int32_t, std::deque<engine::Ref<engine::GameObject>>> pool;
    std::vector<std::string> prefabs;
    // One key per parked effect, in release order: with the per-key lists it orders all
    // parked effects by age.
    std::vector<int32_t> poolIndex;

private:
    engine::GameObject* Spawn(int32_t category, const core::Vector3& position,
                              core::Quaternion rotation, bool loop, bool turnForPlayer1,
                              std::optional<float> duration);
    const std::string& Template(int32_t category) const;
    void RemoveFirstIndex(int32_t category);
    void TrimOldest();
    engine::Routine ReleaseAfter(int32_t category, engine::Ref<engine::GameObject> effect,
                                 float seconds);
};
