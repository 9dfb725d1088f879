// The tutorial's hints as the boot scene ships its tutorial layer, over the shipped match scene,
// where the player plays side 2 and sees the arena turned round: the first match's drag hint
// puts the hand's fingertip on the hero that may be launched, and the end-turn line of the later
// matches stands over End turn, and match 6's hand on the shop button, drawn whole over the HUD,
// at the window's common sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneParser.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/heroes/HeroScript.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialGameStep1.h"
#include "match/tutorial/TutorialMatchSupport.h"
#include "match/tutorial/TutorialShopGuide.h"
#include "tutorial/DrawnHand.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

struct WindowSize {
    int32_t width;
    int32_t height;
};

class TutorialHintScreenPlacementTest : public tutorialsupport::TutorialMatchFixtureBase,
                                        public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        SetUpTutorialMatch();
        engine::Screen::SetResolution(GetParam().width, GetParam().height);
    }

    void TearDown() override { TearDownTutorialMatch(); }

    // The boot scene's own tutorial object (the manager, its steps and its layer), built as
    // the boot scene builds it, at the tutorial's step `currentStep` of the beginner sequence.
    void BuildShippedTutorial(int32_t currentStep) {
        const std::string file = engine::Assets::ScenePath("Boot");
        const auto whole = nlohmann::json::parse(engine::Assets::ReadText(file));
        nlohmann::json only = {{"objects", nlohmann::json::array()}};
        for (const auto& object : whole.at("objects")) {
            const std::string name = object.value("name", "");
            if (name == "Tutorial" || name == "EventSystem") {
                only["objects"].push_back(object);
            }
        }
        ASSERT_EQ(only["objects"].size(), 2u) << "the boot scene's tutorial and event system";
        const engine::scenefile::SceneDoc doc = engine::scenefile::ReadScene(
            "Boot", file, engine::scenefile::ParseJsonFile(file, only.dump()),
            engine::scenefile::TemplateLibrary::Instance());
        engine::scenefile::SceneBuilder builder(nullptr, nullptr);
        builder.BuildScene(doc);
        builder.Activate();
        manager = TutorialManager::_instance.get();
        ASSERT_NE(manager, nullptr);
        hand = manager->hand.get();
        popup = manager->tutorialPopup.get();
        ASSERT_TRUE(hand != nullptr && popup != nullptr);
        manager->LoadExternal(
            core::Value::Table({{"mode", "1"}, {"current_step", std::to_string(currentStep)}}));
    }

    void StartMatch() {
        manager->ExecuteTutorial();
        ASSERT_TRUE(RunUntil([] { return TutorialGame::Hub() != nullptr; }, 5.0));
        ASSERT_TRUE(RunUntil([this] { return !lines.empty(); }, 10.0));
        ASSERT_EQ(control().player_owner, GameConstants::PLAYER_ID::PLAYER_2);
    }

    static core::Vector2 OnScreen(const core::Vector3& world) {
        const engine::Camera* camera = engine::Camera::main();
        return core::Vector2(camera->WorldToScreenPoint(world));
    }
};

TEST_P(TutorialHintScreenPlacementTest, TheDragHintsFingertipIsDrawnOnTheHeroThatMayBeLaunched) {
    BuildShippedTutorial(1);
    ASSERT_FALSE(HasFatalFailure());
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(RunUntil([this, i] { return static_cast<int>(lines.size()) == i + 1; }));
        TapLine();
    }
    ASSERT_TRUE(RunUntil([this] { return hand->IsVisible(); }, 3.0));
    Frames(2);
    const HeroScript& launchable = hero(TutorialGameStep1::HINT_HERO);
    ASSERT_TRUE(launchable.canBeActivated);
    const core::Vector2 heroAt = OnScreen(launchable.transform()->position());
    core::Vector2 tip;
    ASSERT_TRUE(tutorialtest::DrawnFingertip(*hand, tip));
    EXPECT_LT((tip - heroAt).magnitude(), 40.0f) << "the fingertip at " << tip.x << "," << tip.y
                                                 << ", the hero at " << heroAt.x << "," << heroAt.y;
    // A finger pressed where the fingertip is and dragged launches that hero.
    engine::Input::QueuePointerDown(-1, tip);
    Frames(2);
    EXPECT_EQ(control().goSelectedHero.get(), launchable.gameObject());
    for (int i = 1; i <= 10; ++i) {
        engine::Input::QueuePointerMove(
            -1, {tip.x + 20.0f * static_cast<float>(i), tip.y - 10.0f * static_cast<float>(i)});
        Frames(1);
    }
    engine::Input::QueuePointerUp(-1, {tip.x + 200.0f, tip.y - 100.0f});
    ASSERT_TRUE(RunUntil([&launchable] { return launchable.isMoving; }, 1.0));
}

TEST_P(TutorialHintScreenPlacementTest, TheEndTurnLineStandsOverEndTurn) {
    BuildShippedTutorial(1);
    ASSERT_FALSE(HasFatalFailure());
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    // The line as the later matches show it, on the shipped layer over the turned arena.
    popup->SetText("Click this button to start the enemies' turn");
    TutorialComputerMatch::PlaceOverEndTurn(*popup);
    popup->Show();
    Frames(2);
    EXPECT_TRUE(tutorialsupport::StandsOverEndTurn(*popup));
}

TEST_P(TutorialHintScreenPlacementTest, TheShopHandsFingertipIsDrawnOnTheShopButton) {
    BuildShippedTutorial(1);
    ASSERT_FALSE(HasFatalFailure());
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    // Beginner match 6's hand on the HUD's shop button, which does not turn with the arena, as
    // the shop guide points at it: the fingertip on the button as the window draws it (it
    // was drawn at the mirrored place, the screen's empty left edge, where a press does
    // nothing).
    const SubMenuPanel* shop = SubMenuPanel::instance.get();
    engine::GameObject* button = shop != nullptr ? shop->buttonMenu.get() : nullptr;
    ASSERT_NE(button, nullptr);
    auto* rect = button->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The picture as the lobby's hand on the navigation bar left it, turned over to come from
    // above (turned over on both axes at the shop button, it was drawn the right way round in
    // its box there, its fingertip on the Items button above).
    engine::RectTransform* picture = hand->graphic->rectTransform();
    picture->SetLocalScale({1.0f, -1.0f, 1.0f});
    hand->AnimateClickAtPosition(button, 0.5f, 1.0f, true, TutorialShopGuide::SHOP_BUTTON_OFFSET,
                                 TutorialShopGuide::SHOP_BUTTON_OFFSET);
    Frames(2);
    EXPECT_GT(picture->localScale().y, 0.0f) << "the hand still comes from above";
    const core::Rect box = engine::RectTransformUtility::ScreenRect(*rect);
    core::Vector2 tip;
    ASSERT_TRUE(tutorialtest::DrawnFingertip(*hand, tip));
    EXPECT_TRUE(box.Contains(tip))
        << "the fingertip at " << tip.x << "," << tip.y << ", the button from " << box.x << ","
        << box.y << " to " << box.xMax() << "," << box.yMax();
    // The hand is drawn over everything of the UI, the HUD's buttons among them (inside the
    // tutorial layer, which the match camera shows, it was drawn under every canvas drawn
    // over the screen: under the HUD's Items and gold buttons, only part of its finger
    // showing beside them).
    const std::vector<engine::Graphic*> order = engine::GraphicRaycaster::DrawOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), hand->graphic.get())
        << "the hand's picture drawn at "
        << std::find(order.begin(), order.end(), hand->graphic.get()) - order.begin() << " of "
        << order.size();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, TutorialHintScreenPlacementTest,
                         ::testing::Values(WindowSize{1920, 1080}, WindowSize{1280, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

}  // namespace
