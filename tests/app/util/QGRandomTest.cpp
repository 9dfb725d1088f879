/*
 * Checks the weighted draw, which picks a random r up to the total weight and returns the
 * candidate whose stretch of the running sum holds it. ScriptedRandom stands in for the generator,
 * so r and the coin flips that settle a tie on a border are known. It also records how it was
 * called, which lets the tests check the range asked for and that refused arguments draw nothing.
 * One last test uses the real shared generator and compares the shares.
 */
#include "app/util/QGRandom.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Random.h"

namespace {

// Gives the draw a fixed r and a scripted series of coin flips; any other request fails.
class ScriptedRandom final : public QGRandom::Source {
public:
    ScriptedRandom(float r, std::deque<int> coins = {}) : r_(r), coins_(std::move(coins)) {}

    float Range(float min, float max) override {
        ++floatCalls;
        // Range is called with the total weight as its upper bound, so keeping max tells the tests
        // which total was summed.
        lastTotal = max;
        EXPECT_EQ(min, 0.0f);
        return r_;
    }
    // A coin is a whole number from [0, 2). A flip the script does not hold is recorded as a
    // failure and answered with 0, so the draw can still finish.
    int Range(int min, int max) override {
        EXPECT_EQ(min, 0);
        EXPECT_EQ(max, 2);
        if (coins_.empty()) {
            ADD_FAILURE() << "unexpected coin flip";
            return 0;
        }
        const int coin = coins_.front();
        coins_.pop_front();
        return coin;
    }

    int floatCalls = 0;
    float lastTotal = -1.0f;
    bool coinsUsed() const { return coins_.empty(); }

private:
    float r_;
    std::deque<int> coins_;
};

TEST(QGRandomTest, DrawPlacesRAmongTheCumulativeWeights) {
    struct Case {
        std::vector<float> weights;
        float r;
        std::deque<int> coins;
        int expected;
        std::string label;
    };
    // Weights 1, 2, 3 end at 1, 3 and 6. An r of 2.5 lies between 1 and 3 and gives index 1; an r
    // of 3.0 lies on the border of the second and third, so a coin decides, and 0 means the next.
    // The outer ends, 0 and 6, have one neighbour and need no coin.
    const std::vector<Case> cases = {
        {{0, 0, 0}, 0.0f, {}, 0, "all zero: the first"},
        {{1, 1}, 1.0f, {1}, 0, "end of the first, coin 1: the first"},
        {{1, 1}, 1.0f, {0}, 1, "end of the first, coin 0: the next"},
        {{1, 2, 3}, 0.0f, {}, 0, "start of the first: no coin"},
        {{1, 2, 3}, 6.0f, {}, 2, "end of the last: no coin"},
        {{1, 2, 3}, 0.5f, {}, 0, "inside the first"},
        {{1, 2, 3}, 2.5f, {}, 1, "inside the second"},
        {{1, 2, 3}, 3.0f, {0}, 2, "end of the second, coin 0: the next"},
        {{1, 2, 3}, 5.9f, {}, 2, "inside the last"},
        {{2}, 1.0f, {}, 0, "a single candidate"},
    };
    for (const Case& c : cases) {
        ScriptedRandom source(c.r, c.coins);
        EXPECT_EQ(QGRandom::RangeWeight(c.weights, source), c.expected) << c.label;
        // Catches a coin that was scripted but not flipped; the source itself catches the opposite
        // case.
        EXPECT_TRUE(source.coinsUsed()) << c.label;
        EXPECT_EQ(source.floatCalls, 1) << c.label;
    }
}

TEST(QGRandomTest, RIsDrawnUpToTheTotalWeight) {
    ScriptedRandom source(0.0f);
    QGRandom::RangeWeight(std::vector<float>{0.5f, 1.5f, 2.0f}, source);
    EXPECT_FLOAT_EQ(source.lastTotal, 4.0f);
}

TEST(QGRandomTest, ObjectFormReturnsTheObjectAtTheDrawnIndex) {
    ScriptedRandom source(2.5f);
    const std::vector<std::string> names = {"a", "b", "c"};
    EXPECT_EQ(QGRandom::RangeWeight(names, {1, 2, 3}, source), "b");
}

TEST(QGRandomTest, ArgumentErrorsCarryTheirMessages) {
    const std::string empty = "objects parameter lenght must be greather than 0";
    const std::string length = "objects parameter and weights parameter must have same length";
    auto messageOf = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
        return "(no invalid_argument)";
    };
    ScriptedRandom source(0.0f);
    EXPECT_EQ(messageOf([&] { QGRandom::RangeWeight(std::vector<float>{}, source); }), empty);
    EXPECT_EQ(messageOf([&] { QGRandom::RangeWeight(std::vector<int>{}, {1.0f}, source); }), empty);
    // With no weights at all the first message is expected, not the one about different lengths.
    // The line before shows the same order for missing objects.
    EXPECT_EQ(messageOf([&] { QGRandom::RangeWeight(std::vector<int>{1}, {}, source); }), empty);
    EXPECT_EQ(messageOf([&] {
                  QGRandom::RangeWeight(std::vector<int>{1, 2}, {1.0f}, source);
              }),
              length);
    // The arguments are checked before the first draw, so a refused call leaves the generator
    // where it was.
    EXPECT_EQ(source.floatCalls, 0);
}

TEST(QGRandomTest, AnUnplaceableDrawIsReported) {
    ScriptedRandom source(-0.5f);  // a negative weight puts r outside every candidate
    try {
        QGRandom::RangeWeight(std::vector<float>{-1.0f}, source);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "QGRandom : Scenario not expected");
    }
}

TEST(QGRandomTest, TheSharedGeneratorFollowsTheWeights) {
    core::Random::Shared().Seed(1234);
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 4000; ++i) {
        // The total is 4, so the expected shares are 1/4, 0 and 3/4. Over 4000 draws the standard
        // deviation of a share is about 0.007, well inside the 0.03 allowed, and the fixed seed
        // makes the run repeatable.
        ++counts[static_cast<size_t>(QGRandom::RangeWeight({1.0f, 0.0f, 3.0f}))];
    }
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0] / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.03);
}

}  // namespace
