/*
 * Holds one process-wide set of screen dimensions and dpi, created on first use, which the setters
 * change after checking their input.
 */
#include "engine/ui/Screen.h"

#include <string>

#include "core/Log.h"
#include "core/Statics.h"

namespace engine {

namespace {

struct ScreenState {
    int32_t width = Screen::kDefaultWidth;
    int32_t height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
};

ScreenState& State() {
    static ScreenState state;
    // Runs once, on the first call, so the reset is registered a single time. The reset puts the
    // defaults back into the same object, so references to it stay valid.
    static const bool registered = [] {
        core::Statics::Register("engine.Screen", [] { State() = ScreenState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

int32_t Screen::width() {
    return State().width;
}
int32_t Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

void Screen::SetResolution(int32_t width, int32_t height) {
    if (width < 1 || height < 1) {
        core::Log::Error("ui", "screen size must be positive, got " + std::to_string(width) + "x" +
                                   std::to_string(height));
        return;
    }
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) {
    // Written as a negated test so that NaN is refused too; dpi <= 0 would let it through.
    if (!(dpi > 0.0f)) {
        core::Log::Error("ui", "screen dpi must be positive");
        return;
    }
    State().dpi = dpi;
}

}  // namespace engine
