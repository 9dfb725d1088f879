#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/raster/SoftwareRasterizer.h"
#include "engine/render/Presenter.h"
#include "engine/render/Texture2D.h"

struct SDL_Window;

namespace engine {

// The size and mode of the game's window; the client keeps them in the device preferences.
struct WindowSettings {
    int32_t width = 1280;
    int32_t height = 720;
    bool fullScreen = false;
};

// A presenter that shows each frame in an SDL window. The frame is drawn by the software
// rasteriser (texts through the TTF drawer given) and copied to the window's surface. Before
// drawing it takes the window's events: mouse buttons and touches become pointer events (the
// first finger also acts as the left button, as on phones), the wheel scrolls, typed text goes
// to the focused input field, keys are reported (Escape is the game's back key), F11 switches
// full screen, resizing changes the screen size the canvases fit themselves to, and closing the
// window asks the runtime to stop.
class WindowPresenter : public Presenter {
public:
    // Null (logged) when no window can be opened: no display, or no video driver.
    static std::unique_ptr<WindowPresenter> Open(const WindowSettings& settings,
                                                 SoftwareRasterizer rasterizer,
                                                 const std::string& title = "Arena");
    // True when a window could be shown: a display is set, or SDL_VIDEODRIVER names a driver.
    static bool DisplayAvailable();

    ~WindowPresenter() override;
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    std::string name() const override { return "window"; }
    bool wantsDrawList() const override { return true; }
    void Present(const DrawList& list) override;
    // The last frame presented.
    bool SaveScreenshot(const std::string& path) override;

    // Takes the window's pending events into the input queue (Present does it first).
    void PumpEvents();
    void SetFullScreen(bool on);
    const WindowSettings& settings() const { return settings_; }
    // The display's refresh rate (60 when it does not say).
    double refreshRate() const;
    int64_t framesPresented() const { return frames_; }
    const Texture2D& frame() const { return frame_; }
    // The SDL window the frames are shown in.
    SDL_Window* sdlWindow() const { return window_; }

    // Called when the size or the mode changes (the client stores them).
    std::function<void(const WindowSettings&)> onSettingsChanged;

private:
    WindowPresenter(SDL_Window* window, const WindowSettings& settings,
                    SoftwareRasterizer rasterizer);
    void Resized(int32_t width, int32_t height);
    int32_t FingerIndex(int64_t finger, bool claim);

    SDL_Window* window_ = nullptr;
    WindowSettings settings_;
    SoftwareRasterizer rasterizer_;
    Texture2D frame_;
    std::vector<uint8_t> staging_;
    std::map<int64_t, int32_t> fingers_;
    core::Vector2 mouse_;
    int64_t frames_ = 0;
};

}  // namespace engine
