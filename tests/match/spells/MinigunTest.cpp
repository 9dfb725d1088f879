// The minigun: the hold of both heroes, the burst of bullets, their damage on the deciding
// client only, and the same lives on the other client and in a replay.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/ProjectileSpellSupport.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/projectiles/SpellMinigun.h"

namespace {

// Runs hero 0's minigun on a deciding client, then feeds the recorded moves to a second client and
// to a replay. Strike stages the contact and notes the HP of heroes 5 and 6, Frames or FinishMove
// lets the burst run, and the checks compare HP, hold state and records against the defines set in
// SetUp. The fixture derived from this one reruns the strike with the freeze define off.
class MinigunTest : public matchtest::ProjectileSpellFixture {
protected:
    void SetUp() override {
        ProjectileSpellFixture::SetUp();
        const char* F = GDDefines::DEFINE_TYPE_FLOAT;
        const char* I = GDDefines::DEFINE_TYPE_INTEGER;
        KeepDefine("SPELL_MINIGUN_RATIO", F, "0.25");
        KeepDefine("SPELL_MINIGUN_BASE_DAMAGE", I, "2");
        // freeze_ is read here, so a derived fixture has to set it before it calls this SetUp.
        KeepDefine("SPELL_MINIGUN_FREEZE_ON_ATTACK", GDDefines::DEFINE_TYPE_BOOL,
                   freeze_ ? "true" : "false");
        KeepDefine("SPELL_MINIGUN_NUMBER_OF_TURNS", F, "2");
        // At 60 frames a second this burst lasts 30 frames; the frame counts in the tests below
        // depend on it.
        KeepDefine("SPELL_MINIGUN_RAFALE_OF_SHOOTING_TIME", F, "0.5");
        KeepDefine("SPELL_MINIGUN_RATE_OF_FIRE", F, "0.02");
        KeepDefine("SPELL_MINIGUN_BULLET_COLLISION_MAX", I, "2");
        KeepDefine("SPELL_MINIGUN_BULLET_LIFETIME", F, "0.6");
        KeepDefine("SPELL_MINIGUN_BULLET_VELOCITY", F, "900");
        KeepDefine("SPELL_MINIGUN_BULLET_MASS", F, "0.05");
        KeepDefine("SPELL_MINIGUN_BULLET_LINEAR_DRAG", F, "0");
        KeepDefine("SPELL_MINIGUN_BULLET_ANGULAR_DRAG", F, "0");
        SetSpells(0, HeroSpellsManager::SPELL_MINIGUN, -1);
    }
    void PrepareClient() override {
        AddPool();
        ClearMiddle();
        // The 9 points per hit expected in the damage test come from this attack, so changing one
        // means changing the other.
        hero(0).heroAttack = 30;
    }
    SpellMinigun& spell() const {
        return static_cast<SpellMinigun&>(*hero(0).GetSpellMgr()->GetSpellByIndex(0));
    }
    // Hero 0, launched, strikes hero 5; hero 6 stands on the other side of hero 0.
    void Strike() {
        // Spread moves all eight heroes, so it has to run before the three placements or it would
        // undo them.
        Spread();
        Place(hero(0), 0.0f, 0.0f);
        Place(hero(5), 120.0f, 0.0f);
        Place(hero(6), -130.0f, 0.0f);
        hero(0).playing = true;
        // Place zeroes the velocity, so this comes after it. The hero needs some speed for the
        // hold to have a velocity to keep.
        hero(5).RigidbodyHero()->SetVelocity({0.0f, 150.0f});
        hp5_ = hero(5).HP();
        hp6_ = hero(6).HP();
        spell().OnCollide(Hit(hero(0), *hero(5).gameObject()), false);
    }
    // Sums the HERO_DAMAGE records aimed at one hero and returns their number through count, which
    // is reset first. A record without a damage value adds 0 but is still counted, so the check of
    // 9 points per hit would catch it.
    static int32_t DamageRecorded(const std::vector<MoveMessage>& moves, int32_t target,
                                  int32_t& count) {
        int32_t sum = 0;
        count = 0;
        for (const MoveMessage& move : moves) {
            for (const auto& c : move.collisions) {
                if (c.type != MoveRecordFormat::CollisionType::HERO_DAMAGE || c.idTarget != target)
                    continue;
                const std::string* v = c.args ? c.args->Find("COL_KEY_DMG_VALUE") : nullptr;
                sum += v != nullptr ? std::stoi(*v) : 0;
                ++count;
            }
        }
        return sum;
    }
    bool freeze_ = true;
    int32_t hp5_ = 0, hp6_ = 0;
};

TEST_F(MinigunTest, ABulletDealsTheFlooredRatioOfTheAttackPlusTheBase) {
    StartDecider();
    EXPECT_EQ(spell().BulletDamage(), 9);  // floor(0.25 x 30 + 2 = 9.5)
    // The attack changes after the client has started, so the next check also proves that the
    // damage follows the current attack instead of a stored one.
    hero(0).heroAttack = 33;
    EXPECT_EQ(spell().BulletDamage(), 10);  // floor(10.25)
}

TEST_F(MinigunTest, BothHeroesAreHeldForTheBurstAndRollOnAfterIt) {
    StartDecider();
    Strike();
    EXPECT_FALSE(spell().canDoMinigun);
    EXPECT_TRUE(spell().IsInProgress());
    Frames(3);  // the end of the frame and a physics step later
    EXPECT_TRUE(spell().targetHold.IsFrozen());
    EXPECT_TRUE(spell().ownerHold.IsFrozen());
    EXPECT_TRUE(hero(5).ForceIsMovingTrue);
    EXPECT_NEAR(hero(5).RigidbodyHero()->velocity().magnitude(), 0.0f, 1e-3f);
    const core::Vector2 kept = spell().targetHold.keptVelocity();
    // The hero was struck while moving at 150; the looser bound leaves room for slowing before the
    // hold takes the velocity.
    EXPECT_GT(kept.y, 100.0f);
    // 3 + 30 frames make 0.55 s since the strike.
    Frames(30);  // past the 0.5 s burst
    EXPECT_FALSE(spell().goSpellComponent);
    EXPECT_FALSE(spell().targetHold.IsHolding());
    EXPECT_FALSE(hero(5).ForceIsMovingTrue);
    EXPECT_FALSE(spell().IsInProgress());
    // A second opponent struck in the same move does nothing.
    spell().OnCollide(Hit(hero(0), *hero(6).gameObject()), false);
    EXPECT_FALSE(spell().IsInProgress());
    // OnMove is what arms the gun again; until then the flag cleared by the first strike blocks
    // further bursts.
    spell().OnMove();
    EXPECT_TRUE(spell().canDoMinigun);
}

TEST_F(MinigunTest, BulletsHurtTheOpponentsTheyLeaveAndEveryHitIsRecorded) {
    StartDecider();
    Strike();
    const std::vector<MoveMessage> moves = FinishMove();
    int32_t hits = 0;
    const int32_t recorded = DamageRecorded(moves, hero(5).index, hits);
    EXPECT_GT(hits, 0);
    EXPECT_EQ(recorded, 9 * hits);
    // HP lost has to equal the recorded sum, so damage without a record fails as well as a record
    // without damage.
    EXPECT_EQ(hero(5).HP(), hp5_ - recorded);
    int32_t hits6 = 0;
    // Hero 6 may be hit or missed; only the agreement between its HP and its records is required.
    EXPECT_EQ(hero(6).HP(), hp6_ - DamageRecorded(moves, hero(6).index, hits6));
    EXPECT_EQ(hero(0).HP(), 1000);  // its own bullets pass through their side
}

TEST_F(MinigunTest, OnTheOtherClientAndInAReplayTheBulletsFlyButOnlyTheRecordsHurt) {
    StartDecider();
    Strike();
    const std::vector<MoveMessage> moves = FinishMove();
    // Read before StartWatcher, which sets the fixture up again for the other client.
    const matchtest::ClientState live = matchtest::ReadClientState();
    StartWatcher();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    WatchReplay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(MinigunTest, OnThePlayingSideTheBulletsFlyAndHitNothing) {
    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(static_cast<int>(mode));
        StartWatcher(mode);
        Spread();
        Place(hero(0), 0.0f, 0.0f);
        Place(hero(5), 120.0f, 0.0f);
        Place(hero(6), -130.0f, 0.0f);
        const int32_t hp5 = hero(5).HP();
        const int32_t hp6 = hero(6).HP();
        // The replay entry point is called directly, with no recorded move behind it, so no damage
        // record can lower anyone's HP.
        spell().OnExecutionReplay(&hero(5), nullptr);
        EXPECT_TRUE(spell().goSpellComponent);  // the gun spins here too
        // 12 frames are 0.2 s: the burst is still firing and no bullet has reached its 0.6 s
        // lifetime.
        Frames(12);
        int32_t live = 0;
        for (SpellMinigunBullet* bullet : engine::FindObjectsOfType<SpellMinigunBullet>(true))
            live += bullet->isInit ? 1 : 0;
        EXPECT_GT(live, 0);
        // 102 frames in all, 1.7 s, outlast the 0.5 s burst plus the 0.6 s life of its last
        // bullet.
        Frames(90);
        EXPECT_EQ(hero(5).HP(), hp5);
        EXPECT_EQ(hero(6).HP(), hp6);
        EXPECT_TRUE(Moves().empty());
    }
}

class MinigunUnheldTest : public MinigunTest {
protected:
    void SetUp() override {
        freeze_ = false;
        MinigunTest::SetUp();
    }
};

TEST_F(MinigunUnheldTest, WithoutTheHoldBothHeroesKeepRollingThroughTheBurst) {
    StartDecider();
    Strike();
    // 6 frames are 0.1 s, well inside the burst, when a hold would have stopped both heroes.
    Frames(6);
    EXPECT_FALSE(spell().targetHold.IsHolding());
    EXPECT_FALSE(spell().ownerHold.IsHolding());
    EXPECT_GT(hero(5).RigidbodyHero()->velocity().magnitude(), 50.0f);
    Frames(30);
    EXPECT_FALSE(spell().IsInProgress());
}

}  // namespace
