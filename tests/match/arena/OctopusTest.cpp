// The octopus event: the draw of the tentacles and its record, who draws, the jump without
// tentacles, the strikes (gold, lashes, the defeat and its octopus form), and a second
// registry that raises and counts the same from the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/MapEventDefines.h"
#include "match/arena/OctopusSelect_Manager.h"
#include "match/arena/OctopusTentacle.h"
#include "match/arena/Octupus_Manager.h"
#include "match/arena/StructureArena.h"
#include "match/arena/StructurePlayback.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;

class OctopusTest : public matchtest::StructureFixture {
protected:
    // Round 4: up for three rounds; round 10: a jump without tentacles.
    static constexpr int kSurfacing = 4;
    static constexpr int kJump = 10;

    void SetUp() override {
        StructureFixture::SetUp();
        MapEventDefines::SetDefaultDefines();
    }
    void Start(PLAYER_ID local = PLAYER_ID::PLAYER_1) {
        StartArena(local);
        octopus = Octupus_Manager::Get_Instance();
        ASSERT_NE(octopus, nullptr);
        ASSERT_EQ(octopus->tentacles.size(), 8u);
    }
    // The switch of turn that announces the round, and the frames of the surfacing.
    void SwitchTo(int round) {
        octopus->OnSwitchTurn(round);
        Frames(3);
    }
    static std::vector<int32_t> Drawn(const Record& record) {
        std::vector<int32_t> drawn;
        for (const auto& [key, value] : record.args->Entries()) {
            EXPECT_EQ(key, "t" + std::to_string(drawn.size()));
            drawn.push_back(std::stoi(value));
        }
        return drawn;
    }
    static std::vector<int32_t> Sorted(std::vector<int32_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    engine::GameObject* Vision() const {
        return octopus->octopus->transform()->Find("pref_VisionCollider")->gameObject();
    }

    // A game camera whose animator has the shaking state, linked to the turn manager.
    engine::Animator* ShakingCamera() {
        auto* animator = engine::GameObject::Create("GameCamera")->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("camera", R"({
          "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}, {"name": "ShakeOctopus"}]}]})"));
        Round_Manager::instance->gameCamera = engine::Ref<engine::Animator>(animator);
        return animator;
    }
    static bool Shaking(const engine::Animator& camera) {
        return camera.GetCurrentAnimatorStateInfo(0).IsName("ShakeOctopus");
    }

    // Side 1's client with the octopus up (its surfacing's move sent), and hero 1's body to strike
    // its tentacles with.
    void Surfaced() {
        Start(PLAYER_ID::PLAYER_1);
        SwitchTo(kSurfacing);
        FinishMove();
        raised_ = octopus->RaisedTentacles();
        ASSERT_GE(raised_.size(), 4u);
        body_ = hero(1).GetComponent<engine::Collider2D>();
        ASSERT_NE(body_, nullptr);
    }

    Octupus_Manager* octopus = nullptr;
    std::vector<int32_t> raised_;
    engine::Collider2D* body_ = nullptr;
};

TEST_F(OctopusTest, ADrawRaisesFourToSixDistinctTentaclesAndRecordsThemInOrder) {
    Start();
    std::set<size_t> sizes;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        core::Random::Shared().Seed(seed);
        const size_t before = SentCollisions().size();
        octopus->SpawnRandomTentacles();
        const std::vector<Record> records = FinishMove();
        ASSERT_GT(records.size(), before);
        std::vector<Record> draws;
        std::copy_if(records.begin() + static_cast<std::ptrdiff_t>(before), records.end(),
                     std::back_inserter(draws), [](const Record& r) {
                         return r.type == CollisionType::SPAWN_OCTOPUS_TENTACLES;
                     });
        ASSERT_EQ(draws.size(), 1u);
        const std::vector<int32_t> drawn = Drawn(draws[0]);
        EXPECT_GE(drawn.size(), 4u);
        EXPECT_LE(drawn.size(), 6u);
        EXPECT_EQ(std::set<int32_t>(drawn.begin(), drawn.end()).size(), drawn.size());
        EXPECT_EQ(Sorted(drawn), octopus->RaisedTentacles());
        EXPECT_EQ(octopus->startNumberOfTentacles, static_cast<int32_t>(drawn.size()));
        sizes.insert(drawn.size());
    }
    EXPECT_GT(sizes.size(), 1u);  // the count is drawn too
}

TEST_F(OctopusTest, OnlyTheSideWhoseTurnBeginsDrawsAndTheOtherRaisesTheRecordedTentacles) {
    Start(PLAYER_ID::PLAYER_1);
    SwitchTo(kSurfacing);
    const std::vector<Record> records = FinishMove();
    ASSERT_EQ(CountKind(records, CollisionType::SPAWN_OCTOPUS_TENTACLES), 1);
    const std::vector<int32_t> raised = octopus->RaisedTentacles();
    ASSERT_GE(raised.size(), 4u);
    EXPECT_TRUE(octopus->isVisible);

    TearDown();
    SetUp();
    Start(PLAYER_ID::PLAYER_2);  // side 1's turn seen from side 2
    SwitchTo(kSurfacing);
    EXPECT_TRUE(octopus->RaisedTentacles().empty());
    EXPECT_FALSE(octopus->isVisible);
    EXPECT_TRUE(SentCollisions().empty());
    Replay(records);
    EXPECT_EQ(octopus->RaisedTentacles(), raised);
    EXPECT_TRUE(octopus->isVisible);
    EXPECT_EQ(octopus->startNumberOfTentacles, static_cast<int32_t>(raised.size()));
}

TEST_F(OctopusTest, TheSurfacingShakesTheGameCameraLiveAndFromItsRecord) {
    Start(PLAYER_ID::PLAYER_1);
    engine::Animator* camera = ShakingCamera();
    Frames(1);
    ASSERT_FALSE(Shaking(*camera));
    SwitchTo(kSurfacing);
    EXPECT_TRUE(Shaking(*camera));
    const std::vector<Record> records = FinishMove();

    TearDown();
    SetUp();
    Start(PLAYER_ID::PLAYER_2);
    camera = ShakingCamera();
    SwitchTo(kSurfacing);
    EXPECT_FALSE(Shaking(*camera));  // this client waits for the record
    Replay(records);
    Frames(1);
    EXPECT_TRUE(Shaking(*camera));
}

TEST_F(OctopusTest, AJumpWithoutTentaclesShowsTheOctopusOnBothClientsAndDivesAfterItsTime) {
    for (PLAYER_ID local : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        SCOPED_TRACE(static_cast<int>(local));
        TearDown();
        SetUp();
        Start(local);
        SwitchTo(kJump);
        EXPECT_TRUE(octopus->isVisible);
        EXPECT_TRUE(octopus->RaisedTentacles().empty());
        EXPECT_EQ(CountKind(SentCollisions(), CollisionType::SPAWN_OCTOPUS_TENTACLES), 0);
        EXPECT_TRUE(Vision()->activeSelf());
        Advance(1.6);
        EXPECT_TRUE(Vision()->activeSelf());
        Advance(0.3);
        EXPECT_FALSE(Vision()->activeSelf());
    }
}

TEST_F(OctopusTest, TheStrikeOnTheLastTentacleMakesItsStrikerAnOctopusForTheRoundsLeft) {
    Start(PLAYER_ID::PLAYER_2);
    SwitchTo(kSurfacing);  // sets the surfacing's stats, draws nothing here
    octopus->StartCoroutine(octopus->Replay_ActivateOctopus({1, 3, 5, 7}));
    Frames(3);
    ASSERT_EQ(octopus->startNumberOfTentacles, 4);
    const int32_t gold = Gold();
    octopus->OnTentacleHit(1, &hero(0));  // side 1's hero: side 1's client pays
    EXPECT_EQ(Gold(), gold);
    octopus->OnTentacleHit(3, &hero(4));  // our hero: paid here
    EXPECT_GT(Gold(), gold);
    hero(5).deadNbRound = 1;
    octopus->OnTentacleHit(5, &hero(5));  // a dead hero's strike does not count
    EXPECT_EQ(octopus->hitcount(), 2);
    octopus->OnTentacleHit(5, &hero(0));
    EXPECT_FALSE(octopus->HasDestoyed());
    octopus->OnTentacleHit(7, &hero(6));
    EXPECT_TRUE(octopus->HasDestoyed());
    EXPECT_EQ(octopus->hitcount(), -1);
    // The striker is an octopus from its strike on, within the move both clients play; the
    // body stays up until the last tentacle's death animation.
    EXPECT_TRUE(hero(6).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS));
    EXPECT_TRUE(octopus->isVisible);
    octopus->OnTentacleHit(1, &hero(0));  // after the defeat: nothing
    EXPECT_EQ(octopus->hitcount(), -1);
    Advance(2.0);  // the last tentacle's death
    EXPECT_FALSE(octopus->isVisible);
    EXPECT_TRUE(hero(6).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS));
    for (int32_t id : {0, 4}) {
        EXPECT_FALSE(hero(id).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS));
    }
    EXPECT_FLOAT_EQ(hero(6).octopusStats.max_life, 400.0f);
}

TEST_F(OctopusTest, StrikesOnAnOctopusThatDivedUndefeatedCountAtItsNextSurfacing) {
    Start(PLAYER_ID::PLAYER_2);
    SwitchTo(kSurfacing);  // up for three rounds
    octopus->StartCoroutine(octopus->Replay_ActivateOctopus({0, 1, 2, 3}));
    Frames(3);
    octopus->OnTentacleHit(0, &hero(4));
    octopus->OnTentacleHit(1, &hero(4));
    for (int round = kSurfacing + 1; round < kSurfacing + 4; ++round) {
        SwitchTo(round);
    }
    Advance(0.5);  // dived
    EXPECT_TRUE(octopus->RaisedTentacles().empty());
    EXPECT_FALSE(octopus->HasDestoyed());
    SwitchTo(14);
    octopus->StartCoroutine(octopus->Replay_ActivateOctopus({2, 3, 4, 5, 6}));
    Frames(3);
    EXPECT_EQ(octopus->hitcount(), 2);
    octopus->OnTentacleHit(2, &hero(4));
    octopus->OnTentacleHit(3, &hero(4));
    EXPECT_FALSE(octopus->HasDestoyed());
    octopus->OnTentacleHit(4, &hero(5));  // 2 + 3 strikes reach the 5 raised
    EXPECT_TRUE(octopus->HasDestoyed());
}

TEST_F(OctopusTest, AStrikeMakesTheOtherTentaclesLashAndALashHurtsAHeroWithinReach) {
    Start(PLAYER_ID::PLAYER_1);
    SwitchTo(kSurfacing);
    FinishMove();
    const std::vector<int32_t> raised = octopus->RaisedTentacles();
    ASSERT_GE(raised.size(), 4u);
    Tentacle& near = *octopus->tentacles[static_cast<size_t>(raised[1])];
    // Hero 2 stands just outside a raised tentacle, out of the other tentacles' reach.
    const core::Vector3 at = near.transform()->position();
    const core::Vector2 out = core::Vector2{at.x, at.y}.normalized() * 90.0f;
    hero(2).RigidbodyHero()->SetPosition({at.x + out.x, at.y + out.y});
    Frames(2);
    const int32_t life = hero(2).HP();
    sync().Start_Sampler("test strike");
    octopus->OnTentacleHit(raised[0], &hero(0));
    for (size_t i = 1; i < raised.size(); ++i) {
        EXPECT_TRUE(octopus->tentacles[static_cast<size_t>(raised[i])]->isAttacking);
    }
    FinishMove();
    Advance(0.7);  // the lash lands 0.5 s after the strike, in a move of its own
    const std::vector<Record> records = FinishMove();
    EXPECT_EQ(hero(2).HP(), life - 40);
    ASSERT_GE(CountKind(records, CollisionType::HERO_DAMAGE), 1);
}

TEST_F(OctopusTest, RecordedStrikesBringASecondRegistryToTheSameCountAndForm) {
    ASSERT_NO_FATAL_FAILURE(Surfaced());
    const std::vector<int32_t>& raised = raised_;
    engine::Collider2D* body = body_;
    // While the turn is only beginning a touch is no strike.
    control().isBeginningTurn = true;
    octopus->tentacles[static_cast<size_t>(raised[0])]->OnCollisionTriggered(body);
    control().isBeginningTurn = false;
    EXPECT_EQ(octopus->hitcount(), 0);
    for (int32_t index : raised) {
        sync().Start_Sampler("test strike");
        octopus->tentacles[static_cast<size_t>(index)]->OnCollisionTriggered(body);
        FinishMove();
    }
    Advance(2.0);
    const std::vector<Record> records = SentCollisions();
    EXPECT_EQ(CountKind(records, CollisionType::TENTACLE), static_cast<int32_t>(raised.size()));
    ASSERT_TRUE(octopus->HasDestoyed());
    ASSERT_TRUE(hero(1).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS));

    TearDown();
    SetUp();
    Start(PLAYER_ID::PLAYER_2);
    SwitchTo(kSurfacing);
    Replay(records);
    Advance(2.0);
    EXPECT_TRUE(octopus->HasDestoyed());
    EXPECT_TRUE(hero(1).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS));
    EXPECT_TRUE(SentCollisions().empty());
}

// A saved hero given its body back against a tentacle as its move closed strikes it with no move
// recorded: the strike opens one, goes out in it and the move ends by itself, so that the other
// client counts the strike too (it made one client's striker an octopus a turn before the
// other's).
TEST_F(OctopusTest, AStrikeOutsideARecordedMoveGoesOutInAMoveOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(Surfaced());
    const std::vector<int32_t>& raised = raised_;
    engine::Collider2D* body = body_;
    ASSERT_FALSE(sync().isSamplerActive);
    const size_t before = SentCollisions().size();
    octopus->tentacles[static_cast<size_t>(raised[0])]->OnCollisionTriggered(body);
    EXPECT_EQ(octopus->hitcount(), 1);
    EXPECT_TRUE(sync().isSamplerActive);
    Advance(1.0);  // the end-of-motion check's delay, before the lashes' own move
    EXPECT_FALSE(sync().isSamplerActive) << "the move the strike opened did not end by itself";
    const std::vector<Record> records = SentCollisions();
    EXPECT_EQ(CountKind({records.begin() + static_cast<std::ptrdiff_t>(before), records.end()},
                        CollisionType::TENTACLE),
              1);
}

// A hero standing where a tentacle rises strikes it in the frames after the draw, in the move of
// the surfacing; the other client's playback fires the draw and that strike in one frame.
TEST_F(OctopusTest, AStrikeDueInTheFrameOfTheDrawCountsOnTheOtherClientToo) {
    Start(PLAYER_ID::PLAYER_1);
    SwitchTo(kSurfacing);
    const std::vector<int32_t> raised = octopus->RaisedTentacles();
    ASSERT_GE(raised.size(), 4u);
    engine::Collider2D* body = hero(1).GetComponent<engine::Collider2D>();
    ASSERT_NE(body, nullptr);
    octopus->tentacles[static_cast<size_t>(raised[0])]->OnCollisionTriggered(body);
    const std::vector<Record> records = FinishMove();
    ASSERT_EQ(CountKind(records, CollisionType::SPAWN_OCTOPUS_TENTACLES), 1);
    ASSERT_EQ(CountKind(records, CollisionType::TENTACLE), 1);
    ASSERT_EQ(octopus->hitcount(), 1);

    TearDown();
    SetUp();
    Start(PLAYER_ID::PLAYER_2);
    SwitchTo(kSurfacing);
    for (const Record& record : records) {
        StructurePlayback::Play(record);
    }
    EXPECT_EQ(octopus->RaisedTentacles(), raised);
    EXPECT_EQ(octopus->hitcount(), 1);
    EXPECT_TRUE(octopus->tentacles[static_cast<size_t>(raised[0])]->isHit);
    Frames(3);
    EXPECT_EQ(octopus->hitcount(), 1);
    EXPECT_EQ(octopus->RaisedTentacles(), raised);
}

TEST_F(OctopusTest, ADrawRecordWithBadIndicesRaisesOnlyTheValidOnes) {
    Start(PLAYER_ID::PLAYER_2);
    SwitchTo(kSurfacing);
    Record draw;
    draw.type = CollisionType::SPAWN_OCTOPUS_TENTACLES;
    auto args = std::make_shared<RecordArgs>();
    args->Set("t0", "2")
        .Set("t1", "99")
        .Set("t2", "-1")
        .Set("t3", "x")
        .Set("t4", "2")
        .Set("t5", "6");
    draw.args = args;
    core::Log::ExpectMessage(core::LogLevel::Warning, "tentacle draw: ignored");
    EXPECT_TRUE(StructurePlayback::Play(draw));
    Frames(3);
    EXPECT_EQ(octopus->RaisedTentacles(), (std::vector<int32_t>{2, 6}));
}

TEST_F(OctopusTest, ARewardChoiceMakesTheNamedHeroAnOctopusForThreeRoundsOnBothClients) {
    using TYPE = Octupus_Manager::OCTOPUS_TYPE;
    const auto rounds = [](const HeroScript& h) {
        for (const auto& alteration : h.heroAlterationMgr.alterationsSpecial) {
            if (alteration->alterationTypeID == ALT::ALT_OCTOPUS) {
                return alteration->roundCounter;
            }
        }
        return -1;
    };
    Start(PLAYER_ID::PLAYER_1);
    OctopusSelect_Manager& select = *octopus->octopusSelectManager;
    select.OnOctopusActivation(TYPE::OCTOPUS_DEFENSE);  // nobody named: nothing granted
    EXPECT_EQ(rounds(hero(2)), -1);
    select.heroWhoGetsOctopus = &hero(2);
    select.OnOctopusActivation(TYPE::OCTOPUS_DECK);
    EXPECT_EQ(rounds(hero(2)), OctopusSelect_Manager::kRounds);
    EXPECT_FALSE(select.heroWhoGetsOctopus);
    EXPECT_EQ(select.listUsableOctopusType, (std::vector<TYPE>{TYPE::OCTOPUS_CONTROL}));
    select.OnOctopusActivation(TYPE::OCTOPUS_CONTROL);  // the last one: the list fills again
    EXPECT_EQ(select.listUsableOctopusType.size(), 3u);
    const std::vector<Record> records = FinishMove();
    ASSERT_EQ(CountKind(records, CollisionType::OCTOPUS_SELECT_TYPE), 3);

    TearDown();
    SetUp();
    Start(PLAYER_ID::PLAYER_2);
    OctopusSelect_Manager& replayed = *octopus->octopusSelectManager;
    Replay({records[0]});  // nobody named here either
    EXPECT_EQ(rounds(hero(2)), -1);
    replayed.heroWhoGetsOctopus = &hero(2);
    Replay({records[1]});
    EXPECT_EQ(rounds(hero(2)), OctopusSelect_Manager::kRounds);
    EXPECT_EQ(replayed.listUsableOctopusType, (std::vector<TYPE>{TYPE::OCTOPUS_CONTROL}));
    EXPECT_TRUE(SentCollisions().empty());
}

}  // namespace
