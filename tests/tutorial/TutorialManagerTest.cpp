/*
 * Checks the tutorial manager: how it reads progress, when it starts, and how it moves from step
 * to step while reporting to the server. The first tests use the instance that exists without a
 * scene; the later ones use the fixture's manager with recording steps. Most of those load a mode
 * and a step number, call OnApplicationReady and then let game time pass. Results are read from
 * the journal, the sent commands and the global tutorial flag. Waits are written from the
 * manager's own constants, with a small margin on either side.
 */
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include "app/shell/GameManager.h"
#include "app/util/FormatException.h"
#include "core/Log.h"
#include "data/ChestDatas.h"
#include "engine/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/api/GameConstants.h"
#include "match/api/MatchEntry.h"
#include "support/EngineFixture.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialGameProgress.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialPopup.h"
#include "ui/widgets/QGProgressBar.h"

namespace {

using core::Value;
using tutorialtest::RecordingStep;
using tutorialtest::TutorialFixture;

// ---- The progress alone (no boot scene: the detached manager holds it) ----

class TutorialProgressTest : public testsupport::EngineFixture {
protected:
    TutorialManager& tutorial() { return TutorialManager::instance(); }
};

// Null data is ignored, and numbers may come as text, so "2" and 2 are read alike. A mode without
// a step is stored but does not count as loaded.
TEST_F(TutorialProgressTest, ProgressIsReadFromItsTextsAndMarksTheDataLoaded) {
    tutorial().LoadExternal(Value());
    EXPECT_FALSE(tutorial().IsLoaded());

    tutorial().LoadExternal(Value::Table({{"mode", "2"}}));
    EXPECT_EQ(tutorial().GetMode(), 2);
    EXPECT_FALSE(tutorial().IsLoaded()) << "only a step marks the progress as loaded";

    tutorial().LoadExternal(Value::Table({{"mode", 1}, {"current_step", "4"}}));
    EXPECT_EQ(tutorial().GetMode(), 1);
    EXPECT_EQ(tutorial().GetProgression(), 4);
    EXPECT_TRUE(tutorial().IsLoaded());
}

TEST_F(TutorialProgressTest, AValueThatDoesNotParseChangesNothing) {
    tutorial().LoadExternal(Value::Table({{"mode", 2}, {"current_step", 3}}));
    // The mode in this table is fine and the step is not. The mode staying at 2 shows that both
    // values are parsed before either is stored.
    EXPECT_THROW(tutorial().LoadExternal(Value::Table({{"mode", 1}, {"current_step", "x"}})),
                 FormatException);
    EXPECT_EQ(tutorial().GetMode(), 2);
    EXPECT_EQ(tutorial().GetProgression(), 3);
}

// The number is -1 before anything is loaded, the same value a skipped tutorial has, and it counts
// as finished.
TEST_F(TutorialProgressTest, WithoutProgressTheTutorialCountsAsFinished) {
    EXPECT_EQ(tutorial().GetProgression(), -1);
    EXPECT_TRUE(tutorial().IsFinished());
    EXPECT_FALSE(tutorial().IsActive());
}

TEST_F(TutorialProgressTest, TheSceneManagerTakesOverTheProgressReadBeforeItWoke) {
    tutorial().LoadExternal(Value::Table({{"mode", 1}, {"current_step", 3}}));
    // The object is active, so the manager wakes inside AddComponent and takes over the number and
    // the loaded mark there.
    auto* manager = engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
    EXPECT_EQ(&TutorialManager::instance(), manager);
    EXPECT_EQ(manager->GetProgression(), 3);
    EXPECT_TRUE(manager->IsLoaded());
}

// ---- The manager with its steps ----

// The bot client, installed for the length of a test.
struct BotClientOn {
    BotClientOn() {
        MatchEntry::InstallBotClient({[](bool) {}, [] { return true; }});
    }
    ~BotClientOn() { MatchEntry::InstallBotClient({}); }
};

class TutorialManagerTest : public TutorialFixture {
protected:
    // Takes values and not integers, so a test can pass a number or its text form.
    void Load(Value mode, Value step) {
        manager->LoadExternal(Value::Table({{"mode", mode}, {"current_step", step}}));
    }
    // Scaled seconds in frames of 1/60 s.
    void Wait(double seconds) { Advance(seconds); }
};

TEST_F(TutorialManagerTest, FinishedOutsideTheStepsOfTheCurrentMode) {
    BeginnerSteps(5);
    for (int i = 0; i < 8; ++i) {
        manager->stepsPro.emplace_back(
            engine::GameObject::Create("Pro")->AddComponent<RecordingStep>());
    }
    struct Case {
        int32_t mode;
        int32_t step;
        bool finished;
    };
    // The same number can differ by mode: step 6 is past the beginner's five steps but within the
    // advanced eight. Modes 0 and 3 are expected to go by the beginner's five. Step 0 is not
    // finished, although no step has that number.
    for (const Case& c : {Case{1, -1, true}, Case{1, 0, false}, Case{1, 5, false}, Case{1, 6, true},
                          Case{2, 6, false}, Case{2, 8, false}, Case{2, 9, true}, Case{3, 6, true},
                          Case{0, 5, false}}) {
        Load(c.mode, c.step);
        EXPECT_EQ(manager->IsFinished(), c.finished) << "mode " << c.mode << " step " << c.step;
    }
}

struct StartUpCase {
    const char* name;
    Value data;  // the "tutorial" table, null for none
    bool enabled;
    // The full list of commands expected, in order. An unexpected extra command fails the case as
    // well.
    std::vector<std::string> sent;
    bool runs;
};

class TutorialStartUpTest : public TutorialManagerTest,
                            public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(TutorialStartUpTest, TheStartUpDecidesFromTheProgressAndTheDefine) {
    const StartUpCase& c = GetParam();
    // Two steps, so number 3 in the "Finished" case lies just past the end.
    BeginnerSteps(2);
    // The lobby has to exist before the start, because the start shows the progress widget and
    // fills it.
    MakeLobbyHub();
    SetDefine("TUTORIAL_ENABLED", c.enabled);
    manager->LoadExternal(c.data);
    manager->OnApplicationReady();
    // The mode is asked for only when the loaded mode is 0. The instant answer lets step 1 run
    // before OnApplicationReady returns.
    EXPECT_EQ(sender->Lines(), c.sent);
    EXPECT_EQ(manager->IsActive(), c.runs);
    EXPECT_EQ(journal,
              c.runs ? std::vector<std::string>{"step 1 run"} : std::vector<std::string>{});
    EXPECT_EQ(GameConstants::isTutorial, c.runs);
    if (c.runs) {
        // In the "NoModeYet" case the loaded mode was 0, so this shows that the accepted mode was
        // stored.
        EXPECT_EQ(manager->GetMode(), 1);
        EXPECT_EQ(progress->progressValue->text(), "0/5");
        EXPECT_FLOAT_EQ(progress->progressbar->progress(), 0.0f);
        EXPECT_TRUE(progress->gameObject()->activeSelf());
    }
    // Finished and not active: with no progress at all the lobby must not stay locked for a
    // tutorial that will never run.
    if (c.data.IsNull()) {
        EXPECT_TRUE(manager->IsFinished()) << "no progress unlocks the lobby";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialStartUpTest,
    ::testing::Values(
        StartUpCase{"NoModeYet",
                    Value::Table({{"mode", "0"}, {"current_step", "1"}}),
                    true,
                    {"PlayerGateway_selectTutorialMode mode=1"},
                    true},
        StartUpCase{"AMode", Value::Table({{"mode", 1}, {"current_step", 1}}), true, {}, true},
        StartUpCase{"NoTable", Value(), true, {}, false},
        StartUpCase{"NoStep", Value::Table({{"mode", 1}}), true, {}, false},
        StartUpCase{"Finished", Value::Table({{"mode", 1}, {"current_step", 3}}), true, {}, false},
        StartUpCase{"Skipped", Value::Table({{"mode", 1}, {"current_step", -1}}), true, {}, false},
        StartUpCase{
            "SwitchedOff", Value::Table({{"mode", 0}, {"current_step", 1}}), false, {}, false}),
    [](const ::testing::TestParamInfo<StartUpCase>& info) { return info.param.name; });

class TutorialWithoutDefineTest : public TutorialManagerTest {
protected:
    void SetUp() override {
        // Cleared before the base SetUp, which reads it.
        withEnabledDefine = false;
        TutorialManagerTest::SetUp();
    }
};

TEST_F(TutorialWithoutDefineTest, WithoutTheDefineThereIsNoTutorial) {
    BeginnerSteps(1);
    // Mode 0 with step 1 would make a manager with the define send a mode request, so an empty
    // call list shows that nothing was tried.
    Load(0, 1);
    manager->OnApplicationReady();
    EXPECT_TRUE(sender->calls.empty());
    EXPECT_FALSE(manager->IsActive());
}

TEST_F(TutorialManagerTest, NothingStartsOnTheBotClient) {
    BeginnerSteps(1);
    // The bot is installed before the start. Without it, mode 1 and step 1 would run at once.
    BotClientOn bot;
    Load(1, 1);
    manager->OnApplicationReady();
    EXPECT_TRUE(sender->calls.empty());
    EXPECT_FALSE(manager->IsActive());
}

TEST_F(TutorialManagerTest, ARefusedModeIsAskedAgainAfterAPauseAFewTimesOnly) {
    BeginnerSteps(1);
    // A single scripted answer repeats, so the server refuses every attempt. The refusal is text
    // here and a bool in the next test; both count as a refusal.
    sender->Answer("PlayerGateway_selectTutorialMode", {Value::Table({{"success", "false"}})});
    core::Log::ExpectMessage(core::LogLevel::Warning, "refused the tutorial mode");
    Load(0, 1);
    manager->OnApplicationReady();
    EXPECT_EQ(sender->Of("PlayerGateway_selectTutorialMode").size(), 1u);
    // Checked 0.1 s before and 0.1 s after the pause is over: one request, then two.
    Wait(TutorialManager::MODE_RESEND_SECONDS - 0.1);
    EXPECT_EQ(sender->Of("PlayerGateway_selectTutorialMode").size(), 1u) << "not at once";
    Wait(0.2);
    EXPECT_EQ(sender->Of("PlayerGateway_selectTutorialMode").size(), 2u);
    // Ten more pauses leave room for further requests, so the count stopping at the limit shows
    // that the manager gave up.
    Wait(TutorialManager::MODE_RESEND_SECONDS * 10);
    EXPECT_EQ(sender->Of("PlayerGateway_selectTutorialMode").size(),
              static_cast<size_t>(TutorialManager::MODE_SELECTION_ATTEMPTS));
    EXPECT_FALSE(manager->IsActive());
}

TEST_F(TutorialManagerTest, AModeAcceptedAfterARefusalRunsTheTutorial) {
    BeginnerSteps(1);
    // Refused first, accepted second. One pause is therefore enough for the tutorial to run.
    sender->Answer("PlayerGateway_selectTutorialMode",
                   {Value::Table({{"success", false}}), Value::Table({{"success", true}})});
    Load(0, 1);
    manager->OnApplicationReady();
    Wait(TutorialManager::MODE_RESEND_SECONDS + 0.1);
    EXPECT_TRUE(manager->IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 run"}));
}

// The developer's switch asks for the advanced sequence instead, and its first step runs.
TEST_F(TutorialManagerTest, TheAdvancedSequenceIsAskedForWhenTheDeveloperSwitchSaysSo) {
    BeginnerSteps(1);
    auto* pro = engine::GameObject::Create("ProStep1")->AddComponent<RecordingStep>();
    pro->label = "pro step 1";
    pro->journal = &journal;
    manager->stepsPro.emplace_back(pro);
    // The switch is static and outlives the manager, so it is put back right after the start,
    // before any check.
    TutorialManager::modeAskedFor = TutorialManager::MODE_ADVANCED;
    sender->Answer("PlayerGateway_selectTutorialMode", {Value::Table({{"success", true}})});
    Load(0, 1);
    manager->OnApplicationReady();
    TutorialManager::modeAskedFor = TutorialManager::MODE_BEGINNER;
    EXPECT_EQ(sender->Lines(), std::vector<std::string>{"PlayerGateway_selectTutorialMode mode=2"});
    // Step number 1 stays as loaded but now selects from the advanced list, which is why the pro
    // step runs and the beginner's does not.
    EXPECT_TRUE(manager->IsTutorialProMobaPlayer());
    EXPECT_EQ(journal, (std::vector<std::string>{"pro step 1 run"}));
}

TEST_F(TutorialManagerTest, ATransportErrorEndsTheModeExchange) {
    BeginnerSteps(1);
    // Plain text in place of a table stands for a failed connection. Unlike a refusal, it is not
    // tried again, even after three pauses.
    sender->Answer("PlayerGateway_selectTutorialMode", {Value("Connection refused")});
    core::Log::ExpectMessage(core::LogLevel::Warning, "the tutorial mode was not agreed");
    Load(0, 1);
    manager->OnApplicationReady();
    Wait(TutorialManager::MODE_RESEND_SECONDS * 3);
    EXPECT_EQ(sender->Of("PlayerGateway_selectTutorialMode").size(), 1u);
    EXPECT_FALSE(manager->IsActive());
}

TEST_F(TutorialManagerTest, ACompletedStepIsReportedAndTheNextRunsTwoSecondsLater) {
    BeginnerSteps(2);
    MakeLobbyHub();
    int resultButtons = 0;
    TutorialMatchLinks::Get().showResultButtons = [&] { ++resultButtons; };
    sender->Answer("PlayerGateway_updatePlayerTutorial",
                   {Value::Table({{"success", true}, {"chest_reward", "3"}})});
    Load(1, 1);
    manager->OnApplicationReady();
    // The match's id is kept until the step ends and goes out with that step's report.
    manager->OnReceiveGameID(42);
    // Clears what the start left behind, so the lists below hold only what the end of the step
    // causes.
    sender->calls.clear();
    journal.clear();
    // Blanked so that the "0/5" checked below can only come from a refresh.
    progress->progressValue->SetText("");

    manager->terminateCurrentStep();
    // The activity is logged first and the progress second. Both name step 2, the one to come, and
    // not the step that ended.
    EXPECT_EQ(sender->Lines(),
              (std::vector<std::string>{
                  "Analytics_logActivity activity=Tuto_SwitchStep activity_params=2",
                  "PlayerGateway_updatePlayerTutorial step=2 end_game_id=42"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 stop"}));
    // The id is used up by the report, so the next one cannot carry an old match.
    EXPECT_EQ(manager->GetGameID(), 0);
    // Between two steps no step is active, although the tutorial goes on.
    EXPECT_FALSE(manager->IsActive());
    // The reward came as the text "3" and is stored as a number.
    EXPECT_EQ(ChestDatas::instance().chestWin, 3);
    EXPECT_EQ(resultButtons, 1);
    // The bar is updated: step 2, the last of two, counts as much as the one before it.
    EXPECT_EQ(progress->progressValue->text(), "0/5");

    // 0.05 s before the pause is over nothing has started; 0.05 s after it step 2 runs.
    Wait(TutorialManager::NEXT_STEP_SECONDS - 0.05);
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 stop"}));
    Wait(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 stop", "step 2 run"}));
    EXPECT_TRUE(GameConstants::isTutorial);

    // The last step: "finished", no game id, and the tutorial flag goes 2 s later.
    sender->calls.clear();
    manager->terminateCurrentStep();
    // After the last step the report says finished and names no next step. The sender writes a
    // bool as "True". With no new match the id is 0, and the field is left out.
    EXPECT_EQ(sender->Of("PlayerGateway_updatePlayerTutorial").back().Arg("finished"), "True");
    EXPECT_FALSE(sender->Of("PlayerGateway_updatePlayerTutorial").back().Has("end_game_id"));
    EXPECT_TRUE(manager->IsFinished());
    Wait(TutorialManager::NEXT_STEP_SECONDS + 0.1);
    EXPECT_FALSE(GameConstants::isTutorial);
    EXPECT_EQ(journal.back(), "step 2 stop");
}

TEST_F(TutorialManagerTest, TheGuidesReplayRunsTheFirstMatchAndItsEndTellsNoServer) {
    BeginnerSteps(3);
    // The replay must use the beginner's first step although the loaded mode is advanced, and must
    // leave the loaded values as they were.
    Load(2, 4);  // past the tutorial's matches, in the advanced mode
    sender->calls.clear();
    journal.clear();

    manager->ReplayFirstMatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 run"}));
    EXPECT_TRUE(manager->IsActive());
    EXPECT_TRUE(manager->IsReplaying());
    EXPECT_TRUE(GameConstants::isTutorial);
    // Ignored while the replay runs: the journal keeps its single entry, so the step is not
    // restarted.
    manager->ReplayFirstMatch();  // a second press while it runs
    EXPECT_EQ(journal.size(), 1u);

    manager->terminateCurrentStep();
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 run", "step 1 stop"}));
    // Reporting this end would move the player's real progress, so the server is told nothing.
    EXPECT_TRUE(sender->Of("PlayerGateway_updatePlayerTutorial").empty());
    EXPECT_FALSE(manager->IsActive());
    EXPECT_FALSE(manager->IsReplaying());
    // Mode 2 and step 4 are back as loaded, so the replay leaves no trace in the progress.
    EXPECT_TRUE(manager->IsTutorialProMobaPlayer());
    EXPECT_EQ(manager->GetProgression(), 4);
    Wait(TutorialManager::NEXT_STEP_SECONDS + 0.1);
    EXPECT_EQ(journal.size(), 2u);  // no next step
    EXPECT_FALSE(GameConstants::isTutorial);
}

TEST_F(TutorialManagerTest, TheTwoSecondWaitIsGameTime) {
    BeginnerSteps(2);
    Load(1, 1);
    manager->OnApplicationReady();
    journal.clear();
    manager->terminateCurrentStep();
    // At scale 0 the pause does not move on, however many frames pass.
    engine::Time::SetTimeScale(0.0f);
    Wait(10.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 stop"}));
    engine::Time::SetTimeScale(0.5f);
    // At half speed 3.9 s count as 1.95 s of the two-second pause. Another 0.2 s brings it to 2.05
    // s, and step 2 runs.
    Wait(3.9);
    EXPECT_EQ(journal.size(), 1u);
    Wait(0.2);
    EXPECT_EQ(journal.back(), "step 2 run");
}

TEST_F(TutorialManagerTest, AProgressUpdateWithoutAnAnswerIsSentAgainUntilOneComes) {
    BeginnerSteps(3);
    int resultButtons = 0;
    TutorialMatchLinks::Get().showResultButtons = [&] { ++resultButtons; };
    core::Log::ExpectMessage(core::LogLevel::Warning, "the tutorial progress was not recorded");
    // Two failures and then an answer make three sends: one at once and one after each of two
    // pauses.
    sender->Answer("PlayerGateway_updatePlayerTutorial",
                   {Value("Timeout"), Value("Timeout"), Value::Table({{"success", true}})});
    Load(1, 1);
    manager->OnApplicationReady();
    manager->terminateCurrentStep();
    EXPECT_EQ(resultButtons, 1) << "the result screen does not wait for the server";
    EXPECT_EQ(sender->Of("PlayerGateway_updatePlayerTutorial").size(), 1u);
    // Two waits, as each resend has its own pause and the second starts once the first resend has
    // failed.
    Wait(TutorialManager::PROGRESS_RESEND_SECONDS + 0.1);
    Wait(TutorialManager::PROGRESS_RESEND_SECONDS + 0.1);
    const auto updates = sender->Of("PlayerGateway_updatePlayerTutorial");
    ASSERT_EQ(updates.size(), 3u);
    // A resend carries the same content: still step 2, not a newer number.
    EXPECT_EQ(updates[2].Arg("step"), "2");
    Wait(TutorialManager::PROGRESS_RESEND_SECONDS * 3);
    EXPECT_EQ(sender->Of("PlayerGateway_updatePlayerTutorial").size(), 3u) << "answered: done";
    // Still 1: the resends do not show the result buttons a second time.
    EXPECT_EQ(resultButtons, 1);
}

TEST_F(TutorialManagerTest, ANewerUpdateReplacesOneStillBeingResent) {
    BeginnerSteps(3);
    core::Log::ExpectMessage(core::LogLevel::Warning, "the tutorial progress was not recorded");
    // The update for step 2 is lost and the one for step 3 is answered.
    sender->Answer("PlayerGateway_updatePlayerTutorial",
                   {Value("Timeout"), Value::Table({{"success", true}})});
    Load(1, 1);
    manager->OnApplicationReady();
    manager->terminateCurrentStep();  // step 2: lost
    // Long enough for step 2 to run, but too short for the lost update to be sent again. It is
    // still pending when the next one goes out.
    Wait(TutorialManager::NEXT_STEP_SECONDS + 0.1);
    manager->terminateCurrentStep();  // step 3: answered
    Wait(TutorialManager::PROGRESS_RESEND_SECONDS * 3);
    std::vector<std::string> steps;
    for (const auto& call : sender->Of("PlayerGateway_updatePlayerTutorial")) {
        steps.push_back(call.Arg("step"));
    }
    // A second "2" would mean that the old resend survived, and after "3" it would report an older
    // step.
    EXPECT_EQ(steps, (std::vector<std::string>{"2", "3"}));
}

TEST_F(TutorialManagerTest, TheSkipStopsTheTutorialAndTheServersAnswerRestartsTheStartUp) {
    BeginnerSteps(2);
    auto* game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    game->SetConnected(true);
    Load(1, 1);
    manager->OnApplicationReady();
    // The server refuses here, which separates what the skip does by itself from what needs the
    // server's consent.
    sender->Answer("PlayerGateway_skipTutorial", {Value::Table({{"success", false}})});
    core::Log::ExpectMessage(core::LogLevel::Warning, "did not skip the tutorial");
    manager->SkipTutorial();
    // The step stops and the number becomes -1 even though the server refuses; the restart alone
    // depends on the answer.
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 run", "step 1 stop"}));
    EXPECT_EQ(manager->GetProgression(), -1);
    EXPECT_TRUE(manager->IsFinished());
    EXPECT_TRUE(game->IsConnected()) << "a refused skip restarts nothing";
    EXPECT_EQ(sender->Lines().back(), "PlayerGateway_skipTutorial");
}

TEST_F(TutorialManagerTest, TheBotClientRunsForcedStepsAndReportsNone) {
    BeginnerSteps(2);
    BotClientOn bot;
    Load(1, 1);
    // A forced step needs no start-up: OnApplicationReady is not called here.
    manager->forceRunStep(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"step 2 run"}));
    EXPECT_TRUE(GameConstants::isTutorial);
    // On the bot client, ending a step sends nothing, keeps the number and leaves the step active.
    // Its stop is journalled when the next step is forced.
    manager->terminateCurrentStep();
    EXPECT_TRUE(sender->calls.empty());
    EXPECT_EQ(manager->GetProgression(), 2);
    EXPECT_TRUE(manager->IsActive()) << "the forced step stays until the next one";
    manager->forceRunStep(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"step 2 run", "step 2 stop", "step 1 run"}));
    // There is no step 7. The running step ends and none replaces it, but the number is still
    // stored.
    manager->forceRunStep(7);
    EXPECT_FALSE(manager->IsActive());
    EXPECT_EQ(manager->GetProgression(), 7);
}

TEST_F(TutorialManagerTest, PauseKeepsTheNumberAndResumeRunsItAgain) {
    BeginnerSteps(2);
    Load(1, 2);
    manager->OnApplicationReady();
    // Both calls are doubled on purpose: a second Pause or Resume has no effect, so the journal
    // shows one stop and one new run.
    manager->Pause();
    manager->Pause();
    EXPECT_FALSE(manager->IsActive());
    EXPECT_EQ(manager->GetProgression(), 2);
    manager->Resume();
    manager->Resume();
    EXPECT_EQ(journal, (std::vector<std::string>{"step 2 run", "step 2 stop", "step 2 run"}));
    // Stop leaves a number that selects nothing: Resume runs no step.
    manager->Stop();
    manager->Resume();
    EXPECT_FALSE(manager->IsActive());
    // Stop leaves 0, which is neither a step nor finished, unlike the -1 of a skip.
    EXPECT_EQ(manager->GetProgression(), 0);
    EXPECT_FALSE(manager->IsFinished());
}

TEST_F(TutorialManagerTest, SceneLoadsReachTheRunningStepAndPlaceTheProgressWidget) {
    BeginnerSteps(1);
    Load(1, 1);
    // The load comes before the start. With no active step there is nobody to tell, and it must
    // not fail.
    manager->OnLevelLoaded(1, "MainMenu");
    EXPECT_TRUE(journal.empty()) << "no step is active yet";
    manager->OnApplicationReady();
    // The lobby is made after the start, so it is the scene load that shows the widget, places it
    // and registers the running step with the hub.
    TutorialMainMenu* hub = MakeLobbyHub();
    manager->OnLevelLoaded(1, "MainMenu");
    EXPECT_TRUE(progress->gameObject()->activeSelf());
    EXPECT_EQ(progress->transform()->localPosition(), core::Vector3(0.0f, 50.0f, 0.0f));
    EXPECT_TRUE(hub->IsRegistered(manager->GetCurrentStep()));
    manager->OnShowStartScene();
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 run", "step 1 loaded MainMenu",
                                                 "step 1 start scene"}));
}

TEST_F(TutorialManagerTest, StopHidesThePopupAndTheHand) {
    BeginnerSteps(1);
    Load(1, 1);
    manager->OnApplicationReady();
    // The pop-up and the hand are shown by the test itself, so Stop has to hide them whoever put
    // them there.
    popup->SetText("Hello");
    popup->Show();
    hand->Show();
    manager->Stop();
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(hand->IsVisible());
}

TEST_F(TutorialManagerTest, APressOnTheLayerReachesTheHeroUnderIt) {
    tutorialtest::PressRecorder* recorder = tutorialtest::MakeHeroUnderPress(canvas->transform());
    // On top of it, an element too shallow to have a hero three levels up.
    engine::GameObject* badge = engine::GameObject::CreateUI("Badge", canvas->transform());
    // The badge can be hit but has too few parents to climb. The search has to pass over it and go
    // on to the face below.
    badge->AddComponent<engine::Image>()->raycastTarget = true;
    ui.Frame(1);

    engine::PointerEventData press;
    // This point lies on both the badge and the face, so the press meets the badge first.
    press.position = {960.0f, 540.0f};
    manager->OnPopupClose(press);
    EXPECT_EQ(recorder->presses, 1);
    // Away from the hero nothing is pressed.
    press.position = {10.0f, 10.0f};
    manager->OnPopupClose(press);
    EXPECT_EQ(recorder->presses, 1);
}

TEST_F(TutorialManagerTest, DestroyingTheManagerEndsTheTutorialFlag) {
    BeginnerSteps(1);
    Load(1, 1);
    manager->OnApplicationReady();
    ASSERT_TRUE(GameConstants::isTutorial);
    // Destroyed at once, so the clean-up has run before the checks. The flag is global and would
    // otherwise outlive the manager.
    engine::Object::DestroyImmediate(manager->gameObject());
    EXPECT_FALSE(GameConstants::isTutorial);
    EXPECT_EQ(TutorialManager::_instance.get(), nullptr);
}

}  // namespace
