// The integer rules of spell numbers, from the worked examples of the spells, and the reading
// of record texts written elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "match/heroes/HeroScript.h"
#include "match/spells/framework/SpellArgsReader.h"
#include "match/spells/framework/SpellMath.h"
#include "match/support/TwoClientHarness.h"

namespace {

TEST(SpellMathTest, TheWorkedExamplesRoundAsTheSpellsSay) {
    const struct {
        const char* example;
        int32_t got;
        int32_t expected;
    } cases[] = {
        // A harpoon: base 10 + ratio 0.25 x attack 30 = 17.5, rounded up.
        {"harpoon", SpellMath::RoundUp(SpellMath::Scaled(0.25f, 30, 10.0f)), 18},
        // Stored shares of 2.5 and 3.5, halves to even.
        {"bounce 2.5", SpellMath::RoundHalfEven(2.5f), 2},
        {"bounce 3.5", SpellMath::RoundHalfEven(3.5f), 4},
        // A flag on a holder of attack 10 with a reduction of -0.25: -2.5 goes to -2; the 0.5
        // ratio is cut to 0 before it multiplies.
        {"flag", SpellMath::RoundHalfEven(-0.25f * 10.0f) + 30 * SpellMath::Cut(0.5f), -2},
        // A charge shield: 0.25 x base life 90 + 10 = 32.5, halves to even.
        {"charge", SpellMath::RoundHalfEven(SpellMath::Scaled(0.25f, 90, 10.0f)), 32},
        // A healing ball: 35 + cut(0.5 x 45).
        {"healing ball", 35 + SpellMath::Cut(SpellMath::Scaled(0.5f, 45, 0.0f)), 57},
        // A fireball at level 3 on 100 damage: floor(100 x 1.1^2).
        {"fireball", SpellMath::Floor(100.0f * std::pow(1.1f, 2.0f)), 121},
        {"cut toward zero", SpellMath::Cut(-2.7f), -2},
        {"floor below zero", SpellMath::Floor(-2.2f), -3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.example;
    }
}

TEST(SpellArgsReaderTest, RecordTextsReadOnlyWhenWholeAndInRange) {
    RecordArgs args;
    args.Set("int", "42").Set("junk", "4x").Set("empty", "");
    args.Set("comma", "1,5").Set("dot", "-0.25").Set("inf", "inf");
    args.Set("yes", "TRUE").Set("no", "False").Set("maybe", "yes");
    using R = std::optional<int32_t>;
    EXPECT_EQ(SpellArgsReader::ReadInt(&args, "int"), R(42));
    EXPECT_EQ(SpellArgsReader::ReadInt(&args, "junk"), std::nullopt);
    EXPECT_EQ(SpellArgsReader::ReadInt(&args, "empty"), std::nullopt);
    EXPECT_EQ(SpellArgsReader::ReadInt(&args, "missing"), std::nullopt);
    EXPECT_EQ(SpellArgsReader::ReadInt(nullptr, "int"), std::nullopt);
    EXPECT_EQ(SpellArgsReader::ReadFloat(&args, "comma"), std::optional<float>(1.5f));
    EXPECT_EQ(SpellArgsReader::ReadFloat(&args, "dot"), std::optional<float>(-0.25f));
    EXPECT_EQ(SpellArgsReader::ReadFloat(&args, "inf"), std::nullopt);
    EXPECT_EQ(SpellArgsReader::ReadBool(&args, "yes"), std::optional<bool>(true));
    EXPECT_EQ(SpellArgsReader::ReadBool(&args, "no"), std::optional<bool>(false));
    EXPECT_EQ(SpellArgsReader::ReadBool(&args, "maybe"), std::nullopt);
    EXPECT_EQ(SpellArgsReader::FloatText(0.1f), "0.1");
    EXPECT_EQ(SpellArgsReader::FloatText(-2.5f), "-2.5");
    EXPECT_EQ(SpellArgsReader::ReadFloat(
                  &RecordArgs().Set("f", SpellArgsReader::FloatText(1.0f / 3.0f)), "f"),
              std::optional<float>(1.0f / 3.0f));
}

class SpellArgsHeroTest : public matchtest::TwoClientFixture {};

TEST_F(SpellArgsHeroTest, AHeroIsNamedByAUniqueIdOfZeroToSeven) {
    StartDecider();
    RecordArgs args;
    args.Set("a", "0").Set("b", "7").Set("c", "8").Set("d", "-1").Set("e", "2.0");
    EXPECT_EQ(SpellArgsReader::ReadHero(&args, "a"), &hero(0));
    EXPECT_EQ(SpellArgsReader::ReadHero(&args, "b"), &hero(7));
    for (const char* key : {"c", "d", "e"}) {
        EXPECT_EQ(SpellArgsReader::ReadHero(&args, key), nullptr) << key;
    }
    args.Set("index", std::to_string(hero(3).GetIndex())).Set("far", "100000");
    EXPECT_EQ(SpellArgsReader::ReadCollider(&args, "index"),
              static_cast<GoColliderIndexed*>(&hero(3)));
    EXPECT_EQ(SpellArgsReader::ReadCollider(&args, "far"), nullptr);
}

}  // namespace
