// A match on one device ends when a core falls, and says which side won and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/modes/LocalMatch.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"

namespace {

class CoreEndsLocalMatchTest : public matchtest::MatchFixture {};

TEST_F(CoreEndsLocalMatchTest, TheFallOfACoreEndsTheMatchForTheOtherSide) {
    game_.reset();
    // The catalogue's heroes ask for their faces; there is no picture cache to show them.
    core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
    MatchEntry::HeadlessMatchOptions options;
    options.seed = 3;
    options.maxGameSeconds = 600.0;
    bool felled = false;
    options.afterFrame = [&felled] {
        const Round_Manager* rounds = Round_Manager::instance.get();
        PlayerControl* control = PlayerControl::Instance();
        // In the third round the heroes of side 1 bring side 2's core down.
        if (!felled && rounds != nullptr && control != nullptr && rounds->roundCounter >= 3 &&
            rounds->isPlaying) {
            control->corePlayer2->SetLife(0);
            felled = true;
        }
        return true;
    };
    std::vector<std::string> lines;
    const MatchEntry::HeadlessMatchResult result =
        LocalMatch::Play(options, [&lines](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(felled);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.outcome, "PLAYER_1 won (core destroyed)");
    EXPECT_LT(result.rounds, 6);
    ASSERT_FALSE(lines.empty());
    // Each turn's line carries the structures' lives.
    EXPECT_NE(lines.front().find("towers 400 400 300 400 400 300 300 300"), std::string::npos)
        << lines.front();
    EXPECT_NE(lines.front().find("cores 400/400"), std::string::npos) << lines.front();
}

}  // namespace
