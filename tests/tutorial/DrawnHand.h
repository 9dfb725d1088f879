#pragma once

// The pointing hand as the window draws it, read off the frame as a person sees it.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/Color.h"
#include "core/Vector.h"
#include "engine/raster/SoftwareRasterizer.h"
#include "engine/render/Presenter.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tutorial/HandHelper.h"

namespace tutorialtest {

// The frame as the window draws it (without texts).
inline std::shared_ptr<engine::Texture2D> DrawFrame() {
    engine::Canvas::ForceUpdateCanvases();
    auto frame = engine::Texture2D::Create(0, 0);
    engine::SoftwareRasterizer().Draw(engine::Presenters::BuildDrawList(), *frame);
    return frame;
}

// The hand picture's skin, lit and shaded (the window test reads photographs the same way).
inline bool HandSkin(core::Color32 c) {
    const auto near = [c](int r, int g, int b) {
        return std::abs(c.r - r) <= 12 && std::abs(c.g - g) <= 12 && std::abs(c.b - b) <= 12;
    };
    return near(246, 214, 160) || near(214, 170, 118);
}

// Where the shown hand's fingertip is drawn, in screen points: the hand is the skin that
// differs between the frame with its picture and the frame without; its finger is its long
// end, the farther of its top and bottom from its middle (the picture hangs below the tip, or
// stands above it when turned over). False when no hand shows (hidden, or drawn under
// something).
inline bool DrawnFingertip(HandHelper& hand, core::Vector2& tip) {
    const auto with = DrawFrame();
    hand.graphic->gameObject()->SetActive(false);
    const auto without = DrawFrame();
    hand.graphic->gameObject()->SetActive(true);
    std::vector<core::Vector2> points;
    for (int32_t y = 0; y < with->height(); ++y) {
        for (int32_t x = 0; x < with->width(); ++x) {
            const core::Color32 a = with->GetPixel32(x, y);
            const core::Color32 b = without->GetPixel32(x, y);
            if ((a.r != b.r || a.g != b.g || a.b != b.b) && HandSkin(a)) {
                points.emplace_back(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            }
        }
    }
    if (points.size() < 20) {
        return false;
    }
    float middle = 0.0f;
    for (const core::Vector2& p : points) {
        middle += p.y / static_cast<float>(points.size());
    }
    const auto byY = [](const core::Vector2& a, const core::Vector2& b) { return a.y < b.y; };
    const core::Vector2 bottom = *std::min_element(points.begin(), points.end(), byY);
    const core::Vector2 top = *std::max_element(points.begin(), points.end(), byY);
    tip = top.y - middle > middle - bottom.y ? top : bottom;
    return true;
}

}  // namespace tutorialtest
