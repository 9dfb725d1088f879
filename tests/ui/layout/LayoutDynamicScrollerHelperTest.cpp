/*
 * Checks a helper that sits beside a scroll rect, sizes its content, and returns the view to the
 * top when the content's height changes. Build assembles the view, viewport and content column,
 * AddRows fills the column, and Frames lets the helper act. The tests then compare the content's
 * size, the scroll position and the preferred size reported for the view.
 */
#include "ui/layout/LayoutDynamicScrollerHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineFixture.h"
#include "ui/layout/LayoutTestKit.h"

namespace {

class LayoutDynamicScrollerHelperTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        canvas_ = uitest::MakeCanvas();
    }

    // A 300 x 200 scroll view (or one stretched over a panel of that size) whose content is a
    // column of 50-high rows.
    void Build(bool stretched) {
        engine::GameObject* host = canvas_;
        if (stretched) {
            host = uitest::MakeRect(
                "Panel", canvas_,
                uitest::RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}});
            // The anchors span the whole panel and the size delta is zero, so the view's width
            // comes entirely from its parent.
            view_ = uitest::MakeImage(
                "Scroll", host, uitest::RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        } else {
            view_ = uitest::MakeImage("Scroll", host);
            uitest::RectOf(view_)->SetSizeDelta({300, 200});
        }
        scroll_ = view_->AddComponent<engine::ScrollRect>();
        scroll_->horizontal = false;
        scroll_->movementType = engine::MovementType::Clamped;
        engine::GameObject* viewport = uitest::MakeRect(
            "Viewport", view_, uitest::RectSpec{{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
        // The content starts at 10 x 10, a size that none of the sized results share, so it shows
        // whether the helper has acted.
        content_ = uitest::MakeRect("Content", viewport,
                                    uitest::RectSpec{{0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10}});
        auto* column = content_->AddComponent<engine::VerticalLayoutGroup>();
        // Keeps the rows at their preferred 50 instead of stretching them, so the content height
        // is the row count times 50.
        column->childForceExpandHeight = false;
        scroll_->viewport = uitest::RectOf(viewport);
        scroll_->content = uitest::RectOf(content_);
        helper_ = view_->AddComponent<LayoutDynamicScrollerHelper>();
    }

    // Numbering continues in rows_ across calls, so rows added later get new names.
    void AddRows(int n) {
        for (int i = 0; i < n; ++i)
            layouttest::SizedChild(content_, "Row" + std::to_string(rows_++), 100, 50);
    }

    // Reads content_ and not the scroll rect's reference, so it still works after that reference
    // is cleared.
    core::Vector2 ContentSize() const {
        return engine::RectTransformUtility::GetSize(*uitest::RectOf(content_));
    }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* view_ = nullptr;
    engine::GameObject* content_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    LayoutDynamicScrollerHelper* helper_ = nullptr;
    int rows_ = 0;
};

TEST_F(LayoutDynamicScrollerHelperTest, SizesTheContentAndReportsItsSizes) {
    Build(false);
    AddRows(6);
    Frames(1);
    // Build does not assign this field; the helper has found the scroll rect on its own object.
    EXPECT_EQ(helper_->scroll.get(), scroll_);
    EXPECT_FLOAT_EQ(ContentSize().x, 300);
    // Six rows of 50. The width above is the view's 300, not the rows' 100.
    EXPECT_FLOAT_EQ(ContentSize().y, 300);
    EXPECT_FLOAT_EQ(helper_->previousHeight, 300);
    engine::RectTransform* view = uitest::RectOf(view_);
    // The view is 200 high but reports the 300 of its content as preferred height.
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredHeight(*view), 300);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*view),
                    engine::LayoutUtility::GetPreferredWidth(*uitest::RectOf(content_)));
}

TEST_F(LayoutDynamicScrollerHelperTest, JumpsToTheTopOnlyWhenTheContentHeightChanges) {
    Build(false);
    AddRows(6);
    Frames(1);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.0f, 1e-4f);
    // Normalized position 0 is the bottom and 1 the top. The two frames that follow leave the
    // height at 300, so the position must survive them.
    scroll_->SetVerticalNormalizedPosition(0.0f);
    Frames(2);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.0f, 1e-4f);
    AddRows(2);
    Frames(1);
    // Two more rows take the height from 300 to 400, and that change triggers the jump.
    EXPECT_FLOAT_EQ(ContentSize().y, 400);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(LayoutDynamicScrollerHelperTest, AViewStretchedByItsAnchorsGivesTheContentItsRealWidth) {
    Build(true);
    AddRows(2);
    Frames(1);
    // The size delta says 0 while the real width is 300, so a helper using the delta would give
    // the content no width.
    EXPECT_FLOAT_EQ(uitest::RectOf(view_)->sizeDelta().x, 0);
    EXPECT_FLOAT_EQ(ContentSize().x, 300);
}

TEST_F(LayoutDynamicScrollerHelperTest, DoesNothingWithoutAContent) {
    Build(false);
    // Cleared before the first frame, so the helper has had no frame in which to resize the
    // content.
    scroll_->content = nullptr;
    Frames(1);
    EXPECT_FLOAT_EQ(ContentSize().x, 10);
    EXPECT_FLOAT_EQ(ContentSize().y, 10);
}

}  // namespace
