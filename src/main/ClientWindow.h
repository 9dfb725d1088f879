#pragma once

#include <string>

#include "engine/raster/SoftwareRasterizer.h"

namespace engine {
class WindowPresenter;
}

// The client's picture of its frames: the rasteriser with the system font for texts, the game
// window (its size and full-screen mode kept in the device preferences) and screenshots.
namespace ClientWindow {

// Preference keys of the window.
inline constexpr const char* kWidthKey = "window.width";
inline constexpr const char* kHeightKey = "window.height";
inline constexpr const char* kFullScreenKey = "window.fullScreen";

// The rasteriser the client draws with: texts through the system font when there is one.
engine::SoftwareRasterizer MakeRasterizer();

// Opens the game window at the stored size and mode and makes it the presenter; every later
// change of size or mode is stored. Null when no window can be opened (the run stays headless).
engine::WindowPresenter* Open(const engine::SoftwareRasterizer& rasterizer);

// Sound for the window: the SDL audio output replaces the null one (which stays, with a
// warning, when no device opens). The returned guard puts the null output back, closing the
// device, when it goes.
struct SoundOutput {
    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    bool open = false;
};

// The framework's off-screen pictures (`GUITools::ScreenShoot`) of the main camera are the
// frame as this rasteriser draws it, resampled to the size asked for; another camera gives
// none (the rasteriser draws through the main camera only).
void InstallScreenShoot(engine::SoftwareRasterizer rasterizer);

// A PNG of the current frame at path; false (said on stderr) when it cannot be written.
bool WriteScreenshot(const std::string& path, const engine::SoftwareRasterizer& rasterizer);

}  // namespace ClientWindow
