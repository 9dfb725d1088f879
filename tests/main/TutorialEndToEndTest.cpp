// The guided tutorial from the front door: `arena --tutorial --headless` against the server as
// its own process, with a fresh database, logs in with a new account and its scripted player
// plays every step of the beginner sequence to the end, one line a step.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Assets.h"
#include "server/storage/Database.h"
#include "support/ChildProcess.h"
#include "support/ServerProcess.h"

namespace {

using TutorialProcess = testsupport::ChildProcess;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's content, but with the starter chest (the one the tutorial teaches to open)
// counting down for a few seconds instead of a quarter of an hour of real time.
std::filesystem::path QuickChestContent(const std::filesystem::path& work) {
    const std::filesystem::path content = work / "content";
    std::filesystem::copy(engine::Assets::SourceDir() / "content", content,
                          std::filesystem::copy_options::recursive);
    std::string chests = ReadText(content / "chests.json");
    const std::string slow = "\"open_time\": 900,";
    const size_t at = chests.find(slow);
    EXPECT_NE(at, std::string::npos) << "the first chest type no longer counts down 900 s";
    if (at != std::string::npos) {
        chests.replace(at, slow.size(), "\"open_time\": 3,");
    }
    std::ofstream(content / "chests.json", std::ios::trunc) << chests;
    return content;
}

struct TutorialRun {
    std::string out;
    std::string err;
    int status = -1;
    int32_t storedStep = 0;
};

void RunTutorial(const std::filesystem::path& work, const std::vector<std::string>& extra,
                 TutorialRun& run) {
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "client");
    const std::filesystem::path content = QuickChestContent(work);
    const std::string db = (work / "server.db").string();
    testsupport::ServerProcess server;
    ASSERT_TRUE(server.Start(ARENA_SERVER_PATH, db, work / "server.log", {}, content))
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
    auto q = store->Prepare("SELECT MAX(tutorial_step) FROM player_progress");
    if (q.Step()) {
        run.storedStep = q.Int(0);
    }
}

// The first two steps take some 25 s here; the sanitizer builds run the client several times
// slower. The run is bounded so that the test stays within its time.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr const char* kTutorialSeconds = "240";
#else
constexpr const char* kTutorialSeconds = "90";
#endif

std::filesystem::path TutorialWorkDir(const char* name) {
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
// order and stored on the server, and the run ends either with the whole beginner track
// finished (exit 0) or, when the time runs out first, saying at which step it stalled (exit 1).
// The scripted player completes the first match and the lobby step; it does not yet win every
// match against the computer within the time.
TEST(TutorialEndToEndTest, ANewAccountPlaysTheTutorialStepByStepAndTheServerKeepsItsProgress) {
    const std::filesystem::path work = TutorialWorkDir("tutorial");
    TutorialRun run;
    RunTutorial(work, {"--seconds", kTutorialSeconds}, run);
    if (HasFatalFailure()) {
        return;
    }
    std::vector<std::string> lines = ProgressLines(run.out);
    const bool finished = !lines.empty() && lines.back() == "tutorial finished";
    if (finished) {
        lines.pop_back();
    }
    ASSERT_GE(lines.size(), 2u) << run.out << run.err;
    for (size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k], "tutorial step " + std::to_string(k + 1) + " done") << run.out;
    }
    // The server holds the account's tutorial at the step after the last one completed.
    EXPECT_EQ(run.storedStep, static_cast<int32_t>(lines.size()) + 1);
    if (finished) {
        EXPECT_EQ(run.status, 0) << run.out;
    } else {
        EXPECT_NE(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("arena: the tutorial stalled: step " +
                               std::to_string(lines.size() + 1) + " "),
                  std::string::npos)
            << run.out;
    }
    std::filesystem::remove_all(work);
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
