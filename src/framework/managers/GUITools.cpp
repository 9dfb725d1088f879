/*
 * Draws plus/minus steppers through the current immediate-mode GUI and does pixel work on
 * textures. The steppers keep no state: they draw their row, read both button answers and pass
 * them to one shared stepping rule, so the caller must store the result for the next pass. The
 * texture helpers write pixels first and call Apply once at the end.
 */
#include "framework/managers/GUITools.h"

#include <stdexcept>

#include "core/Log.h"
#include "engine/ui/Screen.h"
#include "framework/managers/ImmediateGui.h"

namespace Ostrel {

namespace {

// The stepped value: "-" lowers it while above the minimum, then "+" raises it while below the
// maximum.
int32_t Stepped(int32_t val, int32_t minVal, int32_t maxVal, bool minus, bool plus) {
    // The plus test sees the value already lowered, so with both clicked 5 in 0..5 goes to 4 and
    // back to 5, while 0 skips the minus and becomes 1. A value that starts outside the range is
    // not clamped: 12 with a maximum of 10 stays 12 until "-" makes it 11.
    if (minus && val > minVal) {
        --val;
    }
    if (plus && val < maxVal) {
        ++val;
    }
    return val;
}

}  // namespace

GUITools::OffscreenRenderer GUITools::offscreenRenderer;

std::shared_ptr<engine::Texture2D> GUITools::ScreenShoot(engine::Camera& srcCamera, int32_t width,
                                                         int32_t height) {
    if (!offscreenRenderer) {
        core::Log::Warning("framework", "ScreenShoot: off-screen rendering is not available");
        return nullptr;
    }
    std::shared_ptr<engine::Texture2D> texture = offscreenRenderer(srcCamera, width, height);
    // The renderer may itself return null, which is passed on to the caller.
    if (texture) {
        texture->Apply();
    }
    return texture;
}

void GUITools::LerpTexture(const engine::Texture2D& alphaTexture, engine::Texture2D& texture) {
    const std::vector<core::Color> source = alphaTexture.GetPixels();
    std::vector<core::Color> target = texture.GetPixels();
    // Only the pixel counts are compared, and pixels are then paired by index, which matches them
    // by position only when both textures have the same width.
    if (source.size() < target.size()) {
        throw engine::TextureError("LerpTexture: the alpha texture is smaller than the texture");
    }
    for (size_t i = 0; i < target.size(); ++i) {
        const core::Color& s = source[i];
        // Nearly opaque pixels are copied whole; others move towards the source by its alpha. A
        // channel at 0.8 under a source of 0.4 with alpha 0.25 becomes 0.7.
        target[i] = s.a > 0.99f ? s : core::Color::LerpUnclamped(target[i], s, s.a);
    }
    texture.SetPixels(target);
    texture.Apply();
}

int32_t GUITools::NumStep(int32_t val, int32_t minVal, int32_t maxVal) {
    ImmediateGui& gui = ImmediateGui::Current();
    gui.BeginHorizontal();
    const bool minus = gui.Button("-");
    const bool plus = gui.Button("+");
    gui.EndHorizontal();
    return Stepped(val, minVal, maxVal, minus, plus);
}

int32_t GUITools::NumStepArr(const std::vector<int32_t>& keys, int32_t& current) {
    ImmediateGui& gui = ImmediateGui::Current();
    gui.BeginHorizontal();
    const bool minus = gui.Button("-");
    const bool plus = gui.Button("+");
    gui.EndHorizontal();
    // Here current is an index, not a key. With three keys it moves within 0..2. With none the
    // upper bound is -1, so an index of 0 cannot move and the check below throws. The index is
    // stored before that check, so a throw does not restore it.
    current = Stepped(current, 0, static_cast<int32_t>(keys.size()) - 1, minus, plus);
    if (current < 0 || static_cast<size_t>(current) >= keys.size()) {
        throw std::out_of_range("NumStepArr: current is outside the keys");
    }
    return keys[static_cast<size_t>(current)];
}

int32_t GUITools::NumStep(int32_t val, const std::string& label, int32_t minVal, int32_t maxVal,
                          int32_t valueWidth) {
    return NumStep(val, label, minVal, maxVal, valueWidth, true);
}

int32_t GUITools::NumStep(int32_t val, const std::string& label, int32_t minVal, int32_t maxVal,
                          int32_t valueWidth, bool leftLabel) {
    ImmediateGui& gui = ImmediateGui::Current();
    gui.BeginHorizontal();
    if (leftLabel) {
        gui.Label(label);
    }
    const bool minus = gui.Button("-");
    // Shows the value as it was passed in; a click in this pass shows only once the caller passes
    // the returned value back.
    gui.Label(std::to_string(val), static_cast<float>(valueWidth));
    const bool plus = gui.Button("+");
    if (!leftLabel) {
        gui.Label(label);
    }
    gui.EndHorizontal();
    return Stepped(val, minVal, maxVal, minus, plus);
}

std::shared_ptr<engine::Texture2D> GUITools::RepeatTexture(const engine::Texture2D& src) {
    const int32_t w = src.width();
    const int32_t h = src.height();
    if (w <= 0 || h <= 0) {
        throw engine::TextureError("RepeatTexture: the tile is empty");
    }
    // Always one tile more than fit whole: a 64-pixel tile on a 1920-pixel screen gives (1920 +
    // 64) / 64 = 31 tiles, or 1984 pixels. The 64-bit arithmetic keeps the sum and product from
    // overflowing before the size limit is checked, and the narrowing casts come after that check.
    const int64_t width = int64_t{w} * ((int64_t{engine::Screen::width()} + w) / w);
    const int64_t height = int64_t{h} * ((int64_t{engine::Screen::height()} + h) / h);
    if (width > engine::Texture2D::kMaxDimension || height > engine::Texture2D::kMaxDimension) {
        throw engine::TextureError("RepeatTexture: the result is too large");
    }
    auto result =
        engine::Texture2D::Create(static_cast<int32_t>(width), static_cast<int32_t>(height));
    for (int32_t y0 = 0; y0 < height; y0 += h) {
        for (int32_t x0 = 0; x0 < width; x0 += w) {
            for (int32_t y = 0; y < h; ++y) {
                for (int32_t x = 0; x < w; ++x) {
                    result->SetPixel32(x0 + x, y0 + y, src.GetPixel32(x, y));
                }
            }
        }
    }
    result->Apply();
    return result;
}

}  // namespace Ostrel
