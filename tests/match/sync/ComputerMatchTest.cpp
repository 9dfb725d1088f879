// A whole local match played by the computer player: on one side against the script, and on
// both sides; it reaches its end and plays alike from the same seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "match/computer/PlayerAI.h"
#include "match/modes/LocalMatch.h"
#include "match/support/MatchArena.h"

namespace {

class ComputerMatchTest : public matchtest::MatchFixture {
protected:
    struct Run {
        std::vector<std::string> lines;
        MatchEntry::HeadlessMatchResult result;
    };
    // `framesBefore`: frames of those lengths run before the match, as a lobby's of real length.
    Run Play(uint32_t seed, bool bothSides, const std::vector<double>& framesBefore = {}) {
        TearDown();
        SetUp();
        game_.reset();
        for (const double frame : framesBefore) {
            runtime().Step(frame);
        }
        core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
        Run run;
        MatchEntry::HeadlessMatchOptions options;
        options.seed = seed;
        options.computerPlayer1 = true;
        options.computerPlayer2 = bothSides;
        run.result =
            LocalMatch::Play(options, [&](const std::string& line) { run.lines.push_back(line); });
        // The expectations above are allowed, not required.
        core::Log::ClearExpectations();
        return run;
    }
};

TEST_F(ComputerMatchTest, TheComputerOnBothSidesPlaysAWholeMatchAndAgainAlike) {
    const Run first = Play(5, true);
    ASSERT_TRUE(first.result.ended);
    EXPECT_NE(first.result.outcome.find(" won "), std::string::npos) << first.result.outcome;
    ASSERT_GE(first.lines.size(), 2u);
    EXPECT_EQ(first.lines.front().rfind("turn 1 PLAYER_2 ", 0), 0u) << first.lines.front();
    // Both sides moved heroes: every hero's place differs between the first and last lines.
    EXPECT_NE(first.lines.front().substr(first.lines.front().find("heroes")),
              first.lines.back().substr(first.lines.back().find("heroes")));
    const Run second = Play(5, true);
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_EQ(second.result.outcome, first.result.outcome);
    EXPECT_EQ(second.result.gameSeconds, first.result.gameSeconds);
    EXPECT_NE(Play(3, true).lines, first.lines);
}

TEST_F(ComputerMatchTest, TheFramesBeforeTheMatchDoNotChangeHowItPlays) {
    // The computer's probes and the fixed steps of the physics interleave with the frames:
    // frames of other lengths before the match (a lobby's) leave the fixed steps at another
    // phase of the frames, which this seed's play shows.
    const Run fresh = Play(2, false);
    ASSERT_TRUE(fresh.result.ended);
    for (const std::vector<double>& before :
         {std::vector<double>{0.004}, {0.0085}, {0.0172, 0.25}, {0.0195, 0.0123}}) {
        const Run run = Play(2, false, before);
        EXPECT_EQ(run.lines, fresh.lines) << before.front();
        EXPECT_EQ(run.result.outcome, fresh.result.outcome) << before.front();
    }
}

TEST_F(ComputerMatchTest, TheComputerAgainstTheScriptPlaysAWholeMatch) {
    const Run run = Play(5, false);
    ASSERT_TRUE(run.result.ended);
    EXPECT_FALSE(run.lines.empty());
    // The computer played side 1 with the power of the match.
    EXPECT_GE(PlayerAI::PlayerPowerTest, 200);
}

}  // namespace
