// The explosion and the harpoon: what they deal on the deciding client, and the same lives on
// the other side's client and on a replay viewer from the records alone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/ProjectileSpellSupport.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/projectiles/SpellExplosion.h"
#include "match/spells/projectiles/SpellHarpoon.h"
#include "match/support/MatchArena.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;

class ExplosionTest : public matchtest::ProjectileSpellFixture {
protected:
    void SetUp() override {
        ProjectileSpellFixture::SetUp();
        KeepDefine("SPELL_EXPLOSION_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "20");
        KeepDefine("SPELL_EXPLOSION_RATIO_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.55");
        KeepDefine("SPELL_EXPLOSION_BASE_BOUNCE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "3");
        KeepDefine("SPELL_EXPLOSION_RATIO_BOUNCE_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.15");
        SetSpells(0, HeroSpellsManager::SPELL_EXPLOSION, -1);
    }
    void PrepareClient() override {
        AddPool();
        ClearMiddle();
        hero(0).heroAttack = 33;
        hero(6).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_ITEM_BOOT, 3);
    }
    SpellExplosion& spell() const {
        return static_cast<SpellExplosion&>(*hero(0).GetSpellMgr()->GetSpellByIndex(0));
    }
    // The blast of the deciding client: three collisions (a wall, an ally, an opponent), the
    // tap; hero 5 stands in the blast, hero 6 in it with boots, hero 1 (an ally) in it, hero 7
    // out of reach.
    std::vector<MoveMessage> Blast() {
        StartDecider();
        Spread();
        Place(hero(0), 0.0f, 0.0f);
        Place(hero(5), 120.0f, 0.0f);
        Place(hero(6), 0.0f, -150.0f);
        Place(hero(1), -100.0f, 0.0f);
        Place(hero(7), 600.0f, 300.0f);
        engine::GameObject* wall = engine::GameObject::Find("Borders");
        if (wall == nullptr)
            wall = hero(2).gameObject();  // a contact that is no opponent
        spell().OnCollide(Hit(hero(0), *wall), false);
        spell().OnCollide(Hit(hero(0), *hero(1).gameObject()), false);
        spell().OnCollide(Hit(hero(0), *hero(5).gameObject()), false);
        hp5_ = hero(5).HP();
        hp6_ = hero(6).HP();
        hp1_ = hero(1).HP();
        hp7_ = hero(7).HP();
        spell().OnExecution(nullptr, nullptr);
        EXPECT_TRUE(spell().IsInProgress());
        Frames(6);  // 0.1 s: the blast is still open
        return FinishMove();
    }
    int32_t hp5_ = 0, hp6_ = 0, hp1_ = 0, hp7_ = 0;
};

TEST_F(ExplosionTest, TheBlastDealsBasePlusRatioPlusEachCollisionCutSeparately) {
    StartDecider();
    // At the first switch of turn: 20 + trunc(0.55 x 33 = 18.15).
    EXPECT_EQ(spell().dmg, 38);
    engine::GameObject* other = hero(2).gameObject();
    for (int i = 0; i < 3; ++i)
        spell().OnCollide(Hit(hero(0), *other), false);
    // Each collision: 3 + trunc(0.15 x 33 = 4.95).
    EXPECT_EQ(spell().dmg, 38 + 3 * 7);
    // A tap spends nothing; the next switch of turn starts again from the base.
    spell().OnBeginTurn();
    EXPECT_EQ(spell().dmg, 38);
}

TEST_F(ExplosionTest, OpponentsInTheBlastAreThrownAndHurtAlliesAndTheFarOnesAreNot) {
    const std::vector<MoveMessage> moves = Blast();
    const int32_t dmg = 38 + 3 * 7;
    EXPECT_EQ(hero(5).HP(), hp5_ - dmg);
    EXPECT_EQ(hero(6).HP(), hp6_ - dmg);  // boots: hurt, not thrown
    EXPECT_EQ(hero(1).HP(), hp1_);
    EXPECT_EQ(hero(7).HP(), hp7_);
    EXPECT_FALSE(spell().IsInProgress());  // finished when the blast closed (0.2 s)
    // Thrown straight away from the owner (along +x), at first at 700 units / s.
    EXPECT_GT(Position(hero(5)).x, 120.0f + 50.0f);
    EXPECT_NEAR(Position(hero(6)).x, 0.0f, 1.0f);
    // One damage record per hero hit, carrying the damage.
    int records = 0;
    for (const MoveMessage& move : moves) {
        for (const auto& c : move.collisions) {
            if (c.type == MoveRecordFormat::CollisionType::HERO_DAMAGE)
                ++records;
        }
    }
    EXPECT_EQ(records, 2);
}

TEST_F(ExplosionTest, TheOtherClientAndAReplayReachTheSameLivesWithoutABlastOfTheirOwn) {
    const std::vector<MoveMessage> moves = Blast();
    const matchtest::ClientState live = matchtest::ReadClientState();
    StartWatcher();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    WatchReplay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(ExplosionTest, OnlyALivingOpponentOffersTheTapAndADisruptionShowsInstead) {
    StartDecider();
    hero(0).playing = true;
    hero(0).isActivated = true;
    const struct {
        const char* name;
        int32_t other;
        bool dead;
        bool breakQTE;
        bool shows;
    } cases[] = {
        {"an ally", 1, false, false, false},
        {"a dead opponent", 5, true, false, false},
        {"a disruption", 5, false, true, false},
        {"a living opponent", 5, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hero(c.other).deadNbRound = c.dead ? 2 : 0;
        const int32_t before = spell().dmg;
        spell().OnCollide(Hit(hero(0), *hero(c.other).gameObject()), c.breakQTE);
        EXPECT_EQ(spell().dmg, before + 7);  // every collision adds, shown or not
        EXPECT_EQ(spell().GetQTE() != nullptr, c.shows);
        hero(c.other).deadNbRound = 0;
    }
}

// The owner, pushed into a corner while it waited (a waiting body passes through the walls), is
// launched at an opponent it touches, whose body the turn holds: the first step pushes it out of
// the walls against the opponent and takes its speed, so that no frame sees it moving, and the
// contact offers the tap two steps later. Its move starts and ends all the same: the end of move
// takes the event down and the move closes by itself, not by the watchdog.
TEST_F(ExplosionTest, ALaunchIntoAnOpponentItRestsAgainstEndsItsMoveAndItsTapEvent) {
    StartDecider();
    Spread();
    const float touching =
        hero(0).circleCollider()->radius() * hero(0).transform()->lossyScale().x +
        hero(5).circleCollider()->radius() * hero(5).transform()->lossyScale().x;
    // Pushed into the corner while it waited (a waiting body passes through the walls).
    const core::Vector2 corner{559.9f, -959.9f};
    const core::Vector2 along{-0.995f, 0.1045f};  // 174 degrees
    Place(hero(0), corner.x, corner.y);
    Place(hero(5), corner.x + along.x * touching, corner.y + along.y * touching);
    // The other side waits out the turn as a kinematic body, as after a first turn.
    hero(5).RigidbodyHero()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    Frames(10);
    ASSERT_LT((Position(hero(5)) - Position(hero(0))).magnitude(), touching + 1.0f);
    // Up to a frame without a physics step: the frames of 1/60 s after it each run one.
    for (float before = -1.0f; before != engine::Time::fixedTime();) {
        before = engine::Time::fixedTime();
        Frames(1);
    }
    const core::LogCapture log;
    // Launched between frames, as a launch made after the heroes' updates of its frame: the next
    // frame's step meets the launch speed before any motion check does.
    ASSERT_TRUE(
        PlayerControl::Instance()->MoveHero(hero(0).gameObject(), along, 120.0f, true, true));
    bool shown = false;
    bool underWay = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        shown = shown || spell().IsActived();
        underWay = underWay || hero(0).isMoving;
    }
    ASSERT_TRUE(shown) << "the contact offered no tap";
    ASSERT_FALSE(underWay) << "the first step left the owner its speed";
    FinishMove();
    EXPECT_FALSE(sync().isSamplerActive) << PlayerControl::Instance()->DescribeBusy();
    EXPECT_FALSE(log.Contains("forcing")) << "a move closed by the watchdog";
    EXPECT_FALSE(spell().IsActived());
    EXPECT_EQ(spell().GetQTE(), nullptr);
}

class HarpoonTest : public matchtest::ProjectileSpellFixture {
protected:
    void SetUp() override {
        ProjectileSpellFixture::SetUp();
        KeepDefine("SPELL_HARPOON_SIZE", GDDefines::DEFINE_TYPE_INTEGER, "400");
        KeepDefine("SPELL_HARPOON_ATTRACTION", GDDefines::DEFINE_TYPE_FLOAT, "500");
        KeepDefine("SPELL_HARPOON_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10");
        KeepDefine("SPELL_HARPOON_RATIO_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.25");
        SetSpells(0, HeroSpellsManager::SPELL_HARPOON, -1);
    }
    void PrepareClient() override {
        AddPool();
        ClearMiddle();
        hero(0).heroAttack = 30;
        hero(6).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_ITEM_BOOT, 3);
    }
    SpellHarpoon& spell() const {
        return static_cast<SpellHarpoon&>(*hero(0).GetSpellMgr()->GetSpellByIndex(0));
    }
    // The tap with hero 5 inside the area (radius 200), hero 6 inside with boots, hero 1 (an
    // ally) inside, hero 7 out of it.
    std::vector<MoveMessage> Pull() {
        StartDecider();
        Spread();
        Place(hero(0), 0.0f, 0.0f);
        Place(hero(5), 150.0f, 0.0f);
        Place(hero(6), 0.0f, 150.0f);
        Place(hero(1), -150.0f, 0.0f);
        Place(hero(7), 600.0f, 300.0f);
        hp_ = {hero(5).HP(), hero(6).HP(), hero(1).HP(), hero(7).HP()};
        spell().OnExecution(nullptr, nullptr);
        Frames(3);
        velocity5_ = hero(5).RigidbodyHero()->velocity();
        firstEntry_ = {hero(5).HP(), hero(6).HP(), hero(1).HP(), hero(7).HP()};
        return FinishMove();
    }
    std::vector<int32_t> hp_;
    // The lives once the area has opened (later entries, as heroes bounce back in, hurt again).
    std::vector<int32_t> firstEntry_;
    core::Vector2 velocity5_;
};

TEST_F(HarpoonTest, OpponentsEnteringTheAreaArePulledAndTakeBasePlusTheRatioRoundedUp) {
    Pull();
    // 10 + ceil(0.25 x 30 = 7.5) = 18.
    EXPECT_EQ(spell().Damage(), 18);
    EXPECT_EQ(firstEntry_[0], hp_[0] - 18);
    EXPECT_EQ(firstEntry_[1], hp_[1] - 18);  // boots: hurt, not pulled
    EXPECT_EQ(hero(1).HP(), hp_[2]);
    EXPECT_EQ(hero(7).HP(), hp_[3]);
    EXPECT_LT(velocity5_.x, -250.0f);  // towards the owner
    EXPECT_NEAR(velocity5_.y, 0.0f, 1.0f);
    EXPECT_FALSE(spell().goHarpoonArea);  // closed at the end of its life, spell finished
    EXPECT_FALSE(spell().IsInProgress());
}

TEST_F(HarpoonTest, TheOtherClientAndAReplayReachTheSameLivesFromTheDamageRecords) {
    const std::vector<MoveMessage> moves = Pull();
    const matchtest::ClientState live = matchtest::ReadClientState();
    StartWatcher();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    // A viewer's triggers stay on: its own area must not deal the damage a second time.
    WatchReplay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(HarpoonTest, OnlyTheFirstOpponentHitOfAMoveOffersTheTapUnlessItWasADisruption) {
    StartDecider();
    hero(0).playing = true;
    hero(0).isActivated = true;
    engine::GameObject* opponent = hero(5).gameObject();
    spell().OnCollide(Hit(hero(0), *opponent), true);
    EXPECT_FALSE(spell().isHarpoonAlreadyDoneThisMove);
    spell().OnCollide(Hit(hero(0), *opponent), false);
    EXPECT_TRUE(spell().isHarpoonAlreadyDoneThisMove);
    EXPECT_NE(spell().GetQTE(), nullptr);
    spell().OnEndMove();
    EXPECT_FALSE(spell().isHarpoonAlreadyDoneThisMove);
}

TEST_F(HarpoonTest, ASecondTapClosesTheEarlierAreaAndOpensANewOne) {
    StartDecider();
    Spread();
    spell().OnExecution(nullptr, nullptr);
    engine::GameObject* first = spell().goHarpoonArea.get();
    ASSERT_NE(first, nullptr);
    PooledRef held = spell().goHarpoonArea;
    spell().OnExecution(nullptr, nullptr);
    EXPECT_FALSE(held);  // the earlier area went back to the pool
    EXPECT_TRUE(spell().goHarpoonArea);
    EXPECT_TRUE(spell().IsInProgress());
}

TEST_F(HarpoonTest, ThePlayedBackAreaFollowsTheOwnerButNeitherPullsNorHurts) {
    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(static_cast<int>(mode));
        StartWatcher(mode);
        Spread();
        Place(hero(0), 0.0f, 0.0f);
        Place(hero(5), 150.0f, 0.0f);
        const int32_t hp = hero(5).HP();
        spell().OnExecutionReplay(nullptr, nullptr);
        EXPECT_TRUE(spell().goHarpoonArea);
        Frames(6);
        EXPECT_EQ(hero(5).HP(), hp);
        EXPECT_NEAR(hero(5).RigidbodyHero()->velocity().magnitude(), 0.0f, 1.0f);
        EXPECT_TRUE(Moves().empty());
    }
}

TEST_F(HarpoonTest, AnAreaTakenBackFromThePoolOpensAndPullsAgain) {
    StartDecider();
    Spread();
    Place(hero(0), 0.0f, 0.0f);
    spell().OnExecution(nullptr, nullptr);
    engine::GameObject* first = spell().goHarpoonArea.get();
    Frames(90);  // its life is over: back in the pool
    ASSERT_FALSE(spell().goHarpoonArea);
    Place(hero(5), 150.0f, 0.0f);
    const int32_t hp = hero(5).HP();
    spell().OnExecution(nullptr, nullptr);
    ASSERT_EQ(spell().goHarpoonArea.get(), first);  // the same object, handed out again
    EXPECT_TRUE(first->activeInHierarchy());
    Frames(3);
    EXPECT_EQ(hero(5).HP(), hp - 18);
}

}  // namespace
