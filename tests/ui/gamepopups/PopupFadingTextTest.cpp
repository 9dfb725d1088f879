/*
 * Follows a fading notice from creation to removal by advancing simulated time and reading its
 * opacity and height. Show either refuses the notice or hangs it under the canvas and starts a
 * routine on the game manager, which holds it still, lifts and fades it, and finally destroys it.
 * Counting the manager's running routines shows whether one was started and whether it ended with
 * the notice.
 */
#include "ui/gamepopups/PopupFadingText.h"

#include <gtest/gtest.h>

#include "app/shell/GameManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/gamepopups/GamePopupFixture.h"

namespace {

using gamepopuptest::GamePopupFixture;

class PopupFadingTextTest : public GamePopupFixture {
protected:
    void SetUp() override {
        GamePopupFixture::SetUp();
        notice_ = PopupFadingText::Create();
        ASSERT_NE(notice_, nullptr);
        // Turns false once the notice is destroyed, while notice_ would be left dangling; check
        // ref_ before using notice_ after time has passed.
        ref_ = notice_;
    }
    GameManager& Host() { return *GameManager::instance(); }
    float Alpha() const { return notice_->canvasGroup->alpha(); }
    float Y() const { return notice_->transform()->localPosition().y; }

    PopupFadingText* notice_ = nullptr;
    engine::Ref<PopupFadingText> ref_;
};

TEST_F(PopupFadingTextTest, ANoticeWithoutFadeTimeChangesNothing) {
    // Zero and negative fade times are both refused, and the notice survives for another use.
    EXPECT_FALSE(notice_->Show("Hello", 1.0f, 0.0f));
    EXPECT_FALSE(notice_->Show("Hello", 1.0f, -1.0f));
    Frames(1);
    ASSERT_TRUE(ref_);
    EXPECT_EQ(notice_->transform()->parent(), nullptr);  // still where it was made
    EXPECT_EQ(notice_->popupText->text(), "");
    EXPECT_EQ(Host().RunningCoroutineCount(), 0);
}

TEST_F(PopupFadingTextTest, AnEmptyNoticeDestroysItself) {
    EXPECT_FALSE(notice_->Show("", 1.0f, 1.0f));
    Frames(1);
    EXPECT_FALSE(ref_);
}

TEST_F(PopupFadingTextTest, ItStandsThenRisesAHundredWhileFadingAndGoes) {
    ASSERT_TRUE(notice_->Show("+25 gold", 1.0f, 0.75f, {10.0f, 20.0f, 0.0f}));
    EXPECT_EQ(notice_->transform()->parent(), canvas_->transform());
    EXPECT_EQ(notice_->transform()->localPosition(), core::Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(notice_->transform()->localScale(), core::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(notice_->popupText->text(), "+25 gold");
    EXPECT_EQ(Host().RunningCoroutineCount(), 1);  // the fade runs on GameManager

    // Stops one frame short of the 1 s standing time, so neither fade nor rise has begun.
    Advance(1.0 - 1.0 / 60.0);  // standing
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Y(), 20.0f);
    // Finishes the standing time and adds half of the 0.75 s fade: opacity about 0.5 and height 20
    // + 50 = 70. The margins allow for a frame more or less.
    Advance(0.375 + 1.0 / 60.0);  // half-way through the fade
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(Y(), 70.0f, 4.0f);
    EXPECT_NEAR(notice_->transform()->localPosition().x, 10.0f, 1e-4f);
    // 0.74 s of the 0.75 s fade are now over, about 99 percent, so the height is near 118.7 and
    // the opacity near 0.01.
    Advance(0.365);  // nearly over
    ASSERT_TRUE(ref_);
    EXPECT_LT(Alpha(), 0.05f);
    EXPECT_GT(Y(), 115.0f);
    Frames(4);  // over: the last step lands on the top, then the notice goes
    EXPECT_FALSE(ref_);
    EXPECT_EQ(Host().RunningCoroutineCount(), 0);
}

TEST_F(PopupFadingTextTest, DestroyingItEarlyStopsTheFade) {
    ASSERT_TRUE(notice_->Show("Chest opened", 1.5f, 2.0f));
    // 1.5 s of standing plus 0.5 s of the 2 s fade, so the routine is in mid-fade when the notice
    // is destroyed.
    Advance(2.0);
    EXPECT_EQ(Host().RunningCoroutineCount(), 1);
    engine::Destroy(notice_->gameObject());
    Frames(1);
    EXPECT_FALSE(ref_);
    EXPECT_EQ(Host().RunningCoroutineCount(), 0);
}

TEST_F(PopupFadingTextTest, TheBackgroundColourIsTheImageOfItsObject) {
    notice_->SetBackgroundColor(core::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(notice_->GetComponent<engine::Image>()->color, core::Color(0.1f, 0.2f, 0.3f, 0.4f));
}

}  // namespace
