/*
 * Connects the software rasteriser to the system font, a window, the sound device and saved
 * pictures. The rasteriser comes first, since the window and the screenshots both draw with it.
 * The presenter, the audio backend, the font metrics and the off-screen renderer are set
 * engine-wide, so setting one here changes it for the whole client. A missing font, window or
 * sound device is not fatal here: the functions return without it.
 */
#include "main/ClientWindow.h"

#include <cstdio>
#include <memory>

#include "core/Log.h"
#include "core/SafeText.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Presenter.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/window/SdlAudioOutput.h"
#include "engine/window/TtfTextDrawer.h"
#include "engine/window/WindowPresenter.h"
#include "framework/managers/GUITools.h"
#include "platform/Prefs.h"

namespace ClientWindow {

engine::SoftwareRasterizer MakeRasterizer() {
    engine::SoftwareRasterizer rasterizer;
    // The layout measures texts with the face they are drawn with, so that what a rectangle
    // was sized for is what is drawn in it; installed before any scene is laid out.
    if (auto drawer = engine::TtfTextDrawer::Open(engine::TtfTextDrawer::DefaultFontPath())) {
        // Has to run before the next statement, which moves drawer away.
        engine::FontMetrics::Install(drawer);
        rasterizer.SetTextHook(engine::TtfTextDrawer::HookOf(std::move(drawer)));
    }
    return rasterizer;
}

engine::WindowPresenter* Open(const engine::SoftwareRasterizer& rasterizer) {
    engine::WindowSettings settings;
    // The struct's own size is passed as the fallback; full screen falls back to 0, and any other
    // stored number reads as on.
    settings.width = platform::Prefs::GetInt(kWidthKey, settings.width);
    settings.height = platform::Prefs::GetInt(kHeightKey, settings.height);
    settings.fullScreen = platform::Prefs::GetInt(kFullScreenKey, 0) != 0;
    std::unique_ptr<engine::WindowPresenter> window =
        engine::WindowPresenter::Open(settings, rasterizer);
    if (!window)
        return nullptr;
    window->onSettingsChanged = [](const engine::WindowSettings& s) {
        platform::Prefs::SetInt(kWidthKey, s.width);
        platform::Prefs::SetInt(kHeightKey, s.height);
        platform::Prefs::SetInt(kFullScreenKey, s.fullScreen ? 1 : 0);
    };
    // The raw pointer is taken before the move: the presenter registry owns the window from then
    // on, and callers only borrow it.
    engine::WindowPresenter* shown = window.get();
    engine::Presenters::Set(std::move(window));
    return shown;
}

SoundOutput::SoundOutput() {
    std::string why;
    std::unique_ptr<engine::SdlAudioOutput> output = engine::SdlAudioOutput::Open(&why);
    if (!output) {
        core::Log::Warning("audio", "no sound: " + why);
        return;
    }
    engine::Audio::SetBackend(std::move(output));
    // Stays false on the early return above, so the destructor leaves alone a backend this object
    // did not set.
    open = true;
}

SoundOutput::~SoundOutput() {
    if (open)
        engine::Audio::SetBackend(nullptr);
}

void InstallScreenShoot(engine::SoftwareRasterizer rasterizer) {
    Ostrel::GUITools::offscreenRenderer =
        [rasterizer = std::move(rasterizer)](engine::Camera& camera, int32_t width,
                                             int32_t height) -> std::shared_ptr<engine::Texture2D> {
        if (width < 1 || height < 1 || width > 8192 || height > 8192) {
            core::Log::Warning("render", "ScreenShoot: no picture of " + std::to_string(width) +
                                             " x " + std::to_string(height));
            return nullptr;
        }
        if (&camera != engine::Camera::main()) {
            core::Log::Warning("render", "ScreenShoot: only the main camera is drawn");
            return nullptr;
        }
        // What was loaded or changed after this frame's layout step is placed first.
        engine::Canvas::ForceUpdateCanvases();
        engine::Texture2D frame;
        rasterizer.Draw(engine::Presenters::BuildDrawList(), frame);
        auto shot = std::make_shared<engine::Texture2D>(width, height);
        // Picks one frame pixel for each picture pixel by integer division, without blending: with
        // a 1280-wide frame and a 640-wide picture, x = 639 reads column 639 * 1280 / 640 = 1278.
        // As x stays below width, the column stays inside the frame.
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                shot->SetPixel(
                    x, y,
                    frame.GetPixel(static_cast<int32_t>(int64_t{x} * frame.width() / width),
                                   static_cast<int32_t>(int64_t{y} * frame.height() / height)));
            }
        }
        return shot;
    };
}

bool WriteScreenshot(const std::string& path, const engine::SoftwareRasterizer& rasterizer) {
    // The file is written under the path as given; only the printed copy goes through
    // TerminalSafe.
    if (engine::SaveFrameScreenshot(path, rasterizer)) {
        std::printf("arena: screenshot %s\n", core::TerminalSafe(path).c_str());
        return true;
    }
    std::fprintf(stderr, "arena: could not write the screenshot %s\n",
                 core::TerminalSafe(path).c_str());
    return false;
}

}  // namespace ClientWindow
