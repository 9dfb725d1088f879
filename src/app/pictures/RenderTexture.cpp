/*
 * Keeps a target's pixels in a texture and copies them in and out one by one. Blit fills the
 * target it is given and ignores the active one, while ReadPixels takes its source from the slot
 * that SetActive fills, so SetActive has to come first.
 */
#include "app/pictures/RenderTexture.h"

#include <cmath>

#include "core/Statics.h"

namespace {

// The slot is a plain pointer and owns nothing: point it elsewhere before the target it names is
// destroyed.
RenderTexture*& ActiveSlot() {
    static RenderTexture* active = nullptr;
    static const bool registered = [] {
        core::Statics::Register("RenderTexture::active", [] { active = nullptr; });
        return true;
    }();
    (void)registered;
    return active;
}

}  // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height)
    : buffer_(engine::Texture2D::Create(width, height, "RenderTexture")) {}

RenderTexture* RenderTexture::active() {
    return ActiveSlot();
}

void RenderTexture::SetActive(RenderTexture* target) {
    ActiveSlot() = target;
}

void RenderTexture::Blit(const engine::Texture2D& source, RenderTexture& target) {
    engine::Texture2D& out = target.colorBuffer();
    // Equal sizes copy the 32-bit pixels directly, with no sampling.
    const bool sameSize = source.width() == out.width() && source.height() == out.height();
    for (int32_t y = 0; y < out.height(); ++y) {
        for (int32_t x = 0; x < out.width(); ++x) {
            if (sameSize) {
                out.SetPixel32(x, y, source.GetPixel32(x, y));
            } else {
                // The added half aims at pixel centres: for an output 4 wide, x = 0 gives u =
                // 0.125 and x = 3 gives u = 0.875.
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(out.width());
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(out.height());
                out.SetPixel(x, y, source.GetPixelBilinear(u, v));
            }
        }
    }
    out.Apply();
}

void RenderTexture::ReadPixels(const core::Rect& area, engine::Texture2D& destination,
                               int32_t destX, int32_t destY) {
    const RenderTexture* source = active();
    if (source == nullptr) {
        return;
    }
    // The corner is floored but the size truncated: x = -0.5 starts at column -1, where a bare
    // cast would give 0, and a width of 2.7 reads 2 columns.
    const auto x0 = static_cast<int32_t>(std::floor(area.x));
    const auto y0 = static_cast<int32_t>(std::floor(area.y));
    const auto w = static_cast<int32_t>(area.width);
    const auto h = static_cast<int32_t>(area.height);
    const engine::Texture2D& in = source->colorBuffer();
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t i = 0; i < w; ++i) {
            const int32_t sx = x0 + i;
            const int32_t sy = y0 + j;
            // A skipped pixel leaves its destination untouched and does not shift the others: with
            // x0 = -1, i = 0 is passed over and i = 1 copies column 0 to destX + 1.
            if (sx < 0 || sy < 0 || sx >= in.width() || sy >= in.height()) {
                continue;
            }
            destination.SetPixel32(destX + i, destY + j, in.GetPixel32(sx, sy));
        }
    }
}
