// The fireball: shot lives, hit values, the curve's control point, shots at the end of the move
// and in sight, heals, and the same lives on the other client and in a replay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/ProjectileSpellSupport.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/projectiles/SpellFireBall.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using Bullet = SpellFireballBullet;

TEST(FireBallNumbersTest, AShotLivesAThirdOfItsBaseLifeUpCloseAndAllOfItFromFiveHundred) {
    const struct {
        float distance;
        float life;
    } cases[] = {{0.0f, 0.4f}, {250.0f, 0.6f}, {500.0f, 1.2f}, {900.0f, 1.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(Bullet::Lifetime(1.2f, c.distance), c.life);
    }
}

TEST(FireBallNumbersTest, TheControlPointSitsAHundredthOfAUnitFromTheOriginOnTheAimsSide) {
    const core::Vector2 p = Bullet::ControlPoint({100.0f, 0.0f}, {300.0f, 0.0f}, {0.0f, 1.0f});
    // V = (400, 0); D x V = 1 x 400 - 0 >= 0... with D = (0, 1): D.y V.x - D.x V.y = 400: s = 1.
    EXPECT_NEAR(p.x, 0.0f, 1e-7f);
    EXPECT_NEAR(p.y, 0.01f, 1e-7f);
    const core::Vector2 q = Bullet::ControlPoint({100.0f, 0.0f}, {300.0f, 0.0f}, {0.0f, -1.0f});
    EXPECT_NEAR(q.y, -0.01f, 1e-7f);
    const core::Vector2 z = Bullet::ControlPoint({100.0f, 50.0f}, {-100.0f, -50.0f}, {1.0f, 0.0f});
    EXPECT_EQ(z, core::Vector2(0.0f, 0.0f));  // V = 0: no division by zero
}

class FireBallTest : public matchtest::ProjectileSpellFixture {
protected:
    void SetUp() override {
        ProjectileSpellFixture::SetUp();
        const char* F = GDDefines::DEFINE_TYPE_FLOAT;
        KeepDefine("SPELL_MINIGUN_BULLET_LIFETIME", F, "1.2");
        KeepDefine("SPELL_MINIGUN_BULLET_MASS", F, "0.1");
        KeepDefine("SPELL_MINIGUN_BULLET_LINEAR_DRAG", F, "0");
        KeepDefine("SPELL_MINIGUN_BULLET_ANGULAR_DRAG", F, "0");
        KeepDefine("HERO_DEAD_ANIM_DURATION", F, "1.5");
        SetSpells(0, HeroSpellsManager::SPELL_FIREBALL, -1);
    }
    void PrepareClient() override {
        AddPool();
        ClearMiddle();
        hero(0).FireballHeroesDamage = 10.0f;
        hero(0).FireballWeapon = weapon_;
        hero(1).LoseHP(100, &hero(5), "test", 1);
        // An opponent's death pays no gold here.
        GDDefines::instance().AddValue(
            "GOLD_POP_BASE_HERO_KILL",
            core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_ARRAY},
                                {"value", core::Value::List({0, 0, 0})}}));
    }
    SpellFireBall& spell() const {
        return static_cast<SpellFireBall&>(*hero(0).GetSpellMgr()->GetSpellByIndex(0));
    }
    // Hero 0, launched, with the marked targets; its move ends.
    std::vector<MoveMessage> ShootAtEndOfMove(const std::vector<int32_t>& targets) {
        StartDecider();
        Spread();
        Place(hero(0), 0.0f, 0.0f);
        Place(hero(5), 250.0f, 0.0f);
        Place(hero(6), 0.0f, 300.0f);
        Place(hero(1), -250.0f, 0.0f);
        hero(0).playing = true;
        hero(0).AllTargets.clear();
        for (int32_t id : targets)
            hero(0).AllTargets.emplace_back(hero(id).gameObject());
        hp_.clear();
        for (int32_t id = 0; id < 8; ++id)
            hp_.push_back(hero(id).HP());
        spell().OnEndMove();
        return FinishMove();
    }
    std::string weapon_ = "Fireball";
    std::vector<int32_t> hp_;
};

TEST_F(FireBallTest, AHitIsTheFlooredDamageGrownByATenthALevel) {
    StartDecider();
    const struct {
        float damage;
        int32_t level;
        int32_t value;
    } cases[] = {{10.0f, 1, 10}, {10.0f, 2, 11}, {10.0f, 3, 12},
                 {10.0f, 5, 14}, {1.0f, 1, 1},   {2.5f, 4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        hero(0).FireballHeroesDamage = c.damage;
        hero(0).level = c.level;
        EXPECT_EQ(spell().HitValue(), c.value);
    }
}

TEST_F(FireBallTest, TargetsStillMarkedAtTheEndOfTheMoveAreShotInOrderAndHurt) {
    const std::vector<MoveMessage> moves = ShootAtEndOfMove({5, 6});
    EXPECT_TRUE(hero(0).AllTargets.empty());
    EXPECT_EQ(hero(5).HP(), hp_[5] - 10);
    EXPECT_EQ(hero(6).HP(), hp_[6] - 10);
    EXPECT_TRUE(spell().WeaponShot.empty());
    EXPECT_FALSE(spell().IsInProgress());
    const auto records = matchtest::SpellRecords(moves);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].idTarget, hero(5).index);
    EXPECT_EQ(records[1].idTarget, hero(6).index);
}

TEST_F(FireBallTest, OnTheOtherClientAndInAReplayTheShotsHitNothingThemselves) {
    const std::vector<MoveMessage> moves = ShootAtEndOfMove({5, 6});
    const matchtest::ClientState live = matchtest::ReadClientState();
    StartWatcher();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    WatchReplay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(FireBallTest, InTheMoveOnlyTargetsInSightAreShot) {
    StartDecider();
    Spread();
    hero(0).playing = true;
    hero(0).AllTargets = {engine::Ref<engine::GameObject>(hero(5).gameObject()),
                          engine::Ref<engine::GameObject>(hero(6).gameObject())};
    hero(0).AllCollidersObjects = {engine::Ref<engine::GameObject>(hero(6).gameObject())};
    spell().OnMovement({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_EQ(hero(0).AllTargets.size(), 1u);
    EXPECT_EQ(hero(0).AllTargets[0].get(), hero(5).gameObject());
    EXPECT_EQ(spell().WeaponShot.size(), 1u);
    EXPECT_TRUE(spell().IsInProgress());
}

TEST_F(FireBallTest, AShotAtATargetThatStartsRespawningEndsWithoutAHitAndStillReportsDone) {
    StartDecider();
    Spread();
    Place(hero(0), 0.0f, 0.0f);
    Place(hero(5), 400.0f, 0.0f);
    hero(0).playing = true;
    hero(0).AllTargets = {engine::Ref<engine::GameObject>(hero(5).gameObject())};
    const int32_t hp = hero(5).HP();
    spell().OnEndMove();
    Frames(6);
    hero(5).isRespawning = true;
    Frames(90);
    hero(5).isRespawning = false;
    EXPECT_EQ(hero(5).HP(), hp);
    EXPECT_TRUE(spell().WeaponShot.empty());
    EXPECT_FALSE(spell().IsInProgress());
}

// Hero 5 killed by another hand while hero 0 still marks it: the shot at the end of hero 0's
// move arrives while the hero shrinks, down until its return.
TEST_F(FireBallTest, AShotReachingAHeroKilledOnItsWayStrikesNothingAndWritesNoHit) {
    StartDecider();
    Spread();
    Place(hero(0), 0.0f, 0.0f);
    Place(hero(5), 250.0f, 0.0f);  // a shot of 0.6 s
    sync().Start_Sampler("test");
    const int32_t full = hero(5).HP();
    hero(5).LoseHP(full, &hero(1), "test", 1);
    ASSERT_EQ(hero(5).death, 1);
    Frames(30);  // 0.5 s: the shrink ends at 1.5 s, the return comes at 2 s
    hero(0).playing = true;
    hero(0).AllTargets = {engine::Ref<engine::GameObject>(hero(5).gameObject())};
    spell().OnEndMove();
    Frames(45);  // arrived at about 1.1 s, the hero still down
    EXPECT_EQ(hero(5).HP(), 0);
    EXPECT_TRUE(spell().WeaponShot.empty());
    Frames(75);  // back since 2 s
    EXPECT_EQ(hero(5).HP(), full);
    EXPECT_EQ(hero(5).death, 1);
    EXPECT_EQ(hero(0).damageDoneThisMove, 0);
    const std::vector<MoveMessage> moves = FinishMove();
    for (const MoveMessage& move : moves) {
        for (const auto& record : move.collisions) {
            EXPECT_FALSE(record.type == MoveRecordFormat::CollisionType::HERO_DAMAGE &&
                         record.idTarget == hero(5).index)
                << "a hit on the hero while it was down was recorded";
        }
    }
    // The other client's records come later than they were made while its own return of the
    // hero keeps the game's time: it must still end where this one did.
    const matchtest::ClientState live = matchtest::ReadClientState();
    StartWatcher();
    Replay(matchtest::AsTheOtherClientTimesThem(moves));
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

class FireBallHealthTest : public FireBallTest {
protected:
    void SetUp() override {
        weapon_ = "Health";
        FireBallTest::SetUp();
    }
};

TEST_F(FireBallHealthTest, AHealingShotHealsTheMarkedAlly) {
    const std::vector<MoveMessage> moves = ShootAtEndOfMove({1});
    EXPECT_EQ(hero(1).HP(), hp_[1] + 10);
    const matchtest::ClientState live = matchtest::ReadClientState();
    WatchReplay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

}  // namespace
