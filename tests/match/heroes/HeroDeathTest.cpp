#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pools/PoolComponents.h"
#include "app/pools/PoolTestSupport.h"
#include "core/Log.h"
#include "data/HeroInfo_Manager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/heroes/HeroRespawn_Checker.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroSoulScript.h"
#include "match/heroes/LifecycleSupport.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/session/Base_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/effects/EffectComponents.h"

using PLAYER_ID = GameConstants::PLAYER_ID;
using lifecycletest::SetFloatDefine;
using lifecycletest::SetIntDefine;

namespace {

// Every slot of both sides with `life` and its ten level rows.
void FillRoster(int32_t life) {
    auto& roster = HeroInfo_Manager::instance();
    for (int32_t id = 0; id < 8; ++id) {
        auto row = std::make_shared<HeroInfo_Manager::HeroInfo>();
        row->uniqueID = id;
        row->base_HP = life;
        row->current_hp = life;
        row->base_heroAttack = 20;
        row->impactForce = 20;
        row->base_speed = 3.0f;
        row->base_visionRange = 300;
        row->tier = 1;
        row->image_name = "hero_" + std::to_string(id);
        row->spell1_id = -1;  // no spells: they read defines of their own
        row->spell2_id = -1;
        const size_t slot = static_cast<size_t>(id % 4);
        (id < 4 ? roster.player1HeroesInfo : roster.player2HeroesInfo)[slot] = row;
        for (size_t level = 0; level < 10; ++level) {
            (id < 4 ? roster.player1LevelUpInfo : roster.player2LevelUpInfo)[slot][level] =
                std::make_shared<HeroInfo_Manager::HeroInfo>(*row);
        }
    }
}

class HeroDeathTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        for (int32_t k = 1; k <= 4; ++k) {
            SetIntDefine("HERO_RESPAWN_TIMER" + std::to_string(k), k);
            SetIntDefine("HERO_DEATH_NB_LEVEL_LOST_" + std::to_string(k), 10 * k);
        }
        SetFloatDefine("HERO_DEAD_ANIM_DURATION", 0.5f);
        SetFloatDefine("PUSHBACK_SPAWN", 800.0f);
        FillRoster(100);
        // The roster's faces have no picture cache to load from here: their warnings are
        // expected.
        pictures_ = std::make_unique<core::LogCapture>();
        LoadArena();
    }
    void TearDown() override {
        pictures_.reset();
        MatchFixture::TearDown();
    }

    std::unique_ptr<core::LogCapture> pictures_;

    engine::GameObject* SpawnPoint(float x, float y) {
        engine::GameObject* point = engine::GameObject::Create("Spawner");
        point->transform()->SetPosition({x, y, 0.0f});
        return point;
    }
};

TEST_F(HeroDeathTest, TheRoundOfADeathPicksItsRespawnAndLevelDefines) {
    struct Case {
        int32_t round;
        int32_t pair;
    };
    for (const Case& c : {Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{6, 2}, Case{7, 3}, Case{9, 3},
                          Case{10, 4}, Case{23, 4}}) {
        EXPECT_EQ(HeroScript::DeathRuleIndex(c.round), c.pair) << c.round;
        EXPECT_EQ(HeroScript::RespawnRoundsAt(c.round), c.pair) << c.round;
        EXPECT_EQ(HeroScript::LevelsLostAt(c.round), 10 * c.pair) << c.round;
    }
    rounds().roundCounter = 4;
    HeroScript& dead = hero(5);
    dead.OnDeath(&hero(1));
    EXPECT_EQ(dead.deadNbRound, 2);
    EXPECT_EQ(dead.nbRoundTillResurrection, 2);
    EXPECT_EQ(dead.nbLevelsCountedLost, 20);
    EXPECT_EQ(dead.HP(), 0);
    EXPECT_TRUE(dead.isDying);
    EXPECT_EQ(dead.timerDeadAnim, 0.0f);
    EXPECT_FALSE(dead.circleCollider()->enabled());
    // The shipped hero's dead picture holds the count of rounds left.
    ASSERT_NE(dead.respawnTimeText.get(), nullptr) << "the shipped hero has no respawn count";
    EXPECT_EQ(dead.respawnTimeText->transform()->parent()->name(), "DeadImageContainer");
    EXPECT_EQ(dead.respawnTimeText->text(), "2");
    ASSERT_NE(dead.grayDeathCircle.get(), nullptr) << "the shipped hero has no grey death circle";
}

// The display's death timer through each of its states, one update each (the animation's
// length 0.5 s): idle values stay as they are or settle at -3, the shrink and the reveal run.
TEST_F(HeroDeathTest, TheDisplaysDeathTimerRunsOnlyWhileAnAnimationDoes) {
    struct Case {
        const char* label;
        float timer;
        float expectedTimer;
        float expectedScale;  // the hero's own scale afterwards (x), or -1 for its size
    };
    const std::vector<Case> table = {
        {"settled", -3.0f, -3.0f, -1.0f},          {"below the settled value", -7.5f, -3.0f, -1.0f},
        {"before any death", -1.0f, -1.0f, -1.0f}, {"shrinking", 0.25f, 0.35f, -2.0f},
        {"revealing", -1.1f, -1.2f, -1.0f},        {"revealed", -1.6f, -3.0f, -1.0f},
    };
    HeroScript& shown = hero(5);
    for (const Case& c : table) {
        shown.normalSize = 1.5f;
        shown.transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        shown.timerDeadAnim = c.timer;
        shown.UpdateDisplay(0.1f);
        EXPECT_FLOAT_EQ(shown.timerDeadAnim, c.expectedTimer) << c.label;
        const float scale = shown.transform()->localScale().x;
        if (c.expectedScale == -1.0f) {
            EXPECT_FLOAT_EQ(scale, 1.5f) << c.label;
        } else {
            EXPECT_FLOAT_EQ(scale, 0.5f * 1.5f) << c.label;  // half-way through the shrink
        }
    }
}

TEST_F(HeroDeathTest, AssistsCountEachAttackerOnceAndNeverTheKiller) {
    HeroScript& dead = hero(4);
    dead.assistHeroes = {{3, {1, 0}}, {4, {1, 2, 0}}};
    dead.OnDeath(&hero(0));
    EXPECT_EQ(hero(0).kill, 1);
    EXPECT_EQ(hero(0).assist, 0);
    EXPECT_EQ(hero(1).assist, 1);
    EXPECT_EQ(hero(2).assist, 1);
    EXPECT_EQ(hero(3).assist, 0);
    EXPECT_EQ(dead.death, 1);
    EXPECT_EQ(rounds().GetKill(PLAYER_ID::PLAYER_1), 1);

    // A death without a killer counts the death only.
    HeroScript& fallen = hero(5);
    fallen.assistHeroes = {{4, {1}}};
    fallen.OnDeath(nullptr);
    EXPECT_EQ(fallen.death, 1);
    EXPECT_EQ(hero(1).assist, 1);
    EXPECT_EQ(rounds().GetKill(PLAYER_ID::PLAYER_1), 1);
}

TEST_F(HeroDeathTest, EachRoundOfDeathRefillsAThirdAndTheLastBringsTheHeroBack) {
    HeroScript& dead = hero(6);
    dead.OnDeath(nullptr);
    dead.nbRoundTillResurrection = 3;
    dead.deadNbRound = 3;
    dead.DecrementDeath(false);
    EXPECT_EQ(dead.HP(), 33);
    EXPECT_FALSE(dead.canBeActivated);
    dead.DecrementDeath(false);
    EXPECT_EQ(dead.HP(), 66);
    dead.DecrementDeath(false);
    EXPECT_EQ(dead.HP(), 99);
    EXPECT_EQ(dead.deadNbRound, 0);
    EXPECT_EQ(dead.timerDeadAnim, -1.01f);  // the reveal runs
    Advance(0.6);  // the return resets the hero from its roster row: full life
    EXPECT_EQ(dead.HP(), 100);
    dead.DecrementDeath(false);  // alive: nothing
    EXPECT_EQ(dead.HP(), 100);
}

TEST_F(HeroDeathTest, ARoundOfDeathWithNothingToRefillFromDoesNotDivideByZero) {
    HeroScript& dead = hero(7);
    dead.OnDeath(nullptr);
    dead.nbRoundTillResurrection = 0;  // a respawn define of 0 rounds
    dead.deadNbRound = 2;              // and rounds added afterwards
    dead.DecrementDeath(true);
    EXPECT_EQ(dead.deadNbRound, 1);
    EXPECT_EQ(dead.HP(), 0);
    dead.DecrementDeath(true);
    EXPECT_EQ(dead.deadNbRound, 0);
}

TEST_F(HeroDeathTest, TheReturnPointIsTheSpawnFarthestFromTheNearestTeamMateFirstOnTies) {
    PlayerControl& c = control();
    HeroScript& dead = hero(0);
    const core::Vector3 mates[] = {hero(1).transform()->position(), hero(2).transform()->position(),
                                   hero(3).transform()->position()};
    // Two points each 500 from the nearest team mate, one right on a team mate.
    engine::GameObject* onMate = SpawnPoint(mates[0].x, mates[0].y);
    engine::GameObject* first = SpawnPoint(mates[1].x + 500.0f, mates[1].y);
    engine::GameObject* second = SpawnPoint(mates[2].x - 500.0f, mates[2].y);
    for (HeroScript* other : {&hero(1), &hero(2), &hero(3)}) {
        (void)other;
    }
    c.player1Spwaners = {engine::Ref<engine::GameObject>(onMate),
                         engine::Ref<engine::GameObject>(first),
                         engine::Ref<engine::GameObject>(second)};
    const core::Vector3 chosen = dead.SelectSpawnerPositionForDeath();
    // The nearest team mate of each candidate may be another one: compute it as the rule does.
    auto nearest = [&](const core::Vector3& at) {
        float d = 100000.0f;
        for (const core::Vector3& m : mates) {
            d = std::min(d, core::Vector2{at.x - m.x, at.y - m.y}.magnitude());
        }
        return d;
    };
    const core::Vector3 a = first->transform()->position();
    const core::Vector3 b = second->transform()->position();
    const core::Vector3 expected = nearest(b) > nearest(a) ? b : a;
    EXPECT_EQ(chosen, expected);

    // Every point on a team mate: the starting point.
    c.player1Spwaners = {engine::Ref<engine::GameObject>(onMate)};
    EXPECT_EQ(dead.SelectSpawnerPositionForDeath(), dead.spawningPosition);
}

TEST_F(HeroDeathTest, TheEndOfTheShrinkLeavesASoulAndBringsTheHeroBackAtItsSpawnPoint) {
    RegisterPoolAndSoundComponents();
    RegisterEffectComponents();           // the pools' trails and followers
    pooltest::LoadPoolDefines(500, 500);  // replaces the whole table
    SetFloatDefine("HERO_DEAD_ANIM_DURATION", 0.5f);
    SetIntDefine("HERO_RESPAWN_TIMER1", 2);
    matchtest::ScenePool();
    Frames(1);
    HeroScript& dead = hero(1);
    dead.showHeroSoul = true;
    engine::GameObject* spawn = SpawnPoint(-400.0f, -900.0f);
    control().player1Spwaners = {engine::Ref<engine::GameObject>(spawn)};
    const core::Vector3 diedAt = dead.transform()->position();
    dead.OnDeath(&hero(5));
    Advance(0.3);
    EXPECT_TRUE(dead.isDying);
    EXPECT_LT(dead.transform()->localScale().x, dead.normalSize);
    Advance(0.3);
    EXPECT_FALSE(dead.isDying);
    // The turn can still be ended by hand once the death has been shown.
    const Player_UI* ui = Round_Manager::Instance()->Players_UI.get();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->get_ButtonEndTurn_Visible());
    EXPECT_EQ(dead.deadNbRound, 0);
    EXPECT_EQ(dead.transform()->position().x, -400.0f);
    EXPECT_EQ(dead.transform()->position().y, -900.0f);
    HeroSoulScript* soul = dead.getHeroSoul();
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->heroSoulOwner.get(), &dead);
    EXPECT_EQ(soul->roundCount, 3);
    EXPECT_EQ(soul->transform()->position().x, diedAt.x);
    dead.removeSoul();
    EXPECT_FALSE(soul->gameObject()->activeSelf());
}

// Past its shrink the hero has no round left to wait but no life yet either, until its return:
// a hit then (a late missile) must find nothing to take, or it would be a second death.
TEST_F(HeroDeathTest, AHeroAtNoLifeAwaitingItsReturnTakesNoHit) {
    SetFloatDefine("HERO_DEAD_ANIM_DURATION", 0.5f);
    Frames(1);
    HeroScript& dead = hero(1);
    dead.OnDeath(&hero(5));
    Advance(0.6);
    ASSERT_FALSE(dead.isDying);
    ASSERT_EQ(dead.deadNbRound, 0);
    ASSERT_EQ(dead.HP(), 0);
    dead.LoseHP(10, &hero(5), "test", 1);
    EXPECT_EQ(dead.damageReceive, 0);
    EXPECT_EQ(hero(5).totalDamageGiven, 0);
    EXPECT_EQ(hero(5).damageDoneThisMove, 0);
    Advance(0.6);
    EXPECT_EQ(dead.HP(), 100);  // back with its whole life
}

// Powers where the test says the resurrection power is active for side 2.
class ResurrectionPowers : public GamePlayEntity_Manager {
public:
    bool HasEntityActive_WithOwner(int32_t id, PLAYER_ID owner) const override {
        return id == ENTITY_RESURRECTION && owner == PLAYER_ID::PLAYER_2;
    }
};

// The pool, its defines and the powers above, as each resurrection test needs them.
void UseResurrectionPowers() {
    RegisterPoolAndSoundComponents();
    RegisterEffectComponents();  // the pools' trails and followers
    pooltest::LoadPoolDefines(500, 500);
    SetFloatDefine("HERO_DEAD_ANIM_DURATION", 0.5f);
    matchtest::ScenePool();
    auto* powers = engine::GameObject::Create("Powers")->AddComponent<ResurrectionPowers>();
    GamePlayEntity_Manager::instance = engine::Ref<GamePlayEntity_Manager>(powers);
}

TEST_F(HeroDeathTest, UnderTheResurrectionPowerTheHeroWaitsWhereItDiedAndLeavesNoSoul) {
    UseResurrectionPowers();
    Frames(1);
    HeroScript& dead = hero(5);
    dead.showHeroSoul = true;
    dead.specialAltMoveSup = true;
    const core::Vector3 diedAt = dead.transform()->position();
    dead.OnDeath(&hero(0));
    EXPECT_EQ(dead.nbLevelsCountedLost, 0);
    EXPECT_TRUE(dead.specialAltMoveSup);
    Advance(0.6);
    EXPECT_TRUE(dead.isDying);
    EXPECT_TRUE(dead.isWaitingEndMoveToBeResurrected);
    EXPECT_EQ(dead.getHeroSoul(), nullptr);
    EXPECT_EQ(dead.transform()->position(), diedAt);

    dead.set_isWaitingEndMoveToBeResurrected(false);  // the end of the move
    EXPECT_FALSE(dead.isDying);
    EXPECT_EQ(dead.deadNbRound, 0);
    EXPECT_FALSE(dead.isEntityResurrectionBeingUsed);
    EXPECT_EQ(dead.transform()->position(), diedAt);
    Frames(1);
}

// The recording client ends the move through the recorder's stop or, past the longest a move
// may last, through the forced stop: either brings back, where it fell, the hero the power kept
// waiting, as the playback of the stop does on the other client. A hero left dying there would
// hold every later move open.
TEST_F(HeroDeathTest, TheEndOfTheRecordedMoveBringsBackTheHeroThePowerKeptWaiting) {
    UseResurrectionPowers();
    rounds().player_turn = PLAYER_ID::PLAYER_1;  // side 1 records its turn
    Frames(1);
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "the forced stop" : "the recorder's stop");
        HeroScript& dead = hero(forced ? 6 : 5);
        const core::Vector3 diedAt = dead.transform()->position();
        sync().Start_Sampler("test");
        ASSERT_TRUE(sync().isSamplerActive);
        dead.OnDeath(&hero(0));
        Advance(0.6);
        ASSERT_TRUE(dead.isDying);
        ASSERT_TRUE(dead.isWaitingEndMoveToBeResurrected);
        if (forced) {
            control().ForceStopSampler();
        } else {
            sync().Stop_Sampler("test");
        }
        EXPECT_FALSE(dead.isDying);
        EXPECT_EQ(dead.deadNbRound, 0);
        EXPECT_EQ(dead.transform()->position(), diedAt);
        Advance(0.6);
        EXPECT_FALSE(dead.isRespawning);
        EXPECT_EQ(dead.HP(), 100);
        EXPECT_TRUE(control().CheckAllHeroesInactive("test", true)) << control().DescribeBusy();
        matchtest::RunUntilMoveSent();
    }
}

// The stop that closes the turn's last move brings back the hero the power kept waiting over
// the respawn checker's half second on this client, at once on the other. The turn is handed
// over (its line printed, the switch sent) only once the hero is back with its life, or this
// client's line would show it at none and the other's whole.
TEST_F(HeroDeathTest, TheTurnPassesOnlyOnceTheHeroTheLastStopBroughtBackHasItsLife) {
    UseResurrectionPowers();
    rounds().player_turn = PLAYER_ID::PLAYER_1;
    rounds().isPlaying = true;
    Frames(1);
    HeroScript& dead = hero(5);
    int32_t lifeAtHandOver = -1;
    bool respawningAtHandOver = true;
    const core::Callback<> handedOver([&] {
        lifeAtHandOver = dead.HP();
        respawningAtHandOver = dead.isRespawning;
    });
    rounds().OnTurnHandedOver += handedOver;
    sync().Start_Sampler("test");
    dead.OnDeath(&hero(0));
    Advance(0.6);
    ASSERT_TRUE(dead.isWaitingEndMoveToBeResurrected);
    ASSERT_TRUE(sync().isSamplerActive);
    rounds().Forced_EndTurn();
    // The switch's wait is under way when the last hero comes to rest: the move closes by
    // itself (0.3 s on), and the switch, which waited for it, follows at once.
    Advance(0.6);
    ASSERT_LT(lifeAtHandOver, 0);
    control().CheckAllHeroesInactive("test", false);
    for (int32_t frame = 0; frame < 600 && lifeAtHandOver < 0; ++frame) {
        Frames(1);
    }
    rounds().OnTurnHandedOver -= handedOver;
    ASSERT_GE(lifeAtHandOver, 0) << "the turn was never handed over";
    EXPECT_FALSE(respawningAtHandOver);
    EXPECT_EQ(lifeAtHandOver, 100);
    EXPECT_FALSE(sync().isSamplerActive);
}

// The move that ended the match (its last core fell) still ends on the client that decided it;
// the other client stops playing at the match's end. Neither brings back the hero the power kept
// waiting, so both show the same last board.
TEST_F(HeroDeathTest, TheMoveThatEndedTheMatchBringsNobodyBack) {
    UseResurrectionPowers();
    rounds().player_turn = PLAYER_ID::PLAYER_1;
    Frames(1);
    HeroScript& dead = hero(5);
    sync().Start_Sampler("test");
    dead.OnDeath(&hero(0));
    Advance(0.6);
    ASSERT_TRUE(dead.isWaitingEndMoveToBeResurrected);
    ASSERT_NE(Base_Manager::instance.get(), nullptr);
    Base_Manager::instance->gameIsEnd = true;
    sync().Stop_Sampler("test");
    EXPECT_TRUE(dead.isDying);
    EXPECT_TRUE(dead.isWaitingEndMoveToBeResurrected);
}

// A hero killed late in a recorded move shrinks for its second and returns through the checker's
// half second: the move ends by itself once the hero is back, and the watchdog, which counts from
// the move's last fresh motion, never has to force it.
TEST_F(HeroDeathTest, AKillLateInAMoveReturnsTheHeroBeforeTheWatchdogForcesTheMove) {
    SetFloatDefine("HERO_DEAD_ANIM_DURATION", 1.0f);
    rounds().player_turn = PLAYER_ID::PLAYER_1;
    Frames(1);
    const core::LogCapture log;
    sync().Start_Sampler("test");
    ASSERT_TRUE(sync().isSamplerActive);
    Advance(2.4);  // the launch's motion
    HeroScript& dead = hero(1);
    dead.OnDeath(&hero(5));
    matchtest::RunUntilMoveSent();
    EXPECT_FALSE(sync().isSamplerActive);
    EXPECT_EQ(dead.deadNbRound, 0);
    EXPECT_FALSE(dead.isRespawning);
    EXPECT_FALSE(log.Contains("forcing"));
}

TEST_F(HeroDeathTest, AReturnThroughTheCheckerResetsTheHeroAfterHalfASecond) {
    rounds().player_turn = PLAYER_ID::PLAYER_1;  // physics comes back only in the local turn
    HeroScript& back = hero(2);
    back.set_HP(10);
    back.ReinitHero({300.0f, -600.0f, 0.0f}, true);
    EXPECT_TRUE(back.isRespawning);
    EXPECT_FALSE(back.circleCollider()->enabled());
    EXPECT_EQ(back.transform()->position().x, 300.0f);
    ASSERT_TRUE(back.respawnChecker);
    EXPECT_EQ(back.respawnChecker->forceAmplitude, 800.0f);
    Advance(0.6);
    EXPECT_FALSE(back.isRespawning);
    EXPECT_FALSE(back.respawnChecker);
    EXPECT_EQ(back.HP(), 100);
    EXPECT_TRUE(back.circleCollider()->enabled());

    back.ReinitHeroWithoutCollision({}, false);
    EXPECT_TRUE(back.isRespawningWithoutCollision);
    EXPECT_EQ(back.transform()->position(), back.spawningPosition);
    Advance(0.6);
    EXPECT_FALSE(back.isRespawningWithoutCollision);
}

}  // namespace

TEST_F(HeroDeathTest, ADeathTakesTheLevelsItCostsOffTheHeroButNeverBelowLevelOne) {
    struct Case {
        int32_t level;
        int32_t lostDefine;
        int32_t levelAfter;
        int32_t lost;
    };
    int32_t id = 4;
    for (const Case& c : {Case{3, 1, 2, 1}, Case{3, 5, 1, 2}, Case{1, 2, 1, 0}, Case{4, 0, 4, 0}}) {
        SetIntDefine("HERO_DEATH_NB_LEVEL_LOST_1", c.lostDefine);
        rounds().roundCounter = 2;
        HeroScript& dead = hero(id++);
        dead.heroEntityTier = 4;
        dead.level = c.level;
        dead.OnDeath(nullptr);
        EXPECT_EQ(dead.level, c.levelAfter) << c.level << " - " << c.lostDefine;
        EXPECT_EQ(dead.nbLevelsLostByLastDeath, c.lost) << c.level << " - " << c.lostDefine;
        EXPECT_EQ(dead.nbLevelsCountedLost, c.lostDefine);
    }
    // What a death took, a team level-up buys back up to the tier.
    HeroScript& bought = hero(4);
    bought.LevelUpHero(bought.level + 1, false);
    EXPECT_EQ(bought.level, 3);
}
