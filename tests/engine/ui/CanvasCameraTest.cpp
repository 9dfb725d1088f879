// A camera-space canvas seen through its camera: a world point given to one of its graphics
// shows over that point of the world, is hit there, and follows the camera's moves and turns.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"

namespace {

using core::Rect;
using core::Vector2;
using core::Vector3;
using engine::RectTransformUtility;

class CanvasCameraTest : public testsupport::EngineFixture {
protected:
    // A 1920 x 1080 screen and an orthographic camera showing 1080 x 540 world units: one
    // pixel is half a world unit.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1920, 1080);
        engine::GameObject* eye = engine::GameObject::Create("Eye");
        eye->transform()->SetPosition({300.0f, -200.0f, -10.0f});
        camera_ = eye->AddComponent<engine::Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 270.0f;
        engine::GameObject* root = uitest::MakeCanvas("Layer");
        canvas_ = root->GetComponent<engine::Canvas>();
        canvas_->renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas_->worldCamera = camera_;
        canvas_->planeDistance = 10.0f;
        marker_ = uitest::MakeImage("Marker", root,
                                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}});
        engine::Canvas::ForceUpdateCanvases();
    }

    // The marker put on a world point, then its rectangle on the screen.
    Rect MarkerAt(const Vector3& world) {
        engine::RectTransform* rt = uitest::RectOf(marker_);
        rt->SetPosition(world);
        engine::Canvas::ForceUpdateCanvases();
        return RectTransformUtility::ScreenRect(*rt);
    }

    engine::Camera* camera_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    engine::GameObject* marker_ = nullptr;
};

TEST_F(CanvasCameraTest, AWorldPointShowsOverItsPlaceThroughTheCamera) {
    struct Case {
        const char* name;
        Vector3 cameraAt;
        float turn;  // degrees about the view axis
        Vector3 world;
        Vector2 centre;  // pixels
    } cases[] = {
        {"the camera's centre", {300, -200, -10}, 0, {300, -200, 0}, {960, 540}},
        {"right of and above it", {300, -200, -10}, 0, {310, -190, 0}, {980, 560}},
        {"the camera moved", {0, 0, -10}, 0, {310, -190, 0}, {1580, 160}},
        {"the camera turned half round (the other side's view)",
         {300, -200, -10},
         180,
         {310, -190, 0},
         {940, 520}},
    };
    for (const Case& c : cases) {
        camera_->transform()->SetPosition(c.cameraAt);
        camera_->transform()->SetEulerAngles({0, 0, c.turn});
        // The layer follows the camera at the next layout step.
        engine::Canvas::ForceUpdateCanvases();
        const Rect shown = MarkerAt(c.world);
        EXPECT_NEAR(shown.center().x, c.centre.x, 0.01f) << c.name;
        EXPECT_NEAR(shown.center().y, c.centre.y, 0.01f) << c.name;
        // Twenty canvas units stay twenty pixels: the layer covers the screen as before.
        EXPECT_NEAR(shown.width, 20.0f, 0.01f) << c.name;
        EXPECT_NEAR(shown.height, 20.0f, 0.01f) << c.name;
        engine::RectTransform* rt = uitest::RectOf(marker_);
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, c.centre)) << c.name;
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(
            *rt, c.centre + Vector2{11.0f, 0.0f}))
            << c.name;
    }
}

TEST_F(CanvasCameraTest, WithoutItsCameraTheLayerCoversTheScreenLikeAnOverlay) {
    struct Case {
        const char* name;
        bool cameraGiven;
        bool cameraEnabled;
    } cases[] = {
        {"no camera given", false, true},
        {"its camera switched off", true, false},
    };
    for (const Case& c : cases) {
        canvas_->worldCamera =
            c.cameraGiven ? engine::Ref<engine::Camera>(camera_) : engine::Ref<engine::Camera>();
        camera_->SetEnabled(c.cameraEnabled);
        engine::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(canvas_->viewCamera(), nullptr) << c.name;
        // World x/y are screen pixels again.
        const Rect shown = MarkerAt({100, 200, 0});
        EXPECT_NEAR(shown.center().x, 100.0f, 0.01f) << c.name;
        EXPECT_NEAR(shown.center().y, 200.0f, 0.01f) << c.name;
        EXPECT_NEAR(shown.width, 20.0f, 0.01f) << c.name;
    }
}

}  // namespace
