#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/curves/QGLoop.h"

namespace {

TEST(QGLoopTest, NormalisedPositionWrapsIntoTheRange) {
    const struct {
        float length, position, want;
    } cases[] = {
        {1.0f, 0.25f, 0.25f},
        {1.0f, 1.25f, 0.25f},
        {1.0f, -0.25f, 0.75f},
        {1.0f, 1.0f, 0.0f},
        {1.0f, -3.0f, 0.0f},
        {4.0f, 9.0f, 1.0f},
        {4.0f, -1.0f, 3.0f},
        // A tiny negative position rounds onto the length itself: it is the start.
        {1.0f, -1e-9f, 0.0f},
    };
    for (const auto& c : cases) {
        const QGLoop loop(c.length);
        EXPECT_FLOAT_EQ(loop.GetNormalizedPosition(c.position), c.want)
            << c.length << " " << c.position;
    }
}

TEST(QGLoopTest, ALoopWithoutLengthHasOnePosition) {
    for (float length : {0.0f, -1.0f, NAN}) {
        QGLoop loop;
        loop.SetLength(length);
        EXPECT_EQ(loop.GetNormalizedPosition(0.7f), 0.0f);
        EXPECT_EQ(loop.GetDistance(0.2f, 0.7f), 0.0f);
    }
    EXPECT_EQ(QGLoop().GetNormalizedPosition(NAN), 0.0f);
}

TEST(QGLoopTest, DistanceGoesTheShorterWayRound) {
    const QGLoop loop;
    EXPECT_EQ(loop.GetLength(), 1.0f);
    EXPECT_FLOAT_EQ(loop.GetDistance(0.1f, 0.9f), 0.2f);
    EXPECT_FLOAT_EQ(loop.GetDistance(0.9f, 0.1f), 0.2f);
    EXPECT_FLOAT_EQ(loop.GetDistance(0.2f, 0.5f), 0.3f);
    EXPECT_FLOAT_EQ(loop.GetDistance(1.2f, -0.1f), 0.3f);
    EXPECT_FLOAT_EQ(QGLoop(10.0f).GetDistance(1.0f, 9.0f), 2.0f);
}

TEST(QGLoopTest, DeltaDirectionPointsTheShorterWay) {
    const QGLoop loop;
    const struct {
        float reference, target, want;
    } cases[] = {
        {0.1f, 0.9f, -1.0f},                                           // down through 0
        {0.9f, 0.1f, 1.0f},                                            // up through 1
        {0.2f, 0.4f, 1.0f},  {0.4f, 0.2f, -1.0f}, {0.3f, 0.3f, 1.0f},  // no way to go: 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(loop.GetDeltaDirection(c.reference, c.target), c.want)
            << c.reference << " -> " << c.target;
}

TEST(QGLoopTest, TranslatedPositionsWrap) {
    const QGLoop loop;
    EXPECT_FLOAT_EQ(loop.GetTranslatedPosition(0.9f, 0.2f), 0.1f);
    EXPECT_FLOAT_EQ(loop.GetTranslatedPosition(0.1f, -0.2f), 0.9f);
    // On a loop of 1 the target form always moves forwards: 1 - distance never undercuts the
    // distance, which is at most a half.
    EXPECT_FLOAT_EQ(loop.GetTranslatedPosition(0.1f, 0.9f, 0.05f), 0.15f);
    // On a longer loop 1 - distance can undercut the distance, and the step reverses.
    EXPECT_FLOAT_EQ(QGLoop(4.0f).GetTranslatedPosition(0.0f, 1.0f, 0.5f), 3.5f);
}

TEST(QGLoopTest, ShortestPositionPrefersTheStrictlyNearer) {
    const QGLoop loop;
    EXPECT_EQ(loop.GetShortestPosition(0.05f, 0.9f, 0.3f), 0.9f);
    EXPECT_TRUE(loop.IsShortestPosition(0.05f, 0.9f, 0.3f));
    EXPECT_EQ(loop.GetShortestPosition(0.5f, 0.25f, 0.75f), 0.75f);  // a tie: the second
    EXPECT_FALSE(loop.IsShortestPosition(0.5f, 0.25f, 0.75f));
}

TEST(QGLoopTest, NeighbourIndicesWrapRound) {
    const QGLoop loop;
    const std::vector<float> places = {0.5f, 0.0f, 0.75f, 0.25f};
    const struct {
        float reference;
        int32_t previous, next;
    } cases[] = {
        {0.3f, 3, 0},   {0.25f, 1, 0},  // a position on a place is neither below nor above it
        {0.0f, 2, 3},                   // nothing below 0: the largest
        {0.9f, 2, 1},                   // nothing above: the smallest
        {1.3f, 3, 0},                   // the reference wraps too
        {-0.45f, 0, 2},                 // 0.55
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loop.GetPreviousPositionIndex(c.reference, places), c.previous) << c.reference;
        EXPECT_EQ(loop.GetNextPositionIndex(c.reference, places), c.next) << c.reference;
    }
    // Positions are compared wrapped as well.
    const std::vector<float> wrapped = {1.5f, -0.75f};  // 0.5 and 0.25
    EXPECT_EQ(loop.GetPreviousPositionIndex(0.4f, wrapped), 1);
    EXPECT_EQ(loop.GetNextPositionIndex(0.4f, wrapped), 0);
    EXPECT_EQ(loop.GetPreviousPositionIndex(0.4f, {}), -1);
    EXPECT_EQ(loop.GetNextPositionIndex(0.4f, {}), -1);
}

}  // namespace
