// The once-per-scene set-up that every tutorial match step base holds: a match scene heard from
// the application and from the scene manager alike is set up once, and only once its arena has
// registered its heroes; without an arena the wait gives up after its frames.
#include "match/tutorial/MatchSceneSetUp.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "match/support/MatchArena.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialStep.h"

namespace {

class CountingStep : public TutorialStep {
public:
    CountingStep() : sceneSetUp(*this, [this] { ++setUps; }) {}
    MatchSceneSetUp sceneSetUp;
    int setUps = 0;
};

class MatchSceneSetUpTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // Long-lived, as the tutorial's steps under the manager of the boot scene.
        engine::GameObject* object = engine::GameObject::Create("Step");
        engine::DontDestroyOnLoad(object);
        step = object->AddComponent<CountingStep>();
    }

    static bool HubHears(const CountingStep* listener) {
        const TutorialGame* hub = TutorialGame::Hub();
        return hub != nullptr &&
               std::count(hub->listeners.begin(), hub->listeners.end(), listener) == 1;
    }

    CountingStep* step = nullptr;
};

TEST_F(MatchSceneSetUpTest, AMatchSceneHeardTwiceIsSetUpOnceAndItsHubHearsTheStep) {
    LoadArena();
    ASSERT_NE(TutorialGame::Hub(), nullptr);
    step->sceneSetUp.Heard();
    step->sceneSetUp.Heard();  // the same load, told by the scene manager too
    Frames(3);
    EXPECT_EQ(step->setUps, 1);
    EXPECT_TRUE(HubHears(step));
    EXPECT_TRUE(step->sceneSetUp.IsSetUpForCurrentScene());

    step->sceneSetUp.Heard();  // heard again once set up
    Frames(3);
    EXPECT_EQ(step->setUps, 1);

    // A step run again sets the same scene up again.
    step->sceneSetUp.Forget();
    step->sceneSetUp.Heard();
    Frames(3);
    EXPECT_EQ(step->setUps, 2);
    EXPECT_TRUE(HubHears(step));
}

TEST_F(MatchSceneSetUpTest, TheSetUpWaitsForAnArenaThatComesWithinItsFrames) {
    step->sceneSetUp.Heard();  // the scene's load told before its arena is there
    Frames(MatchSceneSetUp::ARENA_WAIT_FRAMES / 2);
    EXPECT_EQ(step->setUps, 0);
    LoadArena();
    Frames(3);
    EXPECT_EQ(step->setUps, 1);
    EXPECT_TRUE(HubHears(step));
}

TEST_F(MatchSceneSetUpTest, WithoutAnArenaTheWaitGivesUpAfterItsFramesAndSaysSo) {
    core::LogCapture log;
    step->sceneSetUp.Heard();
    Frames(MatchSceneSetUp::ARENA_WAIT_FRAMES - 5);
    EXPECT_FALSE(log.Contains(core::LogLevel::Warning, "no arena to set up"));
    Frames(10);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "no arena to set up"));
    LoadArena();
    Frames(3);
    EXPECT_EQ(step->setUps, 0);
    EXPECT_FALSE(HubHears(step));
}

TEST_F(MatchSceneSetUpTest, AStoppedWaitSetsNothingUp) {
    step->sceneSetUp.Heard();
    Frames(2);
    step->sceneSetUp.Stop();
    LoadArena();
    Frames(3);
    EXPECT_EQ(step->setUps, 0);
    EXPECT_FALSE(HubHears(step));
    // Heard anew, the scene is set up.
    step->sceneSetUp.Heard();
    Frames(3);
    EXPECT_EQ(step->setUps, 1);
}

}  // namespace
