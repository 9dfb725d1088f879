/*
 * Checks the lobby's progress widget: its label and bar, who may skip the tutorial, and what a
 * confirmed skip sets off. SetUp makes the lobby before it starts the manager, so step 1 of two is
 * already running when a test begins. The skip goes from the widget to a confirm pop-up, then to
 * the manager and the server, whose answer restarts the game from its first scene.
 */
#include "tutorial/TutorialGameProgress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/shell/GameManager.h"
#include "data/PlayerData.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Text.h"
#include "net/ConnectManager.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/QGProgressBar.h"

namespace {

using core::Value;

class TutorialGameProgressTest : public tutorialtest::TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        MakeLobbyHub();
        BeginnerSteps(2);
        manager->LoadExternal(Value::Table({{"mode", 1}, {"current_step", 1}}));
        manager->OnApplicationReady();
    }
    // Passes one frame for the pop-up to come up. The result is null if no pop-up is current or if
    // it is of another kind.
    PopupConfirm* Confirm() {
        ui.Frame(1);
        return dynamic_cast<PopupConfirm*>(PopupManager::current().get());
    }
};

TEST_F(TutorialGameProgressTest, TheLabelAndTheBarShowTheProgression) {
    struct Case {
        int32_t progression, max;
        const char* label;
        float bar;
    };
    // The bar is progression divided by max, so 2 of 5 gives 0.4. A negative progression and a max
    // of zero both give an empty bar, while the label shows the numbers unchanged.
    for (const Case& c : {Case{0, 5, "0/5", 0.0f}, Case{2, 5, "2/5", 0.4f}, Case{5, 5, "5/5", 1.0f},
                          Case{-1, 5, "-1/5", 0.0f}, Case{3, 0, "3/0", 0.0f}}) {
        progress->SetProgression(c.progression, c.max);
        EXPECT_EQ(progress->progressValue->text(), c.label);
        EXPECT_FLOAT_EQ(progress->progressbar->progress(), c.bar) << c.label;
    }
}

// The bar counts the steps of the sequence played: empty at its first step, one more at each
// step, full at the last two; a number outside the sequence (skipped, finished) counts nothing.
TEST_F(TutorialGameProgressTest, TheBarCountsTheStepsOfTheSequencePlayed) {
    struct Case {
        int32_t mode, beginnerSteps, proSteps, step, max;
        const char* label;
    };
    // With 7 steps, step 1 counts 0, step 6 counts 5 and step 7 also counts 5. Step 10 of 9 lies
    // outside and shows -1. A sequence of a single step counts 0, not -1.
    for (const Case& c :
         {Case{1, 7, 0, 1, 5, "0/5"}, Case{1, 7, 0, 6, 5, "5/5"}, Case{1, 7, 0, 7, 5, "5/5"},
          Case{1, 9, 0, 8, 7, "7/7"}, Case{1, 9, 0, 9, 7, "7/7"}, Case{1, 9, 0, 5, 7, "4/7"},
          Case{1, 9, 0, 10, 7, "-1/7"}, Case{2, 0, 6, 3, 4, "2/4"}, Case{2, 0, 6, 6, 4, "4/4"},
          Case{2, 0, 6, -1, 4, "-1/4"}, Case{1, 1, 0, 1, 1, "0/1"}}) {
        // Drops the two steps from SetUp, because the count depends on the length of the list.
        manager->stepsBeginner.clear();
        manager->stepsPro.clear();
        for (int i = 0; i < c.beginnerSteps + c.proSteps; ++i) {
            // These steps get no journal. That works because the loop loads a number and refreshes
            // the bar without running a step.
            auto* step =
                engine::GameObject::Create("Step")->AddComponent<tutorialtest::RecordingStep>();
            (i < c.beginnerSteps ? manager->stepsBeginner : manager->stepsPro).emplace_back(step);
        }
        // Both limits get the case's value, so the same line serves either mode.
        manager->maxBeginnerProgressionVisible = c.max;
        manager->maxProProgressionVisible = c.max;
        manager->LoadExternal(Value::Table({{"mode", c.mode}, {"current_step", c.step}}));
        manager->UpdateProgressBar();
        EXPECT_EQ(progress->progressValue->text(), c.label)
            << "mode " << c.mode << ", step " << c.step << " of " << c.beginnerSteps + c.proSteps;
    }
}

TEST_F(TutorialGameProgressTest, TheSkipButtonIsForAdministratorsOrWhenTheDefineAllowsIt) {
    struct Case {
        bool admin, skipable, shown;
    };
    for (const Case& c :
         {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
        // The player and the define are in place before the widget is made, since they decide
        // whether its button shows.
        PlayerData* player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        player->admin = c.admin ? 1 : 0;
        SetDefine("TUTORIAL_SKIPABLE", c.skipable);
        progress->gameObject()->SetActive(false);
        TutorialGameProgress* widget =
            engine::GameObject::CreateUI("Widget")->AddComponent<TutorialGameProgress>();
        widget->skipTutoBtn = engine::GameObject::CreateUI("Skip", widget->transform());
        // One frame lets the new widget start and set its button.
        Frames(1);
        EXPECT_EQ(widget->skipTutoBtn->activeSelf(), c.shown) << c.admin << c.skipable;
        // Called directly even where the button is hidden: the method has to refuse by itself, so
        // no pop-up may appear then.
        widget->SkipTutorial();
        PopupConfirm* confirm = Confirm();
        EXPECT_EQ(confirm != nullptr, c.shown) << c.admin << c.skipable;
        if (confirm != nullptr) {
            // Closed and given a frame, so that the next case does not find this pop-up through
            // Confirm.
            confirm->Close();
            ui.Frame(1);
        }
        engine::Object::DestroyImmediate(player->gameObject());
        engine::Object::DestroyImmediate(widget->gameObject());
    }
    EXPECT_TRUE(sender->Of("PlayerGateway_skipTutorial").empty()) << "closing skips nothing";
}

TEST_F(TutorialGameProgressTest, TheConfirmedSkipAsksTheServerAndItsYesRestartsTheStartUp) {
    SetDefine("TUTORIAL_SKIPABLE", true);
    auto* game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::DontDestroyOnLoad(game->gameObject());  // long-lived, as in the boot scene
    // Connected is set to true and the services flag to false, the opposite of what the restart
    // leaves, so the checks below show that it ran.
    game->SetConnected(true);
    game->connectManager = game->gameObject()->AddComponent<ConnectManager>();
    game->connectManager->gameServicesConnection = false;

    progress->SkipTutorial();
    PopupConfirm* confirm = Confirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetTitle(), "Are you sure ?");
    EXPECT_EQ(confirm->GetMessage(), "You will not be able to re-do it after");
    EXPECT_EQ(confirm->GetPositiveText(), "Skip");
    EXPECT_EQ(confirm->GetNegativeText(), "Cancel");

    // The restart loads build index 0: a boot scene of its own here.
    const std::filesystem::path root = dataHome() / "assets";
    std::filesystem::create_directories(root / "scenes");
    // The build list has one scene, so index 0 is "Boot", and its object "Rebooted" exists once
    // that scene has loaded.
    std::ofstream(root / "scenes" / "build.json") << R"(["Boot"])";
    std::ofstream(root / "scenes" / "Boot.json") << R"({"objects": [{"name": "Rebooted"}]})";
    engine::Assets::SetRoot(root);
    // No answer is scripted, so the sender replies with success at once. The stop, the request and
    // the restart have all happened when Press returns.
    confirm->positiveButton->Press();

    EXPECT_EQ(sender->Lines().back(), "PlayerGateway_skipTutorial");
    EXPECT_EQ(manager->GetProgression(), -1);
    EXPECT_FALSE(manager->IsActive());
    // Step 1 stops and step 2 does not follow, so a skip is not treated as a completed step.
    EXPECT_EQ(journal, (std::vector<std::string>{"step 1 run", "step 1 stop"}));
    EXPECT_FALSE(game->IsConnected());
    EXPECT_TRUE(game->connectManager->gameServicesConnection);
    EXPECT_NE(engine::GameObject::Find("Rebooted"), nullptr);
    EXPECT_EQ(TutorialManager::_instance.get(), manager) << "the manager lives on";
}

}  // namespace
