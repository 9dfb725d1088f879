// The client's window under SDL's dummy video driver: it opens at the size and mode kept in the
// device preferences and keeps every change there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Screen.h"
#include "engine/window/WindowPresenter.h"
#include "framework/managers/GUITools.h"
#include "main/ClientWindow.h"
#include "platform/Prefs.h"
#include "support/EngineFixture.h"

namespace {

class ClientWindowTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The last argument overwrites a driver already set in the environment. This has to stand
        // before a test opens its window.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        // The presenter is global, so the window a test opened is taken out before the fixture is
        // torn down and cannot reach the next test.
        engine::Presenters::Set(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(ClientWindowTest, OpensAtTheStoredSizeAndStoresChanges) {
    // Stored before Open, which takes its size from the preferences.
    platform::Prefs::SetInt(ClientWindow::kWidthKey, 640);
    platform::Prefs::SetInt(ClientWindow::kHeightKey, 360);
    engine::WindowPresenter* window = ClientWindow::Open(ClientWindow::MakeRasterizer());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(&engine::Presenters::Current(), window);
    EXPECT_EQ(engine::Screen::width(), 640);
    EXPECT_EQ(engine::Screen::height(), 360);

    window->SetFullScreen(true);
    // Each read passes a fallback that differs from the expected value (0 where 1 is due, 1 where
    // 0 is due), so a key that was never written fails the check.
    EXPECT_EQ(platform::Prefs::GetInt(ClientWindow::kFullScreenKey, 0), 1);
    window->SetFullScreen(false);
    EXPECT_EQ(platform::Prefs::GetInt(ClientWindow::kFullScreenKey, 1), 0);
    // Going to full screen and back must leave the stored window width as it was.
    EXPECT_EQ(platform::Prefs::GetInt(ClientWindow::kWidthKey, 0), 640);
}

TEST_F(ClientWindowTest, OpensAtTheDefaultSizeWhenNothingIsStored) {
    engine::WindowPresenter* window = ClientWindow::Open(ClientWindow::MakeRasterizer());
    ASSERT_NE(window, nullptr);
    // Compared with a default-built WindowSettings rather than with numbers, so a change of the
    // defaults needs no change here.
    EXPECT_EQ(engine::Screen::width(), engine::WindowSettings{}.width);
    EXPECT_EQ(engine::Screen::height(), engine::WindowSettings{}.height);
}

// The framework's off-screen picture of the main camera is the frame the rasteriser draws (here
// the camera's background alone), at the size asked for; another camera has none.
TEST_F(ClientWindowTest, TheFrameworksScreenShootDrawsTheMainCameraThroughTheRasteriser) {
    ClientWindow::InstallScreenShoot(engine::SoftwareRasterizer());
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->backgroundColor = core::Color(1.0f, 0.0f, 0.0f, 1.0f);
    const std::shared_ptr<engine::Texture2D> shot = Ostrel::GUITools::ScreenShoot(*camera, 64, 36);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 64);
    EXPECT_EQ(shot->height(), 36);
    // The first pixel, the last one of a 64 by 36 picture (63, 35) and the middle one: a picture
    // filled only in part would miss at least one colour check.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 35}, std::pair{32, 18}}) {
        const core::Color pixel = shot->GetPixel(x, y);
        EXPECT_NEAR(pixel.r, 1.0f, 0.01f) << x << "," << y;
        EXPECT_NEAR(pixel.g, 0.0f, 0.01f) << x << "," << y;
    }

    engine::GameObject* other = engine::GameObject::Create("Other Camera");
    auto* second = other->AddComponent<engine::Camera>();
    // The expected warning is announced before the call that logs it.
    core::Log::ExpectMessage(core::LogLevel::Warning, "only the main camera is drawn");
    EXPECT_EQ(Ostrel::GUITools::ScreenShoot(*second, 64, 36), nullptr);
    // The renderer is a static hook, so it is cleared here; otherwise later tests would still draw
    // through this one.
    Ostrel::GUITools::offscreenRenderer = nullptr;
}

}  // namespace
