#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Vector.h"
#include "match/sync/record/RecordArgs.h"

// The move record's kinds, wire keys, in-memory records and limits. The recorder
// (NetSync_SampleAndSend) exposes them as its own nested names; they live here, apart from the
// engine, so that the tools and the fuzzer read and write move messages without a scene.
struct MoveRecordFormat {
    // Record kinds: the number is the value of COL_KEY_TYPE.
    enum class CollisionType : int32_t {
        HERO_OPPHERO = 0,
        HERO_ALLYHERO = 1,
        TOWERSHOOT_HERO = 2,
        HERO_TOWER_DEFENSE = 3,
        HERO_CORE_DEFENSE = 4,
        HERO_JUNGLE = 5,
        TOWERBUFF_HERO = 6,
        HERO_VISION_COLLIDER_ENTER = 7,
        HERO_VISION_COLLIDER_EXIT = 8,
        HERO_DAMAGE = 9,
        TENTACLE = 10,
        BUSH_COLLIDER_ENTER = 11,
        BUSH_COLLIDER_EXIT = 12,
        JUNGLE_VISION_ENTER = 13,
        JUNGLE_VISION_EXIT = 14,
        HERO_HEAL = 15,
        HERO_DEATH = 16,
        TOWERTARGETING_HERO = 17,
        TOWER_DAMAGE_TO_HERO = 18,
        HERO_OBSTACLE = 19,
        HERO_BOOSTER = 20,
        HERO_JUNGLE_DOT_TICK = 21,
        HERO_REMOVE_JUNGLE_DOT = 22,
        TIMER_INJECTING = 23,
        HERO_REMOVE_DEATH_ROUND = 24,
        HEROES_LEVEL_UP = 25,
        SINGLE_HERO_LEVEL_UP = 26,
        SINGLE_HERO_LEVEL_DOWN = 27,
        SPAWN_OCTOPUS_TENTACLES = 28,
        OCTOPUS_SELECT_TYPE = 29,
        STOP_SAMPLER = 30,
        SELECTED_HERO = 31,
    };
    static constexpr int32_t kCollisionTypeCount = 32;

    enum class CollisionKeyArgs : int32_t {
        COL_KEY_SRC = 0,
        COL_KEY_TARGET = 1,
        COL_KEY_TIME_OFFSET = 2,
        COL_KEY_POS_X = 3,
        COL_KEY_POS_Y = 4,
        COL_KEY_TYPE = 5,
        COL_KEY_ARGS = 6,
    };
    enum class SpellKeyArgs : int32_t {
        SPELL_KEY_SRC = 0,
        SPELL_KEY_SPELL = 1,
        SPELL_KEY_TIME_OFFSET = 2,
        SPELL_KEY_TARGET = 3,
        SPELL_KEY_ARGS = 4,
    };
    enum class ItemKeyArgs : int32_t {
        ITEM_KEY_OWNER = 0,
        ITEM_KEY_ID_ITEM = 1,
        ITEM_KEY_UPGRADE = 2,
        ITEM_KEY_TIME_OFFSET = 3,
        ITEM_KEY_INDEX = 4,
        ITEM_KEY_ARGS = 5,
    };
    enum class PlayerSpellKeyArgs : int32_t {
        PLAYER_SPELL_KEY_ID_SPELL = 0,
        PLAYER_SPELL_KEY_TIME_OFFSET = 1,
        PLAYER_SPELL_KEY_ARGS = 2,
    };
    enum class EntityKeyArgs : int32_t {
        ENTITY_KEY_OWNER = 0,
        ENTITY_KEY_ID_ENTITY = 1,
        ENTITY_KEY_TIME_OFFSET = 2,
        ENTITY_KEY_ARGS = 3,
    };
    // Keys inside COL_KEY_ARGS.
    enum class CollisionKeyArgsAdditional : int32_t {
        COL_KEY_ADD_CRITIC = 0,
        COL_KEY_DMG_VALUE = 1,
        COL_KEY_HEAL_VALUE = 2,
        COL_KEY_IMPACT_FEDDBACK = 3,
        COL_KEY_HEAL_FEEDBACK_FORCED = 4,
    };

    // Member names, as the wire carries them.
    static std::string_view Name(CollisionType v);
    static std::string_view Name(CollisionKeyArgs v);
    static std::string_view Name(SpellKeyArgs v);
    static std::string_view Name(ItemKeyArgs v);
    static std::string_view Name(PlayerSpellKeyArgs v);
    static std::string_view Name(EntityKeyArgs v);
    static std::string_view Name(CollisionKeyArgsAdditional v);
    // The kind of a number read from outside; none when it is not one of the 32.
    static std::optional<CollisionType> CollisionTypeFromInt(int64_t value);
    static std::optional<CollisionType> CollisionTypeFromName(std::string_view name);

    // Per-move limits; a record past its table's limit is dropped.
    static constexpr int32_t MAX_SAMPLE_POS_PER_ROUND = 512;
    static constexpr int32_t MAX_COLLISION_PER_ROUND = 256;
    static constexpr int32_t MAX_SPELL_PER_ROUND = 64;
    static constexpr int32_t MAX_ITEM_PER_ROUND = 64;
    static constexpr int32_t MAX_PLAYER_SPELL_PER_ROUND = 8;
    static constexpr int32_t MAX_ENTITY_PER_ROUND = 128;
    // A hero that moved this much or less on both axes is left out of an in-between sample.
    static constexpr float EPSILON_MOVEMENT = 2.0f;
    // Width of the sample tables: at most this many sampled heroes.
    static constexpr int32_t MAX_MOVABLE_ENTITIES = 128;

    struct CollisionInfo {
        int32_t idSrc = -1;
        int32_t idTarget = -1;
        float timeOffset = 0.0f;
        core::Vector2 collisionPosition;  // as stored: the writer's position negated
        CollisionType type = CollisionType::HERO_OPPHERO;
        RecordArgsRef args;  // null when none
    };
    struct SpellInfo {
        int32_t idSrc = -1;
        int32_t idSpell = 0;
        float timeOffset = 0.0f;
        int32_t idTarget = -1;
        RecordArgsRef args;
    };
    struct ItemInfo {
        int32_t owner = 0;
        int32_t idItem = 0;
        int32_t upgrade = -1;
        float timeOffset = 0.0f;
        int32_t index = -1;
        RecordArgsRef args;
    };
    struct PlayerSpellInfo {
        int32_t idSpell = 0;
        float timeOffset = 0.0f;
        RecordArgsRef args;
    };
    struct EntityInfo {
        int32_t owner = 0;
        int32_t idEntity = 0;
        float timeOffset = 0.0f;
        RecordArgsRef args;
    };
    // A raw sample cell: the hero's position relative to its parent.
    struct SampleToTreat {
        int32_t idHero = 0;
        core::Vector2 posHero;
    };
    // A coded sample cell: absolute position (first and last sample) or change.
    struct SampleToSend {
        int32_t idHero = 0;
        float diffPositionX = 0.0f;
        float diffPositionY = 0.0f;
        bool DoNotSend = false;
    };
};
