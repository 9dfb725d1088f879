#pragma once

#include <cstdint>

namespace engine {

// The size of the screen the UI lays itself out for, in pixels. Headless runs keep the default
// 1920 x 1080 unless a presenter or a test sets another; canvases follow the change on their
// next layout pass.
class Screen {
public:
    static constexpr int32_t kDefaultWidth = 1920;
    static constexpr int32_t kDefaultHeight = 1080;
    static constexpr float kDefaultDpi = 96.0f;

    static int32_t width();
    static int32_t height();
    static float dpi();
    // Sizes below 1 are refused (logged) and leave the size as it was.
    static void SetResolution(int32_t width, int32_t height);
    static void SetDpi(float dpi);
};

}  // namespace engine
