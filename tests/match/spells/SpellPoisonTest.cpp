// The poison spell: the cloud's kind, who it affects on both clients, and its lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchEvents.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/zones/SpellPoison.h"
#include "match/support/MatchContacts.h"
#include "match/support/ReplayHarness.h"
#include "match/support/TwoClientHarness.h"

namespace {

using Effects = HeroSpellsEffectManager;

using matchtest::Touch;

// Casts a cloud on a deciding client and, where needed, replays its moves on a watching one to
// compare the two states. Each test starts a client and adds the pool before it calls Cast, and
// reads the cloud through Poison().
class SpellPoisonTest : public matchtest::ReplayFixture {
protected:
    void SetUp() override {
        ReplayFixture::SetUp();
        // The shortest duration, so two turn switches are enough to see the cloud out. The table
        // holds the number as text, with its type beside it.
        GDDefines::instance().AddValue(
            "SPELL_POISON_DURATION",
            core::Value::Table({{"type", GDDefines::DEFINE_TYPE_INTEGER}, {"value", "0"}}));
        SetSpells(0, HeroSpellsManager::SPELL_POISON, -1);
    }

    // Looked up on each call rather than kept, because StartWatcher puts another client's heroes
    // behind hero(). The cast relies on SetUp having given hero 0 this spell.
    SpellPoison& Poison() {
        return *static_cast<SpellPoison*>(
            hero(0).GetSpellMgr()->GetSpellByID(HeroSpellsManager::SPELL_POISON));
    }

    // Hero 0 touches `touched` (in that order) and taps: a cloud far from everyone.
    void Cast(std::vector<int32_t> touched) {
        hero(0).transform()->SetPosition({4000.0f, 4000.0f, 0.0f});
        for (int32_t id : touched) {
            // Contacts are handed straight to the spell without physics, so the order of the list
            // is exactly the order of the touches.
            Poison().OnCollide(Touch(hero(id)), false);
        }
        Poison().OnExecution(nullptr, nullptr);
        Frames(2);
    }
};

TEST_F(SpellPoisonTest, TheLastHeroTouchedDecidesTheKindAndOnlyThatSideIsAffected) {
    StartDecider();
    AddPool();
    Cast({1, 5});  // an ally, then an enemy: an enlarging cloud
    ASSERT_NE(Poison().Cloud(), nullptr);
    EXPECT_FALSE(Poison().Cloud()->isReducingSize);
    // One hero on each side of the caster, both 80 units away: distance cannot explain why only
    // hero 5 gets the effect.
    hero(1).transform()->SetPosition({4080.0f, 4000.0f, 0.0f});
    hero(5).transform()->SetPosition({3920.0f, 4000.0f, 0.0f});
    Frames(3);
    const std::vector<MoveMessage> moves = FinishMove();
    // Read after the move is finished and kept by value, so it can still be compared once the
    // watcher has taken the decider's place.
    const matchtest::ClientState live = matchtest::ReadClientState();
    EXPECT_TRUE(live.heroes[1].effects.empty());
    EXPECT_EQ(live.heroes[5].effects,
              (std::vector<int32_t>{Effects::SPELL_EFFECT_POISON_INCREASE_SIZE}));
    EXPECT_TRUE(live.heroes[0].effects.empty());  // never the caster

    // A new client starts without the pool, so it is added again before the replay has to show a
    // cloud.
    StartWatcher();
    AddPool();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    ASSERT_NE(Poison().Cloud(), nullptr);
    EXPECT_FALSE(Poison().Cloud()->isReducingSize);
}

TEST_F(SpellPoisonTest, AtDurationZeroTheCloudSurvivesOneSwitchAndGoesAtTheSecond) {
    StartDecider();
    AddPool();
    Cast({1});
    ASSERT_NE(Poison().Cloud(), nullptr);
    EXPECT_TRUE(Poison().Cloud()->isReducingSize);
    // With a duration of 0 the first switch leaves the cloud standing and the second removes it
    // together with its reach visual.
    Messenger::Broadcast(MatchEvents::ON_START_SWITCH_TURN, 1);
    EXPECT_NE(Poison().Cloud(), nullptr);
    Messenger::Broadcast(MatchEvents::ON_START_SWITCH_TURN, 2);
    EXPECT_EQ(Poison().Cloud(), nullptr);
    EXPECT_FALSE(Poison().goDetectionCloud);
}

TEST_F(SpellPoisonTest, ASecondCastReplacesTheCloudAndItsReachVisual) {
    StartDecider();
    AddPool();
    Cast({1});
    // Both are held before the second cast, which puts new objects in the spell's own fields.
    engine::Ref<engine::GameObject> first = Poison().goPoisonCloud;
    engine::Ref<engine::GameObject> firstReach = Poison().goDetectionCloud;
    Cast({5});
    EXPECT_NE(Poison().goPoisonCloud.get(), nullptr);
    // The first cast touched an ally and gave a reducing cloud, so an enlarging one here shows
    // that the kind was decided anew.
    EXPECT_FALSE(Poison().Cloud()->isReducingSize);
    EXPECT_NE(Poison().goDetectionCloud.get(), firstReach.get());
    // The first cloud is parked: it counts no more switches.
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->activeInHierarchy());
}

}  // namespace
