#pragma once

// How a shipped match screen lays itself out in windows of other sizes than its 1920 x 1080
// layout: the pieces a person reads or presses stay inside the window, clear of each other, and
// scale with the window as the match's canvases do (the whole layout fits the window).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Rect.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"

namespace matchtest {

struct WindowSize {
    int32_t width;
    int32_t height;
};

// A wide small window, a tall (4:3) one and the layout's own size.
inline constexpr WindowSize kWindowSizes[] = {{1280, 720}, {1024, 768}, {1920, 1080}};

// The scale of a 1920 x 1080 layout that fits the window whole: the smaller of the window's
// width and height against the layout's.
inline float LayoutScale(WindowSize size) {
    return std::min(static_cast<float>(size.width) / 1920.0f,
                    static_cast<float>(size.height) / 1080.0f);
}

// Lays the canvases out at each size in turn and gives it to `look`; the default size after.
inline void AtEachWindowSize(const std::function<void(WindowSize)>& look) {
    for (const WindowSize size : kWindowSizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        engine::Screen::SetResolution(size.width, size.height);
        engine::Canvas::ForceUpdateCanvases();
        look(size);
    }
    engine::Screen::SetResolution(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    engine::Canvas::ForceUpdateCanvases();
}

// The piece at `path` under `root` (the root itself for an empty path); a missing one fails.
inline engine::RectTransform* PieceAt(engine::GameObject& root, const std::string& path) {
    engine::Transform* found = path.empty() ? root.transform() : root.transform()->Find(path);
    EXPECT_NE(found, nullptr) << root.name() << "/" << path;
    return found != nullptr ? found->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// Each shown piece stands inside the window at its layout's height times the window's scale,
// and none covers another that is neither its parent nor its child.
inline void ExpectInsideApartAndScaled(const std::vector<engine::RectTransform*>& pieces,
                                       WindowSize size) {
    const float scale = LayoutScale(size);
    std::vector<std::pair<engine::RectTransform*, core::Rect>> shown;
    for (engine::RectTransform* piece : pieces) {
        ASSERT_NE(piece, nullptr);
        if (!piece->gameObject()->activeInHierarchy()) {
            continue;
        }
        const core::Rect r = engine::RectTransformUtility::ScreenRect(*piece);
        const std::string name = piece->gameObject()->name();
        EXPECT_TRUE(r.xMin() >= -0.5f && r.xMax() <= static_cast<float>(size.width) + 0.5f &&
                    r.yMin() >= -0.5f && r.yMax() <= static_cast<float>(size.height) + 0.5f)
            << name << " leaves the window: " << r.xMin() << ".." << r.xMax() << " x " << r.yMin()
            << ".." << r.yMax();
        if (piece->anchorMin().y == piece->anchorMax().y) {
            EXPECT_NEAR(r.height, piece->sizeDelta().y * scale, 1.0f) << name;
        }
        shown.emplace_back(piece, r);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const auto& [a, ra] = shown[i];
            const auto& [b, rb] = shown[j];
            if (a->IsChildOf(b) || b->IsChildOf(a)) {
                continue;
            }
            EXPECT_FALSE(ra.Overlaps(rb))
                << a->gameObject()->name() << " covers " << b->gameObject()->name();
        }
    }
}

}  // namespace matchtest
