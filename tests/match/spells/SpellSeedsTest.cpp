// The seeds spell: drops kept under the hero's cap on both clients, the finish after an
// obstacle contact, and a seed that listens once and goes back to the pool once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioBackend.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchEvents.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellArgsReader.h"
#include "match/spells/zones/SpellSeeds.h"
#include "match/support/MatchDefines.h"
#include "match/support/ReplayHarness.h"
#include "match/support/TwoClientHarness.h"

namespace {

using matchtest::SetDefine;

// Puts the seeds spell on hero 0 with its defines fixed to small numbers, so that the heals,
// bonuses and seed counts the tests expect can be worked out by hand.
class SpellSeedsTest : public matchtest::ReplayFixture {
protected:
    void SetUp() override {
        ReplayFixture::SetUp();
        SetDefine("SPELL_SEEDS_BASE_HEAL", GDDefines::DEFINE_TYPE_INTEGER, "10");
        SetDefine("SPELL_SEEDS_RATIO_HEAL", GDDefines::DEFINE_TYPE_FLOAT, "0.01");
        SetDefine("SPELL_SEEDS_BASE_ATTACK", GDDefines::DEFINE_TYPE_INTEGER, "1");
        SetDefine("SPELL_SEEDS_RATIO_ATTACK", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
        SetDefine("SPELL_SEED_SPEED_MULTIPLIER", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
        SetDefine("SPELL_SEEDS_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "3");
        SetSpells(0, HeroSpellsManager::SPELL_SEEDS, -1);
    }
    void PrepareClient() override {
        // The cap must hold on the watching client too: the first test measures the seed list
        // against kDropNumber on both sides.
        hero(0).dropNumber = kDropNumber;
        // Shorter than the 150 units that one step of Drop covers, so a single step is enough for
        // a drop.
        hero(0).dropDistance = 100.0f;
    }
    static constexpr int32_t kDropNumber = 3;

    SpellSeeds& Seeds() {
        // The cast is unchecked and relies on SetUp having given hero 0 the spell registered under
        // SPELL_SEEDS.
        return *static_cast<SpellSeeds*>(
            hero(0).GetSpellMgr()->GetSpellByID(HeroSpellsManager::SPELL_SEEDS));
    }

    // Hero 0 travels far from everyone, dropping `drops` seeds half a second apart.
    void Drop(int drops) {
        // A move of no length comes first, so the steps that follow carry on from at_. Drop(0)
        // makes just this call.
        Seeds().OnMovement(at_, at_);
        for (int i = 0; i < drops; ++i) {
            const core::Vector2 next{at_.x + 150.0f, at_.y};
            Seeds().OnMovement(at_, next);
            at_ = next;
            // The wait lets the drop's position be recorded before the next step; until then the
            // drop is pending and keeps the spell in progress, as the obstacle test shows.
            Advance(0.5);
        }
    }
    // Kept between calls, so a second Drop goes on from where the first stopped: Drop(5) takes x
    // from 4000 to 4750. Each test gets a new fixture and starts from 4000 again.
    core::Vector2 at_{4000.0f, 4000.0f};
};

// Five drops against a cap of 3 leave two seeds on the deciding client and three on the replaying
// one. All five positions are still recorded, because the cap limits the seeds kept and not the
// drops made.
TEST_F(SpellSeedsTest, TheDecidingClientKeepsOneSeedFewerThanTheCapAndTheReplayTheCap) {
    StartDecider();
    AddPool();
    Drop(5);
    EXPECT_EQ(Seeds().Seeds().size(), static_cast<size_t>(kDropNumber - 1));
    const std::vector<MoveMessage> moves = FinishMove();
    int positions = 0;
    for (const auto& record : matchtest::SpellRecords(moves)) {
        // Spell records may come without arguments or without a position, so only those holding
        // "seedX" count as drops.
        positions += record.args != nullptr && record.args->Find("seedX") != nullptr ? 1 : 0;
    }
    EXPECT_EQ(positions, 5);
    EXPECT_FALSE(Seeds().IsInProgress());

    StartWatcher(GAME_MODE::REPLAY);
    AddPool();
    Replay(moves);
    EXPECT_EQ(Seeds().Seeds().size(), static_cast<size_t>(kDropNumber));
}

TEST_F(SpellSeedsTest, AnAllyTouchingTwoSeedsGetsTwoHealsAndOneSummedBonusOnBothClients) {
    StartDecider();
    AddPool();
    // The starting life is set by hand on both clients, because the heals add to whatever the hero
    // has: 500 becomes 520 after the first seed and 540 after the second.
    hero(1).setHP(500);
    Drop(2);
    Advance(2.0);  // both live
    // Copied by value, so the loop does not depend on the spell's own list while the hero is
    // taking the seeds up.
    const std::vector<SpellSeedBehaviour*> seeds = Seeds().Seeds();
    ASSERT_EQ(seeds.size(), 2u);
    for (SpellSeedBehaviour* seed : seeds) {
        hero(1).transform()->SetPosition(seed->transform()->position());
        // Contacts are found as frames run, so the hero has to stay on each seed for a few of them
        // before it is moved to the next.
        Frames(3);
    }
    const std::vector<MoveMessage> moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    // 10 + trunc(0.01 x 1000) each time; the bonus rounds 0.5 x attack + 1 halves to even.
    EXPECT_EQ(live.heroes[1].hp, 540);
    EXPECT_EQ(live.heroes[1].effects,
              (std::vector<int32_t>{HeroSpellsEffectManager::SPELL_EFFECT_SEED_ATTACK_BUFF}));
    // std::nearbyint in the default rounding mode sends halves to the even neighbour: an attack of
    // 3 gives 2.5 and a bonus of 2, an attack of 5 gives 3.5 and a bonus of 4. std::round would
    // give 3 for the first. The attack is the caster's, not that of the ally who is healed.
    const float bonus = static_cast<float>(
        std::nearbyint(0.5f * static_cast<float>(hero(0).get_heroAttack(false)) + 1.0f));
    // The two bonuses add up in the alteration value although the effect list above holds a single
    // entry.
    EXPECT_EQ(hero(1).heroAlterationMgr.GetCaractAlterationsValue("heroAttack"), 2.0f * bonus);

    StartWatcher();
    AddPool();
    hero(1).setHP(500);
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(SpellSeedsTest, AReplayedSeedTakesNoHeroUpOutsideItsRecords) {
    StartDecider();
    AddPool();
    Drop(1);
    Advance(2.0);
    const std::vector<MoveMessage> moves = FinishMove();
    StartWatcher(GAME_MODE::REPLAY);
    AddPool();
    Replay(moves);
    const std::vector<SpellSeedBehaviour*> seeds = Seeds().Seeds();
    ASSERT_EQ(seeds.size(), 1u);
    hero(1).setHP(500);
    // A played-back hero passing over the seed, which no record of the match takes up.
    hero(1).transform()->SetPosition(seeds[0]->transform()->position());
    // The same wait that is enough for a heal in the live test, so unchanged life means that the
    // contact was ignored and not that it had no time to happen.
    Frames(3);
    EXPECT_EQ(hero(1).HP(), 500);
    EXPECT_EQ(Seeds().Seeds().size(), 1u);
}

TEST_F(SpellSeedsTest, AnObstacleContactFinishesTheSpellOnceNoDropWaits) {
    StartDecider();
    AddPool();
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetTag("OBSTACLE");
    engine::Collision2D contact;
    // The contact carries nothing but the wall, so the spell has to recognise the obstacle from
    // that object alone.
    contact.Set(nullptr, nullptr, nullptr, nullptr, wall, {}, {});

    Seeds().OnCollide(contact, false);
    EXPECT_FALSE(Seeds().IsInProgress());

    // A drop whose position is not recorded yet keeps the spell until that record.
    Drop(0);
    // One step past the drop distance with no time advanced after it, which leaves the drop
    // waiting for its record when the obstacle is hit.
    Seeds().OnMovement(at_, {at_.x + 150.0f, at_.y});
    Seeds().OnCollide(contact, false);
    EXPECT_TRUE(Seeds().IsInProgress());
    // Time alone ends the spell here: the contact is not repeated, so the spell must have
    // remembered that it was to finish.
    Advance(0.5);
    EXPECT_FALSE(Seeds().IsInProgress());
}

TEST_F(SpellSeedsTest, ASeedListensOnceWhileInPlayAndGoesBackToThePoolOnce) {
    StartDecider();
    AddPool();
    Drop(1);
    ASSERT_EQ(Seeds().Seeds().size(), 1u);
    SpellSeedBehaviour* seed = Seeds().Seeds().front();
    Advance(2.0);  // live
    ASSERT_TRUE(seed->isActive);
    // Counts are compared with a value read just before, since the rounds a seed has already
    // counted do not matter here.
    const int32_t before = seed->roundCounter;
    Messenger::Broadcast(MatchEvents::ON_START_SWITCH_TURN, 1);
    EXPECT_EQ(seed->roundCounter, before + 1);

    Seeds().DestroySeed(seed);
    // The second call must change nothing: a seed handed back twice could be given out twice by
    // the pool.
    Seeds().DestroySeed(seed);
    EXPECT_TRUE(seed->released());
    EXPECT_FALSE(seed->isActive);
    Frames(2);
    // Parked, it hears no switch of turn (so it never fades or hands itself back again).
    const int32_t parked = seed->roundCounter;
    for (int round = 2; round < 10; ++round) {
        Messenger::Broadcast(MatchEvents::ON_START_SWITCH_TURN, round);
    }
    EXPECT_EQ(seed->roundCounter, parked);

    // Taken again, it counts each switch once.
    Drop(1);
    ASSERT_EQ(Seeds().Seeds().size(), 1u);
    // The test does not require this to be the same object as the first seed, only that it is in
    // play and counts one round per switch. A listener left over from an earlier use would make it
    // count two.
    SpellSeedBehaviour* again = Seeds().Seeds().front();
    EXPECT_FALSE(again->released());
    const int32_t start = again->roundCounter;
    Messenger::Broadcast(MatchEvents::ON_START_SWITCH_TURN, 11);
    EXPECT_EQ(again->roundCounter, start + 1);
}

// A seed sown in sight shows its side's picture of the shipped pool and plops once.
TEST_F(SpellSeedsTest, ASownSeedShowsItsSidesPictureAndPlops) {
    StartDecider();
    AddPool();
    // The sound manager is created before the drop and given a frame to start, so that the plop
    // has something to play it.
    engine::Instantiate("sounds/SoundManager");
    Frames(1);
    // Counts every start of this sound so far, so the test compares two readings instead of
    // expecting a total of one.
    const auto plops = [] {
        const auto& started = engine::Audio::Silent()->started();
        return std::count(started.begin(), started.end(), "AudioS Plop");
    };
    const auto before = plops();
    Drop(1);
    ASSERT_EQ(Seeds().Seeds().size(), 1u);
    const engine::Image* image = Seeds().Seeds().front()->SeedImage();
    ASSERT_NE(image, nullptr);
    const Prefabs_Container* pool = Prefabs_Container::Instance().get();
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(pool->sprite_SpellSeedRed, nullptr) << "the pool has no seed picture for side 1";
    ASSERT_NE(pool->sprite_SpellSeedBlue, nullptr) << "the pool has no seed picture for side 2";
    // Without this check, the comparison with the red picture below would also pass if both sides
    // shared one picture.
    EXPECT_NE(pool->sprite_SpellSeedRed, pool->sprite_SpellSeedBlue);
    EXPECT_EQ(image->sprite, pool->sprite_SpellSeedRed);  // hero 0 plays for side 1
    EXPECT_NE(image->sprite->texture(), nullptr);
    EXPECT_EQ(plops(), before + 1);
}

TEST_F(SpellSeedsTest, AnEnemySeedShowingOnThisClientBecomesATrapAtTheFirstSwitch) {
    StartDecider();
    AddPool();
    Drop(1);
    SpellSeedBehaviour* seed = Seeds().Seeds().front();
    Advance(2.0);
    // Changing the owner on the deciding client gives the enemy's view of the seed without a
    // second client. It has to be done before the broadcast, since the trap is set at the switch.
    seed->owner = GameConstants::PLAYER_ID::PLAYER_2;  // as the other side's client sees it
    ASSERT_FALSE(seed->isRedirectingOpponents);
    Messenger::Broadcast(MatchEvents::ON_START_SWITCH_TURN, 1);
    EXPECT_TRUE(seed->isRedirectingOpponents);
    // Revealing the seed disarms it: it stops redirecting opponents at once, without waiting for
    // another switch of turn.
    seed->RevealSeed();
    EXPECT_FALSE(seed->isRedirectingOpponents);
}

}  // namespace
