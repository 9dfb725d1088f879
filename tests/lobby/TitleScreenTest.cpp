/*
 * Drives the title hero, the title's loading and the developer menu through engine frames with
 * queued input. A press on the hero is given in two halves: the pointer event goes into the input
 * queue and the handler is called directly, then a step lets the hero read where the pointer is.
 * The scene fixture writes a small asset root to load from and puts a recorder in place of the
 * lobby links, so a test can check both the match that was asked for and the scene that is active.
 */
#include "lobby/LobbyLinksRecorders.h"
#include "lobby/TitleScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TempAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "lobby/ScreenLoading.h"
#include "lobby/api/LobbyLinks.h"
#include "support/EngineFixture.h"

namespace {

constexpr double kTitleFrame = 1.0 / 60.0;

// A title hero at (300, 10, 5) whose graphics play the three states, with its arrow hidden.
class TitleHeroTest : public testsupport::EngineFixture {
protected:
    // The hero's references are set before the first step, so its first frame already finds the
    // graphics and the arrow.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Hero");
        go->transform()->SetPosition({300.0f, 10.0f, 5.0f});
        hero = go->AddComponent<TitleMenu_Hero>();
        engine::GameObject* graphics = engine::GameObject::Create("Graphics", go->transform());
        animator = graphics->AddComponent<engine::Animator>();
        // Inline JSON keeps this fixture free of an asset root. The state names matter: State()
        // returns them and the tests compare them as text.
        animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("title", R"({
          "layers": [{"name": "Base Layer", "states": [
            {"name": "Idle"}, {"name": "ShakeAnim"}, {"name": "JumpAnim"}, {"name": "NoAnim"}]}]})"));
        hero->graphicsContainer = graphics;
        // Built as a UI object because the hero needs its RectTransform, and left inactive so that
        // an arrow seen later is the press's doing.
        engine::GameObject* arrow = engine::GameObject::CreateUI("Arrow");
        arrow->SetActive(false);
        hero->goArrow = arrow->GetComponent<engine::RectTransform>();
        Step(kTitleFrame);
    }

    // A press on the hero at (500, 300), a pull by dx, and (with `release`) the release.
    void Pull(float dx, bool release = true) {
        engine::Input::QueuePointerDown(engine::kMouseLeftId, {500.0f, 300.0f});
        hero->OnPointerDown();
        Step(kTitleFrame);
        engine::Input::QueuePointerMove(engine::kMouseLeftId, {500.0f + dx, 300.0f});
        Step(kTitleFrame);
        if (release) {
            // The release happens where the move ended, so the amplitude of the pull is the one
            // the hero judges.
            engine::Input::QueuePointerUp(engine::kMouseLeftId, {500.0f + dx, 300.0f});
            Step(kTitleFrame);
        }
    }
    // Layer 0 is the controller's single layer. Callers step a frame after the input before they
    // ask for the state.
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    core::Vector2 ArrowSize() const { return hero->goArrow->sizeDelta(); }

    TitleMenu_Hero* hero = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(TitleHeroTest, APressShakesTheHeroAndTheArrowFollowsThePullWithinItsBounds) {
    engine::Input::QueuePointerDown(engine::kMouseLeftId, {500.0f, 300.0f});
    hero->OnPointerDown();
    EXPECT_TRUE(hero->isSelected);
    EXPECT_TRUE(hero->goArrow->gameObject()->activeSelf());
    // No frame has passed since the press, so the handler itself shows the arrow and gives it this
    // starting size. The width is 450 here and 250 once a pull is being followed.
    EXPECT_EQ(ArrowSize(), core::Vector2(450.0f, 350.0f));
    Step(kTitleFrame);
    EXPECT_EQ(State(), "ShakeAnim");

    struct Case {
        float dx;
        float length;
    };
    // The length is dx + 350 held between 350 and 1300. A pull of -100 gives 250 and is raised to
    // 350, 200 gives 550, 950 lands exactly on 1300, and 2000 gives 2350 and is cut to 1300.
    const std::vector<Case> cases = {
        {-100.0f, 350.0f}, {0.0f, 350.0f}, {200.0f, 550.0f}, {950.0f, 1300.0f}, {2000.0f, 1300.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        engine::Input::QueuePointerMove(engine::kMouseLeftId, {500.0f + c.dx, 300.0f});
        Step(kTitleFrame);
        // The amplitude keeps the unbounded sum and only the drawn length is limited, so at dx
        // 2000 the two differ: 2350 against 1300.
        EXPECT_FLOAT_EQ(hero->arrowAmplitude, c.dx + 350.0f);
        EXPECT_EQ(ArrowSize(), core::Vector2(250.0f, c.length));
    }
}

// Released short of 400 the hero only jumps; from 400 on it runs, from world x 0.
TEST_F(TitleHeroTest, TheReleaseJumpsShortOfTheThresholdAndRunsFromIt) {
    struct Case {
        float dx;
        const char* state;
        bool runs;
    };
    // With the 350 added, 49 gives 399 and 50 gives exactly 400, the two sides of the threshold.
    // The running case has to come last, because a hero that has run ignores further presses.
    const std::vector<Case> cases = {{49.0f, "JumpAnim", false}, {50.0f, "NoAnim", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // Starting at 300 tells the two outcomes apart: a jump leaves x there, a run begins again
        // from 0.
        hero->transform()->SetPosition({300.0f, 10.0f, 5.0f});
        Pull(c.dx);
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(hero->isMoving, c.runs);
        EXPECT_EQ(hero->canBeSelected, !c.runs);
        EXPECT_FALSE(hero->goArrow->gameObject()->activeSelf());
        const core::Vector3 at = hero->transform()->position();
        // The tolerance leaves room for movement in the release frame: at 25 units a second, 1/60
        // s covers about 0.42.
        EXPECT_NEAR(at.x, c.runs ? 0.0f : 300.0f, 1.0f);
        EXPECT_EQ(at.y, 10.0f);
        EXPECT_EQ(at.z, 5.0f);
    }
}

TEST_F(TitleHeroTest, TheRunGoesAtTwentyFiveUnitsASecondToNineHundredAndIgnoresPresses) {
    Pull(200.0f);
    ASSERT_TRUE(hero->isMoving);
    // 10 s at 25 units a second make 250.
    Advance(10.0);
    EXPECT_NEAR(hero->transform()->localPosition().x, 250.0f, 1.0f);
    hero->OnPointerDown();  // ignored while it runs
    EXPECT_FALSE(hero->goArrow->gameObject()->activeSelf());
    // The end at 900 is reached after 36 s, and 37 s have now passed. A hero that kept going would
    // be at 925, so the upper bound of 901 proves that it stopped.
    Advance(27.0);
    EXPECT_FALSE(hero->isMoving);
    EXPECT_GE(hero->transform()->localPosition().x, 900.0f);
    EXPECT_LT(hero->transform()->localPosition().x, 901.0f);
    hero->OnPointerDown();  // and once it has run, for good
    EXPECT_FALSE(hero->goArrow->gameObject()->activeSelf());
}

// The title and the developer menu load scenes of a small asset root: the lobby "MainMenu" and
// the developer scene "MenuOnline" with its waiting label.
class DeveloperScenesTest : public testsupport::EngineFixture {
protected:
    // Turns the three flags into one readable string, so that a whole call compares at once: local
    // and tutorial give "local tutorial". An unexpected ranked flag would add a word and fail the
    // comparison.
    class RecordingGames : public lobbytest::QuietLobbyLinks {
    public:
        void SetGame(bool local, bool tutorial, bool ranked) override {
            calls.push_back(std::string(local ? "local" : "online") +
                            (tutorial ? " tutorial" : "") + (ranked ? " ranked" : ""));
        }
        std::vector<std::string> calls;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        // The scene JSON names its component by the string "Text", so the UI types are registered
        // before a scene is loaded.
        engine::RegisterUIComponents();
        assets_ = std::make_unique<scenetest::TempAssets>();
        assets_->Write("scenes/build.json", R"(["MenuOnline", "MainMenu"])");
        assets_->Write("scenes/MainMenu.json", R"({"objects": [{"name": "Lobby"}]})");
        assets_->Write("scenes/MenuOnline.json", R"({"objects": [
          {"name": "Text_Waiting", "rectTransform": {}, "components": [{"type": "Text"}]}]})");
        engine::Assets::SetRoot(assets_->root());
        links = std::make_shared<RecordingGames>();
        LobbyLinks::SetCurrent(links);
    }
    // The engine is torn down while the asset root still exists; only then is the root cleared and
    // the temporary folder released.
    void TearDown() override {
        LobbyLinks::SetCurrent(nullptr);
        EngineFixture::TearDown();
        engine::Assets::SetRoot({});
        assets_.reset();
    }
    // Without an active scene this gives an empty string, so a test can compare names at any
    // moment.
    static std::string ActiveScene() {
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene != nullptr ? scene->name() : "";
    }

    std::unique_ptr<scenetest::TempAssets> assets_;
    std::shared_ptr<RecordingGames> links;
};

TEST_F(DeveloperScenesTest, TheTitleFillsTheLoadingBarOverThreeSecondsThenLoadsTheLobby) {
    engine::GameObject* bar = engine::GameObject::CreateUI("Bar");
    engine::GameObject* loading = engine::GameObject::Create("Loading");
    loading->SetActive(false);
    auto* screen = loading->AddComponent<ScreenLoading>();
    screen->progressBar = bar->GetComponent<engine::RectTransform>();
    screen->fullWidth = 600.0f;
    auto* title = engine::GameObject::Create("Title")->AddComponent<Title>();
    title->loadingScreen = screen;
    // The coroutine runs up to its first wait inside this call, which is why the loading screen is
    // expected to be active before a frame has passed.
    title->StartCoroutine(title->PreInit(0.0f));
    EXPECT_TRUE(loading->activeSelf());
    Advance(1.5);
    EXPECT_NEAR(screen->GetBarWidth(), 300.0f, 10.0f);  // half of 3 s, not of 60
    EXPECT_NE(ActiveScene(), "MainMenu");
    // Brings the total to 3.1 s, just past the end of the bar.
    Advance(1.6);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(DeveloperScenesTest, TheMenusMatchesWaitInTheirSceneAndTheBackKeyGoesToTheLobby) {
    // The scene comes first because the waiting label is looked up in it by name.
    ASSERT_NE(engine::SceneManager::LoadScene("MenuOnline"), nullptr);
    auto* waiting = engine::GameObject::Find("Text_Waiting")->GetComponent<engine::Text>();
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<Menuing>();
    auto button = [](const char* name) {
        return engine::GameObject::CreateUI(name)->AddComponent<engine::Button>();
    };
    menu->btn_pvp_local = button("Local");
    menu->btn_pvp_online = button("Online");
    Step(kTitleFrame);

    struct Case {
        void (Menuing::*load)();
        const char* game;
        bool locks;
    };
    // Only the two pvp matches lock the buttons; the level design scene, a local tutorial, leaves
    // them usable.
    const std::vector<Case> cases = {{&Menuing::Load_LevelDesignScene, "local tutorial", false},
                                     {&Menuing::Load_GameOnline, "online", true},
                                     {&Menuing::Load_GameLocal, "local", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        // Undoes what the previous case did. Without this the label would already be on and the
        // buttons already locked, and a loader that did nothing to them could pass.
        waiting->SetEnabled(false);
        menu->btn_pvp_local->SetInteractable(true);
        menu->btn_pvp_online->SetInteractable(true);
        links->calls.clear();
        (menu->*c.load)();
        EXPECT_EQ(links->calls, std::vector<std::string>{c.game});
        EXPECT_TRUE(waiting->enabled());
        EXPECT_EQ(menu->btn_pvp_local->interactable(), !c.locks);
        EXPECT_EQ(menu->btn_pvp_online->interactable(), !c.locks);
    }

    // The queued key needs a frame to be delivered; the second step gives the scene change a frame
    // to take effect.
    engine::Input::QueueKeyPress(engine::KeyCode::Escape);
    Step(kTitleFrame);
    Step(kTitleFrame);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

// Outside the waiting scene a match starts without touching the screen.
TEST_F(DeveloperScenesTest, OutsideTheWaitingSceneAMatchLeavesTheScreenAsItIs) {
    ASSERT_NE(engine::SceneManager::LoadScene("MainMenu"), nullptr);
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<Menuing>();
    // This scene has no waiting label and the local button stays unset, so starting a match here
    // must not depend on either.
    menu->btn_pvp_online = engine::GameObject::CreateUI("Online")->AddComponent<engine::Button>();
    menu->Load_GameOnline();
    EXPECT_EQ(links->calls, std::vector<std::string>{"online"});
    EXPECT_TRUE(menu->btn_pvp_online->interactable());
}

}  // namespace
