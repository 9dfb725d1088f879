// A camp's life: its first spawn, the respawn delays that shrink with its takes, the push-back
// while it reappears, its buff by round, a disabled position and the sight of a camp taken out
// of view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "match/arena/JungleArena.h"
#include "match/arena/StructurePlayback.h"
#include "match/control/PlayerControl.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"

namespace {

class JungleCampTest : public matchtest::JungleFixture {
protected:
    // Switches of turn until the camp's scheduled return, then the half second of its respawn.
    static void ComeBack(Jungle& c) {
        // The counter holds the turns still to wait, so adding it to the camp's round gives the
        // turn of its return: at round 4 with 1 left, the switch to 5.
        c.OnSwitchTurn(c.currentRound + c.GetRoundCounter(Jungle::kReactivate));
    }
};

// Each earlier take shortens the delay by one, up to two takes, and it never goes below two turns.
// From 5 this gives 5, 4, 3, 3, held by the limit on takes; from 3 it gives 3, 2, 2, held by the
// two-turn minimum.
TEST_F(JungleCampTest, TheRespawnDelayShrinksWithTheTakesDownToTwoTurns) {
    StartArena();
    const struct {
        int32_t respawn;
        std::vector<int32_t> delays;
    } cases[] = {
        {5, {5, 4, 3, 3}},
        {3, {3, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.respawn);
        Jungle& camp = this->camp("Jungle_B_B");
        // Both cases use the same camp, so the pending return, the take count and the delay left
        // by the first are cleared before the second.
        camp.RemoveActionRoundBased(Jungle::kReactivate);
        camp.currentState = 0;
        camp.base_repopRoundNumber = c.respawn;
        StandCamp(camp);
        for (const int32_t delay : c.delays) {
            // The previous take may have left its buff on the hero, so he is made plain again and
            // each take starts alike.
            Plain(0);
            const int32_t takenAt = camp.currentRound;
            Touch(0, camp);
            ASSERT_FALSE(camp.isActivated);
            EXPECT_EQ(camp.GetRoundCounter(Jungle::kReactivate), delay);
            // One switch before its turn it stays down; at its turn it reappears, still closed,
            // and stands half a second later.
            camp.OnSwitchTurn(takenAt + delay - 1);
            EXPECT_FALSE(camp.gameObject()->activeSelf());
            ComeBack(camp);
            EXPECT_TRUE(camp.gameObject()->activeSelf());
            EXPECT_TRUE(camp.isRespawning);
            EXPECT_FALSE(camp.isActivated);
            // 36 frames at 60 a second are 0.6 s, just past the half second of the respawn.
            Frames(36);
            EXPECT_TRUE(camp.isActivated);
            EXPECT_FALSE(camp.isRespawning);
        }
        EXPECT_EQ(camp.currentStat(), 2);
    }
}

TEST_F(JungleCampTest, CampsListedFromTheStartFirstShowAtTheirFirstSpawnRound) {
    StartArena();
    Jungle& camp = this->camp("Jungle_R_C");
    EXPECT_FALSE(camp.gameObject()->activeSelf());
    EXPECT_TRUE(camp.GetReactivable());
    // The delay of 5 applies after a take. The first appearance follows its own round, 2, and does
    // not wait for it.
    EXPECT_EQ(camp.base_repopRoundNumber, 5);
    camp.OnSwitchTurn(1);
    EXPECT_FALSE(camp.gameObject()->activeSelf());
    camp.OnSwitchTurn(2);  // "FIRST_SPAWN" 2
    EXPECT_TRUE(camp.isRespawning);
    Frames(36);
    EXPECT_TRUE(camp.isActivated);
    EXPECT_EQ(Jungle::GetAllJungles().size(), 6u);
}

TEST_F(JungleCampTest, AHeroInAReappearingCampIsPushedAwayAndTakesNothing) {
    StartArena();
    Jungle& camp = this->camp("Jungle_B_C");
    // Ending the scheduled action by hand starts the reappearance at once, without any switch of
    // turn.
    camp.OnEndActionRoundBased(Jungle::kReactivate);
    ASSERT_TRUE(camp.isRespawning);
    const int32_t gold = Gold();
    Plain(1);
    Touch(1, camp);
    EXPECT_FALSE(camp.isActivated);
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(hero(1).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_JUNGLE_RANGE));

    // A hero just right of the camp's centre, inside the respawn checker.
    const core::Vector3 at = camp.transform()->position();
    hero(1).RigidbodyHero()->SetPosition({at.x + 20.0f, at.y});
    // The hero is stopped first, so the speed measured next comes from the push alone: 600 along
    // x, away from the centre, and nothing along y.
    hero(1).RigidbodyHero()->SetVelocity({0.0f, 0.0f});
    Frames(3);
    EXPECT_NEAR(hero(1).RigidbodyHero()->velocity().x, 600.0f, 60.0f);
    EXPECT_NEAR(hero(1).RigidbodyHero()->velocity().y, 0.0f, 60.0f);
    // With the 3 frames above this makes 36, enough for the respawn to end.
    Frames(33);
    EXPECT_TRUE(camp.isActivated);
    // No take may be recorded either, or the other client would play back one that never happened
    // here.
    EXPECT_EQ(CountKind(FinishMove(), CollisionType::HERO_JUNGLE), 0);
}

// The value rises once every two rounds, by a tenth of the range: k = (round - 1) / 2 in whole
// numbers. From 20 to 60 a step is 4, so round 3 gives 24, round 20 (k = 9) gives 56, and round 21
// reaches 60, where it stays.
TEST_F(JungleCampTest, TheBuffGrowsByWholeRoundsUpToItsMaximum) {
    const struct {
        int32_t round;
        float value;
    } cases[] = {
        {1, 20.0f}, {2, 20.0f}, {3, 24.0f}, {4, 24.0f}, {20, 56.0f}, {21, 60.0f}, {40, 60.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.round);
        EXPECT_FLOAT_EQ(Jungle::BuffValueAt(c.round, 10, 20.0f, 60.0f), c.value);
    }
    StartArena();
    // CalculateBuffValue takes its round from the Round_Manager, so the arena has to be started
    // first. Its step here is (0.6 - 0.3) / 10 = 0.03.
    Round_Manager::instance->roundCounter = 5;  // k = 2
    EXPECT_FLOAT_EQ(Jungle::CalculateBuffValue(0.3f, 0.6f), 0.3f + 0.03f * 2.0f);
}

TEST_F(JungleCampTest, ACampAtADisabledPositionNeverShows) {
    StartArena();
    Jungle& camp = this->camp("Jungle_R_A");
    GameFunctionsController::instance->SetJungleActive(
        static_cast<int32_t>(Jungle::JUNGLE_MAP_POSTION::JUNGLE_R_A), false);
    // Each way for a camp to appear is tried in turn: its first spawn round, the preview, the
    // summoning and, below, direct activation.
    camp.OnSwitchTurn(2);
    camp.ShowSummonBeasts();
    camp.SummonJungleBeast();
    Frames(36);
    EXPECT_FALSE(camp.gameObject()->activeSelf());
    EXPECT_FALSE(camp.isActivated);
    camp.ActivateJungle();
    EXPECT_FALSE(camp.isActivated);
}

TEST_F(JungleCampTest, ASummonedCampStillScheduledRespawnsAgainAtItsTurn) {
    StartArena();
    Jungle& camp = this->camp("Jungle_B_A");
    StandCamp(camp);
    // The take schedules the camp's return. Neither the preview nor the summoning that follows
    // cancels it.
    Touch(0, camp);
    camp.ShowSummonBeasts();
    EXPECT_TRUE(camp.GetIsShowJungleBeast());
    EXPECT_TRUE(camp.isActivated);
    // Touching a previewed camp takes nothing.
    const int32_t gold = Gold();
    // A preview counts as activated, so isActivated alone does not tell whether a camp can be
    // taken.
    Touch(1, camp);
    EXPECT_EQ(Gold(), gold);
    camp.SummonJungleBeast();
    Frames(36);
    EXPECT_TRUE(camp.isActivated);
    EXPECT_FALSE(camp.GetIsShowJungleBeast());
    // The return set by the first take is still due, so the camp goes through its respawn again
    // although it is already standing.
    ComeBack(camp);
    EXPECT_TRUE(camp.isRespawning);
    Frames(36);
    EXPECT_TRUE(camp.isActivated);
}

TEST_F(JungleCampTest, ACampTakenOutOfSightKeepsItsLookUntilTheLocalSideSeesIt) {
    StartArena(PLAYER_ID::PLAYER_2);
    Jungle& camp = this->camp("Jungle_B_C");
    engine::GameObject* visionObject = engine::GameObject::Create("CampVision");
    auto* vision = visionObject->AddComponent<JungleVision>();
    vision->jungleLinked = engine::Ref<engine::GameObject>(camp.gameObject());
    camp.jungleVisionLinked = engine::Ref<engine::GameObject>(visionObject);
    StandCamp(camp);
    // Sight only matters under fog: with the flag off, CheckVisibility holds for a side with no
    // seer at all, as the last check shows.
    Round_Manager::instance->isFogActive = true;
    // Side 1's hero sees it, side 2 does not.
    vision->AddObjectWhoSeesThis(hero(0).gameObject());
    EXPECT_TRUE(vision->CheckVisibility(PLAYER_ID::PLAYER_1));
    EXPECT_FALSE(vision->CheckVisibility(PLAYER_ID::PLAYER_2));

    // The take closes the camp at once, body and state, but its object stays on screen because the
    // local side has not seen it happen.
    camp.OnHeroCollide_RemotePlayer(hero(0));
    EXPECT_FALSE(camp.isActivated);
    EXPECT_FALSE(camp.circle()->enabled());
    EXPECT_TRUE(camp.gameObject()->activeSelf());
    // A side-2 seer reveals the take.
    vision->AddObjectWhoSeesThis(hero(4).gameObject());
    EXPECT_FALSE(camp.gameObject()->activeSelf());
    // Losing the seer ends side 2's sight again, while side 1's hero is still on the list; each
    // side is judged by its own seers.
    vision->RemoveObjectWhoSeesThis(hero(4).gameObject());
    EXPECT_FALSE(vision->CheckVisibility(PLAYER_ID::PLAYER_2));
    Round_Manager::instance->isFogActive = false;
    EXPECT_TRUE(vision->CheckVisibility(PLAYER_ID::PLAYER_2));
}

TEST_F(JungleCampTest, ACampSeenWhileItComesBackStandsShownAndCanBeTakenAgain) {
    StartArena(PLAYER_ID::PLAYER_2);
    Jungle& camp = this->camp("Jungle_B_C");
    ASSERT_TRUE(camp.jungleVisionLinked);  // the arena's own vision area
    auto* vision = camp.jungleVisionLinked->GetComponent<JungleVision>();
    ASSERT_NE(vision, nullptr);
    StandCamp(camp);
    Round_Manager::instance->isFogActive = true;
    // Side 2 does not see this take, so the camp is closed but still shown when its return comes
    // round.
    camp.OnHeroCollide_RemotePlayer(hero(0));
    ComeBack(camp);
    ASSERT_TRUE(camp.isRespawning);
    ASSERT_TRUE(camp.gameObject()->activeSelf());
    // The local side's hero comes into sight during the push-back.
    vision->AddObjectWhoSeesThis(hero(4).gameObject());
    EXPECT_TRUE(camp.gameObject()->activeSelf());
    Frames(36);
    EXPECT_TRUE(camp.isActivated);
    EXPECT_TRUE(camp.gameObject()->activeSelf());
    // The take had switched the circle off. Unless the respawn switches it on again, the camp
    // would stand there but could not be touched.
    EXPECT_TRUE(camp.circle()->enabled());
}

TEST_F(JungleCampTest, TheVisionRecordsAddAndRemoveTheSeerOfACamp) {
    StartArena(PLAYER_ID::PLAYER_2);
    Round_Manager::instance->isFogActive = true;
    // A camp's vision object that the records can name.
    engine::GameObject* visionObject = engine::GameObject::Create("CampVision");
    auto* vision = visionObject->AddComponent<JungleVision>();
    vision->jungleLinked = engine::Ref<engine::GameObject>(camp("Jungle_B_A").gameObject());
    sync().goList.emplace_back(visionObject);
    // Records name objects by their place in goList, so the index must be that of the entry just
    // added: the size less one.
    vision->SetIndex(static_cast<int32_t>(sync().goList.size()) - 1);
    Record enter;
    enter.type = CollisionType::JUNGLE_VISION_ENTER;
    enter.idSrc = vision->GetIndex();
    enter.idTarget = hero(4).GetIndex();
    // The copy keeps both indices, so the exit removes the same seer from the same camp that the
    // enter added.
    Record exit = enter;
    exit.type = CollisionType::JUNGLE_VISION_EXIT;
    EXPECT_TRUE(StructurePlayback::Play(enter));
    EXPECT_TRUE(vision->CheckVisibility(PLAYER_ID::PLAYER_2));
    EXPECT_TRUE(StructurePlayback::Play(exit));
    EXPECT_FALSE(vision->CheckVisibility(PLAYER_ID::PLAYER_2));
}

TEST_F(JungleCampTest, ATrappedCampFlashesItsNormalPictureThreeTimesThenStaysInfected) {
    StartArena();
    Jungle& camp = this->camp("Jungle_B_B");
    StandCamp(camp);
    auto* picture = camp.gameObject()->AddComponent<engine::Image>();
    // Both sprites are empty and are told apart by their address alone, so they have to be two
    // separate objects.
    camp.baseSprite = std::make_shared<engine::Sprite>();
    const auto infected = std::make_shared<engine::Sprite>();
    picture->sprite = infected;
    camp.StartCoroutine(camp.HideInfectedJungleImageAfterDelay());
    // The picture of each frame for 3.5 s, as runs of one picture: 'n' normal, 'i' infected.
    std::string runs;
    std::vector<int> lengths;
    // 210 frames at 60 a second make the 3.5 s.
    for (int frame = 0; frame < 210; ++frame) {
        Frames(1);
        const char shown = picture->sprite == camp.baseSprite ? 'n' : 'i';
        if (runs.empty() || runs.back() != shown) {
            runs += shown;
            lengths.push_back(0);
        }
        ++lengths.back();
    }
    // Seconds: 1.5 wait, then each 0.5 s cycle shows the normal picture from 0.3 s to 0.5 s;
    // the third flash ends on the frame after it.
    ASSERT_EQ(runs, "ininini");
    // 1.5 s of waiting and 0.3 s of the first cycle make 1.8 s, or 108 frames. A full flash of 0.2
    // s is 12 frames.
    EXPECT_NEAR(lengths[0], 108, 3);
    EXPECT_NEAR(lengths[1], 12, 1);
    EXPECT_NEAR(lengths[3], 12, 1);
    EXPECT_EQ(lengths[5], 1);
    // The coroutine ends by itself after the third flash and leaves the infected picture in place.
    EXPECT_EQ(camp.RunningCoroutineCount(), 0);
}

TEST_F(JungleCampTest, TheLevelDesignAidKeepsTheLocalHeroesPlayable) {
    StartArena();
    // The hero is marked as already played; the aid has to clear the mark within two frames and
    // keep an action available.
    hero(0).hasBeenMovedByPlayer = true;
    engine::GameObject::Create("LevelDesign")->AddComponent<LD_NoTimerLimit>();
    Frames(2);
    EXPECT_FALSE(hero(0).hasBeenMovedByPlayer);
    EXPECT_TRUE(control().isRemainingAction);
}

}  // namespace
