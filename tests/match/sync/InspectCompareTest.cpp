// arena-inspect replay compare: which turn lines of a run's output it takes, and where it says
// a replay's lines first part from its match's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CompareCommand.h"

namespace comparetest {

// Heroes read id:life/level@x,y and are named by id, so the second one is hero 6. Towers are named
// by position and a fallen one still takes its place: in "500 down 420" the 420 is tower 3.
const char* const kLine =
    "turn 8 PLAYER_1 gold 120/85 heroes 1:300/2@-120,40 6:215/1@310,-20 7:dead/1@0,0 towers 500 "
    "down 420 cores 1500/1450";

// Changes the first occurrence only. The text must occur in kLine: if it does not, find gives npos
// and replace throws std::out_of_range.
std::string With(const std::string& from, const std::string& to) {
    std::string line = kLine;
    line.replace(line.find(from), from.size(), to);
    return line;
}

TEST(InspectCompareTest, TakesTheTurnLinesAndTheResultUpToItsLength) {
    const std::string output = std::string("log: local match, seed 3\n") + kLine +
                               "\nwarning: something\nmatch over: PLAYER_2 won (core destroyed) "
                               "after 41 rounds, 312.5 s\n";
    const std::vector<std::string> lines = inspect::TurnLines(output);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], kLine);
    // The result is cut after the word "after", so the round count and the seconds never count as
    // a difference between two runs.
    EXPECT_EQ(lines[1], "match over: PLAYER_2 won (core destroyed) after");
}

TEST(InspectCompareTest, NamesTheFirstTurnAndColumnThatDiffer) {
    struct Case {
        std::string replayed;
        std::string column;
        std::string played;
        std::string replayedValue;
    };
    // Each case changes one thing in the line. Where hero 7 is removed the columns no longer line
    // up, so the values carry their column names: "hero 7 life dead" against "tower 1 500".
    const std::vector<Case> cases = {
        {With("6:215/1", "6:255/1"), "hero 6 life", "215", "255"},
        {With("1:300/2", "1:300/1"), "hero 1 level", "2", "1"},
        {With("7:dead/1@0,0", "7:dead/1@0,1"), "hero 7 place", "0,0", "0,1"},
        {With("gold 120/85", "gold 120/10"), "gold side 2", "85", "10"},
        {With("gold 120/85", "gold 0/85"), "gold side 1", "120", "0"},
        {With("down 420", "down 400"), "tower 3", "420", "400"},
        {With("1500/1450", "1500/down"), "core side 2", "1450", "down"},
        {With("7:dead/1@0,0 ", ""), "hero 7 life", "hero 7 life dead", "tower 1 500"},
        {With("turn 8 PLAYER_1", "turn 8 PLAYER_2"), "turn", "turn 8 PLAYER_1", "turn 8 PLAYER_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replayed);
        const std::vector<std::string> played = {"turn 7 PLAYER_2 gold 1/1", kLine, kLine};
        const std::vector<std::string> replayed = {"turn 7 PLAYER_2 gold 1/1", c.replayed, kLine};
        const auto d = inspect::CompareTurnLines(played, replayed);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->line, 2u);
        // The turn is named from the played side, also in the case where the replayed line says
        // PLAYER_2.
        EXPECT_EQ(d->turn, "turn 8 PLAYER_1");
        EXPECT_EQ(d->column, c.column);
        EXPECT_EQ(d->played, c.played);
        EXPECT_EQ(d->replayed, c.replayedValue);
        EXPECT_EQ(d->differingLines, 1u);
    }
}

TEST(InspectCompareTest, CountsLinesOnlyOneRunHasAndAgreesOnlyWhenWhole) {
    const std::vector<std::string> played = {kLine, With("6:215", "6:200"), "match over: x after"};
    EXPECT_FALSE(inspect::CompareTurnLines(played, played).has_value());
    const std::vector<std::string> shorter(played.begin(), played.begin() + 1);
    const auto d = inspect::CompareTurnLines(played, shorter);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->line, 2u);
    EXPECT_EQ(d->column, "line");
    EXPECT_EQ(d->replayed, "(no line)");
    EXPECT_EQ(d->differingLines, 2u);
}

// The statuses told apart are 0 for agreement, 4 for a difference, 1 for a file that cannot be
// opened or holds no turn lines, and 2 for wrong usage.
TEST(InspectCompareTest, TheCommandReportsTheDifferenceAndItsStatus) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("inspect-compare-" + std::to_string(static_cast<long long>(::getpid())));
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    const std::string played =
        write("played.txt", std::string(kLine) + "\nmatch over: a after 3\n");
    // Differs from the played file in a noise line and in the round count, 9 against 3; neither
    // survives the extraction, so two equal lines remain.
    const std::string same =
        write("same.txt", std::string("noise\n") + kLine + "\nmatch over: a after 9\n");
    // Only hero 6's life differs. The result line matches although the played one goes on with a
    // 3, hence "1 of 2 lines differ".
    const std::string other =
        write("other.txt", With("6:215", "6:255") + "\nmatch over: a after\n");
    const std::string empty = write("empty.txt", "nothing\n");
    std::istringstream in;
    {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(inspect::RunCompare({played, same}, in, out, err), 0);
        EXPECT_EQ(out.str(), "the 2 turn lines agree\n");
    }
    {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(inspect::RunCompare({played, other}, in, out, err), 4);
        EXPECT_NE(err.str().find("first difference at line 1 (turn 8 PLAYER_1), hero 6 life: "
                                 "played 215, replayed 255; 1 of 2 lines differ"),
                  std::string::npos)
            << err.str();
    }
    {
        std::ostringstream out;
        std::ostringstream err;
        // A run without turn lines is an error, not a run that agrees or differs.
        EXPECT_EQ(inspect::RunCompare({empty, played}, in, out, err), 1);
        EXPECT_EQ(inspect::RunCompare({played, (dir / "none.txt").string()}, in, out, err), 1);
        EXPECT_EQ(inspect::RunCompare({played}, in, out, err), 2);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace comparetest
