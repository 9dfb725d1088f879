#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class Texture2D;
}

namespace platform {

// Reads the drawn screen into a texture (call it at the end of a frame). The headless
// presenter draws nothing, so the default capture is an opaque black picture of the drawn
// screen's size (engine::Screen). Tests install a ScriptedScreenCapture.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // A new texture of the screen's size; null when the screen cannot be read.
    virtual std::shared_ptr<engine::Texture2D> Capture() = 0;

    static ScreenCapture& Current();
    // Null puts the default back (as the statics reset does).
    static void SetCurrent(std::unique_ptr<ScreenCapture> capture);
};

class HeadlessScreenCapture final : public ScreenCapture {
public:
    std::shared_ptr<engine::Texture2D> Capture() override;
};

// A test double: fills each capture with the next shade (R = G = B = captures / 255) so that
// tests can tell captures apart.
class ScriptedScreenCapture final : public ScreenCapture {
public:
    static ScriptedScreenCapture& Install();
    std::shared_ptr<engine::Texture2D> Capture() override;

    bool fails = false;
    int captures = 0;
};

}  // namespace platform
