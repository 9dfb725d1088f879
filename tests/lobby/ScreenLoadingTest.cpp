/*
 * Drives a ScreenLoading component on a hand-built object, with bare objects in place of its
 * pictures and texts. Each test calls Init first, which switches the screen on and sets its look
 * and timer, then reads the result back from the parts' active flags or the bar's width. Time
 * passes only through the engine fixture's Advance, so the timer's progress can be worked out
 * beforehand.
 */
#include "lobby/ScreenLoading.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class ScreenLoadingTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* root = engine::GameObject::CreateUI("LoadingScreen");
        root->SetActive(false);
        screen = root->AddComponent<ScreenLoading>();
        engine::GameObject* bar = engine::GameObject::CreateUI("Bar");
        bar->GetComponent<engine::RectTransform>()->SetSizeDelta({0.0f, 24.0f});
        screen->progressBar = bar->GetComponent<engine::RectTransform>();
        // Widths in the tests are fractions of this: 0.25 gives 200, 0.5 gives 400.
        screen->fullWidth = 800.0f;
        screen->replayBackground = Part("Replay");
        screen->localText = Part("Local");
        screen->tutoText = Part("Tuto");
        screen->versusPanel = Part("Versus");
    }

    static engine::GameObject* Part(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }

    // Joins the names of the active parts with "+", so two looks left on together read as
    // "Local+Versus" and fail the comparison.
    std::string Look() const {
        std::string shown;
        for (const auto* part : {&screen->replayBackground, &screen->localText, &screen->tutoText,
                                 &screen->versusPanel}) {
            if ((*part)->activeSelf()) {
                shown += (shown.empty() ? "" : "+") + (*part)->name();
            }
        }
        return shown;
    }

    ScreenLoading* screen = nullptr;
};

TEST_F(ScreenLoadingTest, InitSwitchesTheScreenOnWithTheLookOfTheMatch) {
    struct Case {
        bool local, tuto, replay;
        const char* look;
    };
    // The cases share one screen, so each Init must also hide the part shown by the case before.
    // The last case shows that tuto without local still gives the versus look.
    for (const Case& c : {Case{false, false, false, "Versus"}, Case{true, false, false, "Local"},
                          Case{true, true, false, "Tuto"}, Case{false, false, true, "Replay"},
                          Case{false, true, false, "Versus"}}) {
        screen->Init(60, c.local, c.tuto, c.replay, true, 0.0f);
        EXPECT_TRUE(screen->gameObject()->activeSelf());
        EXPECT_EQ(Look(), c.look) << c.local << c.tuto << c.replay;
    }
}

TEST_F(ScreenLoadingTest, TheBarOnlyWidensUpToItsFullWidthAndAProgressStopsTheTimer) {
    screen->Init(10, false, false, false, true, 0.25f);  // a quarter counts as gone
    EXPECT_FLOAT_EQ(screen->GetBarWidth(), 200.0f);
    Advance(1.0);  // the timer fills the bar on its own: 3.5 of 10 s
    // 0.35 of 800 is 280; the margin of 2 allows for 0.025 s of timer.
    EXPECT_NEAR(screen->GetBarWidth(), 280.0f, 2.0f);

    struct Step {
        float progress;
        float width;
    };
    const float before = screen->GetBarWidth();
    // 0.3 would be 240 but the bar stays at 400, and 2.0 is held at the full 800.
    for (const Step& s :
         {Step{0.0f, before}, Step{0.5f, 400.0f}, Step{0.3f, 400.0f}, Step{2.0f, 800.0f}}) {
        screen->SetProgress(s.progress);
        EXPECT_FALSE(screen->IsTimerRunning());
        EXPECT_FLOAT_EQ(screen->GetBarWidth(), s.width) << s.progress;
    }
    Advance(5.0);  // stopped: nothing moves it any more
    EXPECT_FLOAT_EQ(screen->GetBarWidth(), 800.0f);
}

}  // namespace
