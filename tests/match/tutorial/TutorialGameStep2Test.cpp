// The second beginner match: the step takes over the lobby's play button, the press starts a
// tutorial match against the computer on the real match scene, the narrator introduces the
// special attacks, the hand points at quick-time prompts, the fifth hero stop brings the
// end-turn prompt, and the fall of the computer's core reports the step. A lost match leads
// back to the lobby and the same match again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/LaunchMenu.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameBehaviour.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/GameLocal.h"
#include "match/session/Round_Manager.h"
#include "match/tutorial/ComputerMatchFixture.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialGameStep2.h"
#include "match/tutorial/TutorialMatchSupport.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

const std::vector<std::string> kStep2Keys = {
    "_TUTORIAL_STEP_3_TXT_1",          "_TUTORIAL_STEP_3_TXT_2",
    "_TUTORIAL_STEP_3_TXT_3",          "_TUTORIAL_STEP_3_TXT_QTE_DONE_1",
    "_TUTORIAL_STEP_3_TXT_QTE_DONE_2", "_TUTORIAL_STEP_3_TXT_QTE_DONE_3",
    "_TUTORIAL_STEP_3_TXT_SKIP"};

class TutorialGameStep2Test : public computermatchtest::ComputerMatchFixture {
protected:
    void SetUp() override {
        ComputerMatchFixture::SetUp();
        for (const std::string& key : kStep2Keys) {
            TextManager::dictionaryUI[key] = key;
        }
        BuildLobby();
        BuildManager([this](engine::GameObject& object) {
            step = object.AddComponent<TutorialGameStep2>();
            return step;
        });
        manager->ExecuteTutorial();
    }
    void Play() { PlayMatch(); }
    // Through the three introduction texts.
    void ReadIntroduction() {
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(RunUntil([&] { return lines.size() == firstLine + i + 1; }, 5.0));
            ASSERT_EQ(lines.back(), kStep2Keys[i]);
            TapLine();
        }
        Frames(1);
    }

    TutorialGameStep2* step = nullptr;
    size_t firstLine = 0;
};

TEST_F(TutorialGameStep2Test, TheMatchIsPlayedFromThePlayButtonToTheComputersFallenCore) {
    // In the lobby: the play button carries the tutorial's handler, the tabs are locked.
    ASSERT_TRUE(step->IsRunning());
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);
    EXPECT_TRUE(lobby.lockTop->activeSelf());
    EXPECT_TRUE(step->started);

    PressPlay();
    ASSERT_TRUE(RunUntil([] { return TutorialGame::Hub() != nullptr; }, 3.0));
    // The match's top bar and turn timer widgets.
    engine::GameObject* bar = engine::GameObject::CreateUI("TopBar");
    bar->SetActive(false);
    rounds().topBar = bar;
    hub().timerBar = engine::GameObject::CreateUI("TimerBar");
    hub().timerBorder = engine::GameObject::CreateUI("TimerBorder");
    hub().timerBar->SetActive(false);
    ASSERT_TRUE(RunUntil([this] { return step->started && hub().timerBar->activeSelf(); }, 1.0));
    EXPECT_FALSE(rounds().isStarted);
    EXPECT_TRUE(hub().timerBorder->activeSelf());
    EXPECT_EQ(gameScenesLoaded, 1);
    // The rosters: the player's deck for side 2, the computer's fixed heroes at tier 1.
    const int32_t opponents[4] = {117, 112, 113, 114};
    const int32_t deck[4] = {117, 127, 125, 126};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].entityId, opponents[i]) << i;
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].level, 1) << i;
        EXPECT_EQ(GameLocal::player2HeroesSelections[i].entityId, deck[i]) << i;
    }
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::AI);
    EXPECT_TRUE(GameConstants::isTutorial);

    // The arena cut down to the lesson.
    GameFunctionsController& switches = *GameFunctionsController::instance;
    EXPECT_TRUE(switches.CanShowHeroTooltips());
    EXPECT_TRUE(switches.CanShowTowerStats());
    EXPECT_FALSE(switches.CanShowCoreSurrenderPopup());
    EXPECT_FALSE(switches.octopusEnabled);
    EXPECT_TRUE(switches.timerActive);
    EXPECT_FALSE(switches.resourceActives);
    EXPECT_FALSE(switches.portalBuffsActivated);
    EXPECT_FALSE(hub().btnShop->activeSelf());
    EXPECT_TRUE(hub().GetDisabledHeroes().empty());
    EXPECT_EQ(control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->GetLife(), 600);
    ASSERT_FALSE(control().PlayerTowersList(PLAYER_ID::PLAYER_1).empty());
    for (TowerScript* tower : control().PlayerTowersList(PLAYER_ID::PLAYER_1)) {
        EXPECT_EQ(tower->GetHp(), 300) << tower->gameObject()->name();
    }

    // The launch is recorded once, and the first round is the player's at once.
    ASSERT_TRUE(RunUntil([this] { return !CallsOf("GameGateway_play").empty(); }, 3.0));
    EXPECT_EQ(CallsOf("GameGateway_play").size(), 1u);
    EXPECT_EQ(manager->GetGameID(), 77);
    ASSERT_TRUE(RunUntil([this] { return rounds().isStarted; }, 3.0));
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_2);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(hub().timerBar->activeSelf());
    EXPECT_FALSE(hub().timerBorder->activeSelf());

    ReadIntroduction();
    ASSERT_FALSE(HasFatalFailure());
    // The computer's heroes get a share of the base life of the player's same-slot heroes.
    const float shares[4] = {0.8f, 0.1f, 0.3f, 0.2f};
    for (int32_t id = 0; id < 4; ++id) {
        const auto expected =
            static_cast<int32_t>(static_cast<float>(hero(id + 4).get_baseHP()) * shares[id]);
        EXPECT_EQ(hero(id).HP(), expected) << "hero " << id;
        EXPECT_TRUE(hero(id + 4).canBeActivated) << "hero " << id + 4;
    }
    EXPECT_EQ(popup->GetSize(), core::Vector2(700.0f, 400.0f));

    // Quick-time coaching: the hand taps on the prompting hero; two successes in one frame
    // bring "[ Yes! ]" straight away; the computer's successes count too but are not logged.
    hub().OnQTEShow(SpellOf(4));
    EXPECT_TRUE(hand->IsVisible());
    hub().OnQTESuccess(SpellOf(4));
    EXPECT_FALSE(hand->IsVisible());
    hub().OnQTESuccess(SpellOf(1));
    Frames(2);
    EXPECT_EQ(popup->GetText(), "_TUTORIAL_STEP_3_TXT_QTE_DONE_2");
    EXPECT_EQ(popup->GetSize(), core::Vector2(400.0f, 200.0f));
    EXPECT_EQ(popup->GetPosition(), core::Vector2(0.0f, 0.0f));
    EXPECT_EQ(EventCount("QTE_SUCCESS"), 1);
    hub().OnQTEShow(SpellOf(5));
    EXPECT_TRUE(hand->IsVisible());
    hub().OnQTEFailed(SpellOf(5));
    EXPECT_FALSE(hand->IsVisible());
    EXPECT_EQ(EventCount("QTE_FAILED"), 1);
    hub().OnQTEShow(SpellOf(5));
    hub().OnQTESuccess(SpellOf(5));
    ASSERT_TRUE(
        RunUntil([this] { return popup->GetText() == "_TUTORIAL_STEP_3_TXT_QTE_DONE_3"; }, 1.0));
    // From the third success on, no hand; the last cheer goes after 4 s.
    hub().OnQTEShow(SpellOf(6));
    EXPECT_FALSE(hand->IsVisible());
    EXPECT_TRUE(RunUntil([this] { return !popup->IsVisible(); }, 4.2));

    // The end-turn button: logged on its first press only.
    rounds().Btn_EndTurn();
    hub().OnEndTurnButtonClick();
    EXPECT_EQ(EventCount("FIRST_SKIP_TURN"), 1);
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").empty());

    // The computer's core falls: the step is reported and stopped.
    control().PlayerCoreScript(PLAYER_ID::PLAYER_1)->SetLife(0);
    ASSERT_TRUE(
        RunUntil([this] { return !CallsOf("PlayerGateway_updatePlayerTutorial").empty(); }, 2.0));
    const auto report = CallsOf("PlayerGateway_updatePlayerTutorial");
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(Arg(report[0], "step"), "2");
    EXPECT_EQ(Arg(report[0], "end_game_id"), "77");
    EXPECT_FALSE(step->IsRunning());
    EXPECT_FALSE(step->started);
    EXPECT_EQ(step->RunningCoroutineCount(), 0);
    EXPECT_EQ(EventCount("CORE_DESTROYED_ENEMY"), 1);
    EXPECT_EQ(Base_Manager::instance->decidedWinner, PLAYER_ID::PLAYER_2);
}

// A client started at this step (the player came back after the first match) has had no match
// yet, so nothing has made the match's holder: the play button makes it and the match starts.
TEST_F(TutorialGameStep2Test, ThePlayButtonStartsTheMatchInARunThatHasHadNoMatchYet) {
    engine::Object::Destroy(GameBehaviour::instance->gameObject());
    Frames(1);
    ASSERT_FALSE(GameBehaviour::instance);
    PlayMatch();
    ASSERT_TRUE(GameBehaviour::instance);
    EXPECT_EQ(gameScenesLoaded, 1);
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::AI);
}

// The way into the match for a person: in the lobby the hand taps on the play button; with
// another screen in front (the deck after the first upgrade) on the home tab, then on the play
// button once home shows again; the match's scene takes it down.
TEST_F(TutorialGameStep2Test, TheHandShowsTheWayHomeAndToThePlayButton) {
    const auto tapped = [this]() -> engine::GameObject* {
        HandHelper::Target target(core::Vector3(0.0f, 0.0f, 0.0f));
        return hand->IsVisible() && hand->TapTarget(target) ? target.object.get() : nullptr;
    };
    ASSERT_TRUE(step->IsRunning());
    Frames(1);
    EXPECT_EQ(tapped(), lobby.play->gameObject());
    lobby.hub->OnNavBarToggleChanged(lobby.buildTab, true);
    Frames(1);
    EXPECT_EQ(tapped(), lobby.play->gameObject());  // the home tab's own change tells
    lobby.hub->OnNavBarToggleChanged(lobby.baseTab, false);
    Frames(1);
    EXPECT_EQ(tapped(), lobby.baseTab->gameObject());
    lobby.hub->OnNavBarToggleChanged(lobby.buildTab, false);
    lobby.hub->OnNavBarToggleChanged(lobby.baseTab, true);
    Frames(1);
    EXPECT_EQ(tapped(), lobby.play->gameObject());
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);

    const engine::Ref<engine::GameObject> play = lobby.play->gameObject();
    Play();
    engine::GameObject* pointed = tapped();
    EXPECT_TRUE(pointed == nullptr || pointed != play.get());
}

TEST_F(TutorialGameStep2Test, TheEndTurnPromptComesAtTheFifthHeroStopOfEachMatch) {
    Play();
    ASSERT_FALSE(HasFatalFailure());
    ReadIntroduction();
    ASSERT_FALSE(HasFatalFailure());
    const int before = step->nbEndMoves;
    ASSERT_LT(before, 4);
    for (int stop = before + 1; stop <= 7; ++stop) {
        hub().OnHeroEndMove();
        Frames(1);
        const bool prompt = popup->IsVisible() && popup->GetText() == "_TUTORIAL_STEP_3_TXT_SKIP";
        EXPECT_EQ(step->nbEndMoves, stop);
        if (stop < 5) {
            EXPECT_FALSE(prompt) << "stop " << stop;
        } else {
            // Shown at the fifth stop, without an automatic hide, until tapped away.
            EXPECT_TRUE(prompt) << "stop " << stop;
        }
    }
    EXPECT_TRUE(tutorialsupport::StandsOverEndTurn(*popup));
    EXPECT_EQ(popup->GetDefaultDelayBeforeHide(), 0.0f);
    TapLine();
    ASSERT_FALSE(HasFatalFailure());
    hub().OnHeroEndMove();
    Frames(1);
    EXPECT_FALSE(popup->IsVisible());
}

TEST_F(TutorialGameStep2Test, ALostMatchLeadsBackToTheSameMatchWithOneHandlerAndAFreshScript) {
    Play();
    ASSERT_FALSE(HasFatalFailure());
    ReadIntroduction();
    ASSERT_FALSE(HasFatalFailure());
    hub().OnEndTurnButtonClick();
    // The script now waits for a quick-time success that never comes in this match.
    control().PlayerCoreScript(PLAYER_ID::PLAYER_2)->SetLife(0);
    Frames(2);
    ASSERT_TRUE(Base_Manager::instance->endGame);
    EXPECT_TRUE(Base_Manager::instance->endGame->IsButtonShown());
    EXPECT_TRUE(step->IsRunning());
    EXPECT_TRUE(CallsOf("PlayerGateway_updatePlayerTutorial").empty());

    // Back in the lobby, heard twice (application and scene) and with the start scene shown:
    // one handler on the new play button.
    ReturnToLobby();
    manager->OnLevelLoaded(1, "MainMenu");
    manager->OnShowStartScene();
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 1u);
    EXPECT_TRUE(lobby.lockTop->activeSelf());

    // One press, one match; its counters start at 0 and its script from the beginning.
    firstLine = lines.size();
    Play();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(gameScenesLoaded, 2);
    EXPECT_EQ(step->nbQTEDones, 0);
    ASSERT_TRUE(RunUntil([this] { return lines.size() > firstLine; }, 6.0));
    EXPECT_EQ(lines[firstLine], kStep2Keys[0]);
    // A quick-time success during the introduction leaves it on screen: no script of the lost
    // match is left to cheer over it.
    hub().OnQTESuccess(SpellOf(4));
    Frames(3);
    EXPECT_EQ(popup->GetText(), kStep2Keys[0]);
    EXPECT_TRUE(popup->IsVisible());
    // The first end-turn press was already logged in the lost match.
    hub().OnEndTurnButtonClick();
    EXPECT_EQ(EventCount("FIRST_SKIP_TURN"), 1);
}

struct LockCase {
    const char* tab;
    bool state;
    bool locked;
};

TEST_F(TutorialGameStep2Test, TabsOtherThanBaseAndDeckBuildingAreLockedWhileWaiting) {
    const LockCase cases[] = {
        {"shop", true, true},   {"base", true, false},   {"build", true, false},
        {"shop", false, false}, {"build", false, false},
    };
    for (const LockCase& c : cases) {
        NavBarToggle* tab = std::string(c.tab) == "shop"   ? lobby.shopTab
                            : std::string(c.tab) == "base" ? lobby.baseTab
                                                           : lobby.buildTab;
        lobby.lockTop->SetActive(false);
        lobby.hub->OnNavBarToggleChanged(tab, c.state);
        EXPECT_TRUE(lobby.lockTop->activeSelf()) << c.tab << " " << c.state;
        EXPECT_EQ(lobby.lock->activeSelf(), c.locked) << c.tab << " " << c.state;
        EXPECT_EQ(lobby.messageLock->activeSelf(), c.locked) << c.tab << " " << c.state;
    }
}

TEST_F(TutorialGameStep2Test, StoppingGivesTheLobbyBackAndEndsTheStepsRoutines) {
    lobby.hub->OnNavBarToggleChanged(lobby.shopTab, true);
    manager->Stop();
    EXPECT_FALSE(step->started);
    EXPECT_EQ(lobby.play->onClick.listenerCount(), 0u);
    EXPECT_FALSE(lobby.lockTop->activeSelf());
    EXPECT_FALSE(lobby.lock->activeSelf());
    // A press now leads nowhere.
    lobby.play->Press();
    Frames(2);
    EXPECT_EQ(gameScenesLoaded, 0);
}

TEST_F(TutorialGameStep2Test, StoppingInTheMatchLeavesNoScriptBehind) {
    Play();
    ASSERT_FALSE(HasFatalFailure());
    ReadIntroduction();
    ASSERT_FALSE(HasFatalFailure());
    manager->Stop();
    EXPECT_EQ(step->RunningCoroutineCount(), 0);
    step->nbQTEDones = 3;
    RunUntil([] { return false; }, 1.0);
    EXPECT_FALSE(popup->IsVisible());
}

TEST_F(TutorialGameStep2Test, OnTheBotClientTheLobbyStopsTheTutorialInsteadOfTakingThePlayButton) {
    computermatchtest::BotClientOn bot;
    const computermatchtest::CodeLobby next = ReplaceLobby();
    step->OnShowStartScene();
    EXPECT_EQ(next.play->onClick.listenerCount(), 0u);
    manager->OnLevelLoaded(1, "MainMenu");
    EXPECT_FALSE(step->IsRunning());
    EXPECT_EQ(manager->GetProgression(), 0);
    EXPECT_EQ(next.play->onClick.listenerCount(), 0u);
}

}  // namespace
