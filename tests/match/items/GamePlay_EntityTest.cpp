// The power base: its card extras, its defaults and its copy; the figures the numeric powers
// take from their cards.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Log.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/Entity_BuffEfficiency.h"
#include "match/items/powers/Entity_CriticalSuperiority.h"
#include "match/items/powers/Entity_Heal.h"
#include "match/items/powers/Entity_Rampart.h"
#include "match/items/powers/GamePlay_Entity.h"
#include "support/EngineFixture.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using Duration = GamePlay_Entity::GamePlayEntity_DurationType;

// Builds powers straight from literal card strings and compares the figures they expose, with no
// item slots or recorded moves involved. The constructors take the tier's extras first and the
// card's own extras second. In the buff and critical powers a card value is multiplied by 1 plus
// the tier value, so a tier value of 0 leaves the card unchanged. Values are found by their
// position in "args", which is why the order of the pairs in these strings matters and their names
// do not.
class GamePlay_EntityTest : public testsupport::EngineFixture {};

TEST_F(GamePlay_EntityTest, ExtrasAreReadByPositionAsNumbers) {
    const struct {
        const char* extras;
        size_t index;
        // An empty optional is distinct from 0.0, so a missing or unreadable entry cannot pass for
        // a real zero on the card.
        std::optional<double> expected;
    } cases[] = {
        {R"({"args":[["a",3],["b",0.25]]})", 0, 3.0},
        {R"({"args":[["a",3],["b",0.25]]})", 1, 0.25},
        {R"({"args":[["whatever","7"]]})", 0, 7.0},    // a quoted number
        {R"({"args":[["a",3]]})", 1, std::nullopt},    // no such entry
        {R"({"args":[["a"]]})", 0, std::nullopt},      // a pair without a value
        {R"({"args":[["a","x"]]})", 0, std::nullopt},  // not a number
        {R"({"args":{"a":3}})", 0, std::nullopt},      // not a list
        {R"([1,2])", 0, std::nullopt},                 // not an object
        {"", 0, std::nullopt},                         // a tier without extras
        {"{not json", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extras);
        EXPECT_EQ(GamePlay_Entity::ReadExtraArg(c.extras, c.index), c.expected);
    }
}

TEST_F(GamePlay_EntityTest, TheBaseHooksDoNothingAndTheCopyKeepsTheCard) {
    GamePlay_Entity base(PLAYER_ID::PLAYER_2, 12, 5, 3, 2, "", "", "");
    EXPECT_EQ(base.Get_DurationMaxValue(), -1);
    EXPECT_EQ(base.OnHitTower(nullptr, nullptr), nullptr);
    EXPECT_EQ(base.OnHitCore(nullptr, nullptr), nullptr);
    EXPECT_EQ(base.Get_imageName(), "");

    // Cost 4, level 3 and rarity 2 all differ, so two swapped constructor arguments or copied
    // fields would show in the checks below.
    Entity_Heal heal(PLAYER_ID::PLAYER_1, 4, 3, 2, "heal", R"({"args":[["r",0.5]]})", "{}");
    // Copying into the base type slices the heal: only the base part is kept, so the getters below
    // must find their values there.
    const GamePlay_Entity copy(heal);
    EXPECT_EQ(copy.Get_owner(), PLAYER_ID::PLAYER_1);
    EXPECT_EQ(copy.Get_clientID(), GamePlayEntity_Manager::ENTITY_HEAL);
    EXPECT_EQ(copy.Get_goldCost(), 4);
    EXPECT_EQ(copy.Get_entityLevel(), 3);
    EXPECT_EQ(copy.Get_rarity(), 2);
    EXPECT_EQ(copy.Get_imageName(), "heal");
    EXPECT_EQ(copy.Get_tierJsonExtras(), R"({"args":[["r",0.5]]})");
    EXPECT_EQ(copy.Get_jsonExtras(), "{}");
    EXPECT_EQ(copy.Get_durationType(), Duration::GPE_CONSUMABLE);
}

TEST_F(GamePlay_EntityTest, TheHealIsTheRoundedDownShareOfTheBaseLife) {
    const struct {
        float ratio;
        int32_t baseHP;
        int32_t heal;
    } cases[] = {
        {0.25f, 150, 37},                    // 37.5
        {0.1f, 333, 33},                     // 33.3
        {0.3f, 10, 3},                       // 0.3f x 10 is 3.0000001 in float
        {0.5f, 1, 0},     {1.5f, 100, 150},  // more than the missing life: the hero caps it
        {0.0f, 500, 0},
    };
    for (const auto& c : cases) {
        // The base life differs in every row, so it is enough to name the failing one.
        SCOPED_TRACE(c.baseHP);
        // The result is cut, not rounded to nearest, so 0.5 of 1 life heals 0. It is not limited
        // to the base life either: a ratio of 1.5 on 100 gives 150.
        EXPECT_EQ(Entity_Heal::HealAmount(c.ratio, c.baseHP), c.heal);
    }
    // The ratio comes from the tier's extras; without them the power heals nothing.
    EXPECT_FLOAT_EQ(
        Entity_Heal(PLAYER_ID::PLAYER_1, 1, 1, 1, "", R"({"args":[["r",0.2]]})", "").healRatio,
        0.2f);
    // Announced before the power is built, because the missing entry is reported while the
    // constructor reads its ratio.
    core::Log::ExpectMessage(core::LogLevel::Warning, "power 4: extras lack entry 0");
    EXPECT_FLOAT_EQ(Entity_Heal(PLAYER_ID::PLAYER_1, 1, 1, 1, "", "", "").healRatio, 0.0f);
}

TEST_F(GamePlay_EntityTest, RampartChargesAndTheCardBeforeActivationFollowTheTier) {
    const struct {
        int32_t tier;
        // Charges follow the tier but stay between 1 and 3: tier 0 still gets 1, and tiers 4 and 5
        // stay at 3.
        int32_t charges;
        // Not a function of the charges alone: tiers 3 and 4 both have 3 charges, yet show 4 and
        // 5.
        int32_t shown;
    } cases[] = {{0, 1, 2}, {1, 1, 2}, {2, 2, 4}, {3, 3, 4}, {4, 3, 5}, {5, 3, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        EXPECT_EQ(Entity_Rampart::ChargesForLevel(c.tier), c.charges);
        EXPECT_EQ(
            Entity_Rampart(PLAYER_ID::PLAYER_1, 1, c.tier, 1, "", "", "").Get_DurationMaxValue(),
            c.shown);
    }
}

TEST_F(GamePlay_EntityTest, BuffEfficiencyScalesItsBasesAndRoundsTheDamageDown) {
    // The powers read these five by position, so reordering them would hand one buff's base to
    // another.
    const char* bases =
        R"({"args":[["dot",3],["range",0.2],["ret",0.1],["regen",0.5],["ls",0.05]]})";
    // A tier value of 0 makes the factor 1, so the getters return the card's bases as they are.
    Entity_BuffEfficiency none(PLAYER_ID::PLAYER_1, 1, 1, 1, "", R"({"args":[["v",0]]})", bases);
    EXPECT_EQ(none.get_jungle_DotExtraDamageValue(), 3);
    EXPECT_FLOAT_EQ(none.get_jungle_RangeExtraRatio(), 0.2f);
    EXPECT_FLOAT_EQ(none.get_portal_LifeStealExtraRatio(), 0.05f);

    // The factor is 1 + 0.5 = 1.5. Only the damage is a whole number, so 3 x 1.5 = 4.5 loses its
    // fraction, while the regeneration ratio keeps it: 0.5 x 1.5 = 0.75.
    Entity_BuffEfficiency half(PLAYER_ID::PLAYER_1, 1, 1, 1, "", R"({"args":[["v",0.5]]})", bases);
    EXPECT_EQ(half.get_jungle_DotExtraDamageValue(), 4);  // 4.5
    EXPECT_FLOAT_EQ(half.get_jungle_RangeExtraRatio(), 1.5f * 0.2f);
    EXPECT_FLOAT_EQ(half.get_jungle_RetaliationExtraRatio(), 1.5f * 0.1f);
    EXPECT_FLOAT_EQ(half.get_portal_RegenExtraRatio(), 0.75f);
    EXPECT_FLOAT_EQ(half.get_portal_LifeStealExtraRatio(), 1.5f * 0.05f);
}

TEST_F(GamePlay_EntityTest, CriticalChancesAreTheCardsTimesTheTierRatio) {
    // Four different chances make a mixed-up aura visible. With the factor 1.5 they become 0.15,
    // 0.3, 0.45 and 0.6.
    Entity_CriticalSuperiority scaled(PLAYER_ID::PLAYER_2, 1, 2, 1, "", R"({"args":[["v",0.5]]})",
                                      R"({"args":[["a",0.1],["b",0.2],["c",0.3],["d",0.4]]})");
    EXPECT_FLOAT_EQ(scaled.aura1_CritChance, 0.1f * 1.5f);
    EXPECT_FLOAT_EQ(scaled.aura2_CritChance, 0.2f * 1.5f);
    EXPECT_FLOAT_EQ(scaled.aura3_CritChance, 0.3f * 1.5f);
    EXPECT_FLOAT_EQ(scaled.aura4_CritChance, 0.4f * 1.5f);
    // A card without extras keeps the built-in chances (and says so once).
    core::Log::ExpectMessage(core::LogLevel::Warning, "power 6: extras lack entry 0");
    Entity_CriticalSuperiority bare(PLAYER_ID::PLAYER_2, 1, 1, 1, "", "", "");
    EXPECT_FLOAT_EQ(bare.aura1_CritChance, 0.05f);
    EXPECT_FLOAT_EQ(bare.aura4_CritChance, 0.3f);
    // A null hero is accepted and gets a chance of 0, although the power's own chances are above
    // 0.
    EXPECT_FLOAT_EQ(bare.RequestCriticalHitChanceOnHero(nullptr), 0.0f);
}

}  // namespace
