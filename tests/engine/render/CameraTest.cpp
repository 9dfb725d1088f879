/*
 * Checks how a camera turns the screen size, its own fields and its transform into an aspect,
 * point mappings, a main camera and named channels. The fixture gives the camera a fake screen
 * whose size is a file-level variable, so a test resizes the screen by assigning to it between two
 * queries. Cameras come from one helper and are asked directly, with no frame run in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Json.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MediaSystems.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;

Camera::ScreenSize g_screen;

// Passed by address, so it can capture nothing: the size it reports has to live in the global,
// which it reads anew at each call.
Camera::ScreenSize TestScreen() {
    return g_screen;
}

class CameraTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Tests overwrite the global, so each one starts from a known size and not from the last
        // test's square or empty screen.
        g_screen = {1920, 1080};
        Camera::SetScreenSource(&TestScreen);
    }
    void TearDown() override {
        // The source is set on the class, not on a camera, so it would outlast this fixture and
        // reach suites that run later in the same process.
        Camera::SetScreenSource(nullptr);
        EngineFixture::TearDown();
    }
    static Camera* Make(const char* name, const char* tag = "Untagged") {
        auto* go = GameObject::Create(name);
        go->SetTag(tag);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(const core::Vector3& got, const core::Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilFixedAndAgainAfterReset) {
    Camera* cam = Make("Cam");
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    // Nothing tells the camera of the new size; the next query has to pick it up.
    g_screen = {1440, 1080};
    EXPECT_FLOAT_EQ(cam->aspect(), 1440.0f / 1080.0f);
    EXPECT_EQ(cam->pixelWidth(), 1440);

    cam->SetAspect(2.0f);
    // A square screen would give 1, so still reading 2 shows that the fixed aspect wins.
    g_screen = {1000, 1000};
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);

    // NAN compares false with everything, so a plain "not above zero" test written as value <= 0
    // would let it through. A refused value leaves the aspect at the square screen's 1.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) {
        core::Log::ExpectMessage(core::LogLevel::Error, "camera aspect must be positive");
        cam->SetAspect(bad);
        EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    }
}

TEST_F(CameraTest, ABrokenScreenSourceNeverDividesByZero) {
    // Dividing 0 by 0 would give NaN and spoil every mapping built on it; the aspect falls back to
    // 1.
    g_screen = {0, 0};
    Camera* cam = Make("Cam");
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
}

TEST_F(CameraTest, OrthographicMapsTheViewRectangleOntoTheScreen) {
    Camera* cam = Make("Cam");
    cam->orthographic = true;
    // The size is half the view's height. With an aspect of 1920/1080 half the width is 960, so
    // one unit is one pixel: the right edge is 100 + 960 = 1060 and the top 50 + 540 = 590. Screen
    // z is the distance from the camera, 0 - (-10) = 10.
    cam->orthographicSize = 540.0f;
    cam->transform()->SetPosition({100.0f, 50.0f, -10.0f});
    // (world, screen): the centre, the top-right corner, the bottom-left corner.
    const struct {
        core::Vector3 world;
        core::Vector3 screen;
    } cases[] = {
        {{100.0f, 50.0f, 0.0f}, {960.0f, 540.0f, 10.0f}},
        {{1060.0f, 590.0f, 0.0f}, {1920.0f, 1080.0f, 10.0f}},
        {{-860.0f, -490.0f, 5.0f}, {0.0f, 0.0f, 15.0f}},
    };
    for (const auto& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, ARotatedCameraMapsThroughItsOwnAxes) {
    Camera* cam = Make("Cam");
    cam->orthographic = true;
    cam->orthographicSize = 10.0f;
    g_screen = {200, 200};
    cam->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});  // its +y is the world's -x
    // Ten units along the camera's up is the whole half height, so the point lands on the top
    // edge, y = 200, and stays centred at x = 100.
    ExpectNear(cam->WorldToScreenPoint({-10.0f, 0.0f, 1.0f}), {100.0f, 200.0f, 1.0f});
    ExpectNear(cam->ScreenToWorldPoint({100.0f, 200.0f, 1.0f}), {-10.0f, 0.0f, 1.0f});
}

TEST_F(CameraTest, PerspectiveWidensWithDistance) {
    Camera* cam = Make("Cam");
    cam->fieldOfView = 90.0f;  // half height = distance
    g_screen = {100, 100};
    ExpectNear(cam->WorldToScreenPoint({0.0f, 10.0f, 10.0f}), {50.0f, 100.0f, 10.0f});
    // The same height at twice the distance fills half of the half view: 50 + 50 * 10/20 = 75.
    ExpectNear(cam->WorldToScreenPoint({0.0f, 10.0f, 20.0f}), {50.0f, 75.0f, 20.0f});
    ExpectNear(cam->ScreenToWorldPoint({0.0f, 50.0f, 4.0f}), {-4.0f, 0.0f, 4.0f});
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndAllAreSortedByDepth) {
    Camera* ui = Make("UI");
    ui->depth = 5.0f;
    Camera* first = Make("First", "MainCamera");
    first->depth = -1.0f;
    Camera* second = Make("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), first);
    // The UI camera was made first but comes last, since depth 5 is the highest; the second keeps
    // its default depth, which falls between.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first, second, ui}));

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // An inactive object takes its camera out just as disabling the component does. The one left
    // is untagged, so there is no main camera.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui}));
    engine::DestroyImmediate(ui->gameObject());
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, ClipsDriveTheSizeAndTheBackground) {
    Camera* cam = Make("Cam");
    EXPECT_TRUE(cam->TrySetAnimated("orthographicSize", 7.5f));
    EXPECT_TRUE(cam->TrySetAnimated("backgroundColor.g", 0.25f));
    float v = 0.0f;
    EXPECT_TRUE(cam->TryGetAnimated("orthographicSize", v));
    EXPECT_EQ(v, 7.5f);
    EXPECT_EQ(cam->backgroundColor.g, 0.25f);
    // An unknown field and an unknown colour letter are both refused by returning false.
    EXPECT_FALSE(cam->TrySetAnimated("color.g", 1.0f));
    EXPECT_FALSE(cam->TryGetAnimated("backgroundColor.q", v));
}

TEST_F(CameraTest, SceneFilesSetItsFields) {
    engine::RegisterMediaComponents();
    const auto* entry = engine::ComponentRegistry::Find("Camera");
    ASSERT_NE(entry, nullptr);
    Camera* cam = Make("Cam");
    const core::Value fields = core::ParseJson(
        R"({"orthographic": true, "orthographicSize": 540, "depth": -1,
            "backgroundColor": "#102030", "aspect": 1.5})");
    for (const auto& [name, value] : *fields.AsTable())
        entry->reflect->Set(*cam, name.AsText(), value);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->orthographicSize, 540.0f);
    EXPECT_EQ(cam->depth, -1.0f);
    EXPECT_NEAR(cam->backgroundColor.b, 0x30 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
    // Through reflection zero means "no fixed aspect", whereas SetAspect logs zero as an error and
    // keeps the old value.
    entry->reflect->Set(*cam, "aspect", core::Value(0.0f));
    EXPECT_FALSE(cam->hasFixedAspect());
}

}  // namespace
