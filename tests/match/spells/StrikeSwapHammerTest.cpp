// The swap trades an ally's place for the owner's; the hammer and the 8-ball hold both heroes
// while their zone hits who enters it; the two-face face follows the sides' gold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/pools/Prefabs_Container.h"
#include "match/control/PlayerControl.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/spells/StrikeSupportFixture.h"
#include "match/spells/strikes/SpellHammerHit.h"
#include "match/spells/strikes/SpellLuckyDay.h"
#include "match/spells/strikes/SpellSwapPosition.h"
#include "match/spells/support/SpellTwoFace.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using matchtest::ClientState;
using matchtest::ReadClientState;
// Tolerance on positions reached by adding up float frame steps.
constexpr float kNear = 0.01f;

class SwapTest : public matchtest::StrikeSupportFixture {
protected:
    void Start() {
        SetSpells(0, HeroSpellsManager::SPELL_SWAP_POSITION, -1);
        StartDecider();
        AddPool();
        Place(0, {0.0f, 0.0f});
        // The expected positions in the tests follow from this gap of 70. Hero 5 is kept off the
        // line between the two.
        Place(1, {70.0f, 0.0f});
        Place(5, {0.0f, 200.0f});
    }
    SpellSwapPosition& swap() const {
        return Spell<SpellSwapPosition>(0, HeroSpellsManager::SPELL_SWAP_POSITION);
    }
};

TEST_F(SwapTest, TheHeroesStepTowardEachOtherThenTradePlaces) {
    Start();
    Launch(0);
    swap().OnMove();
    Touch(swap(), 1);
    ASSERT_TRUE(swap().onSwapPosition);
    // Each hero first steps 10 units toward the other: 70 becomes 60 and 0 becomes 10.
    EXPECT_EQ(swap().intermediateTargetPosition, core::Vector3(60.0f, 0.0f, 0.0f));
    EXPECT_EQ(swap().intermediateOwnerPosition, core::Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_TRUE(swap().goSpellFeedback);
    // Nine frames bring both heroes halfway through that step: 65 lies between 70 and 60, and 5
    // between 0 and 10.
    Run(0.15f);
    EXPECT_NEAR(At(1).x, 65.0f, kNear);
    EXPECT_NEAR(At(0).x, 5.0f, kNear);
    EXPECT_TRUE(hero(0).RigidbodyHero()->isKinematic());
    Run(0.3f);
    // The frame that ends the first phase counts for the second: 10/60 s into it.
    EXPECT_NEAR(At(1).x, 10.0f, kNear);
    // The figures fit an even crossing in 0.2 s, of which 10/60 s is five sixths. The ally goes
    // from 60 toward 0 and stands at 60 - 50 = 10; the owner goes from 10 toward 70 and stands at
    // 10 + 50 = 60.
    EXPECT_NEAR(At(0).x, 60.0f, kNear);
    Run(0.1f);
    EXPECT_FALSE(swap().onSwapPosition);
    EXPECT_FALSE(swap().goSpellFeedback);
    EXPECT_FALSE(hero(0).RigidbodyHero()->isKinematic());
    EXPECT_FALSE(hero(1).RigidbodyHero()->isKinematic());
    // Once per launch: a second ally does not swap.
    Touch(swap(), 2);
    EXPECT_FALSE(swap().onSwapPosition);
    const auto records = matchtest::SpellRecords(FinishMove());
    // The refused contact with hero 2 must leave no record, so the only one names hero 1.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].idTarget, hero(1).index);
}

TEST_F(SwapTest, NoSwapWithAnOpponentInTheOtherTurnOrInTheOctopus) {
    enum class Case { Opponent, OtherTurn, Octopus, NotLaunched };
    for (const Case c : {Case::Opponent, Case::OtherTurn, Case::Octopus, Case::NotLaunched}) {
        SCOPED_TRACE(static_cast<int>(c));
        Start();
        if (c != Case::NotLaunched) {
            Launch(0);
        }
        if (c == Case::Octopus) {
            hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 2);
        }
        swap().OnMove();
        // The turn changes after the launch and just before the contact, so the swap has to check
        // it when the heroes touch.
        if (c == Case::OtherTurn) {
            rounds().player_turn = GameConstants::PLAYER_ID::PLAYER_2;
        }
        // Every case but the first touches an ally, so only the condition prepared above can stop
        // the swap.
        Touch(swap(), c == Case::Opponent ? 5 : 1);
        EXPECT_FALSE(swap().onSwapPosition);
        EXPECT_FALSE(swap().isInProgress);
        TearDown();
        SetUp();
    }
}

TEST_F(SwapTest, APlayedBackSwapShowsItsVisualAndHandsItBack) {
    Start();
    Launch(0);
    swap().OnMove();
    Touch(swap(), 1);
    const std::vector<MoveMessage> moves = FinishMove();
    StartWatcher();
    AddPool();
    Replay(moves);
    EXPECT_FALSE(swap().goSpellFeedback);
    EXPECT_EQ(hero(0).transform()->Find("SwapPositionFeedback"), nullptr);
    // The same record again, watched frame by frame.
    swap().OnExecutionReplay(&hero(1), nullptr);
    // A plain pointer is kept because the spell lets go of its reference at the end. The object
    // can still be read then, as it is expected to be switched off rather than destroyed.
    engine::GameObject* shown = swap().goSpellFeedback.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform()->parent(), hero(0).transform());
    EXPECT_TRUE(shown->activeInHierarchy());
    // A live swap makes the owner's body kinematic; the played-back one only shows the visual and
    // leaves the body alone.
    EXPECT_FALSE(hero(0).RigidbodyHero()->isKinematic());
    // Longer than the 0.55 s after which the live swap is checked to be over.
    Run(0.6f);
    EXPECT_FALSE(swap().goSpellFeedback);
    EXPECT_FALSE(shown->activeInHierarchy());
}

class HammerTest : public matchtest::StrikeSupportFixture {
protected:
    // The two spells are parameters because LuckyDayTest reuses this setup with its own pair.
    void Start(int32_t spell1, int32_t spell2) {
        SetSpells(0, spell1, spell2);
        StartDecider();
        AddPool();
        Place(0, {0.0f, 0.0f});
        Place(5, {100.0f, 0.0f});
    }
    SpellHammerHit& hammer() const {
        return Spell<SpellHammerHit>(0, HeroSpellsManager::SPELL_HAMMER_HIT);
    }
    // The owner, launched at 300 u/s, hits hero 5.
    void Strike() {
        Launch(0);
        hero(0).RigidbodyHero()->SetVelocity({300.0f, 0.0f});
        // One frame lets the hero register as moving before the contact. If the check below fails,
        // it leaves only this helper and not the test, so the callers check the hammer's state
        // themselves.
        Run(1.0f / 60.0f);
        ASSERT_TRUE(hero(0).isMoving);
        Touch(hammer(), 5);
    }
    // When the zone has been open for `open` seconds, hero `id` walks into it.
    void EnterZoneAt(int32_t id, float open) {
        // The zone opens one second after the strike, so an open time of 0.3 means running 1.3 s
        // from the call.
        Run(1.0f + open);
        Place(id, {260.0f, 0.0f});
    }
};

TEST_F(HammerTest, TheStickReachesAtLeast170) {
    Start(HeroSpellsManager::SPELL_HAMMER_HIT, -1);
    struct Case {
        float distance;
        float reached;
    };
    // The distance is raised to 170 when it is shorter and kept otherwise: 100 gives 170, 320
    // stays 320.
    for (const Case c : {Case{100.0f, 170.0f}, Case{170.0f, 170.0f}, Case{320.0f, 320.0f}}) {
        engine::GameObject* stick = Prefabs_Container::Instance()->GetGO(
            Prefabs_Container::PREFAB_SPELL_HAMMER_HIT_FEEDBACK, {}, core::Quaternion::identity());
        auto* feedback = stick->AddComponent<SpellHammerHitFeedback>();
        feedback->Init(&hammer(), c.distance, {});
        EXPECT_EQ(feedback->distance, c.reached);
    }
}

TEST_F(HammerTest, TheZoneHitsOpponentsCriticallyFromAQuarterSecondAndThenLetsTheHeroesGo) {
    Start(HeroSpellsManager::SPELL_HAMMER_HIT, -1);
    const int32_t normal = hammer().HitDamage(false);
    // With a base damage of 0, the doubling checked next would hold for no reason.
    ASSERT_GT(normal, 0);
    EXPECT_EQ(hammer().HitDamage(true), 2 * normal);
    const int32_t life1 = hero(1).HP();
    Strike();
    ASSERT_TRUE(hammer().isActivated);
    Run(0.1f);
    EXPECT_TRUE(hammer().ownerHold.IsFrozen());
    EXPECT_TRUE(hammer().targetHold.IsFrozen());
    // The speed the owner had at the freeze is kept aside, to be given back at the release.
    EXPECT_NE(hammer().ownerHold.keptVelocity(), core::Vector2::zero());
    // Hero 5 is in the zone when it opens and takes the normal damage. Hero 6 comes in after the
    // quarter second, so it takes double.
    EnterZoneAt(6, 0.3f);
    // An ally of the owner, put in the zone beside hero 6, to show that it isn't hit.
    Place(1, {260.0f, 40.0f});
    Run(1.0f);
    EXPECT_FALSE(hammer().ownerHold.IsHolding());
    EXPECT_FALSE(hammer().isActivated);
    const std::vector<MoveMessage> moves = FinishMove();
    const auto hits = Collisions(moves, CollisionType::HERO_DAMAGE);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].idTarget, hero(5).index);
    EXPECT_EQ(Arg(hits[0], Keys::COL_KEY_DMG_VALUE), std::to_string(normal));
    // A hit names its multiplier even when it is not critical: its playback takes it as a hit
    // (a mummy strikes back there too), not as life lost outright.
    EXPECT_EQ(Arg(hits[0], Keys::COL_KEY_ADD_CRITIC), "1");
    EXPECT_EQ(hits[1].idTarget, hero(6).index);
    EXPECT_EQ(Arg(hits[1], Keys::COL_KEY_DMG_VALUE), std::to_string(2 * normal));
    EXPECT_EQ(Arg(hits[1], Keys::COL_KEY_ADD_CRITIC), "2");
    EXPECT_EQ(hero(1).HP(), life1);
    const ClientState live = ReadClientState();
    // One recording is replayed on fresh clients in both modes, and each must end in the state of
    // the live one.
    for (const GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        StartWatcher(mode);
        AddPool();
        Replay(moves);
        EXPECT_EQ(ReadClientState(), live);
    }
}

TEST_F(HammerTest, AStruckHeroThatDiesRestsWhileTheOwnerRollsOn) {
    Start(HeroSpellsManager::SPELL_HAMMER_HIT, -1);
    Strike();
    // Still rolling when the hold takes it, a step later.
    hero(5).RigidbodyHero()->SetVelocity({0.0f, 120.0f});
    Run(0.5f);
    ASSERT_TRUE(hammer().targetHold.IsFrozen());
    ASSERT_NE(hammer().targetHold.keptVelocity(), core::Vector2::zero());
    // Read before the release, while the hold still has it, to compare with the speed the owner
    // gets back.
    const core::Vector2 ownerKept = hammer().ownerHold.keptVelocity();
    // Dead by the time the zone closes.
    hero(5).deadNbRound = 2;
    // Stops on the very frame the hammer ends, so the speeds are read before the heroes roll much
    // further. The limit of 120 frames, 2 s, keeps a hammer that never ends from hanging the test.
    for (int frame = 0; frame < 120 && hammer().isActivated; ++frame) {
        Run(1.0f / 60.0f);
    }
    ASSERT_FALSE(hammer().isActivated);
    EXPECT_EQ(hero(5).RigidbodyHero()->velocity(), core::Vector2::zero());
    EXPECT_FALSE(hero(5).ForceIsMovingTrue);
    EXPECT_FALSE(hero(0).ForceIsMovingTrue);
    EXPECT_NE(ownerKept, core::Vector2::zero());
    // The margin of 30 allows for the slowing down in the frame of the release.
    EXPECT_NEAR(hero(0).RigidbodyHero()->velocity().x, ownerKept.x, 30.0f);
}

TEST_F(HammerTest, AMoveWithoutAStrikeDisarms) {
    Start(HeroSpellsManager::SPELL_HAMMER_HIT, -1);
    Launch(0);
    hammer().OnMove();
    EXPECT_TRUE(hammer().canDoHammerHit);
    // An ally isn't a valid target, so the move ends without a strike and that is what disarms the
    // spell. The opponent touched afterwards must then have no effect.
    Touch(hammer(), 1);
    hammer().OnEndMove();
    EXPECT_FALSE(hammer().canDoHammerHit);
    Touch(hammer(), 5);
    EXPECT_FALSE(hammer().isActivated);
}

class LuckyDayTest : public HammerTest {
protected:
    SpellLuckyDay& lucky() const {
        return Spell<SpellLuckyDay>(0, HeroSpellsManager::SPELL_LUCKY_DAY);
    }
};

TEST_F(LuckyDayTest, TheZoneFollowsTheFace) {
    enum class Face { Lucky, Unlucky, None };
    struct Case {
        Face face;
        int32_t enters;
        bool hit;
        bool critical;
    };
    // A lucky face hits only opponents, critically. An unlucky one hits allies as well as
    // opponents, without the critical. Without the two-face spell the zone hits nobody.
    const std::vector<Case> cases = {
        {Face::Lucky, 6, true, true},    {Face::Lucky, 1, false, false},
        {Face::Unlucky, 1, true, false}, {Face::Unlucky, 6, true, false},
        {Face::None, 6, false, false},
    };
    for (const Case& c : cases) {
        // Face and hero make one number: unlucky with hero 6 reads 16.
        SCOPED_TRACE(static_cast<int>(c.face) * 10 + c.enters);
        Start(HeroSpellsManager::SPELL_LUCKY_DAY,
              c.face == Face::None ? -1 : HeroSpellsManager::SPELL_TWO_FACE);
        if (c.face == Face::Unlucky) {
            // Only the unlucky case writes the face; the lucky one relies on the face the spell
            // starts with.
            Spell<SpellTwoFace>(0, HeroSpellsManager::SPELL_TWO_FACE).isLuckyFace = false;
        }
        const int32_t base = lucky().BaseDamage();
        const int32_t life = hero(c.enters).HP();
        Launch(0);
        Touch(lucky(), 5);
        ASSERT_TRUE(Tap());
        // The spell itself is done once the tap is taken, yet the owner stays marked as moving
        // until the zone has closed.
        EXPECT_FALSE(lucky().IsInProgress());
        EXPECT_TRUE(hero(0).ForceIsMovingTrue);
        // Hero 5 stands inside the zone when it opens: it is hit unless nobody is.
        EnterZoneAt(c.enters, 0.3f);
        Run(1.0f);
        EXPECT_FALSE(hero(0).ForceIsMovingTrue);
        const std::vector<MoveMessage> moves = FinishMove();
        const auto hits = Collisions(moves, CollisionType::HERO_DAMAGE);
        const int32_t expected = c.hit ? (c.critical ? 2 * base : base) : 0;
        EXPECT_EQ(life - hero(c.enters).HP(), expected);
        // The record is looked up by target because hero 5, already inside, leaves one of its own.
        // The position in the list therefore says nothing about the hero who walked in.
        bool found = false;
        for (const auto& record : hits) {
            if (record.idTarget == hero(c.enters).index) {
                found = true;
                EXPECT_EQ(Arg(record, Keys::COL_KEY_ADD_CRITIC), c.critical ? "2" : "1");
            }
        }
        EXPECT_EQ(found, c.hit);
        if (c.face == Face::None) {
            EXPECT_TRUE(hits.empty());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LuckyDayTest, TheOtherClientAndAReplayTakeTheHitsFromTheRecords) {
    Start(HeroSpellsManager::SPELL_LUCKY_DAY, HeroSpellsManager::SPELL_TWO_FACE);
    Launch(0);
    Touch(lucky(), 5);
    ASSERT_TRUE(Tap());
    EnterZoneAt(6, 0.3f);
    Run(1.0f);
    const std::vector<MoveMessage> moves = FinishMove();
    // One hit for hero 5, inside at the opening, and one for hero 6, who enters later. The single
    // spell record names only hero 5, the one aimed at.
    ASSERT_EQ(Collisions(moves, CollisionType::HERO_DAMAGE).size(), 2u);
    const auto records = matchtest::SpellRecords(moves);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].idTarget, hero(5).index);
    const ClientState live = ReadClientState();
    for (const GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        StartWatcher(mode);
        AddPool();
        Replay(moves);
        // The zone opens there too, but only the records deal damage.
        EXPECT_EQ(ReadClientState(), live);
    }
}

// The ball lands as its throw's animation plays, after the move that cast it was closed: its
// hit opens a recording of its own, which ends by itself, not by the watchdog.
TEST_F(LuckyDayTest, ABallLandingAfterItsMoveClosedEndsTheMoveItOpened) {
    Start(HeroSpellsManager::SPELL_LUCKY_DAY, HeroSpellsManager::SPELL_TWO_FACE);
    Run(2.0f);                                     // the turn start's recording closed
    Round_Manager::Instance()->TimerTurn = 60.0f;  // no end-of-turn check meanwhile
    ASSERT_FALSE(sync().isSamplerActive);
    const int32_t life = hero(5).HP();
    // The landing is triggered directly while nothing is being recorded, so the hit itself has to
    // open the recording.
    lucky().OnAttackHeroTrigger(&hero(5), false);
    ASSERT_TRUE(sync().isSamplerActive);
    EXPECT_LT(hero(5).HP(), life);
    Run(1.0f);
    EXPECT_FALSE(sync().isSamplerActive) << PlayerControl::Instance()->DescribeBusy();
}

TEST_F(LuckyDayTest, ABreakingStrikeLeavesTheSpellArmable) {
    Start(HeroSpellsManager::SPELL_LUCKY_DAY, HeroSpellsManager::SPELL_TWO_FACE);
    Launch(0);
    hero(5).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_QTE_BREAK, 2);
    // The breaking contact uses up the alteration on hero 5 and aims at nobody. The launch isn't
    // spent by it, so the next opponent touched can still become the target.
    Touch(lucky(), 5, true);
    EXPECT_FALSE(lucky().goTargetOpponent);
    EXPECT_FALSE(hero(5).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_QTE_BREAK));
    Touch(lucky(), 6);
    EXPECT_EQ(lucky().goTargetOpponent.get(), hero(6).gameObject());
}

class TwoFaceTest : public matchtest::StrikeSupportFixture {
protected:
    // Hero 4 (side 2) wears the face; side 1 plays and runs into it.
    void Start(bool lucky) {
        // Stored before the client starts, because PrepareClient reads it to set the face.
        lucky_ = lucky;
        SetSpells(4, HeroSpellsManager::SPELL_TWO_FACE, -1);
        StartDecider();
    }
    void PrepareClient() override {
        Spell<SpellTwoFace>(4, HeroSpellsManager::SPELL_TWO_FACE).isLuckyFace = lucky_;
    }
    SpellTwoFace& twoFace() const {
        return Spell<SpellTwoFace>(4, HeroSpellsManager::SPELL_TWO_FACE);
    }
    void SetGold(int32_t local, int32_t opponent) const {
        Resources_Manager* resources = Resources_Manager::instance.get();
        // Taking away all the gold there is brings the counter to 0, so the amount added next is
        // the exact total.
        resources->RemoveGold(resources->GetResourceCounter(GameConstants::RESOURCE_GOLD));
        resources->AddGoldValue(local);
        resources->Set_opponentGoldCounter(opponent);
    }
    bool lucky_ = true;
};

TEST_F(TwoFaceTest, TheFaceFollowsTheGoldAndTheOtherClientTakesTheSameFace) {
    struct Case {
        int32_t gold1;
        int32_t gold2;
        bool wasLucky;
        const char* winner;
        bool lucky;
        int32_t lifeLost;
    };
    // The winner is the richer side, or "3" when both have the same. The face is lucky only if
    // side 2, the wearer's, has strictly more. The life lost is the 7 of the fixture's unlucky
    // damage, paid only on a change from lucky to unlucky.
    const std::vector<Case> cases = {
        {5, 10, true, "2", true, 0},   // stays lucky: pays nothing
        {10, 5, true, "1", false, 7},  // turns unlucky
        {7, 7, true, "3", false, 7},   // equal gold is unlucky
        {7, 7, false, "3", false, 0},  // stays unlucky: costs nothing more
        {5, 10, false, "2", true, 0},  // turns lucky: side 2 earns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.winner) + (c.wasLucky ? " lucky" : " unlucky"));
        Start(c.wasLucky);
        SetGold(c.gold1, c.gold2);
        const int32_t life = hero(4).HP();
        Launch(0);
        // The face belongs to hero 4, so the contact is given to its spell with hero 0 as the
        // other hero, although hero 0 is the one moving.
        Touch(twoFace(), 0);
        EXPECT_EQ(twoFace().isLuckyFace, c.lucky);
        EXPECT_EQ(life - hero(4).HP(), c.lifeLost);
        const std::vector<MoveMessage> moves = FinishMove();
        const auto records = matchtest::SpellRecords(moves);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(SpellArg(records[0], "winner"), c.winner);
        const ClientState live = ReadClientState();
        StartWatcher();
        // Read before the replay, so that the difference afterwards is what the record alone
        // earned. Only the change from unlucky to lucky may pay, as in the last case.
        const int32_t gold =
            Resources_Manager::instance->GetResourceCounter(GameConstants::RESOURCE_GOLD);
        Replay(moves);
        EXPECT_EQ(twoFace().isLuckyFace, c.lucky);
        EXPECT_EQ(ReadClientState(), live);
        const int32_t earned =
            Resources_Manager::instance->GetResourceCounter(GameConstants::RESOURCE_GOLD) - gold;
        EXPECT_EQ(earned > 0, c.lucky && !c.wasLucky) << earned;
        TearDown();
        SetUp();
    }
}

TEST_F(TwoFaceTest, AnAllyOrTheOwnersOwnTurnChangesNothing) {
    Start(true);
    // With 10 against 5, a contact that counted would turn the face unlucky, so a face still lucky
    // shows that the contact was ignored.
    SetGold(10, 5);
    Touch(twoFace(), 5);
    EXPECT_TRUE(twoFace().isLuckyFace);
    // Hero 0 is an opponent this time, so only the turn, now that of the wearer's side, can hold
    // the change back.
    rounds().player_turn = GameConstants::PLAYER_ID::PLAYER_2;
    Touch(twoFace(), 0);
    EXPECT_TRUE(twoFace().isLuckyFace);
}

}  // namespace
