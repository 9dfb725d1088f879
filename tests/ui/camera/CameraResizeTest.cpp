/*
 * Drives a camera fitter built in code through its start-up fit, fits on request, animated sizes
 * and the per-frame placement of the arena. The fixture keeps the camera object inactive so that a
 * test can set the screen, the fields and the side source before Start activates it and runs one
 * frame. Later changes take effect on the next frame, and the last tests add a screen watcher and
 * check that a camera follows the screen.
 */
#include "ui/camera/CameraResize.h"

#include <gtest/gtest.h>

#include "app/LocalPlayerSide.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"
#include "ui/camera/CameraComponents.h"
#include "ui/camera/ScreenController.h"

namespace {

using engine::GameObject;

class CameraResizeTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterCameraComponents();
        auto* go = GameObject::Create("MainCamera");
        // An inactive object does not start its components, so fields set by a test before Start()
        // are in place for the first fit.
        go->SetActive(false);
        cam = go->AddComponent<engine::Camera>();
        cam->orthographic = true;
        fit = go->AddComponent<CameraResize>();
        content = dynamic_cast<engine::RectTransform*>(
            GameObject::CreateUI("GameCanvasContent")->transform());
        fit->GameCanvasContent = content;
    }
    void TearDown() override {
        engine::Camera::SetScreenSource(nullptr);
        EngineFixture::TearDown();
    }

    // Activates the object and runs one frame, which covers both the start-up fit and the first
    // late update. This is the fixture's helper; fit->Start() is the component's own method.
    void Start() {
        fit->gameObject()->SetActive(true);
        Frames(1);
    }

    engine::Camera* cam = nullptr;
    CameraResize* fit = nullptr;
    engine::RectTransform* content = nullptr;
};

void ExpectCameraNear(const core::Vector3& got, const core::Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// The expected size is the larger of designHeight / 2 and 960 / aspect, where 960 is half of the
// 1920 design width. For 800x800 the aspect is 1, so 960 beats 540 and the size is 960.
TEST_F(CameraResizeTest, FitsTheDesignRectangleOnEveryScreenShape) {
    const struct {
        int32_t w, h;
        float designHeight;
        float size;
    } cases[] = {
        {2340, 1080, 1080.0f, 540.0f},   // wider than the design: its height fits exactly
        {1440, 1080, 1080.0f, 720.0f},   // narrower: the width 1920 fits exactly
        {1920, 1080, 1080.0f, 540.0f},   // the design shape itself
        {1080, 2340, 1080.0f, 2080.0f},  // portrait: 1920 wide at aspect 0.4615
        {1920, 1080, 1280.0f, 640.0f},   // the replay's taller design
        {800, 800, 1080.0f, 960.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " design " << c.designHeight);
        engine::Screen::SetResolution(c.w, c.h);
        fit->height = c.designHeight;
        fit->resize = true;
        // The first case is fitted by start-up, the others by the resize request on an object that
        // is already running, so both routes must give the same sizes.
        if (!fit->gameObject()->activeSelf())
            Start();
        else
            Frames(1);
        const float aspect = static_cast<float>(c.w) / static_cast<float>(c.h);
        EXPECT_NEAR(cam->orthographicSize, c.size, 0.01f);
        EXPECT_FLOAT_EQ(cam->aspect(), aspect);
        // The ratio is the half height the width needs over the half height of the design. At
        // 2340x1080 it is 443.08 / 540 = 0.82, and a value below 1 means the height decides; at
        // 1440x1080 it is 720 / 540 = 1.33.
        EXPECT_FLOAT_EQ(fit->ratio, (1920.0f * 0.5f / aspect) / (c.designHeight * 0.5f));
        // A request is used up by the fit it causes; otherwise the camera would be refitted on
        // each later frame.
        EXPECT_FALSE(fit->resize);
        // The visible rectangle always holds the design one.
        EXPECT_GE(cam->orthographicSize * 2.0f + 0.01f, c.designHeight);
        EXPECT_GE(cam->orthographicSize * 2.0f * aspect + 0.01f, 1920.0f);
    }
}

TEST_F(CameraResizeTest, FitsOnlyWhenAskedAfterStart) {
    engine::Screen::SetResolution(2340, 1080);
    Start();
    EXPECT_NEAR(cam->orthographicSize, 540.0f, 0.01f);
    engine::Screen::SetResolution(1440, 1080);
    // No watcher exists in this test, so nothing turns the new resolution into a request and the
    // old size must survive.
    Frames(2);
    EXPECT_NEAR(cam->orthographicSize, 540.0f, 0.01f);
    fit->resize = true;
    Frames(1);
    EXPECT_NEAR(cam->orthographicSize, 720.0f, 0.01f);
}

TEST_F(CameraResizeTest, PlacesTheArenaForTheLocalSideEveryLateFrame) {
    int32_t side = LocalPlayerSide::PLAYER_1;
    // The lambda captures by reference, so assigning to side below changes the answer without
    // installing a new source.
    LocalPlayerSide::SetSource([&side] { return side; });
    Start();
    ExpectCameraNear(content->localPosition(), {0.0f, 557.0f, 0.0f});
    EXPECT_EQ(content->localRotation(), core::Quaternion::Euler(180.0f, 180.0f, 90.0f));
    ExpectCameraNear(content->localScale(), {1.0f, 1.0f, 1.0f});

    side = LocalPlayerSide::PLAYER_2;  // two players on one device swap every turn
    Frames(1);
    ExpectCameraNear(content->localPosition(), {0.0f, -420.0f, 0.0f});
    EXPECT_EQ(content->localRotation(), core::Quaternion::Euler(0.0f, 0.0f, 90.0f));

    // Placement is written again on each late frame, position and scale alike, so code that wants
    // to move the arena has to change the fitter's fields and not the transform.
    content->SetLocalPosition({1.0f, 2.0f, 3.0f});  // anything else moving it is undone
    fit->scale = {2.0f, 2.0f, 1.0f};
    Frames(1);
    ExpectCameraNear(content->localPosition(), {0.0f, -420.0f, 0.0f});
    ExpectCameraNear(content->localScale(), {2.0f, 2.0f, 1.0f});
}

TEST_F(CameraResizeTest, WithoutAMatchTheArenaIsLaidOutForTheFirstSide) {
    Start();
    ExpectCameraNear(content->localPosition(), {0.0f, 557.0f, 0.0f});
}

TEST_F(CameraResizeTest, AnimatedSizeIsCorrectedByTheRatioEachLateFrame) {
    engine::Screen::SetResolution(1440, 1080);  // ratio (960 / 1.3333) / 540 = 1.3333
    Start();
    fit->isAnimated = true;
    // The correction multiplies the size found in the camera: 540 * 1.3333 = 720.
    cam->orthographicSize = 540.0f;  // what the camera's animation would set
    Frames(1);
    EXPECT_NEAR(cam->orthographicSize, 720.0f, 0.01f);
    fit->Start();  // the start-up fit again: animation off, fitted at once
    EXPECT_FALSE(fit->isAnimated);
    // With the animation flag cleared and no request pending, the late frame must leave a size set
    // from outside alone, hence the exact comparison.
    cam->orthographicSize = 100.0f;
    Frames(1);
    EXPECT_EQ(cam->orthographicSize, 100.0f);
}

TEST_F(CameraResizeTest, WithoutACameraItSaysSoAndStillPlacesTheArena) {
    // The camera is destroyed before activation, so start-up finds none. The fixture's cam pointer
    // is dangling from here on and must not be used in this test.
    engine::DestroyImmediate(cam);
    core::Log::ExpectMessage(core::LogLevel::Warning, "has no camera to fit");
    Start();
    ExpectCameraNear(content->localPosition(), {0.0f, 557.0f, 0.0f});
}

TEST_F(CameraResizeTest, AScreenWatcherAsksForAFitWhenItsRectangleChanges) {
    engine::Screen::SetResolution(2340, 1080);
    Start();
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* watcher = GameObject::CreateUI("Screen", canvas->transform());
    auto* rect = dynamic_cast<engine::RectTransform*>(watcher->transform());
    // Anchors at opposite corners with no extra size make the rectangle as large as its canvas, so
    // a change of resolution changes it too.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    watcher->AddComponent<ScreenController>()->MainCamera = fit;
    Frames(2);
    // The first layout may itself have raised a request. Clearing the flag ensures that the one
    // seen below comes from the new resolution.
    fit->resize = false;

    engine::Screen::SetResolution(1440, 1080);  // a window change
    Frames(1);                                  // the layout notices after the late frame...
    EXPECT_TRUE(fit->resize);
    Frames(1);  // ...and the next late frame fits
    EXPECT_FALSE(fit->resize);
    EXPECT_NEAR(cam->orthographicSize, 720.0f, 0.01f);
}

TEST_F(CameraResizeTest, CamerasFollowTheScreenOnceRegistered) {
    // Dropping any aspect set earlier lets it be derived from the screen again: 1000 / 500 = 2.
    // The object is still inactive, so no fit takes part.
    cam->ResetAspect();
    engine::Screen::SetResolution(1000, 500);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_EQ(cam->pixelHeight(), 500);
}

}  // namespace
