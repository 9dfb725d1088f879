#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/window/TtfTextDrawer.h"

namespace testsupport {

// The system font's drawer, installed as the layout's face while it lives (as the window and
// the screenshots install it); the face before is put back at the end.
class InstalledDrawer {
public:
    InstalledDrawer()
        : drawer_(engine::TtfTextDrawer::Open(engine::TtfTextDrawer::DefaultFontPath())),
          before_(engine::FontMetrics::Install(drawer_)) {}
    ~InstalledDrawer() { engine::FontMetrics::Install(before_); }
    InstalledDrawer(const InstalledDrawer&) = delete;
    InstalledDrawer& operator=(const InstalledDrawer&) = delete;

    engine::TtfTextDrawer* get() const { return drawer_.get(); }
    const std::shared_ptr<engine::TtfTextDrawer>& shared() const { return drawer_; }

private:
    std::shared_ptr<engine::TtfTextDrawer> drawer_;
    std::shared_ptr<engine::FontFace> before_;
};

// The ink a drawer put on a blank target: its box (rows count up from the bottom) and amount.
struct Ink {
    int left = INT_MAX, right = -1, bottom = INT_MAX, top = -1;
    long amount = 0;
};

inline Ink InkOf(const engine::Texture2D& target) {
    Ink ink;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const int a = target.GetPixel32(x, y).a;
            if (a == 0)
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::min(ink.bottom, y);
            ink.top = std::max(ink.top, y);
            ink.amount += a;
        }
    }
    return ink;
}

// Draws a laid-out text where the rasteriser draws it on a screen of that size, at its canvas's
// scale, and checks that what is drawn stands inside the rectangle the layout gave it and that
// nothing was cut: the same text drawn with its vertical overflow allowed puts down the same
// ink, so every line, down to the last word, is there.
inline void ExpectDrawnWhole(engine::TtfTextDrawer& drawer, engine::Text& text, int screenWidth,
                             int screenHeight) {
    SCOPED_TRACE("\"" + text.text() + "\"");
    const core::Rect rect = engine::RectTransformUtility::ScreenRect(*text.rectTransform());
    const float scale = text.canvas() != nullptr ? text.canvas()->scaleFactor() : 1.0f;
    const core::Rect screen{0.0f, 0.0f, static_cast<float>(screenWidth),
                            static_cast<float>(screenHeight)};
    const auto drawn = [&] {
        auto target = engine::Texture2D::Create(screenWidth, screenHeight);
        drawer.Draw(*target, text, rect, screen, core::Color{1, 1, 1, 1}, scale);
        return InkOf(*target);
    };
    const Ink ink = drawn();
    ASSERT_GE(ink.top, 0) << "nothing drawn";
    EXPECT_GE(ink.left, static_cast<int>(std::floor(rect.xMin())));
    EXPECT_LT(ink.right, static_cast<int>(std::ceil(rect.xMax())));
    EXPECT_GE(ink.bottom, static_cast<int>(std::floor(rect.yMin())));
    EXPECT_LT(ink.top, static_cast<int>(std::ceil(rect.yMax())));
    const engine::VerticalWrapMode mode = text.verticalOverflow;
    text.verticalOverflow = engine::VerticalWrapMode::Overflow;
    const Ink whole = drawn();
    text.verticalOverflow = mode;
    EXPECT_EQ(ink.amount, whole.amount) << "a line is cut";
    EXPECT_EQ(ink.bottom, whole.bottom) << "a line is cut";
}

}  // namespace testsupport
