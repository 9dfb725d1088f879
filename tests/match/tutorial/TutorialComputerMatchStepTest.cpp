// What the four advanced matches against the computer share in the lobby: the unattended bot
// client never plays them (a lobby load stops the whole tutorial), and a run without the lobby
// waits for it.
#include <gtest/gtest.h>

#include <string>

#include "core/Log.h"
#include "engine/ui/Button.h"
#include "match/api/MatchEntry.h"
#include "match/tutorial/ProComputerMatchFixture.h"
#include "match/tutorial/TutorialProGameStep3.h"
#include "match/tutorial/TutorialProGameStep4.h"
#include "match/tutorial/TutorialProGameStep5.h"
#include "match/tutorial/TutorialProGameStep6.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"

namespace {

struct ComputerStepBotOn {
    ComputerStepBotOn() {
        MatchEntry::InstallBotClient({[](bool) {}, [] { return true; }});
    }
    ~ComputerStepBotOn() { MatchEntry::InstallBotClient({}); }
};

class TutorialComputerMatchStepTest : public protutotest::ComputerMatchFixture,
                                      public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        ComputerMatchFixture::SetUp();
        // No match loads here, so no hero asks for its face.
        core::Log::ClearExpectations();
    }
    TutorialComputerMatchStep* Make(int32_t number) {
        switch (number) {
            case 3:
                return MakeStep<TutorialProGameStep3>(3);
            case 4:
                return MakeStep<TutorialProGameStep4>(4);
            case 5:
                return MakeStep<TutorialProGameStep5>(5);
            default:
                return MakeStep<TutorialProGameStep6>(6);
        }
    }
};

TEST_P(TutorialComputerMatchStepTest, TheBotClientsLobbyStopsTheTutorial) {
    TutorialComputerMatchStep* step = Make(GetParam());
    // Run during a match: nothing to arm, nothing launched.
    RunTutorial();
    EXPECT_TRUE(step->IsRunning());
    EXPECT_FALSE(step->HasPlayListener());
    {
        ComputerStepBotOn bot;
        EnterLobby();
        RunFor(0.5);
    }
    EXPECT_FALSE(step->IsRunning());
    EXPECT_EQ(manager->GetProgression(), 0);
    EXPECT_EQ(play->onClick.listenerCount(), 0u);
    EXPECT_EQ(MatchLoads(), 0);
    // The lobby is given back.
    EXPECT_FALSE(lobby->backgroundContentPaneLockTop->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(AdvancedSteps, TutorialComputerMatchStepTest,
                         ::testing::Values(3, 4, 5, 6));

}  // namespace
