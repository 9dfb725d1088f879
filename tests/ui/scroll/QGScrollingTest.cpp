#include <gtest/gtest.h>

#include <vector>

#include "engine/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"
#include "ui/scroll/QGScrolling.h"

namespace {

// A strip 600 wide with a horizontal layout (spacing 0), sliding by 200.
class QGScrollingTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* canvas = uitest::MakeCanvas();
        // Anchored at the centre of the canvas: its local x starts at 0.
        strip_ = uitest::MakeRect("Strip", canvas,
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {600, 100}});
        strip_->SetActive(false);
        strip_->AddComponent<engine::HorizontalLayoutGroup>();
        scrolling_ = strip_->AddComponent<QGScrolling>();
        scrolling_->offset = 200.0f;
        strip_->SetActive(true);
    }

    float X() const { return strip_->transform()->localPosition().x; }

    engine::GameObject* strip_ = nullptr;
    QGScrolling* scrolling_ = nullptr;
};

TEST_F(QGScrollingTest, SlidesToTheFarEndAndBack) {
    struct Case {
        float offset;
        std::vector<float> stops;
    };
    // The far end is offset - 600: a slide that would pass it stops there.
    for (const Case& c : {Case{200.0f, {-200.0f, -400.0f, -200.0f, 0.0f, -200.0f, -400.0f}},
                          Case{250.0f, {-250.0f, -350.0f, -100.0f, 0.0f, -250.0f, -350.0f}}}) {
        scrolling_->offset = c.offset;
        const float startY = strip_->transform()->localPosition().y;
        std::vector<float> stops;
        for (size_t i = 0; i < c.stops.size(); ++i) {
            Advance(2.0 + 0.5 + 0.1);  // a rest, a slide and a little more
            ASSERT_FALSE(scrolling_->animated);
            stops.push_back(X());
        }
        EXPECT_EQ(stops, c.stops) << c.offset;
        EXPECT_FLOAT_EQ(strip_->transform()->localPosition().y, startY);
        // Back to the start for the next case.
        strip_->transform()->SetLocalPosition({0.0f, startY, 0.0f});
        scrolling_->direction = 1.0f;
        scrolling_->timer = 0.0f;
    }
}

TEST_F(QGScrollingTest, MovesSmoothlyDuringASlide) {
    Advance(2.05);  // the rest is over: the slide starts
    ASSERT_TRUE(scrolling_->animated);
    EXPECT_FLOAT_EQ(scrolling_->xTo, -200.0f);
    Advance(0.25);
    ASSERT_TRUE(scrolling_->animated);
    EXPECT_GT(scrolling_->timer, 0.25f);
    EXPECT_NEAR(X(), -200.0f * scrolling_->timer / 0.5f, 1e-3f);
}

TEST_F(QGScrollingTest, RunsOnUnscaledTime) {
    engine::Time::SetTimeScale(0.0f);
    Advance(2.7);
    EXPECT_FLOAT_EQ(X(), -200.0f);
}

}  // namespace
