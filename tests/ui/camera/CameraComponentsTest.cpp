/*
 * Builds a match scene from JSON and checks that the camera, its fitting component and a
 * full-screen watcher cooperate when their references come from scene data. Component types are
 * registered before the scene loads, because the loader creates them by name. The test reads the
 * fitted size and the arena position at one resolution, then changes the resolution and expects a
 * refit without touching the fitter itself.
 */
#include "ui/camera/CameraComponents.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/LocalPlayerSide.h"
#include "engine/render/Camera.h"
#include "engine/render/MediaSystems.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TempAssets.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRegistration.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "ui/camera/CameraResize.h"
#include "ui/camera/ScreenController.h"

namespace {

class CameraComponentsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUIComponents();
        engine::RegisterMediaComponents();
        RegisterCameraComponents();
        assets_ = std::make_unique<scenetest::TempAssets>();
        assets_->Write("scenes/build.json", R"(["Game"])");
        engine::Assets::SetRoot(assets_->root());
    }
    void TearDown() override {
        // The scene's objects go first, then the static asset root and screen source are cleared,
        // and the temporary directory is released last, so the root never points at a directory
        // that is gone.
        EngineFixture::TearDown();
        engine::Assets::SetRoot({});
        engine::Camera::SetScreenSource(nullptr);
        assets_.reset();
    }

    std::unique_ptr<scenetest::TempAssets> assets_;
};

TEST_F(CameraComponentsTest, TheMatchSceneFitsItsCameraAndPlacesItsArena) {
    assets_->Write("scenes/Game.json", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "id": "camera",
       "components": [{"type": "Camera", "fields": {"orthographic": true}},
                      {"type": "CameraResize", "fields": {"GameCanvasContent": {"ref": "#content"},
                                                          "RedTranslation": [0, 600, 0]}}]},
      {"name": "GameCanvas", "rectTransform": {}, "components": [{"type": "Canvas"}],
       "children": [{"name": "GameCanvasContent", "id": "content", "rectTransform": {}}]},
      {"name": "UICanvas", "rectTransform": {}, "components": [{"type": "Canvas"}],
       "children": [{"name": "Screen", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     "components": [{"type": "ScreenController", "fields": {"MainCamera": {"ref": "#camera"}}}]}]}
    ]})");
    engine::Screen::SetResolution(2340, 1080);
    LocalPlayerSide::SetSource([] { return LocalPlayerSide::PLAYER_1; });
    ASSERT_NE(engine::SceneManager::LoadScene("Game"), nullptr);
    engine::testing::UIDriver ui;
    ui.Frame(2);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->orthographicSize, 540.0f, 0.01f);
    // The 600 comes from RedTranslation in the scene, which proves the field was read: an unset
    // one gives 557 for the same side.
    EXPECT_EQ(ui.Find("GameCanvas/GameCanvasContent")->transform()->localPosition(),
              core::Vector3(0.0f, 600.0f, 0.0f));

    // 960 / (1440 / 1080) = 720 exceeds the half height 540, so width decides. Two frames are
    // needed: the watcher asks after one late update and the fit happens in the next.
    engine::Screen::SetResolution(1440, 1080);
    ui.Frame(2);
    EXPECT_NEAR(cam->orthographicSize, 720.0f, 0.01f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1440.0f / 1080.0f);
}

}  // namespace
