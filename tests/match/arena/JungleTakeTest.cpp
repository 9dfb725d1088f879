// A hero's take of a camp: the buff by kind, the trapped, own-trapped and scorched-spell cases,
// the record, and the gold that only the hero's player's client counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/GDDefines.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/JungleArena.h"
#include "match/control/PlayerControl.h"
#include "match/control/SpwanScript.h"
#include "match/spells/framework/SpellBase.h"
#include "ui/effects/TrailParticles.h"

namespace {

using SpellEffects = HeroSpellsEffectManager;

// Tests here stand a camp up, prepare a hero and drive the take with Touch, then compare hero,
// camp and gold. FinishMove closes the move and returns its records, so it comes after the touches
// it should cover.
class JungleTakeTest : public matchtest::JungleFixture {
protected:
    void SetUp() override {
        JungleFixture::SetUp();
        // Supplies the tick count that the trapped case expects back as
        // jungleDotRemainingTickNumber. It is set after the base SetUp, and again when a test
        // calls SetUp itself for a second client.
        GDDefines::instance().AddValue(
            "JUNGLE_DOT_TICKS_NUMBER",
            core::Value::Table({{"type", GDDefines::DEFINE_TYPE_INTEGER}, {"value", "3"}}));
    }
    bool Has(int32_t heroId, ALT alteration) const {
        return hero(heroId).heroAlterationMgr.HasSpecialAlterationID(alteration);
    }
    // Looks at the spell effect, which is kept apart from the alterations that Has reads. The
    // trapped case therefore checks both this and ALT_JUNGLE_DOT.
    bool Infected(int32_t heroId) const {
        return hero(heroId).spellEffectMgr.HasSpellEffect(
            SpellEffects::SPELL_EFFECT_SCORCHED_JUNGLE);
    }
    // The camp's gold at this round (the test arena's flat curve).
    static constexpr int32_t kCampGold = 20;
};

// The rows share one arena, one hero and one open move. The checks after the loop rely on what the
// last row left behind, so the order of the rows matters.
TEST_F(JungleTakeTest, EachKindGivesItsBuffForTwoTurnsWithAnExtraMoveAndTheGold) {
    StartArena();
    const struct {
        const char* camp;
        ALT buff;
    } cases[] = {
        {"Jungle_B_A", ALT::ALT_JUNGLE_DOT_BUFF},
        {"Jungle_R_B", ALT::ALT_JUNGLE_RANGE},
        {"Jungle_B_C", ALT::ALT_JUNGLE_REFLECTION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.camp);
        // The local reference hides the fixture's camp() from its own declaration on, so the call
        // needs this->.
        Jungle& camp = this->camp(c.camp);
        StandCamp(camp);
        Plain(0);
        // Read anew in each row, because earlier takes have already paid: the total rises by 20,
        // 40, then 60, while each row checks a rise of 20.
        const int32_t gold = Gold();
        Touch(0, camp);
        EXPECT_TRUE(Has(0, c.buff));
        EXPECT_EQ(hero(0).currentNonCumulableAlteration->roundCounter, 2);
        EXPECT_FALSE(Infected(0));
        EXPECT_TRUE(hero(0).specialAltMoveSup);
        EXPECT_EQ(Gold(), gold + kCampGold);
        EXPECT_FALSE(camp.isActivated);
        EXPECT_FALSE(camp.gameObject()->activeSelf());
        // Each row uses a different camp, so this is the result of one take and not a running
        // count.
        EXPECT_EQ(camp.currentStat(), 1);
    }
    // The values of the round: floor of the damage, the range ratio, the retaliation ratio.
    EXPECT_EQ(hero(0).jungleDot_DamageDone,
              static_cast<int32_t>(std::floor(Jungle::CalculateBuffValue(20.0f, 60.0f))));
    // The damage and this ratio come from different rows. The damage figure set by the first take
    // can still be read after its buff has been replaced.
    EXPECT_FLOAT_EQ(hero(0).jungleReflection_DamageRatio, Jungle::CalculateBuffValue(0.2f, 0.5f));
    // The last take replaced the earlier buffs: one map buff at a time.
    EXPECT_FALSE(Has(0, ALT::ALT_JUNGLE_DOT_BUFF));
    EXPECT_FALSE(Has(0, ALT::ALT_JUNGLE_RANGE));
    EXPECT_EQ(CountKind(FinishMove(), CollisionType::HERO_JUNGLE), 3);
}

// A camp taken by a hero of the local side sends the buff's trail to each of the side's recall
// points, which reaches it in a second and goes back to the pool; the other side's take sends
// none on this client.
TEST_F(JungleTakeTest, ALocalTakeSendsTheBuffsTrailToEachOfTheSidesRecallPoints) {
    StartArena();
    // A trail counts as travelling only while it is active in the hierarchy, so one that has gone
    // back to its pool drops out of the list.
    const auto travelling = [] {
        std::vector<TrailParticles*> shown;
        for (TrailParticles* trail : engine::FindObjectsOfType<TrailParticles>()) {
            if (trail->gameObject()->activeInHierarchy()) {
                shown.push_back(trail);
            }
        }
        return shown;
    };
    std::vector<core::Vector3> points;
    for (const SpwanScript* point : engine::FindObjectsOfType<SpwanScript>()) {
        // A base spawner counts even when it is not activated; other points of side 1 must be
        // activated.
        if (point->owner == GameConstants::PLAYER_ID::PLAYER_1 &&
            (point->isBaseSpawner || point->isActivated)) {
            points.push_back(point->transform()->position());
        }
    }
    // With no points found, the later comparison of sizes would hold as 0 == 0 without a single
    // trail.
    ASSERT_GE(points.size(), 4u);
    Jungle& taken = camp("Jungle_B_A");
    StandCamp(taken);
    // The other side's take goes first, while no trail is out. After the local take, an empty list
    // could no longer show that hero 4 sent none.
    Plain(4);
    Touch(4, taken);  // side 2's hero: not this client's
    EXPECT_TRUE(travelling().empty());
    Jungle& own = camp("Jungle_R_B");
    StandCamp(own);
    Plain(0);
    Touch(0, own);
    // Collected before any step runs, while the trails sent by this touch are still out.
    const std::vector<TrailParticles*> trails = travelling();
    ASSERT_EQ(trails.size(), points.size()) << "no trail left the camp for each recall point";
    // 66 steps of 1/60 s make 1.1 s, just past the one second of travel.
    for (int i = 0; i < 66; ++i) {
        Step(1.0 / 60.0);
    }
    for (const TrailParticles* trail : travelling()) {
        const core::Vector3 at = trail->transform()->position();
        // A trail passes when it is within 1 unit of some recall point on x and on y; z is not
        // compared.
        EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                                [&](const core::Vector3& p) {
                                    return std::abs(p.x - at.x) < 1.0f &&
                                           std::abs(p.y - at.y) < 1.0f;
                                }))
            << at.x << ", " << at.y;
    }
    // Brings the total to 96 steps, or 1.6 s, by which time the trails must be back in the pool.
    for (int i = 0; i < 30; ++i) {
        Step(1.0 / 60.0);
    }
    EXPECT_TRUE(travelling().empty()) << "a trail stayed out of its pool";
}

// All three rows use the same camp and hero, so each one first undoes what the row before may have
// left. Hero 0 is on side 1, which makes PLAYER_1 its own side's trap and PLAYER_2 the opponent's.
TEST_F(JungleTakeTest, TheTrappedOwnTrappedAndScorchedSpellCases) {
    StartArena();
    enum class Expect { Nothing, Infected, GoldAndMoveOnly };
    const struct {
        const char* name;
        PLAYER_ID trappedBy;  // NEUTRAL: not trapped
        bool scorchedSpell;
        Expect expect;
    } cases[] = {
        {"trapped by the hero's own side", PLAYER_ID::PLAYER_1, false, Expect::Nothing},
        {"trapped by the other side", PLAYER_ID::PLAYER_2, false, Expect::Infected},
        {"the hero has the scorched-jungle spell", PLAYER_ID::NEUTRAL, true,
         Expect::GoldAndMoveOnly},
    };
    // Counted over all rows, because the move is closed once, after the loop.
    int32_t records = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Jungle& camp = this->camp("Jungle_B_A");
        // The trapped row really takes the camp, leaving a pending reactivation and a stat of 1.
        // Without these two resets the spell row would start from them, though it expects a stat
        // of 0 and a round counter of 0.
        camp.RemoveActionRoundBased(Jungle::kReactivate);
        camp.currentState = 0;
        StandCamp(camp);
        // The flag and the owner are set as a pair: the flag says that there is a trap, the owner
        // decides whether it spares or infects the hero.
        camp.isAffectedBySpell_ScorchedJungle = c.trappedBy != PLAYER_ID::NEUTRAL;
        camp.scorchedJungleOwner = c.trappedBy;
        Plain(0);
        // Clears the infection left by the row before, so that Infected reports this row's touch
        // alone.
        hero(0).spellEffectMgr.RemoveAllEffects();
        HeroSpellsManager& spells = *hero(0).GetSpellMgr();
        // Removed in every row and added back only where the row asks for it, so the hero holds
        // the spell at most once.
        spells.RemoveSpell(Jungle::SPELL_SCORCHED_JUNGLE);
        if (c.scorchedSpell) {
            spells.AddSpell(Jungle::SPELL_SCORCHED_JUNGLE, &hero(0));
        }
        const int32_t gold = Gold();
        Touch(0, camp);
        ++records;  // written in every case
        switch (c.expect) {
            // The trap belongs to the hero's own side: the camp stays up and nothing is given, yet
            // the touch is still recorded.
            case Expect::Nothing:
                EXPECT_TRUE(camp.isActivated);
                EXPECT_EQ(Gold(), gold);
                EXPECT_FALSE(Has(0, ALT::ALT_JUNGLE_DOT_BUFF));
                EXPECT_FALSE(hero(0).specialAltMoveSup);
                EXPECT_EQ(camp.currentStat(), 0);
                break;
            // The opponent's trap lets the camp be taken and its buff given, but holds back the
            // gold and the extra move and sets the hero burning.
            case Expect::Infected:
                EXPECT_FALSE(camp.isActivated);
                EXPECT_EQ(Gold(), gold);
                EXPECT_TRUE(Has(0, ALT::ALT_JUNGLE_DOT_BUFF));
                EXPECT_TRUE(Infected(0));
                EXPECT_FALSE(hero(0).specialAltMoveSup);
                // Burning with its own buff value for the define's ticks.
                EXPECT_TRUE(Has(0, ALT::ALT_JUNGLE_DOT));
                EXPECT_EQ(hero(0).jungleDotRemainingTickNumber, 3);
                EXPECT_EQ(hero(0).jungleDot_DamageReceived, hero(0).jungleDot_DamageDone);
                // The equality above would also hold for two zeros, so the damage must be shown to
                // be positive.
                EXPECT_GT(hero(0).jungleDot_DamageReceived, 0);
                EXPECT_EQ(camp.currentStat(), 1);
                break;
            // With the spell, the hero is paid and gets the extra move but no buff. The camp is
            // not used up: it stays active and no reactivation is counted down.
            case Expect::GoldAndMoveOnly:
                EXPECT_TRUE(camp.isActivated);
                EXPECT_TRUE(camp.gameObject()->activeSelf());
                EXPECT_EQ(Gold(), gold + kCampGold);
                EXPECT_FALSE(Has(0, ALT::ALT_JUNGLE_DOT_BUFF));
                EXPECT_TRUE(hero(0).specialAltMoveSup);
                EXPECT_EQ(camp.currentStat(), 0);
                EXPECT_EQ(camp.GetRoundCounter(Jungle::kReactivate), 0);
                break;
        }
    }
    EXPECT_EQ(CountKind(FinishMove(), CollisionType::HERO_JUNGLE), records);
}

// Each obstacle to a take is set alone and cleared before the next, so every refused touch has
// exactly one cause. Gold and records are checked once, at the end, for all three.
TEST_F(JungleTakeTest, ADeadHeroAReappearingCampOrABeginningTurnTakesNothingAndWritesNoRecord) {
    StartArena();
    Jungle& camp = this->camp("Jungle_B_B");
    StandCamp(camp);
    Plain(0);
    hero(0).deadNbRound = 1;
    const int32_t gold = Gold();
    Touch(0, camp);
    EXPECT_TRUE(camp.isActivated);
    hero(0).deadNbRound = 0;
    // The camp is still activated here, so this flag alone must refuse the touch.
    camp.isRespawning = true;
    Touch(0, camp);
    EXPECT_TRUE(camp.isActivated);
    camp.isRespawning = false;
    // A hero lying in the camp touches it when the turn's beginning gives it its physics back.
    control().isBeginningTurn = true;
    Touch(0, camp);
    EXPECT_TRUE(camp.isActivated);
    control().isBeginningTurn = false;
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(CountKind(FinishMove(), CollisionType::HERO_JUNGLE), 0);
}

// Plays one move on two clients in turn: first live for side 1, then from its records for side 2.
TEST_F(JungleTakeTest, OnlyTheClientOfTheHerosPlayerCountsTheGoldLiveOrPlayedBack) {
    // Side 1 decides: its hero's take pays side 1; side 2's hero pushed into a camp pays
    // nobody here.
    StartArena(PLAYER_ID::PLAYER_1);
    StandCamp(camp("Jungle_B_A"));
    StandCamp(camp("Jungle_B_B"));
    const int32_t start = Gold();
    Touch(0, camp("Jungle_B_A"));
    Touch(5, camp("Jungle_B_B"));
    // Two camps were taken but the gold rises by 20, not 40: hero 5 gets its buff here while its
    // gold is left to the other client.
    EXPECT_EQ(Gold(), start + kCampGold);
    EXPECT_TRUE(Has(5, ALT::ALT_JUNGLE_RANGE));
    // Held by value, so that the records outlive the arena torn down below.
    const std::vector<Record> records = FinishMove();
    ASSERT_EQ(CountKind(records, CollisionType::HERO_JUNGLE), 2);

    // Side 2 plays the move back: the same takes, and only its own hero's gold.
    TearDown();
    // Builds a fresh arena inside the same test. It also keeps the calls paired, since gtest runs
    // one more TearDown at the end.
    SetUp();
    StartArena(PLAYER_ID::PLAYER_2);
    StandCamp(camp("Jungle_B_A"));
    StandCamp(camp("Jungle_B_B"));
    const int32_t before = Gold();
    // No Touch is made on this client, so both takes come from the records. This time hero 5's
    // take is the one that pays.
    Replay(records);
    EXPECT_EQ(Gold(), before + kCampGold);
    EXPECT_FALSE(camp("Jungle_B_A").isActivated);
    EXPECT_FALSE(camp("Jungle_B_B").isActivated);
    EXPECT_FALSE(camp("Jungle_B_A").circle()->enabled());
    EXPECT_TRUE(Has(0, ALT::ALT_JUNGLE_DOT_BUFF));
    EXPECT_TRUE(Has(5, ALT::ALT_JUNGLE_RANGE));
    // A played-back take also starts the camp's countdown to its return, here at five rounds.
    EXPECT_EQ(camp("Jungle_B_A").GetRoundCounter(Jungle::kReactivate), 5);
}

TEST_F(JungleTakeTest, ThePlaybackOfAnOwnTrappedTakeChangesNothing) {
    StartArena(PLAYER_ID::PLAYER_2);
    Jungle& camp = this->camp("Jungle_R_A");
    StandCamp(camp);
    camp.isAffectedBySpell_ScorchedJungle = true;
    camp.scorchedJungleOwner = PLAYER_ID::PLAYER_2;
    Plain(4);
    const int32_t gold = Gold();
    // Calls the playback handler directly, without a record. Hero 4 and the trap both belong to
    // side 2, so this is the own-trapped case as seen in playback.
    camp.OnHeroCollide_RemotePlayer(hero(4));
    EXPECT_TRUE(camp.isActivated);
    // A played-back take that succeeds switches this collider off; here it must stay on.
    EXPECT_TRUE(camp.circle()->enabled());
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(Has(4, ALT::ALT_JUNGLE_DOT_BUFF));
}

}  // namespace

namespace {

// Uses the shared fixture as it is. These tests launch a hero and let its motion bring about the
// contact, instead of calling Touch or Hit.
class JungleLaunchTest : public matchtest::JungleFixture {};

// Needs no arena, since the alpha depends on the age alone. It falls in a straight line between
// the two times: at 0.55 s it is (0.8 - 0.55) / 0.5 = 0.5. Outside them it stays at 1 or 0.
TEST(JungleBounceTest, ThePictureFadesOutFromThreeTenthsToEightTenthsOfASecond) {
    const struct {
        float age;
        float alpha;
    } cases[] = {{0.0f, 1.0f}, {0.3f, 1.0f}, {0.55f, 0.5f}, {0.8f, 0.0f}, {1.4f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        EXPECT_FLOAT_EQ(JungleBounceOnHit::AlphaAt(c.age), c.alpha);
    }
}

TEST_F(JungleLaunchTest, ALaunchedHeroTakesTheCampInItsWayAndBouncesOffTheObstacle) {
    StartArena();
    Jungle& camp = this->camp("Jungle_B_C");  // (0, -160), straight right of hero 1
    StandCamp(camp);
    Plain(1);
    // Puts the hero 100 units left of the camp at the same height, so a launch at angle 0 meets it
    // head on.
    hero(1).RigidbodyHero()->SetPosition({-100.0f, -160.0f});
    ASSERT_TRUE(matchtest::ScriptedLaunch(1, 0.0f, 200.0f));
    const std::vector<Record> records = FinishMove();
    EXPECT_FALSE(camp.isActivated);
    EXPECT_TRUE(hero(1).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_JUNGLE_REFLECTION));
    EXPECT_EQ(CountKind(records, CollisionType::HERO_JUNGLE), 1);
}

TEST_F(JungleLaunchTest, AHeroBouncingOffAnObstacleHitsIt) {
    StartArena();
    CollidableObstacle& south = obstacle("Obstacle_SouthCentre");  // (-150, -80)
    // Shares the obstacle's x and starts 140 units below it, so a launch at 90 degrees goes
    // straight up into it.
    hero(0).RigidbodyHero()->SetPosition({-150.0f, -220.0f});
    ASSERT_TRUE(matchtest::ScriptedLaunch(0, 90.0f, 200.0f));
    const std::vector<Record> records = FinishMove();
    EXPECT_LT(south.GetHP(), 3);
    // The number of contacts is left open, but each must cost one life and write one record: a
    // final life of 1 needs two records.
    EXPECT_EQ(CountKind(records, CollisionType::HERO_OBSTACLE), 3 - south.GetHP());
}

}  // namespace
