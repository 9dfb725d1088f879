/*
 * Runs the arena-inspect replay command in memory and checks its status, output and error text.
 * InspectReplay hands arguments and input text to inspect::RunReplay and gathers the result in a
 * ReplayToolRun; Container builds the one small replay that the successful cases decode. The tests
 * cover the plain listing, the base64, file and JSON forms, and the statuses for bad input and bad
 * usage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ReplayCommand.h"
#include "core/Base64.h"
#include "match/sync/record/MoveMessage.h"
#include "match/sync/record/ReplayContainer.h"

namespace {

struct ReplayToolRun {
    // Starts at a value no test expects (they want 0, 1 or 2), so a run that set no status can't
    // pass.
    int status = -1;
    std::string out;
    std::string err;
};

ReplayToolRun InspectReplay(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    ReplayToolRun r;
    r.status = inspect::RunReplay(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::vector<uint8_t> Container() {
    ReplayContainer c;
    c.startGold = 10;
    c.firstPlayer = 2;
    c.hasPlayer1Info = true;
    c.player1Info = {42, "Ann", 1200};
    platform::SocketObject start;
    start.PutUtfString("turn_param", "3");
    MoveMessage move;
    move.samples = {{{0, 1.0f, 2.0f}}, {{0, 3.0f, 4.0f}}};
    move.gold = MoveMessage::Gold{2, 7};
    platform::SocketObject sw;
    sw.PutUtfString("turn_param", "0");
    sw.PutInt("player_turn", 1);
    // Side 2 gets three messages and side 1 gets one. As side 2 plays first, the listing numbers
    // side 2's messages 0 to 2 and side 1's 3. Player 2's info stays unset, which is listed as
    // (none).
    c.replayPlayer2 = {start, move.ToSocketObject(), sw};
    c.replayPlayer1 = {start};
    return c.Encode();
}

std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(InspectReplayTest, ListsTheSetUpAndTheFeedInPlayingOrder) {
    const ReplayToolRun r = InspectReplay({"decode"}, AsText(Container()));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("first player 2, start gold 10\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("player 1: Ann (id 42, score 1200)\n"), std::string::npos);
    EXPECT_NE(r.out.find("player 2: (none)\n"), std::string::npos);
    EXPECT_NE(r.out.find("streams: 1 messages of side 1, 3 of side 2\n"), std::string::npos);
    const auto m0 = r.out.find("message 0 side 2: turn message");
    const auto m1 = r.out.find("message 1 side 2: move\n");
    const auto m2 = r.out.find("message 2 side 2: turn message");
    const auto m3 = r.out.find("message 3 side 1: turn message");
    ASSERT_NE(m0, std::string::npos);
    ASSERT_NE(m3, std::string::npos);
    // Only m0 and m3 are asserted to exist: npos is the largest size_t, so if message 1 or 2 were
    // absent, one of these comparisons would fail.
    EXPECT_LT(m0, m1);
    EXPECT_LT(m1, m2);
    EXPECT_LT(m2, m3);
}

TEST(InspectReplayTest, ReadsTheBase64FormAFileAndPrintsJson) {
    const std::vector<uint8_t> bytes = Container();
    const ReplayToolRun fromBase64 =
        InspectReplay({"decode", "--base64"}, core::EncodeBase64(bytes) + "\n");
    EXPECT_EQ(fromBase64.status, 0) << fromBase64.err;
    EXPECT_EQ(fromBase64.out, InspectReplay({"decode"}, AsText(bytes)).out);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "arena-inspect-replay-test.bin";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command opens it.
    std::ofstream(file, std::ios::binary) << AsText(bytes);
    const ReplayToolRun json = InspectReplay({"decode", "--json", file.string()}, "");
    // Removed before the assertion, which on failure leaves the test at once and would leave the
    // file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"first_player\""), std::string::npos);
    EXPECT_NE(json.out.find("\"replay_player_2\""), std::string::npos);
}

TEST(InspectReplayTest, BadInputAndUsageGiveTheirStatusAndOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
    };
    const Case cases[] = {
        {{"decode"}, "not gzip", 1},
        {{"decode", "--base64"}, "@@@", 1},
        {{"decode", "/nonexistent/replay.bin"}, "", 1},
        {{"encode"}, "", 2},
        {{"decode", "--list"}, "", 2},
    };
    for (const Case& c : cases) {
        const ReplayToolRun r = InspectReplay(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << c.input;
        EXPECT_EQ(r.out, "") << c.input;
        if (c.status == 1) {
            EXPECT_EQ(r.err.rfind("arena-inspect: ", 0), 0u) << r.err;
            // The first newline has to be the last character, so the error is exactly one line.
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        }
    }
}

}  // namespace
