/*
 * Fills in the spell and quick-time defines that are absent, from a fixed table, leaving those
 * already loaded as they are.
 */
#include "match/spells/support/SpellDefaultDefines.h"

#include "core/Value.h"
#include "data/GDDefines.h"

namespace SpellDefaultDefines {

namespace {
// Values are kept as text beside a type tag, so one table can hold integers, floats and booleans
// alike.
struct Default {
    const char* key;
    const char* type;
    const char* value;
};

// Keys must match the names the spells ask for, letter for letter, and the type should suit the
// getter used: SpellCharge reads its ratio with GetFloat and its base with GetInt. Some values
// work together, such as the shield's duration of 2 and the stock's of 4 in SpellConcentration.
constexpr Default kDefaults[] = {
    {"SPELL_QTE_TIMESCALE", GDDefines::DEFINE_TYPE_FLOAT, "0.25"},
    {"QTE_SPELL_MINIMAL_TIME", GDDefines::DEFINE_TYPE_FLOAT, "0.3"},
    {"QTE_SPELL_FADEOUT_TIME", GDDefines::DEFINE_TYPE_FLOAT, "0.5"},
    {"QTE_SIZE", GDDefines::DEFINE_TYPE_INTEGER, "150"},
    {"SPELL_CONCENTRATION_SHIELD_BREAKPOINT", GDDefines::DEFINE_TYPE_INTEGER, "4"},
    {"SPELL_CONCENTRATION_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "2"},
    {"SPELL_CONCENTRATION_STOCK_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "4"},
    {"SPELL_CONCENTRATION_FEEDBACK_MIN", GDDefines::DEFINE_TYPE_INTEGER, "20"},
    {"SPELL_CONCENTRATION_FEEDBACK_STEP", GDDefines::DEFINE_TYPE_INTEGER, "10"},
    {"SPELL_BOUNCE_HIT1_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.25"},
    {"SPELL_BOUNCE_HIT2_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.25"},
    {"SPELL_BOUNCE_HIT3_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.25"},
    {"SPELL_BOUNCE_HIT4_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.25"},
    {"SPELL_HAMMER_HIT_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.5"},
    {"SPELL_HAMMER_HIT_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10"},
    {"SPELL_LUCKY_8_BALL_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.5"},
    {"SPELL_LUCKY_8_BALL_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10"},
    {"SPELL_TWO_FACE_VIALS_EARNED", GDDefines::DEFINE_TYPE_INTEGER, "5"},
    {"SPELL_TWO_FACE_UNLUCKY_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10"},
    {"SPELL_CHARGE_BASE_SHIELD", GDDefines::DEFINE_TYPE_INTEGER, "10"},
    {"SPELL_CHARGE_RATIO_SHIELD", GDDefines::DEFINE_TYPE_FLOAT, "0.25"},
    {"SPELL_HEALING_BALL_HEAL_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "1.0"},
    {"SPELL_HEALING_BALL_HEAL_BASE", GDDefines::DEFINE_TYPE_INTEGER, "35"},
    {"SPELL_HEALING_BALL_SPELL_DURATION", GDDefines::DEFINE_TYPE_FLOAT, "1.5"},
    {"SPELL_HEALING_BALL_VELOCITY_MAX", GDDefines::DEFINE_TYPE_FLOAT, "1500.0"},
    {"SPELL_HEALING_BALL_HEAL_ONCE", GDDefines::DEFINE_TYPE_BOOL, "true"},
    {"SPELL_NECROMENCY_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.25"},
    {"SPELL_VORACIOUS_WISDOM_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "2"},
};
}  // namespace

// Calling it again adds nothing, because the keys from the first call are then found.
void SetDefaultDefines() {
    for (const Default& d : kDefaults) {
        GDDefine existing;
        // Presence of the key alone decides. An existing define is kept even if its type or value
        // differs from the table's.
        if (!GDDefines::instance().GetDefine(d.key, existing)) {
            GDDefines::instance().AddValue(
                d.key, core::Value::Table({{"type", d.type}, {"value", d.value}}));
        }
    }
}

}  // namespace SpellDefaultDefines
