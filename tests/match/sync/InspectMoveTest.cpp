/*
 * Runs the move command in process on string streams and checks its status, output and error text.
 * A golden hex fixture is decoded to JSON, encoded back and listed, so each form is checked
 * against the others. Handwritten JSON then covers a turn message, a record that is dropped and
 * input that is refused. Status 0 means output was produced, even with warnings, 1 means bad input
 * and 2 bad usage.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MoveCommand.h"
#include "core/HexText.h"
#include "engine/scene/Assets.h"

namespace {

// The status starts at -1, which no test here expects.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

ToolRun Inspect(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    ToolRun r;
    r.status = inspect::RunMove(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Takes the fixture's name without its .hex extension and returns the text as stored, still to be
// parsed into bytes.
std::string GoldenText(const std::string& name) {
    std::ifstream in(engine::Assets::SourceDir() / "tests/fixtures/move/golden" / (name + ".hex"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(InspectMoveTest, DecodesTheByteFormToJsonAndEncodesItBack) {
    const std::string hex = GoldenText("launch-only");
    const ToolRun decoded = Inspect({"decode"}, hex);
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_TRUE(decoded.err.empty()) << decoded.err;
    EXPECT_NE(decoded.out.find("\"COL_KEY_TYPE\":31"), std::string::npos) << decoded.out;
    const ToolRun encoded = Inspect({"encode"}, decoded.out);
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    // Both sides are parsed to bytes first, so the layout of the hex text does not matter.
    EXPECT_EQ(core::hextext::Parse(encoded.out), core::hextext::Parse(hex));

    const ToolRun raw = Inspect({"encode", "--raw"}, decoded.out);
    const std::vector<uint8_t> bytes = core::hextext::Parse(hex);
    // Built from a pair of iterators, so zero bytes inside the message are kept and compared.
    EXPECT_EQ(raw.out, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(Inspect({"decode", "--raw"}, raw.out).out, decoded.out);
}

TEST(InspectMoveTest, ListsAMoveFromEitherForm) {
    const ToolRun fromBytes = Inspect({"decode", "--list"}, GoldenText("launch-only"));
    ASSERT_EQ(fromBytes.status, 0) << fromBytes.err;
    EXPECT_NE(fromBytes.out.find("  0 +0 s SELECTED_HERO (31) src #0 target none at (-3.5, 2)\n"),
              std::string::npos)
        << fromBytes.out;
    EXPECT_NE(fromBytes.out.find("  1 +0.5 s STOP_SAMPLER (30) src none target none at (0, 0)\n"),
              std::string::npos);
    const std::string json = Inspect({"decode"}, GoldenText("launch-only")).out;
    EXPECT_EQ(Inspect({"decode", "--list", "--json"}, json).out, fromBytes.out);
    // An object with a turn_param and no "zipped" sections is no move; the listing prints it whole
    // as one turn message.
    EXPECT_EQ(Inspect({"decode", "--list", "--json"}, R"({"turn_param": "3", "msgID": 4})").out,
              "turn message {\"turn_param\":\"3\",\"msgID\":4}\n");
}

TEST(InspectMoveTest, NamesWhatItDropsAndKeepsTheRest) {
    // Seven sections, as a move needs: the second holds the collision records and the last the
    // gold. Type 77 lies outside 0 to 31, so that record alone should go.
    const std::string move =
        R"({"zipped": [[], [{"COL_KEY_SRC": 0, "COL_KEY_TARGET": -1,
            "COL_KEY_TIME_OFFSET": 0.5, "COL_KEY_POS_X": 0.0, "COL_KEY_POS_Y": 0.0,
            "COL_KEY_TYPE": 77}], [], [], [], [], {"player_id": 2, "value": 9}]})";
    const ToolRun r = Inspect({"decode", "--list", "--json"}, move);
    // A dropped record is only a warning: the status stays 0, and the listing shows 0 collision
    // records but still the gold of side 2.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "warning: move message: collision record 0 dropped: COL_KEY_TYPE 77 out of range "
              "[0, 31]\n");
    EXPECT_NE(r.out.find("collision records: 0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("gold: side 2 has 9\n"), std::string::npos);
}

TEST(InspectMoveTest, FailsOnOneLineForBadInputAndWithTwoForBadUsage) {
    // The err text is the beginning of what is expected on standard error, not all of it. Entries
    // with just "arena-inspect: " leave the wording of the reason open.
    const struct {
        std::vector<std::string> args;
        std::string input;
        int status;
        const char* err;
    } cases[] = {
        {{"decode"}, "11 0", 1, "arena-inspect: odd number of hexadecimal digits\n"},
        {{"decode"}, "zz", 1, "arena-inspect: not a hexadecimal digit: 'z'\n"},
        {{"decode"}, "11 00 00 00 01", 1, "arena-inspect: "},
        {{"decode", "--list", "--json"},
         R"({"zipped": [[], []]})",
         1,
         "warning: move message refused: \"zipped\" holds 2 sections, not 7\n"
         "arena-inspect: not a readable move message\n"},
        {{"encode"}, "{", 1, "arena-inspect: "},
        {{"list"}, "", 2, "usage: arena-inspect move"},
        {{"decode", "--raw", "--json"},
         "",
         2,
         "arena-inspect: --raw and --json exclude each other\n"},
        {{"encode", "--list"}, "", 2, "arena-inspect: unknown option --list\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.input);
        const ToolRun r = Inspect(c.args, c.input);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.out.empty()) << r.out;
        // rfind with position 0 can match only at the start, so this is a prefix check.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        if (c.status == 1) {
            EXPECT_EQ(r.err.back(), '\n');
        }
    }
}

}  // namespace
