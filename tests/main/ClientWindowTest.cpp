// The client's window under SDL's dummy video driver: it opens at the size and mode kept in the
// device preferences and keeps every change there.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Screen.h"
#include "engine/window/WindowPresenter.h"
#include "main/ClientWindow.h"
#include "platform/Prefs.h"
#include "support/EngineFixture.h"

namespace {

class ClientWindowTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        engine::Presenters::Set(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(ClientWindowTest, OpensAtTheStoredSizeAndStoresChanges) {
    platform::Prefs::SetInt(ClientWindow::kWidthKey, 640);
    platform::Prefs::SetInt(ClientWindow::kHeightKey, 360);
    engine::WindowPresenter* window = ClientWindow::Open(ClientWindow::MakeRasterizer());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(&engine::Presenters::Current(), window);
    EXPECT_EQ(engine::Screen::width(), 640);
    EXPECT_EQ(engine::Screen::height(), 360);

    window->SetFullScreen(true);
    EXPECT_EQ(platform::Prefs::GetInt(ClientWindow::kFullScreenKey, 0), 1);
    window->SetFullScreen(false);
    EXPECT_EQ(platform::Prefs::GetInt(ClientWindow::kFullScreenKey, 1), 0);
    EXPECT_EQ(platform::Prefs::GetInt(ClientWindow::kWidthKey, 0), 640);
}

TEST_F(ClientWindowTest, OpensAtTheDefaultSizeWhenNothingIsStored) {
    engine::WindowPresenter* window = ClientWindow::Open(ClientWindow::MakeRasterizer());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(engine::Screen::width(), engine::WindowSettings{}.width);
    EXPECT_EQ(engine::Screen::height(), engine::WindowSettings{}.height);
}

}  // namespace
