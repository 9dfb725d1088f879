// What the shipped match scene does with the screen: the camera fits the arena to the window's
// shape and fits again when the window changes.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "match/support/MatchArena.h"
#include "ui/camera/CameraResize.h"

namespace {

class ShippedScreenPiecesTest : public matchtest::MatchFixture {
protected:
    void TearDown() override {
        engine::Screen::SetResolution(engine::Screen::kDefaultWidth,
                                      engine::Screen::kDefaultHeight);
        MatchFixture::TearDown();
    }
    static engine::Camera* MainCamera() {
        engine::GameObject* camera = engine::GameObject::Find("Main Camera");
        return camera != nullptr ? camera->GetComponent<engine::Camera>() : nullptr;
    }
};

TEST_F(ShippedScreenPiecesTest, TheCameraFitsTheArenaToTheWindowAndFollowsItsChanges) {
    engine::Screen::SetResolution(1280, 720);
    LoadArena();
    engine::Camera* camera = MainCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->gameObject()->GetComponent<CameraResize>(), nullptr)
        << "the match camera has no fit";
    struct Case {
        int32_t width;
        int32_t height;
        float size;  // the whole 2200 units of height, or the whole 1200 of width
    };
    for (const Case& c : {Case{1280, 720, 1100.0f}, Case{1920, 1080, 1100.0f},
                          Case{600, 1400, 1400.0f}, Case{1000, 1000, 1100.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        Frames(3);
        EXPECT_NEAR(camera->orthographicSize, c.size, 0.5f);
        EXPECT_NEAR(camera->aspect(), static_cast<float>(c.width) / static_cast<float>(c.height),
                    1e-4f);
    }
}

}  // namespace
