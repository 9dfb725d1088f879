/*
 * Checks the arithmetic behind the message bars without building any bar: how an age is worded,
 * when a card may be given, and how long the next request has to wait.
 */
#include "social/MessageBarRules.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

class MessageBarRulesTest : public testsupport::EngineFixture {};

TEST_F(MessageBarRulesTest, AgesShowTheNonZeroUnitsAfterTheFirstMinute) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // The last case leaves 59 s over after 15 minutes; they are dropped, not rounded up.
    for (const Case& c : {Case{0, ""}, Case{60, ""}, Case{61, "1m ago"}, Case{3600, "1h ago"},
                          Case{86400 + 300, "1d5m ago"},
                          Case{2 * 86400 + 3 * 3600 + 15 * 60 + 59, "2d3h15m ago"}}) {
        EXPECT_EQ(messagebars::AgeText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(MessageBarRulesTest, AGiftNeedsACopyAnotherMembersOpenRequestAndRoomUnderTheLimit) {
    // The values are, in order, copies owned, own request, amount received, amount expected, gifts
    // made and their limit. Each refused case below breaks one condition.
    const messagebars::GiveState open{3, false, 1, 4, 1, 2};
    EXPECT_TRUE(messagebars::CanGive(open));
    struct Case {
        const char* what;
        messagebars::GiveState state;
    };
    const Case refused[] = {
        {"card not owned", {std::nullopt, false, 1, 4, 0, 2}},
        {"no copy left", {0, false, 1, 4, 0, 2}},
        {"own request", {3, true, 1, 4, 0, 2}},
        {"request complete", {3, false, 4, 4, 0, 2}},
        {"limit reached", {3, false, 1, 4, 2, 2}},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(messagebars::CanGive(c.state)) << c.what;
    }
}

TEST_F(MessageBarRulesTest, TheNextRequestWaitsItsMinutesAfterTheLastOne) {
    EXPECT_EQ(messagebars::RequestWaitSeconds(60, 0, 1'700'000'000), 0);  // never asked
    // Sixty minutes are 3600 s and 600 have passed, which leaves 3000.
    EXPECT_EQ(messagebars::RequestWaitSeconds(60, 1'700'000'000, 1'700'000'600), 3000);
    EXPECT_EQ(messagebars::RequestWaitSeconds(60, 1'700'000'000, 1'700'003'600), 0);
}

}  // namespace
