#include "engine/window/WindowPresenter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "core/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

constexpr int32_t kMinSide = 64;
// How often, and how far apart, a display that does not take the client is tried.
constexpr int32_t kDisplayAttempts = 12;
constexpr std::chrono::milliseconds kDisplayRetry{500};

// SDL's key numbers are ASCII for the printable keys and the control keys below 128, as ours
// are; the others are named one by one.
KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_1:
            return KeyCode::Keypad1;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::LeftControl;
        default:
            break;
    }
    if (key > 0 && key < 128) {
        const int32_t lower = key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
        return static_cast<KeyCode>(lower);
    }
    return KeyCode::None;
}

int32_t PointerOf(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_RIGHT:
            return kMouseRightId;
        case SDL_BUTTON_MIDDLE:
            return kMouseMiddleId;
        default:
            return kMouseLeftId;
    }
}

// The frame (row 0 at the bottom) into a window surface of its size whose pixels are 32-bit
// words with the colours in one byte each (X11's and most drivers' formats), flipped and
// reordered in one pass; false for any other surface, which SDL's blit then converts.
bool CopyToSurface(const std::vector<core::Color32>& pixels, int32_t w, int32_t h,
                   SDL_Surface& surface) {
    const SDL_PixelFormat* f = surface.format;
    if (surface.w != w || surface.h != h || f == nullptr || f->BytesPerPixel != 4 ||
        f->Rmask == 0 || f->Gmask == 0 || f->Bmask == 0)
        return false;
    for (uint32_t mask : {f->Rmask, f->Gmask, f->Bmask, f->Amask}) {
        if (mask != 0 && mask != 0xFFu << std::countr_zero(mask))
            return false;
    }
    const int rs = f->Rshift, gs = f->Gshift, bs = f->Bshift;
    const bool alpha = f->Amask != 0;
    const int as = f->Ashift;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0)
        return false;
    // X11's own format (and ARGB) with the shifts known to the compiler, so that the loop is
    // vectorised; any other order with the surface's shifts.
    const bool xrgb = rs == 16 && gs == 8 && bs == 0 && (!alpha || as == 24);
    for (int32_t y = 0; y < h; ++y) {
        const core::Color32* from = pixels.data() + static_cast<size_t>(h - 1 - y) * w;
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                               static_cast<size_t>(y) * surface.pitch);
        if (xrgb) {
            const uint32_t keep = alpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
            for (int32_t x = 0; x < w; ++x) {
                const core::Color32 c = from[x];
                to[x] = (uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | uint32_t{c.b} |
                         uint32_t{c.a} << 24) &
                        keep;
            }
            continue;
        }
        for (int32_t x = 0; x < w; ++x) {
            const core::Color32 c = from[x];
            to[x] = uint32_t{c.r} << rs | uint32_t{c.g} << gs | uint32_t{c.b} << bs |
                    (alpha ? uint32_t{c.a} << as : 0u);
        }
    }
    if (SDL_MUSTLOCK(&surface))
        SDL_UnlockSurface(&surface);
    return true;
}

}  // namespace

bool WindowPresenter::DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

std::unique_ptr<WindowPresenter> WindowPresenter::Open(const WindowSettings& wanted,
                                                       SoftwareRasterizer rasterizer,
                                                       const std::string& title) {
    // The frame is drawn already: SDL is to copy it to the window as it stands. Left to
    // itself SDL on Linux may present the window's surface through OpenGL, which under a
    // software OpenGL (Mesa's llvmpipe, Xvfb) cost more CPU than drawing the frame. The
    // environment's SDL_FRAMEBUFFER_ACCELERATION still wins over this default.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Asked for no driver, SDL falls back on its offscreen one when the display cannot be
    // opened: a window nobody sees and nobody can close. That is no display. A display that
    // does not take the client at once (its server started with the client, or too busy to
    // answer) is tried a few times more before the client goes on without a window.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool driverAsked = asked != nullptr && *asked != '\0';
    for (int32_t attempt = 1;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            core::Log::Warning("window", std::string("no video: ") + SDL_GetError());
            return nullptr;
        }
        const char* current = SDL_GetCurrentVideoDriver();
        const std::string driver = current != nullptr ? current : "";
        if (driverAsked || (driver != "offscreen" && driver != "dummy"))
            break;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        const char* display = std::getenv("DISPLAY");
        const std::string named =
            display != nullptr && *display != '\0' ? std::string(" ") + display : "";
        if (attempt >= kDisplayAttempts) {
            core::Log::Warning("window", "the display" + named + " cannot be opened (only SDL's " +
                                             driver + " driver started, " +
                                             std::to_string(attempt) + " tries): no window");
            return nullptr;
        }
        core::Log::Info("window", "the display" + named + " cannot be opened yet: trying again");
        std::this_thread::sleep_for(kDisplayRetry);
    }
    WindowSettings settings = wanted;
    settings.width = std::max(settings.width, kMinSide);
    settings.height = std::max(settings.height, kMinSide);
    uint32_t flags = SDL_WINDOW_RESIZABLE;
    if (settings.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (window == nullptr) {
        core::Log::Warning("window", std::string("no window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_StartTextInput();
    std::unique_ptr<WindowPresenter> presenter(
        new WindowPresenter(window, settings, std::move(rasterizer)));
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    presenter->Resized(w, h);
    core::Log::Info("window", std::string("window open (") + SDL_GetCurrentVideoDriver() + ", " +
                                  std::to_string(w) + " x " + std::to_string(h) + ")");
    return presenter;
}

namespace {

// The window standing, if one does. The process may end from inside a call while it stands:
// Xlib calls exit() when the display goes away. A window left standing then is left to the
// system: SDL's calls on the lost connection would wait for an answer for ever, and the exit
// with them.
WindowPresenter* g_standing = nullptr;
bool g_exiting = false;

void LeaveTheWindowAtExit() {
    g_exiting = g_standing != nullptr;
}

}  // namespace

WindowPresenter::WindowPresenter(SDL_Window* window, const WindowSettings& settings,
                                 SoftwareRasterizer rasterizer)
    : window_(window), settings_(settings), rasterizer_(std::move(rasterizer)) {
    // The presenters' store is made first, so that its end, which ends this window, comes
    // after the handler's (exit runs them in the reverse order).
    (void)Presenters::Current();
    static const bool registered = std::atexit(LeaveTheWindowAtExit) == 0;
    (void)registered;
    g_standing = this;
}

WindowPresenter::~WindowPresenter() {
    if (g_standing == this)
        g_standing = nullptr;
    if (g_exiting)
        return;
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

double WindowPresenter::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60.0;
}

void WindowPresenter::Resized(int32_t width, int32_t height) {
    if (width < 1 || height < 1)
        return;
    Screen::SetResolution(width, height);
    const bool fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // The windowed size is what is kept: a full-screen window has the display's.
    const bool changed = fullScreen != settings_.fullScreen ||
                         (!fullScreen && (width != settings_.width || height != settings_.height));
    settings_.fullScreen = fullScreen;
    if (!fullScreen) {
        settings_.width = width;
        settings_.height = height;
    }
    if (changed && onSettingsChanged)
        onSettingsChanged(settings_);
}

void WindowPresenter::SetFullScreen(bool on) {
    const WindowSettings windowed = settings_;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on) {  // back to the windowed size, which not every driver restores by itself
        SDL_SetWindowSize(window_, windowed.width, windowed.height);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Resized(w, h);
    if (settings_.fullScreen != on) {  // a driver without modes: say what was asked
        settings_.fullScreen = on;
        if (onSettingsChanged)
            onSettingsChanged(settings_);
    }
}

int32_t WindowPresenter::FingerIndex(int64_t finger, bool claim) {
    if (auto it = fingers_.find(finger); it != fingers_.end())
        return it->second;
    if (!claim)
        return -1;
    int32_t index = 0;
    for (bool taken = true; taken; ++index) {
        taken = std::any_of(fingers_.begin(), fingers_.end(),
                            [index](const auto& f) { return f.second == index; });
        if (!taken)
            break;
    }
    fingers_[finger] = index;
    return index;
}

void WindowPresenter::PumpEvents() {
    const float height = static_cast<float>(Screen::height());
    const float width = static_cast<float>(Screen::width());
    // Window points have y down from the top; screen points y up from the bottom.
    auto at = [height](int32_t x, int32_t y) {
        return core::Vector2{static_cast<float>(x) + 0.5f, height - static_cast<float>(y) - 0.5f};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                Runtime::Get().RequestStop();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Resized(e.window.data1, e.window.data2);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID)
                    break;  // the finger events carry it
                mouse_ = at(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    Input::QueuePointerDown(PointerOf(e.button.button), mouse_);
                } else {
                    Input::QueuePointerUp(PointerOf(e.button.button), mouse_);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID)
                    break;
                mouse_ = at(e.motion.x, e.motion.y);
                Input::QueuePointerMove(kMouseLeftId, mouse_);
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID)
                    Input::QueueScroll(
                        mouse_, {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const core::Vector2 p{e.tfinger.x * width, (1.0f - e.tfinger.y) * height};
                const int32_t id = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0)
                    break;
                if (e.type == SDL_FINGERDOWN) {
                    Input::QueuePointerDown(id, p);
                } else if (e.type == SDL_FINGERMOTION) {
                    Input::QueuePointerMove(id, p);
                } else {
                    Input::QueuePointerUp(id, p);
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_TEXTINPUT:
                Input::QueueText(e.text.text);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
                    SetFullScreen(!settings_.fullScreen);
                } else if (const KeyCode key = KeyOf(e.key.keysym.sym); key != KeyCode::None) {
                    // A held key repeats as further presses, the way text fields expect.
                    if (e.key.repeat != 0)
                        Input::QueueKeyUp(key);
                    Input::QueueKeyDown(key);
                }
                break;
            case SDL_KEYUP:
                if (const KeyCode key = KeyOf(e.key.keysym.sym); key != KeyCode::None)
                    Input::QueueKeyUp(key);
                break;
            default:
                break;
        }
    }
}

void WindowPresenter::Present(const DrawList& list) {
    PumpEvents();
    rasterizer_.Draw(list, frame_);
    ++frames_;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr)
        return;  // minimised, or the driver has none this frame
    const int32_t w = frame_.width(), h = frame_.height();
    const std::vector<core::Color32>& pixels = frame_.GetPixels32();
    if (CopyToSurface(pixels, w, h, *surface)) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    staging_.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int32_t y = 0; y < h; ++y) {  // our row 0 is the bottom one
        const core::Color32* from = pixels.data() + static_cast<size_t>((h - 1 - y) * w);
        std::copy_n(reinterpret_cast<const uint8_t*>(from), static_cast<size_t>(w) * 4,
                    staging_.data() + static_cast<size_t>(y * w) * 4);
    }
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(staging_.data(), w, h, 32, w * 4,
                                                             SDL_PIXELFORMAT_RGBA32);
    if (source == nullptr)
        return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, surface, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window_);
}

bool WindowPresenter::SaveScreenshot(const std::string& path) {
    if (frame_.width() == 0)
        return false;  // nothing presented yet: the caller draws the frame itself
    const std::vector<uint8_t> png = frame_.EncodeToPNG();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        core::Log::Error("window", "could not write the screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace engine
