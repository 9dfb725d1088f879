// The guided tutorial from the front door: `arena --tutorial --headless` against the server as
// its own process, with a fresh database, logs in with a new account and its scripted player
// plays every step of the sequence to the end, one line a step: the beginner's, which every new
// player is given, and the advanced one (`--tutorial-mode advanced`).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "server/storage/Database.h"
#include "support/ChildProcess.h"
#include "support/NoTutorial.h"
#include "support/ServerProcess.h"

namespace {

using TutorialProcess = testsupport::ChildProcess;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct TutorialRun {
    std::string out;
    std::string err;
    int status = -1;
    // The account's tutorial as the server keeps it at the end.
    int32_t storedMode = -1;
    int32_t storedStep = 0;
    int32_t storedSkipped = -1;
    // The cards of the account above their first level at the end.
    int32_t upgradedCards = -1;
};

void RunTutorial(const std::filesystem::path& work, const std::vector<std::string>& extra,
                 TutorialRun& run, const std::vector<std::string>& serverExtra = {}) {
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "client");
    const std::string db = (work / "server.db").string();
    testsupport::ServerProcess server;
    // The shipped content as it is: the starter chest counts down its real time.
    ASSERT_TRUE(server.Start(ARENA_SERVER_PATH, db, work / "server.log", serverExtra))
        << server.Log();
    const std::string url = server.url;
    {
        std::vector<std::string> args = {
            ARENA_CLIENT_PATH, "--tutorial", "--headless", "--fast",
            "--server-url",    url,          "--data-dir", (work / "client").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        TutorialProcess client;
        ASSERT_TRUE(client.Start(args, (work / "client.log").string()));
        run.out = client.Rest();
        run.status = client.Wait();
    }
    server.Stop();
    run.err = ReadText(work / "client.log");
    auto store = server::Database::Open(db);
    auto q = store->Prepare(
        "SELECT tutorial_mode, tutorial_step, tutorial_skipped FROM player_progress");
    if (q.Step()) {
        run.storedMode = q.Int(0);
        run.storedStep = q.Int(1);
        run.storedSkipped = q.Int(2);
    }
    EXPECT_FALSE(q.Step()) << "one account only";
    auto cards = store->Prepare("SELECT COUNT(*) FROM collection WHERE tier > 1");
    if (cards.Step()) {
        run.upgradedCards = cards.Int(0);
    }
}

// The whole beginner sequence takes some 40 s here (20 s of them the starter chest's real
// countdown), the advanced one less: the runs keep the client's own time limit. The sanitizer
// builds run the client several times slower and give it more time.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const std::vector<std::string> kTimeLimit = {"--seconds", "1200"};
constexpr bool kSanitized = true;
#else
const std::vector<std::string> kTimeLimit = {};
constexpr bool kSanitized = false;
#endif

std::filesystem::path TutorialWorkDir(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           (std::string("arena-") + name + "-" + std::to_string(::getpid()));
}

// The lines of the run that tell the tutorial's progress, in order.
std::vector<std::string> ProgressLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("tutorial ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// A new account's tutorial, step by step: each step the scripted player completes is printed in
// order and the server holds the account's tutorial in the mode played, at the step after the
// last one completed, not skipped. The beginner sequence, every new player's, ends with
// "tutorial finished" (exit 0) on the server with the shipped defines; the advanced one, asked
// for with the developer's switch, does too on a server that has the tutorial off, which the
// switch plays all the same.
TEST(TutorialEndToEndTest, ANewAccountPlaysTheSequenceStepByStepAndTheServerKeepsItsProgress) {
    struct Track {
        const char* mode;
        int32_t storedMode;
        int32_t steps;
        // The first upgrade, guided once lobby step 1's chest has been opened (the beginner's).
        int32_t upgradedCards;
        std::vector<std::string> serverExtra;
    };
    for (const Track& track :
         {Track{"beginner", 1, 9, 1, {}}, Track{"advanced", 2, 6, 0, testsupport::kNoTutorial}}) {
        SCOPED_TRACE(track.mode);
        // Under the sanitizers the slowed client loses advanced matches to the computer and
        // replays them, so that the run nears the test's time limit; the sanitized run plays
        // the beginner sequence, the other builds both.
        if (kSanitized && track.storedMode != 1) {
            continue;
        }
        const std::filesystem::path work = TutorialWorkDir(std::string("tutorial-") + track.mode);
        TutorialRun run;
        std::vector<std::string> args = {"--tutorial-mode", track.mode};
        args.insert(args.end(), kTimeLimit.begin(), kTimeLimit.end());
        RunTutorial(work, args, run, track.serverExtra);
        if (HasFatalFailure()) {
            return;
        }
        std::vector<std::string> lines = ProgressLines(run.out);
        const bool finished = !lines.empty() && lines.back() == "tutorial finished";
        if (finished) {
            lines.pop_back();
        }
        EXPECT_TRUE(finished) << run.out << run.err;
        ASSERT_EQ(lines.size(), static_cast<size_t>(track.steps)) << run.out << run.err;
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k], "tutorial step " + std::to_string(k + 1) + " done") << run.out;
        }
        EXPECT_EQ(run.status, 0) << run.out;
        // The server holds the sequence's end: the step past its last one, in the mode played.
        EXPECT_EQ(run.storedMode, track.storedMode);
        EXPECT_EQ(run.storedStep, track.steps + 1);
        EXPECT_EQ(run.storedSkipped, 0);
        EXPECT_EQ(run.upgradedCards, track.upgradedCards) << run.err;
        std::filesystem::remove_all(work);
    }
}

TEST(TutorialEndToEndTest, ARunThatCannotFinishInTimeSaysWhereItStalled) {
    const std::filesystem::path work = TutorialWorkDir("tutorial-stall");
    TutorialRun run;
    // Too short for the first match.
    RunTutorial(work, {"--seconds", "2"}, run);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_NE(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("arena: the tutorial stalled: step "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("tutorial finished"), std::string::npos) << run.out;
    std::filesystem::remove_all(work);
}

}  // namespace
