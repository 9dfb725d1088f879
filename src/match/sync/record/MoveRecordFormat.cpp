/*
 * Maps the enum members of the move format to their wire texts, and collision kinds back from a
 * number or a name. Each Name overload looks its value up by position in a table of its own
 * through NameIn, so a table must list its names in the order of the enum's numbers.
 */
#include "match/sync/record/MoveRecordFormat.h"

#include <array>

namespace {

using F = MoveRecordFormat;

// Entry i names the kind numbered i. One name too many does not compile, but one too few does and
// leaves an empty name at the end, so a new kind needs its enum member, its name here and a higher
// kCollisionTypeCount.
constexpr std::array<std::string_view, F::kCollisionTypeCount> kCollisionTypeNames = {
    "HERO_OPPHERO",
    "HERO_ALLYHERO",
    "TOWERSHOOT_HERO",
    "HERO_TOWER_DEFENSE",
    "HERO_CORE_DEFENSE",
    "HERO_JUNGLE",
    "TOWERBUFF_HERO",
    "HERO_VISION_COLLIDER_ENTER",
    "HERO_VISION_COLLIDER_EXIT",
    "HERO_DAMAGE",
    "TENTACLE",
    "BUSH_COLLIDER_ENTER",
    "BUSH_COLLIDER_EXIT",
    "JUNGLE_VISION_ENTER",
    "JUNGLE_VISION_EXIT",
    "HERO_HEAL",
    "HERO_DEATH",
    "TOWERTARGETING_HERO",
    "TOWER_DAMAGE_TO_HERO",
    "HERO_OBSTACLE",
    "HERO_BOOSTER",
    "HERO_JUNGLE_DOT_TICK",
    "HERO_REMOVE_JUNGLE_DOT",
    "TIMER_INJECTING",
    "HERO_REMOVE_DEATH_ROUND",
    "HEROES_LEVEL_UP",
    "SINGLE_HERO_LEVEL_UP",
    "SINGLE_HERO_LEVEL_DOWN",
    "SPAWN_OCTOPUS_TENTACLES",
    "OCTOPUS_SELECT_TYPE",
    "STOP_SAMPLER",
    "SELECTED_HERO",
};

// These key tables are wire text: a changed spelling would no longer match messages written with
// the old one.
constexpr std::array<std::string_view, 7> kCollisionKeyNames = {
    "COL_KEY_SRC",   "COL_KEY_TARGET", "COL_KEY_TIME_OFFSET", "COL_KEY_POS_X",
    "COL_KEY_POS_Y", "COL_KEY_TYPE",   "COL_KEY_ARGS",
};
constexpr std::array<std::string_view, 5> kSpellKeyNames = {
    "SPELL_KEY_SRC",    "SPELL_KEY_SPELL", "SPELL_KEY_TIME_OFFSET",
    "SPELL_KEY_TARGET", "SPELL_KEY_ARGS",
};
constexpr std::array<std::string_view, 6> kItemKeyNames = {
    "ITEM_KEY_OWNER",       "ITEM_KEY_ID_ITEM", "ITEM_KEY_UPGRADE",
    "ITEM_KEY_TIME_OFFSET", "ITEM_KEY_INDEX",   "ITEM_KEY_ARGS",
};
constexpr std::array<std::string_view, 3> kPlayerSpellKeyNames = {
    "PLAYER_SPELL_KEY_ID_SPELL",
    "PLAYER_SPELL_KEY_TIME_OFFSET",
    "PLAYER_SPELL_KEY_ARGS",
};
constexpr std::array<std::string_view, 4> kEntityKeyNames = {
    "ENTITY_KEY_OWNER",
    "ENTITY_KEY_ID_ENTITY",
    "ENTITY_KEY_TIME_OFFSET",
    "ENTITY_KEY_ARGS",
};
constexpr std::array<std::string_view, 5> kAdditionalKeyNames = {
    "COL_KEY_ADD_CRITIC",           "COL_KEY_DMG_VALUE",
    "COL_KEY_HEAL_VALUE",           "COL_KEY_IMPACT_FEDDBACK",
    "COL_KEY_HEAL_FEEDBACK_FORCED",
};

// A value outside the table gives an empty view. Negative values are covered too, since -1 cast to
// size_t becomes the largest index and fails i < N.
template <size_t N, typename E>
std::string_view NameIn(const std::array<std::string_view, N>& names, E v) {
    const auto i = static_cast<size_t>(v);
    return i < N ? names[i] : std::string_view();
}

}  // namespace

std::string_view MoveRecordFormat::Name(CollisionType v) {
    return NameIn(kCollisionTypeNames, v);
}
std::string_view MoveRecordFormat::Name(CollisionKeyArgs v) {
    return NameIn(kCollisionKeyNames, v);
}
std::string_view MoveRecordFormat::Name(SpellKeyArgs v) {
    return NameIn(kSpellKeyNames, v);
}
std::string_view MoveRecordFormat::Name(ItemKeyArgs v) {
    return NameIn(kItemKeyNames, v);
}
std::string_view MoveRecordFormat::Name(PlayerSpellKeyArgs v) {
    return NameIn(kPlayerSpellKeyNames, v);
}
std::string_view MoveRecordFormat::Name(EntityKeyArgs v) {
    return NameIn(kEntityKeyNames, v);
}
std::string_view MoveRecordFormat::Name(CollisionKeyArgsAdditional v) {
    return NameIn(kAdditionalKeyNames, v);
}

std::optional<MoveRecordFormat::CollisionType> MoveRecordFormat::CollisionTypeFromInt(
    int64_t value) {
    // Compared in 64 bits before the cast, so 4294967296 is refused and not cut down to 0. 31
    // gives SELECTED_HERO, 32 gives none.
    if (value < 0 || value >= kCollisionTypeCount) {
        return std::nullopt;
    }
    return static_cast<CollisionType>(value);
}

// The inverse of Name for collision kinds: a linear search for an exact, case-sensitive match.
std::optional<MoveRecordFormat::CollisionType> MoveRecordFormat::CollisionTypeFromName(
    std::string_view name) {
    for (size_t i = 0; i < kCollisionTypeNames.size(); ++i) {
        if (kCollisionTypeNames[i] == name) {
            return static_cast<CollisionType>(i);
        }
    }
    return std::nullopt;
}
