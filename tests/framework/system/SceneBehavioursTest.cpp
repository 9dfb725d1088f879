/*
 * Runs the launcher, button and label components through simulated frames and checks that clicks
 * reach the statistics, the labels and the achievement. The fixture launches one configured system
 * per test; components get it through their _launcher pointer and do their work in OnClick or
 * during Step.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "framework/system/SceneBehaviours.h"
#include "support/EngineFixture.h"

using namespace quenor::system;

namespace {

class SceneBehavioursTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* go = engine::GameObject::Create("launcher");
        wrapper = go->AddComponent<SystemLauncherWrapper>();
        // Both configurations name the same two statistics, because the achievement's progress is
        // made up of them: three taps and no bonus reach the goal of 3.
        wrapper->_statisticSystemConfiguration.Statistics = {{"taps"}, {"bonus"}};
        wrapper->_achievementSystemConfiguration.Configurations = {
            {"tapper", 3.0f, {{"taps"}, {"bonus"}}}};
        // Comes after both configurations are filled in, since launching builds the systems from
        // them.
        wrapper->Launch();
        label = engine::GameObject::Create("label")->AddComponent<engine::Text>();
    }
    SystemLauncherWrapper* wrapper = nullptr;
    engine::Text* label = nullptr;
};

}  // namespace

TEST_F(SceneBehavioursTest, ThreePressesShowThreeAndCompleteTheAchievement) {
    auto* incrementor = engine::GameObject::Create("button")->AddComponent<StatisticIncrementor>();
    incrementor->_statisticToIncrement = {"taps"};
    incrementor->_launcher = wrapper;
    incrementor->_textPrintingNumberOfTouch = label;
    auto* progressLabel = engine::GameObject::Create("progress")->AddComponent<engine::Text>();
    auto* progress =
        engine::GameObject::Create("getter")->AddComponent<AchievementProgressGetter>();
    progress->_achievement.AchievementIdentifier = "tapper";
    progress->_launcher = wrapper;
    progress->_textPrintingNumberOfTouch = progressLabel;
    Step(0.02);
    for (int i = 0; i < 3; ++i) {
        incrementor->OnClick();
    }
    core::LogCapture log;  // the stand-in social service refuses the report
    // The labels are checked one frame apart: the press count after this step, the achievement
    // progress after the next.
    Step(0.02);
    EXPECT_EQ(label->text(), "3");
    Step(0.02);
    EXPECT_EQ(progressLabel->text(), "3");
    EXPECT_TRUE(
        wrapper->RetrieveSystem<achievement::IAchievementUpdaterSystem>()->IsAchievementCompleted(
            "tapper"));
}

TEST_F(SceneBehavioursTest, ButtonsWithoutALauncherStayIdle) {
    auto* shower = engine::GameObject::Create("shower")->AddComponent<AchievementsShowerOnClick>();
    auto* auth = engine::GameObject::Create("auth")->AddComponent<AuthenticateOnClick>();
    Step(0.02);
    shower->OnClick();
    auth->OnClick();
    auth->_launcher = wrapper;
    // The frame above ran while _launcher was still null, so Start is called again by hand now
    // that the pointer is set.
    auth->Start();
    core::LogCapture log;
    auth->OnClick();
    EXPECT_TRUE(log.Contains("not available"));
}
