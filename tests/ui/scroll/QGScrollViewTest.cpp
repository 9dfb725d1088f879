/*
 * Checks the two hint images that tell whether a scroll view has more content towards either end.
 * The fixture builds the view inactive, and Start gives the content its length before activating
 * it. A check compares content and view length, enables or disables the scroll rect and shows the
 * hints for a scroll value, where 1 is the top and 0 the bottom. Checks run 0.05 s after they are
 * asked for, so the tests advance 0.06 s before they look at the result.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"
#include "ui/scroll/QGScrollView.h"
#include "ui/scroll/ScrollListKit.h"

namespace {

// A 300-high scroll view with the hints on it, over a content of a length the test sets.
class QGScrollViewTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scrolltest::SetUpScene();
        canvas_ = uitest::MakeCanvas();
        view_ = uitest::MakeImage("Scroll", canvas_, uitest::At(100, 100, 400, 300));
        view_->SetActive(false);
        content_ =
            uitest::MakeRect("Content", view_, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
        top_ = uitest::MakeImage("Top", canvas_)->GetComponent<engine::Image>();
        bottom_ = uitest::MakeImage("Bottom", canvas_)->GetComponent<engine::Image>();
        scroll_ = view_->AddComponent<engine::ScrollRect>();
        scroll_->content = uitest::RectOf(content_);
        scroll_->horizontal = false;
        hints_ = view_->AddComponent<QGScrollView>();
        hints_->topImgToShow = top_;
        hints_->bottomImgToShow = bottom_;
    }

    void Start(float contentLength) {
        // Both anchors lie on the top edge, so the y of sizeDelta is the whole content height, and
        // x 0 keeps the view's width.
        uitest::RectOf(content_)->SetSizeDelta({0.0f, contentLength});
        view_->SetActive(true);
        Step(1.0 / 60.0);  // Start asks for the first check
        Advance(0.06);     // which comes 0.05 s later
    }
    bool TopShown() const { return top_->gameObject()->activeSelf(); }
    bool BottomShown() const { return bottom_->gameObject()->activeSelf(); }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* view_ = nullptr;
    engine::GameObject* content_ = nullptr;
    engine::Image* top_ = nullptr;
    engine::Image* bottom_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    QGScrollView* hints_ = nullptr;
};

TEST_F(QGScrollViewTest, ShortContentDisablesTheViewAndHidesTheHints) {
    Start(200.0f);
    EXPECT_FALSE(hints_->isContentScrollable);
    EXPECT_FALSE(scroll_->enabled());
    EXPECT_FALSE(TopShown());
    EXPECT_FALSE(BottomShown());
    hints_->OnVerticalScrollValueChange(0.5f);
    EXPECT_FALSE(TopShown());
    EXPECT_FALSE(BottomShown());
}

TEST_F(QGScrollViewTest, HintsFollowTheScrollValue) {
    Start(900.0f);
    ASSERT_TRUE(hints_->isContentScrollable);
    EXPECT_TRUE(scroll_->enabled());
    // The first check shows the hints of defaultScrollValue 1: the top of the list.
    EXPECT_FALSE(TopShown());
    EXPECT_TRUE(BottomShown());

    struct Case {
        float value;
        bool top;
        bool bottom;
    };
    // The ends have a margin: 0.95 still counts as the top and 0.05 as the bottom, so a view that
    // stops just short of an end shows no hint there.
    for (const Case& c : {Case{0.5f, true, true}, Case{1.0f, false, true}, Case{0.0f, true, false},
                          Case{0.95f, false, true}, Case{0.05f, true, false}}) {
        hints_->OnVerticalScrollValueChange(c.value);
        Advance(0.06);
        EXPECT_EQ(TopShown(), c.top) << c.value;
        EXPECT_EQ(BottomShown(), c.bottom) << c.value;
    }
}

TEST_F(QGScrollViewTest, ChecksComeAShortMomentLater) {
    Start(900.0f);
    hints_->OnVerticalScrollValueChange(core::Vector2(0.9f, 0.0f));  // y of a vertical view
    Advance(0.03);
    EXPECT_FALSE(TopShown());  // not yet
    Advance(0.03);
    EXPECT_TRUE(TopShown());
    EXPECT_FALSE(BottomShown());

    uitest::RectOf(content_)->SetSizeDelta({0.0f, 250.0f});
    // The new height of 250 fits in the view, yet the scroll rect stays on until the check runs.
    // The argument is kept in defaultScrollValue.
    hints_->updateIsContentScrollable(0.5f);
    Advance(0.03);
    EXPECT_TRUE(scroll_->enabled());
    Advance(0.03);
    EXPECT_FALSE(scroll_->enabled());
    EXPECT_FALSE(TopShown());
    EXPECT_FLOAT_EQ(hints_->defaultScrollValue, 0.5f);
}

TEST_F(QGScrollViewTest, ForcedOffViewStaysOffOverLongContent) {
    hints_->forceDisableScrollRect = true;
    Start(900.0f);
    // The flag overrides only the scroll rect; the measured result still says scrollable.
    EXPECT_TRUE(hints_->isContentScrollable);
    EXPECT_FALSE(scroll_->enabled());
}

TEST_F(QGScrollViewTest, CheckAskedWhileHiddenRunsOnceShown) {
    Start(200.0f);
    view_->SetActive(false);
    uitest::RectOf(content_)->SetSizeDelta({0.0f, 900.0f});
    hints_->updateIsContentScrollable(0.5f);
    Advance(0.1);
    // 0.1 s is longer than the delay, but the wait does not run out on an inactive view;
    // activating it brings the check.
    EXPECT_FALSE(hints_->isContentScrollable);
    view_->SetActive(true);
    Advance(0.06);
    EXPECT_TRUE(hints_->isContentScrollable);
    EXPECT_TRUE(TopShown());
    EXPECT_TRUE(BottomShown());
}

TEST_F(QGScrollViewTest, HorizontalViewReadsWidthsAndX) {
    scroll_->horizontal = true;
    scroll_->vertical = false;
    // Both anchors now meet at the left, so the x of sizeDelta is the full width, 1200 against a
    // view of 400.
    uitest::RectOf(content_)->SetAnchorMax({0, 1});
    uitest::RectOf(content_)->SetSizeDelta({1200.0f, 0.0f});
    view_->SetActive(true);
    Step(1.0 / 60.0);
    Advance(0.06);
    EXPECT_TRUE(hints_->isContentScrollable);
    // 0.02 on x is at the low end, while 0.5 on y would show both hints.
    hints_->OnVerticalScrollValueChange(core::Vector2(0.02f, 0.5f));
    Advance(0.06);
    EXPECT_TRUE(TopShown());
    EXPECT_FALSE(BottomShown());
}

}  // namespace
