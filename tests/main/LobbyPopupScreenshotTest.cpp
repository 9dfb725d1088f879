// The lobby's screenshot with a pop-up open: the client booted against the local server to the
// lobby, the back key pressed there (it asks whether to quit), then the PNG that --screenshot
// writes, read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/async/BackgroundThreads.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/ImageVersionManager.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "engine/RectTransform.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "main/FrameShot.h"
#include "main/LocalSite.h"
#include "main/Startup.h"
#include "platform/Http.h"
#include "platform/http/CurlTransport.h"
#include "support/EngineFixture.h"
#include "support/NoTutorial.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupManager.h"

namespace {

class LobbyPopupScreenshotTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const auto content =
            LocalSite::FindContentDir((engine::Assets::SourceDir() / "content").string());
        ASSERT_TRUE(content);
        // The server's database lies in the test's own data folder, so no account or setting comes
        // from an earlier run.
        site_ = std::make_unique<LocalSite>(*content, dataHome() / "local-server.db",
                                            testsupport::NoTutorialDefines());
    }
    // The order matters: background work and the pictures' writes end first, then the engine is
    // taken down, and the server stops last, so it is still there for whatever the client does
    // until then.
    void TearDown() override {
        BackgroundThreads::WaitIdle();
        // The picture manager may not exist, for instance when the boot failed early, so there is
        // nothing to wait for then.
        if (const engine::Ref<ImageManager> images = ImageManager::GetInstance()) {
            images->GetVersionManager()->WaitForWrites();
        }
        EngineFixture::TearDown();
        site_->Stop();
    }

    bool BootToLobby() {
        RegisterClientComponents();
        engine::Assets::SetRoot({});
        // The pointer is kept here as well as handed to Http, since the loop below has to wait on
        // the same transport.
        auto wire = std::make_shared<platform::CurlTransport>();
        platform::Http::SetTransport(wire);
        engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);
        LocalSite::PointSiteAt(*GameManager::instance(), site_->rootUrl());
        // The limit is 30 seconds of real time, not a number of frames: the replies come over a
        // real connection, while each step advances the game by a fixed 1/60 second.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            // Read anew on each turn, because the app may not be there yet in the first frames.
            // Both conditions on it must hold before the lobby counts as reached.
            const engine::Ref<App> app = App::Instance;
            if (app && app->isDone && app->IsReady()) {
                return true;
            }
            Step(1.0 / 60.0);
            // Gives the transport a chance to bring in replies between frames instead of stepping
            // without a pause.
            wire->Wait(2);
        }
        return false;
    }

    // The PNG the client writes for --screenshot, decoded.
    std::shared_ptr<engine::Texture2D> Screenshot(const std::string& name) {
        return shippedtest::FrameShot((dataHome() / name).string(), name);
    }

    std::unique_ptr<LocalSite> site_;
};

// Within `tolerance` on every colour channel.
bool Near(core::Color32 a, core::Color32 b, int tolerance) {
    // The channels are widened to int before the subtraction, so 3 - 6 gives -3 and then 3 instead
    // of wrapping around. Alpha is not compared.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST_F(LobbyPopupScreenshotTest, ThePopupOpenedInTheLobbyIsInItsScreenshot) {
    ASSERT_TRUE(BootToLobby());
    // Taken before the key press, this picture is the reference for every pixel compared below.
    const auto lobby = Screenshot("lobby.png");
    ASSERT_NE(lobby, nullptr);

    // The key is only queued here, so the frames after it have to deliver it; 30 of them give the
    // pop-up half a second of game time to open.
    engine::Input::QueueKeyPress(engine::KeyCode::Escape);
    for (int i = 0; i < 30; ++i) {
        Step(1.0 / 60.0);
    }
    const engine::Ref<Popup> popup = PopupManager::current();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetTitle(), "Are you sure ?");
    const auto shot = Screenshot("lobby-popup.png");
    ASSERT_NE(shot, nullptr);
    // The same x and y index both pictures below, so their sizes must match.
    ASSERT_EQ(shot->width(), lobby->width());
    ASSERT_EQ(shot->height(), lobby->height());

    auto* rect = dynamic_cast<engine::RectTransform*>(popup->transform());
    ASSERT_NE(rect, nullptr);
    const core::Rect box = engine::RectTransformUtility::ScreenRect(*rect);
    // More than 50 pixels a side gives the grid of every eighth pixel at least six points along
    // each side that lies on the screen, enough for the shares below to mean something.
    ASSERT_GT(box.width, 50.0f);
    ASSERT_GT(box.height, 50.0f);
    int inside = 0, changed = 0, outside = 0, dimmed = 0, letters = 0;
    // The part of the lobby's light that passes the pop-up's background, taken as black: at an
    // alpha of 0.5, a channel of 200 is expected to become 100.
    const float dim = 1.0f - popup->backgroundColor.a;
    for (int y = 0; y < shot->height(); y += 8) {
        for (int x = 0; x < shot->width(); x += 8) {
            const core::Color32 before = lobby->GetPixel32(x, y);
            const core::Color32 after = shot->GetPixel32(x, y);
            const core::Color32 shaded(static_cast<uint8_t>(before.r * dim),
                                       static_cast<uint8_t>(before.g * dim),
                                       static_cast<uint8_t>(before.b * dim), 255);
            // The half added to each coordinate tests the pixel's centre, not its corner.
            if (box.Contains(core::Vector2(x + 0.5f, y + 0.5f))) {
                ++inside;
                // Counts pixels that are more than the darkened lobby. The tolerance is wider here
                // than outside, which makes both checks stricter: a small difference is not enough
                // to count as covered, nor a large one to count as dimmed.
                changed += Near(after, shaded, 6) ? 0 : 1;
                // The darkest channel must exceed 200, so only near-white pixels count and a
                // bright but coloured one does not.
                letters += std::min({after.r, after.g, after.b}) > 200 ? 1 : 0;
            } else if (x > box.xMax() + 8 || x < box.xMin() - 8 || y > box.yMax() + 8 ||
                       y < box.yMin() - 8) {
                // A band of 8 pixels around the box is counted neither as inside nor as outside,
                // so pixels at its edge cannot sway either share.
                ++outside;
                dimmed += Near(after, shaded, 3) ? 1 : 0;
            }
        }
    }
    // Around the pop-up the lobby shows through its background, darkened; the pop-up itself
    // covers the lobby where it stands.
    EXPECT_GT(outside, 0);
    // Whole-number arithmetic: with 1000 points outside, at least 901 must match. The last tenth
    // leaves room for pixels that do not follow the simple darkening.
    EXPECT_GT(dimmed, outside * 9 / 10) << dimmed << " of " << outside;
    // The same share for the box, which fails if the pop-up is missing and only its background was
    // drawn.
    EXPECT_GT(changed, inside * 9 / 10) << changed << " of " << inside;
    // Its title, text and buttons' labels: white letters.
    EXPECT_GT(letters, 5);
}

}  // namespace
