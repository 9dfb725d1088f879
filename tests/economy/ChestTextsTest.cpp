/*
 * Checks the chest texts and the gem price against tables of seconds and expected results. A
 * failing row is named by its seconds, so one run reports all wrong rows.
 */
#include "economy/ChestTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

class ChestTextsTest : public testsupport::EngineFixture {};

TEST_F(ChestTextsTest, DurationsAndPricesReadAsTheScreensWriteThem) {
    // The spacing is part of the text: whole hours keep a trailing space, while minutes and
    // seconds are joined without one.
    const std::vector<std::pair<int32_t, std::string>> unlock = {
        {7200, "2 h "}, {45, "45 s"}, {3660, "1 h 1 m"}, {1815, "30 m15 s"}, {0, ""}};
    for (const auto& [seconds, text] : unlock) {
        EXPECT_EQ(chesttexts::UnlockDuration(seconds), text) << seconds;
    }
    // At most two units are shown: 90061 s is 1 d 1 h 1 m 1 s and reads "1d1h". Zero and negative
    // times give an empty text.
    const std::vector<std::pair<int32_t, std::string>> countdown = {
        {90061, "1d1h"}, {86400, "1d"}, {3660, "1h1m"}, {61, "1m1s"},
        {60, "1m"},      {59, "59s"},   {0, ""},        {-5, ""}};
    for (const auto& [seconds, text] : countdown) {
        EXPECT_EQ(chesttexts::Countdown(seconds), text) << seconds;
    }
    const std::vector<std::pair<int32_t, std::string>> reload = {
        {240 * 60, "4h"}, {270 * 60, "4h30"}, {45 * 60, "45m"}};
    for (const auto& [seconds, text] : reload) {
        EXPECT_EQ(chesttexts::ReloadPeriod(seconds), text) << seconds;
    }
    struct Gems {
        int32_t seconds, ratio, gems;
    };
    // A started unit is paid in full: 3601 / 60 is just over 60 and costs 61. A ratio of 0 does
    // not divide by zero but charges a gem per second.
    for (const Gems& g :
         std::vector<Gems>{{3601, 60, 61}, {3600, 60, 60}, {1, 60, 1}, {0, 60, 0}, {10, 0, 10}}) {
        EXPECT_EQ(chesttexts::UnlockGems(g.seconds, g.ratio), g.gems) << g.seconds;
    }
}

}  // namespace
