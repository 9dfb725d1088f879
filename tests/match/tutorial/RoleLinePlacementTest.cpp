// A line of the narrator about a hero stands by it on the screen: under the hero with its icon
// beneath it, over the hero when there is no room under it, kept on the screen, worked out
// through the camera the tutorial layer is seen through (here the match camera turned round, as
// for the second side).
#include <gtest/gtest.h>

#include "core/Vector.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITypes.h"
#include "match/tutorial/TutorialComputerMatch.h"
#include "support/EngineFixture.h"
#include "tutorial/TutorialPopup.h"

namespace {

class RoleLinePlacementTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* eye = engine::GameObject::Create("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1100.0f;
        eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        eye->transform()->SetEulerAngles({0.0f, 0.0f, 180.0f});
        engine::GameObject* layer = engine::GameObject::CreateUI("TutorialCanvas");
        auto* canvas = layer->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
        canvas->UpdateRootPlacement();
        engine::GameObject* bubble = engine::GameObject::CreateUI("Popup", layer->transform());
        popup = bubble->AddComponent<TutorialPopup>();
        engine::GameObject* icon = engine::GameObject::CreateUI("Icon", bubble->transform());
        auto* rect = icon->GetComponent<engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.5f});
        rect->SetAnchorMax({0.0f, 0.5f});
        rect->SetAnchoredPosition({70.0f, 0.0f});
        popup->icon = icon->AddComponent<engine::Image>();
    }
    engine::Camera* camera = nullptr;
    TutorialPopup* popup = nullptr;
};

TEST_F(RoleLinePlacementTest, TheLineStandsByItsHeroOnTheScreen) {
    const struct {
        const char* name;
        core::Vector2 hero;    // screen points
        core::Vector2 centre;  // of the 700 x 200 box: its icon 70 in from its left edge
    } cases[] = {
        {"under the hero, the icon beneath it", {960, 600}, {1240, 420}},
        {"over a hero near the bottom", {960, 150}, {1240, 330}},
        {"kept on the screen by the right edge", {1850, 600}, {1570, 420}},
        {"kept on the screen by the top and the left edge", {20, 1060}, {350, 880}},
    };
    for (const auto& c : cases) {
        const core::Vector3 hero = camera->ScreenToWorldPoint({c.hero.x, c.hero.y, 10.0f});
        TutorialComputerMatch::PlaceBesideHero(*popup, hero, {700.0f, 200.0f});
        EXPECT_EQ(popup->GetSize(), core::Vector2(700.0f, 200.0f)) << c.name;
        const core::Vector3 at = camera->WorldToScreenPoint(popup->transform()->position());
        EXPECT_NEAR(at.x, c.centre.x, 1.0f) << c.name;
        EXPECT_NEAR(at.y, c.centre.y, 1.0f) << c.name;
    }
}

}  // namespace
