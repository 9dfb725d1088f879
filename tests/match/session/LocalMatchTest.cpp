// A whole match on one device, both sides scripted: it reaches its end and plays alike from
// the same seed.
#include "match/session/LocalMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/support/MatchArena.h"

namespace {

class LocalMatchTest : public matchtest::MatchFixture {
protected:
    struct Run {
        std::vector<std::string> lines;
        MatchEntry::HeadlessMatchResult result;
    };
    Run Play(uint32_t seed) {
        TearDown();
        SetUp();
        game_.reset();
        Run run;
        MatchEntry::HeadlessMatchOptions options;
        options.seed = seed;
        run.result =
            LocalMatch::Play(options, [&](const std::string& line) { run.lines.push_back(line); });
        return run;
    }
};

TEST_F(LocalMatchTest, AScriptedMatchPlaysToTheRoundLimitAndAgainAlikeFromItsSeed) {
    const Run first = Play(4);
    ASSERT_TRUE(first.result.ended);
    EXPECT_EQ(first.result.rounds, 24);
    EXPECT_EQ(first.result.outcome, "draw (round limit)");
    ASSERT_EQ(first.lines.size(), 24u);
    EXPECT_EQ(first.lines.front().rfind("turn 1 PLAYER_2 gold ", 0), 0u) << first.lines.front();
    EXPECT_EQ(first.lines.back().rfind("turn 24 PLAYER_1 ", 0), 0u) << first.lines.back();
    const Run second = Play(4);
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_EQ(second.result.gameSeconds, first.result.gameSeconds);
    // The heroes really moved, and another seed moves them otherwise.
    EXPECT_NE(first.lines.front().substr(first.lines.front().find("heroes")),
              first.lines.back().substr(first.lines.back().find("heroes")));
    EXPECT_NE(Play(5).lines, first.lines);
}

}  // namespace
