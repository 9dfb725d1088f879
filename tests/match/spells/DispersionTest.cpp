// The dispersion and the shuriken: the ring's choice of targets, the balls and their crystals,
// the owner re-forming (after the last ball, at expiry, at the holder's death), the crystal
// jump, and the same lives and effects on the other client and in a replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"
#include "match/spells/ProjectileSpellSupport.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/projectiles/SpellDispersion.h"
#include "match/spells/projectiles/SpellShuriken.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using Effects = HeroSpellsEffectManager;
using Ring = SpellDispersionBalls;
using P = Prefabs_Container;

TEST(DispersionChoiceTest, NearestFirstTiesToTheLaterListedAndTheLastTakesEveryFurtherBall) {
    std::vector<Ring::Candidate> c = {
        {nullptr, 25.0f, 0}, {nullptr, 4.0f, 1}, {nullptr, 25.0f, 2}, {nullptr, 81.0f, 3}};
    Ring::Order(c);
    std::vector<int32_t> order;
    for (const auto& x : c)
        order.push_back(x.listed);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 0, 3}));
    const struct {
        int32_t hit, count, pick;
    } picks[] = {{0, 3, 0}, {1, 3, 1}, {2, 3, 2}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 1}};
    for (const auto& p : picks) {
        SCOPED_TRACE(p.hit);
        EXPECT_EQ(Ring::Pick(p.hit, p.count), p.pick);
    }
}

// The arguments of the spell's records, in order ("-" for an activation).
std::vector<std::string> RecordKeys(const std::vector<MoveMessage>& moves, int32_t spellId) {
    std::vector<std::string> keys;
    for (const auto& r : matchtest::SpellRecords(moves)) {
        if (r.idSpell != spellId)
            continue;
        if (!r.args || r.args->Empty()) {
            keys.push_back("-");
            continue;
        }
        const auto& e = r.args->Entries().front();
        keys.push_back(e.first + "=" + e.second);
    }
    return keys;
}

class DispersionTest : public matchtest::ProjectileSpellFixture {
protected:
    void SetUp() override {
        ProjectileSpellFixture::SetUp();
        KeepDefine("SPELL_DISPERSION_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10");
        KeepDefine("SPELL_DISPERSION_RATIO_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.25");
        KeepDefine("SPELL_SHURIKEN_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "20");
        KeepDefine("SPELL_SHURIKEN_RATIO_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
        KeepDefine("HERO_DEAD_ANIM_DURATION", GDDefines::DEFINE_TYPE_FLOAT, "1.5");
        SetSpells(0, HeroSpellsManager::SPELL_DISPERSION, -1);
        SetSpells(2, HeroSpellsManager::SPELL_SHURIKEN, -1);
    }
    void PrepareClient() override {
        AddPool();
        ClearMiddle();
        hero(0).heroAttack = 30;  // a ball: 10 + trunc(7.5) = 17
        hero(2).heroAttack = 30;  // a shuriken: 20 + 15 = 35
        // An opponent's death pays no gold here.
        GDDefines::instance().AddValue(
            "GOLD_POP_BASE_HERO_KILL",
            core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_ARRAY},
                                {"value", core::Value::List({0, 0, 0})}}));
    }
    SpellDispersion& spell() const {
        return static_cast<SpellDispersion&>(*hero(0).GetSpellMgr()->GetSpellByIndex(0));
    }
    SpellShuriken& shuriken() const {
        return static_cast<SpellShuriken&>(*hero(2).GetSpellMgr()->GetSpellByIndex(0));
    }
    // The ring's own search kept quiet, so that the test aims each ball.
    static void Quiet(SpellDispersion& s) {
        if (Ring* ring = s.Ring()) {
            ring->StopAllCoroutines();
            ring->active = false;
            ring->spawn = true;
        }
    }
    // Hero 0 disperses onto hero 1; hero 5 is the opponent in sight.
    void Disperse() {
        Spread();
        Place(hero(0), 0.0f, 0.0f);
        Place(hero(1), -150.0f, 0.0f);
        Place(hero(5), 250.0f, 0.0f);
        spell().heroHolder = &hero(1);
        spell().OnExecution(nullptr, nullptr);
        Quiet(spell());
    }
    // Three balls at hero 5, each once the previous one's chain check has run.
    std::vector<MoveMessage> ThreeBalls() {
        StartDecider();
        Disperse();
        hp5_ = hero(5).HP();
        for (int i = 0; i < 3; ++i) {
            spell().LaunchBall(&hero(5));
            Frames(i < 2 ? 30 : 18);  // 0.3 s of flight, 0.15 s, then the next
        }
        lastBall_ = spell().ballList[2].get() != nullptr
                        ? spell().ballList[2].get()->transform()->position()
                        : core::Vector3{};
        Frames(12);  // 0.2 s more: past the last chain check
        return FinishMove();
    }
    // The shuriken's owner, launched, strikes hero 5 on the deciding client; its ring stays
    // quiet.
    void StrikeHeroFive() {
        StartDecider();
        Spread();
        hero(2).playing = true;
        shuriken().OnCollide(Hit(hero(2), *hero(5).gameObject()), false);
        Quiet(shuriken());
    }
    // Runs frames until the shuriken is no longer in progress, at most that many.
    bool ShurikenEndsWithin(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            if (!shuriken().IsInProgress())
                return true;
        }
        return false;
    }
    int32_t hp5_ = 0;
    core::Vector3 lastBall_;
};

TEST_F(DispersionTest, TheTapHidesTheOwnerInARingOnTheHolder) {
    StartDecider();
    Disperse();
    EXPECT_FALSE(hero(0).gameObject()->activeSelf());
    // The owner bursts into crystals that settle on the holder.
    const auto bursts = PlayingEffects("pref_particleCrystalDivision");
    ASSERT_EQ(bursts.size(), 1u) << "the owner's division plays no burst";
    EXPECT_EQ(
        bursts[0]->transform()->parent(),
        hero(1).transform()->Find("Animated_Graphics_Container/Animated_Graphics/SpellEffect"));
    EXPECT_EQ(spell().roundCounter, 1);
    EXPECT_TRUE(spell().prefBalls);
    EXPECT_TRUE(hero(1).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DISPERSION_2));
    EXPECT_TRUE(spell().IsInProgress());
    Frames(75);  // 1.25 s: no ball came, the activation finished by itself
    EXPECT_FALSE(spell().IsInProgress());
}

// The holder reports its contact with the owner a few steps after the owner has rolled into it,
// when the owner is already the ring: the contact must not set the owner moving, which nothing
// would ever stop on a hero off the board, and the move ends by itself, before the watchdog.
TEST_F(DispersionTest, TheHoldersLateContactWithTheDispersedOwnerLeavesTheMoveToEndByItself) {
    StartDecider();
    Spread();
    Place(hero(0), 0.0f, 0.0f);
    Place(hero(1), -150.0f, 0.0f);
    Place(hero(5), 250.0f, 0.0f);
    sync().Start_Sampler("test");
    engine::Collision2D contact = Hit(hero(1), *hero(0).gameObject());
    hero(1).OnCollisionEnter2D(contact);
    spell().heroHolder = &hero(1);
    spell().OnExecution(nullptr, nullptr);
    Quiet(spell());
    ASSERT_FALSE(hero(0).gameObject()->activeSelf());
    Frames(75);  // past the holder's late contact and the activation's end
    EXPECT_FALSE(hero(0).isMoving);
    EXPECT_FALSE(spell().IsInProgress());
    FinishMove(2.0f);  // with the time above, less than the longest a move may last
    EXPECT_FALSE(sync().isSamplerActive);
}

// A move the watchdog forces to its end clears every hero's motion; on the owner hidden in its
// ring that starts no end-of-move routine (the engine refuses one on an inactive object).
TEST_F(DispersionTest, AForcedEndOfTheMoveStartsNoRoutineOnTheDispersedOwner) {
    StartDecider();
    Disperse();
    ASSERT_FALSE(hero(0).gameObject()->activeSelf());
    hero(0).isMoving = true;  // what the end-of-motion check found busy
    control().ForceStopSampler();
    EXPECT_FALSE(hero(0).isMoving);
    Frames(5);
    EXPECT_FALSE(hero(0).gameObject()->activeSelf());
}

TEST_F(DispersionTest, AfterTheThirdBallTheOwnerReFormsWhereItArrivedWithHitremoveTwo) {
    const std::vector<MoveMessage> moves = ThreeBalls();
    EXPECT_EQ(spell().CrystalDamage(), 17);
    EXPECT_EQ(hero(5).HP(), hp5_ - 3 * 17);
    EXPECT_EQ(hero(5).spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_DISPERSION).size(), 3u);
    EXPECT_EQ(RecordKeys(moves, HeroSpellsManager::SPELL_DISPERSION),
              (std::vector<std::string>{"-", "hit=0", "hitball=0", "hit=1", "hitball=1", "hit=2",
                                        "hitball=2", "hitremove=2"}));
    EXPECT_TRUE(hero(0).gameObject()->activeSelf());
    EXPECT_NEAR(Position(hero(0)).x, lastBall_.x, 1.0f);
    EXPECT_NEAR(Position(hero(0)).y, lastBall_.y, 1.0f);
    EXPECT_EQ(spell().roundCounter, 0);
    EXPECT_FALSE(hero(1).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DISPERSION_2));
}

TEST_F(DispersionTest, TheOtherClientAndAReplayReachTheSameLivesAndCrystals) {
    const std::vector<MoveMessage> moves = ThreeBalls();
    const matchtest::ClientState live = matchtest::ReadClientState();
    StartWatcher();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    EXPECT_TRUE(hero(0).gameObject()->activeSelf());
    WatchReplay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(DispersionTest, AtTheOwnersNextTurnARingThatNeverFiredSendsTheOwnerBesideTheHolder) {
    StartDecider();
    Disperse();
    const core::Vector2 holder = Position(hero(1));
    spell().OnBeginTurn();
    EXPECT_TRUE(hero(0).gameObject()->activeSelf());
    EXPECT_NEAR(Position(hero(0)).x, holder.x + 1.0f, 1e-3f);
    EXPECT_NEAR(Position(hero(0)).y, holder.y + 1.0f, 1e-3f);
    EXPECT_EQ(spell().roundCounter, 0);
    const std::vector<MoveMessage> moves = FinishMove();
    const auto keys = RecordKeys(moves, HeroSpellsManager::SPELL_DISPERSION);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), "hitremove=0");
    EXPECT_EQ(matchtest::SpellRecords(moves).back().idTarget, -1);
}

// At the switch that begins the owner's turn, a ring that never fired ends only once the switch
// has counted the alterations and effects down: the other client plays its end ("hitremove")
// after its own count, so ended before it here, what the count touches on the holder and the
// owner came in another order on the two clients.
TEST_F(DispersionTest, ARingEndingAtTheOwnersTurnEndsOnlyOnceTheSwitchHasCounted) {
    StartDecider();
    Disperse();
    FinishMove();
    ASSERT_EQ(spell().roundCounter, 1);
    rounds().isStarted = true;  // a later turn's switch, with its change delay
    int counted = -1;
    Messenger::AddListener(MatchEvents::ON_SWITCH_TURN, [&](int round) { counted = round; });
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    bool ended = false;
    for (int i = 0; i < 120 && !ended; ++i) {
        if (spell().roundCounter == 0) {
            ended = true;
            EXPECT_NE(counted, -1) << "the ring ended before the switch's count";
            EXPECT_FALSE(rounds().SwitchUnderWay());
        }
        Frames(1);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(hero(0).gameObject()->activeSelf());
    const auto keys = RecordKeys(FinishMove(), HeroSpellsManager::SPELL_DISPERSION);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), "hitremove=0");
}

TEST_F(DispersionTest, WhenTheHolderDiesTheOwnerReFormsBesideItsLastPlace) {
    StartDecider();
    Disperse();
    const core::Vector2 holder = Position(hero(1));
    hero(1).LoseHP(hero(1).HP(), &hero(5), "test", 1);
    // Dead: its ring's effect went with it.
    EXPECT_FALSE(hero(1).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DISPERSION_2));
    EXPECT_FALSE(spell().heroHolder);
    Frames(54);  // 0.9 s: before two thirds of the 1.5 s death animation
    EXPECT_FALSE(hero(0).gameObject()->activeSelf());
    Frames(12);
    EXPECT_TRUE(hero(0).gameObject()->activeSelf());
    EXPECT_NEAR(Position(hero(0)).x, holder.x + 5.0f, 1e-3f);
    EXPECT_NEAR(Position(hero(0)).y, holder.y + 5.0f, 1e-3f);
}

// The holder dies with a ball on its way, which arrives before the owner re-forms or after it:
// the chain has no holder to go on from, and the spell still ends, so that its move ends by
// itself.
// The ball arrives before the owner re-forms (1 s after the holder's death), or after it.
class DispersionHolderDeathTest : public DispersionTest,
                                  public ::testing::WithParamInterface<bool> {};

TEST_P(DispersionHolderDeathTest, AHolderDyingWithABallOnItsWayStillLetsTheSpellEnd) {
    const bool lateBall = GetParam();
    StartDecider();
    Disperse();
    spell().LaunchBall(&hero(5));
    if (lateBall) {
        // 2.3 s of flight.
        spell().ballList.back()->GetComponent<SpellDispersionBall>()->timeTargetting = -2.0f;
    }
    hero(1).LoseHP(hero(1).HP(), &hero(5), "test", 1);
    Frames(240);  // 4 s: the arrival and the re-forming are over
    EXPECT_TRUE(hero(0).gameObject()->activeSelf());
    EXPECT_LT(hero(5).HP(), hero(5).get_baseHP()) << "the ball struck nothing";
    EXPECT_FALSE(spell().IsInProgress());
    FinishMove();
}

INSTANTIATE_TEST_SUITE_P(BallArrival, DispersionHolderDeathTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AfterTheOwnerReformed" : "BeforeTheOwnerReforms";
                         });

TEST_F(DispersionTest, TheSettledRingFiresByItselfAtTheNearestOpponentTheHolderSees) {
    StartDecider();
    Spread();
    Place(hero(0), 0.0f, 0.0f);
    Place(hero(1), -150.0f, 0.0f);
    Place(hero(5), 0.0f, 120.0f);      // 192 from the holder
    Place(hero(6), -150.0f, -250.0f);  // 250 from the holder
    Frames(3);
    spell().heroHolder = &hero(1);
    spell().OnExecution(nullptr, nullptr);
    Frames(150);  // the glide, the spread, the 0.2 s before the search, a flight
    const std::vector<MoveMessage> moves = FinishMove();
    std::vector<int32_t> aimed;
    for (const auto& r : matchtest::SpellRecords(moves)) {
        if (r.args && r.args->Find("hit") != nullptr)
            aimed.push_back(r.idTarget);
    }
    // The nearest first, then the second nearest, the last candidate taking the third ball.
    EXPECT_EQ(aimed, (std::vector<int32_t>{hero(5).index, hero(6).index, hero(6).index}));
}

// Hero 5 killed, then, with its death animation over, still at no life in the half second
// before its return (no round left to wait, deadNbRound 0).
TEST_F(DispersionTest, ABallReachingAHeroKilledOnItsWayStrikesNothingAndWritesNoHit) {
    StartDecider();
    Disperse();
    const int32_t full = hero(5).HP();
    hero(5).LoseHP(full, &hero(1), "test", 1);
    ASSERT_EQ(hero(5).death, 1);
    Frames(87);  // 1.45 s: the death animation ends at 1.5 s, the respawn comes at 2 s
    spell().LaunchBall(&hero(5));
    Frames(30);  // arrives at 1.75 s, the hero still down
    EXPECT_EQ(hero(5).deadNbRound, 0);
    EXPECT_EQ(hero(5).death, 1);  // not killed a second time
    Frames(87);                   // 3.2 s: back since 2 s
    ASSERT_EQ(hero(5).HP(), full);
    spell().LaunchBall(&hero(5));
    Frames(30);
    EXPECT_EQ(hero(5).HP(), full - 17);
    const std::vector<MoveMessage> moves = FinishMove();
    const auto keys = RecordKeys(moves, HeroSpellsManager::SPELL_DISPERSION);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "hitball=0"), 0);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "hitball=1"), 1);
    // The other client's records come later than its own respawn: it must still end where
    // this one did.
    const matchtest::ClientState live = matchtest::ReadClientState();
    StartWatcher();
    Replay(matchtest::AsTheOtherClientTimesThem(moves));
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

// A lethal ball: its hit's record goes before the death's, so that the other client and a
// replay strike the hero before it dies there too, and the hit spends its owner's seed bonus
// on every client (played after the death, it found the hero dead and left the bonus).
TEST_F(DispersionTest, ALethalBallSpendsItsOwnersSeedBonusOnEveryClient) {
    const auto prepare = [this] {
        auto alteration = hero(0).heroAlterationMgr.AddAlterationCaract("heroAttack", 4.0f, -1);
        hero(0).spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_SEED_ATTACK_BUFF, -1,
                                              -1, nullptr, nullptr, alteration);
        hero(5).set_HP(5);
    };
    StartDecider();
    Disperse();
    prepare();
    spell().LaunchBall(&hero(5));
    Frames(30);
    ASSERT_EQ(hero(5).death, 1);
    EXPECT_FALSE(hero(0).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_SEED_ATTACK_BUFF));
    const std::vector<MoveMessage> moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    StartWatcher();
    prepare();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    EXPECT_EQ(hero(0).get_heroAttack(false), 30);
}

TEST_F(DispersionTest, TheRingPassesOverAnOpponentThatIsStillComingBackFromItsDeath) {
    StartDecider();
    Disperse();
    hero(5).LoseHP(hero(5).HP(), &hero(1), "test", 1);
    Frames(96);  // 1.6 s: the animation is over and the hero, at no life, awaits its respawn
    ASSERT_EQ(hero(5).HP(), 0);
    Place(hero(5), -150.0f, 100.0f);  // beside the holder
    Place(hero(6), -150.0f, -250.0f);
    Frames(3);
    Ring* ring = spell().Ring();
    ASSERT_NE(ring, nullptr);
    ring->spawn = false;
    ASSERT_TRUE(ring->CheckLaunchBall(true));
    const std::vector<MoveMessage> moves = FinishMove();
    std::vector<int32_t> aimed;
    for (const auto& r : matchtest::SpellRecords(moves)) {
        if (r.args && r.args->Find("hit") != nullptr)
            aimed.push_back(r.idTarget);
    }
    ASSERT_FALSE(aimed.empty());
    EXPECT_EQ(aimed.front(), hero(6).index);
}

TEST_F(DispersionTest, ABallWhoseObjectIsGoneLogsThatItCouldNotParent) {
    StartDecider();
    Disperse();
    spell().LaunchBall(&hero(5));
    ASSERT_EQ(spell().ballList.size(), 1u);
    P::Instance()->Release(P::PREFAB_SPELL_DISPERSION_BALL, spell().ballList[0]);
    const int32_t hp = hero(5).HP();
    core::Log::ExpectMessage(core::LogLevel::Error, "DISPERSION BALL IS NULL : PARENTING NOT DONE");
    spell().OnBallDamage(&hero(5), 0);
    EXPECT_EQ(hero(5).HP(), hp - 17);  // the damage is dealt, no crystal is left
    EXPECT_FALSE(hero(5).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DISPERSION));
    spell().OnBallDamage(&hero(5), 5);  // beyond the list: nothing
    EXPECT_EQ(hero(5).HP(), hp - 17);
}

TEST_F(DispersionTest, AShurikenOnACrystalCarrierSendsOneSpecialHitPerCrystalToItsNearestAlly) {
    StartDecider();
    // Two crystals on hero 5 first.
    Disperse();
    spell().LaunchBall(&hero(5));
    Frames(30);
    spell().LaunchBall(&hero(5));
    Frames(30);
    ASSERT_EQ(hero(5).spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_DISPERSION).size(), 2u);
    Place(hero(2), 250.0f, -200.0f);
    Place(hero(6), 250.0f, 150.0f);  // hero 5's nearest ally
    Place(hero(7), 500.0f, 400.0f);
    const int32_t hp5 = hero(5).HP();
    const int32_t hp6 = hero(6).HP();
    hero(2).playing = true;
    shuriken().OnCollide(Hit(hero(2), *hero(5).gameObject()), false);
    Quiet(shuriken());
    EXPECT_TRUE(shuriken().goTarget);
    shuriken().LaunchBall(&hero(5));
    Frames(45);
    EXPECT_EQ(hero(5).HP(), hp5 - 35);
    EXPECT_FALSE(hero(5).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DISPERSION));
    EXPECT_EQ(hero(6).HP(), hp6 - 2 * 17);
    // Shards fly at the shuriken's strike and at each crystal's hit on the ally.
    EXPECT_GE(PlayingEffects("pref_particleSpellShardsHit").size(), 1u) << "no shards";
    const std::vector<MoveMessage> moves = FinishMove();
    const auto keys = RecordKeys(moves, HeroSpellsManager::SPELL_SHURIKEN);
    const std::string carrier = std::to_string(hero(5).index);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "speciallaunch=" + carrier), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "specialhit=" + carrier), 2);
    const matchtest::ClientState live = matchtest::ReadClientState();
    WatchReplay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

// The ally a crystal jumps to is killed while the star flies: the star strikes nothing, and
// its record names no target (the other client, which plays the records later than they were
// made while its own return of a hero keeps the game's time, may have that ally back when it
// plays it), yet the crystal leaves its carrier on both clients.
// The shuriken's owner killed while the stars of the crystals it struck still fly: they strike
// all the same, and the spell, which its owner's death ended, does not stay in progress (it
// held the move open until the watchdog forced its end).
TEST_F(DispersionTest, StarsLandingAfterTheShurikenOwnersDeathLeaveTheSpellEnded) {
    StartDecider();
    Disperse();
    spell().LaunchBall(&hero(5));
    Frames(30);
    ASSERT_EQ(hero(5).spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_DISPERSION).size(), 1u);
    Place(hero(2), 250.0f, -200.0f);
    Place(hero(6), 250.0f, 150.0f);
    const int32_t hp5 = hero(5).HP();
    const int32_t hp6 = hero(6).HP();
    hero(2).playing = true;
    shuriken().OnCollide(Hit(hero(2), *hero(5).gameObject()), false);
    Quiet(shuriken());
    shuriken().LaunchBall(&hero(5));
    for (int frame = 0; frame < 60 && hero(5).HP() == hp5; ++frame)
        Frames(1);
    ASSERT_EQ(hero(5).HP(), hp5 - 35);
    ASSERT_EQ(hero(6).HP(), hp6);  // the star still flies
    hero(2).LoseHP(100000, &hero(6), "test", 1);
    ASSERT_EQ(hero(2).death, 1);
    Frames(30);  // the star lands 0.3 s after the strike
    EXPECT_EQ(hero(6).HP(), hp6 - 17);
    EXPECT_TRUE(ShurikenEndsWithin(60)) << "the star's hit holds its move open";
}

TEST_F(DispersionTest, AStarReachingAnAllyKilledOnItsWayStrikesNothingAndNamesNoTarget) {
    StartDecider();
    Disperse();
    spell().LaunchBall(&hero(5));
    Frames(30);
    Place(hero(2), 250.0f, -200.0f);
    Place(hero(6), 250.0f, 150.0f);  // hero 5's nearest ally
    Place(hero(7), 500.0f, 400.0f);
    hero(2).playing = true;
    shuriken().OnCollide(Hit(hero(2), *hero(5).gameObject()), false);
    Quiet(shuriken());
    shuriken().LaunchBall(&hero(5));
    Frames(20);  // the shuriken's ball has struck; the star is on its way to hero 6
    ASSERT_TRUE(hero(5).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DISPERSION));
    hero(6).LoseHP(hero(6).HP(), &hero(1), "test", 1);
    ASSERT_EQ(hero(6).death, 1);
    Frames(30);
    EXPECT_EQ(hero(6).death, 1);  // not killed a second time
    EXPECT_FALSE(hero(5).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DISPERSION));
    const std::vector<MoveMessage> moves = FinishMove();
    int32_t stars = 0;
    for (const auto& r : matchtest::SpellRecords(moves)) {
        if (r.args && r.args->Find("specialhit") != nullptr) {
            ++stars;
            EXPECT_EQ(r.idTarget, -1);
        }
    }
    EXPECT_EQ(stars, 1);
    const matchtest::ClientState live = matchtest::ReadClientState();
    StartWatcher();
    Replay(matchtest::AsTheOtherClientTimesThem(moves));
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

// A strike whose balls flew and whose owner died before their flow ended leaves nothing
// behind: the next strike, whose balls never fly, still finishes by itself after its start.
TEST_F(DispersionTest, AShurikenStrikeAfterAFlowCutShortByItsOwnersDeathStillFinishes) {
    StrikeHeroFive();
    shuriken().LaunchBall(&hero(5));
    shuriken().OnDead();
    Frames(130);  // the first strike's own start effect is over too
    ASSERT_FALSE(shuriken().IsInProgress());
    shuriken().OnMove();
    shuriken().OnCollide(Hit(hero(2), *hero(6).gameObject()), false);
    Quiet(shuriken());
    ASSERT_TRUE(shuriken().IsInProgress());
    // Its start effect ends it (its ring may fire at once, which a ball flow then ends).
    EXPECT_TRUE(ShurikenEndsWithin(118)) << "the strike holds its move open";
}

// The turn's first strike formed a ring that never fired (nobody in sight) and ended with its
// start effect; a later move's strike, while that ring is still up, writes its record and sets
// the spell in progress again, and must end it by itself too: nothing of the first strike is
// left to do it, and the move would wait for the watchdog.
TEST_F(DispersionTest, AShurikenStrikeWhileTheTurnsRingIsStillUpEndsByItself) {
    StrikeHeroFive();
    shuriken().Ring()->rotate = false;  // it never settles into firing: nobody in sight
    Frames(80);                         // past the start effect
    ASSERT_FALSE(shuriken().IsInProgress());
    ASSERT_EQ(shuriken().roundCounter, 1) << "the ring stays up until the owner's next turn";
    shuriken().OnMove();
    shuriken().OnCollide(Hit(hero(2), *hero(6).gameObject()), false);
    ASSERT_TRUE(shuriken().IsInProgress());
    EXPECT_TRUE(ShurikenEndsWithin(118)) << "the strike holds its move open";
    const auto moves = FinishMove();
    EXPECT_EQ(RecordKeys(moves, HeroSpellsManager::SPELL_SHURIKEN),
              (std::vector<std::string>{"-", "-"}));
    // The other client plays the second strike's record as nothing more than a mark.
    const matchtest::ClientState live = matchtest::ReadClientState();
    StartWatcher();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(DispersionTest, AShurikenStrikeTriggersOncePerMove) {
    StartDecider();
    Spread();
    hero(2).playing = true;
    shuriken().OnCollide(Hit(hero(2), *hero(5).gameObject()), false);
    EXPECT_EQ(shuriken().roundCounter, 1);
    engine::GameObject* first = shuriken().goTarget.get();
    shuriken().OnCollide(Hit(hero(2), *hero(6).gameObject()), false);
    EXPECT_EQ(shuriken().goTarget.get(), first);
    shuriken().OnMove();
    EXPECT_FALSE(shuriken().goTarget);
    shuriken().OnDead();
    EXPECT_EQ(shuriken().roundCounter, 0);
    EXPECT_FALSE(shuriken().prefBalls);
}

}  // namespace
