/*
 * Keeps one process-wide screen capturer in a static slot, filled on first use with a headless one
 * unless another was set. Both capturers start from a blank texture of the screen's size and fill
 * it with one flat colour, so no pixels are read here.
 */
#include "platform/ScreenCapture.h"

#include <utility>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Screen.h"

namespace platform {
namespace {

std::unique_ptr<ScreenCapture>& Slot() {
    static std::unique_ptr<ScreenCapture> capture;
    // Runs once, on the first use of the slot, so the reset is registered before any capturer can
    // be stored.
    static const bool registered = [] {
        core::Statics::Register("platform::ScreenCapture", [] { capture.reset(); });
        return true;
    }();
    (void)registered;
    return capture;
}

// A texture of the current screen size, or null (logged) when that size cannot be held.
std::shared_ptr<engine::Texture2D> ScreenSizedTexture() {
    try {
        return engine::Texture2D::Create(engine::Screen::width(), engine::Screen::height(),
                                         "Screenshot");
    } catch (const std::exception& e) {
        core::Log::Warning("capture", std::string("cannot capture the screen: ") + e.what());
        return nullptr;
    }
}

}  // namespace

ScreenCapture& ScreenCapture::Current() {
    std::unique_ptr<ScreenCapture>& capture = Slot();
    if (!capture) {
        capture = std::make_unique<HeadlessScreenCapture>();
    }
    return *capture;
}

void ScreenCapture::SetCurrent(std::unique_ptr<ScreenCapture> capture) {
    Slot() = std::move(capture);
}

std::shared_ptr<engine::Texture2D> HeadlessScreenCapture::Capture() {
    std::shared_ptr<engine::Texture2D> texture = ScreenSizedTexture();
    if (texture) {
        texture->Fill(core::Color32{0, 0, 0, 255});
        texture->Apply();
    }
    return texture;
}

ScriptedScreenCapture& ScriptedScreenCapture::Install() {
    auto capture = std::make_unique<ScriptedScreenCapture>();
    // Taken before the move: the object stays where it is when ownership passes to the slot, so
    // the reference holds until the next SetCurrent or statics reset.
    ScriptedScreenCapture& installed = *capture;
    SetCurrent(std::move(capture));
    return installed;
}

std::shared_ptr<engine::Texture2D> ScriptedScreenCapture::Capture() {
    if (fails) {
        return nullptr;
    }
    std::shared_ptr<engine::Texture2D> texture = ScreenSizedTexture();
    if (texture) {
        // Counted only when a texture was made. The first capture has shade 1, the 255th is white,
        // the 256th wraps to 0 and the 257th repeats shade 1.
        ++captures;
        const auto shade = static_cast<uint8_t>(captures % 256);
        texture->Fill(core::Color32{shade, shade, shade, 255});
        texture->Apply();
    }
    return texture;
}

}  // namespace platform
