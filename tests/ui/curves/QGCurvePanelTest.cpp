/*
 * Checks how a curve panel turns one roll value into a percentage for each item. The roll is read
 * on an even scale where N places lie 1/N apart, whatever their real percentages, and an item
 * part-way between two marks gets the same part of the real stretch between those two places.
 * Setting the roll changes the percentages at once, but the objects move on the curve only when a
 * frame runs. Neighbour searches are checked on both scales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/curves/CarouselKit.h"

namespace {

class QGCurvePanelTest : public carouseltest::CarouselFixture {
protected:
    void ExpectItems(const std::vector<float>& want) {
        // A failed ASSERT leaves this helper but not the calling test. It keeps the loop from
        // reading past a shorter item list.
        ASSERT_EQ(panel->items.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(ItemPercent(static_cast<int>(i)), want[i], 1e-6f) << "item " << i;
    }
};

TEST_F(QGCurvePanelTest, RollBetweenPlacesPutsItemsProportionallyBetweenThem) {
    Build({0.0f, 0.25f, 0.5f, 0.75f});
    panel->SetRollPosition(0.125f);
    EXPECT_EQ(panel->GetRollPosition(), 0.125f);
    ExpectItems({0.125f, 0.375f, 0.625f, 0.875f});
    panel->SetRollPosition(0.875f);  // between the last place and the first again
    // Item 0 is half-way from 0.75 to the first place, which counts as 1 here. Item 1 is half a
    // stretch past the wrap, at 0.125.
    ExpectItems({0.875f, 0.125f, 0.375f, 0.625f});
    panel->SetRollPosition(-0.125f);  // the roll wraps
    ExpectItems({0.875f, 0.125f, 0.375f, 0.625f});
    // Whole turns drop out: 2.0625 acts as 0.0625, a quarter of the first stretch.
    panel->SetRollPosition(2.0625f);
    ExpectItems({0.0625f, 0.3125f, 0.5625f, 0.8125f});
}

TEST_F(QGCurvePanelTest, UnevenPlacesShareTheRollByTheirOwnStretches) {
    Build({0.0f, 0.1f, 0.5f, 0.7f});
    panel->SetRollPosition(0.125f);  // half-way from the first nominal place to the second
    // Each item is half-way along its own stretch: 0 to 0.1 gives 0.05, 0.1 to 0.5 gives 0.3, 0.5
    // to 0.7 gives 0.6, and 0.7 to 1 gives 0.85.
    ExpectItems({0.05f, 0.3f, 0.6f, 0.85f});
}

// A roll right on a mark must neither leave an item between places nor divide by an empty stretch.
// With a single place, the item stays on it at any roll, as in the 0.6 case.
TEST_F(QGCurvePanelTest, RollExactlyOnAPlaceKeepsEveryItemOnAPlace) {
    const struct {
        std::vector<float> places;
        float roll;
        std::vector<float> items;
    } cases[] = {
        {{0.0f, 0.25f, 0.5f, 0.75f}, 0.25f, {0.25f, 0.5f, 0.75f, 0.0f}},
        {{0.0f, 0.1f, 0.5f, 0.7f}, 0.25f, {0.1f, 0.5f, 0.7f, 0.0f}},
        {{0.0f, 0.4f, 0.6f}, 1.0f / 3.0f, {0.4f, 0.6f, 0.0f}},
        {{0.0f, 0.5f}, 0.0f, {0.0f, 0.5f}},
        {{0.3f}, 0.6f, {0.3f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.places.size() << " places, roll " << c.roll);
        // Each case starts from an empty panel and adds its places and items by hand, one item to
        // a place.
        Build({});
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            auto* key = engine::GameObject::Create("P")->AddComponent<QGCurveInstanceKey>();
            key->percentPosition = c.places[i];
            panel->curveKeys.emplace_back(key);
            panel->items.emplace_back(
                engine::GameObject::Create("I")->AddComponent<QGCurveInstanceKey>());
        }
        panel->SetRollPosition(c.roll);
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            // EXPECT_NEAR fails on NaN too, but this check tells a bad division apart from a wrong
            // place.
            EXPECT_FALSE(std::isnan(ItemPercent(static_cast<int>(i))));
            EXPECT_NEAR(ItemPercent(static_cast<int>(i)), c.items[i], 1e-6f) << "item " << i;
        }
    }
}

TEST_F(QGCurvePanelTest, MoreItemsThanPlacesCycleThroughThePlaces) {
    Build({0.0f, 0.5f}, 3);
    panel->SetRollPosition(0.25f);
    // The marks are 0 and 0.5, so 0.25 is half-way. Item 2 starts again at place 0 and shares item
    // 0's percentage.
    ExpectItems({0.25f, 0.75f, 0.25f});
}

TEST_F(QGCurvePanelTest, WithoutPlacesNothingMoves) {
    Build({}, 2);
    Item(0)->percentPosition = 0.4f;
    panel->SetRollPosition(0.3f);
    // Exact comparison, since the item must not be written to at all.
    EXPECT_EQ(ItemPercent(0), 0.4f);
    EXPECT_EQ(panel->GetPreviousKeyOnPercentCircle(0.3f), -1);
    EXPECT_EQ(panel->GetNextKeyIndex(0.3f), -1);
    EXPECT_EQ(panel->GetNextKey(0.3f), nullptr);
}

TEST_F(QGCurvePanelTest, NeighbouringPlacesByNominalRoll) {
    // A position right on a mark has that mark on neither side: 0.25 lies between places 0 and 2.
    // At 0 the previous place wraps to 3, and at 0.8 the next one wraps to 0.
    Build({0.0f, 0.1f, 0.5f, 0.7f});  // nominal 0, 0.25, 0.5, 0.75 whatever the percentages
    const struct {
        float p;
        int32_t previous, next;
    } cases[] = {
        {0.3f, 1, 2}, {0.25f, 0, 2}, {0.0f, 3, 1}, {0.8f, 3, 0}, {0.05f, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(panel->GetPreviousKeyOnPercentCircle(c.p), c.previous) << c.p;
        EXPECT_EQ(panel->GetNextKeyOnPercentCircle(c.p), c.next) << c.p;
    }
}

TEST_F(QGCurvePanelTest, NeighbouringPlacesByActualPositions) {
    // Here the real percentages decide. For instance 0.2 lies after place 1 at 0.1, while on the
    // even scale it would still lie after place 0.
    Build({0.0f, 0.1f, 0.5f, 0.7f});
    EXPECT_EQ(panel->GetPreviousKeyIndex(0.3f), 1);
    EXPECT_EQ(panel->GetNextKeyIndex(0.3f), 2);
    EXPECT_EQ(panel->GetPreviousKey(0.3f), Place(1));
    EXPECT_EQ(panel->GetNextKey(0.3f), Place(2));
    EXPECT_EQ(panel->GetPreviousKey(0.8f), Place(3));
    EXPECT_EQ(panel->GetNextKey(0.8f), Place(0));  // round past the end
    // Place 0 is at exactly 0 and so is not its own predecessor; the search wraps to the last
    // place.
    EXPECT_EQ(panel->GetPreviousKey(0.0f), Place(3));
}

TEST_F(QGCurvePanelTest, ItemsFollowTheirNewPlacesOnTheirNextFrame) {
    Build({0.0f, 0.25f, 0.5f, 0.75f});
    panel->SetRollPosition(0.125f);
    // SetRollPosition has changed only the percentages so far; this frame lets each item move to
    // its point.
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        const core::Vector3 want = curve->GetPoint(ItemPercent(i));
        const core::Vector3 got = Item(i)->transform()->position();
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
    }
    EXPECT_NEAR(Item(0)->transform()->position().x, 25.0f, 1e-3f);  // 200 x 0.125 on the arch
}

}  // namespace
