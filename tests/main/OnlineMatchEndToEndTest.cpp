// Two clients against the server, each as its own process, as two people would run them: both
// log in, meet through the match server, load the match and the side on turn plays its turn;
// the server keeps the finished game with its replay.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/scene/Assets.h"
#include "server/storage/Database.h"

extern char** environ;

namespace {

// A child process whose standard output is read through a pipe.
class Child {
public:
    bool Start(std::vector<std::string> args) {
        int out[2];
        if (::pipe(out) != 0) {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            ::close(out[0]);
            pid_ = -1;
            return false;
        }
        stdout_ = ::fdopen(out[0], "r");
        return stdout_ != nullptr;
    }
    // The next line, or "" at the end of the output.
    std::string Line() {
        char line[4096];
        return stdout_ && std::fgets(line, sizeof line, stdout_) ? std::string(line) : "";
    }
    std::string Rest() {
        std::string all;
        for (std::string line = Line(); !line.empty(); line = Line()) {
            all += line;
        }
        return all;
    }
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            Wait();
        }
    }
    void Wait() {
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }
    ~Child() {
        Stop();
        if (stdout_) {
            std::fclose(stdout_);
        }
    }

private:
    pid_t pid_ = -1;
    FILE* stdout_ = nullptr;
};

TEST(OnlineMatchEndToEndTest, TwoClientsMeetThroughTheMatchServerAndTheFirstSidePlays) {
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("arena-online-" + std::to_string(::getpid()));
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "a");
    std::filesystem::create_directories(work / "b");
    const std::string db = (work / "server.db").string();

    Child server;
    ASSERT_TRUE(server.Start({ARENA_SERVER_PATH, "--port", "0", "--content",
                              (engine::Assets::SourceDir() / "content").string(), "--db", db}));
    std::string url;
    const std::regex serving(R"(serving (http://[^ ]+/) )");
    while (url.empty()) {
        const std::string line = server.Line();
        if (line.empty()) {
            break;
        }
        std::smatch m;
        if (std::regex_search(line, m, serving)) {
            url = m[1];
        }
    }
    ASSERT_FALSE(url.empty());

    // Until the other side's moves are played back, the match cannot go past the first
    // turn: each client stops after its time and the server ends the match by their leave.
    std::vector<std::string> outputs;
    {
        Child a, b;
        for (auto [child, dir, seed] : {std::tuple{&a, "a", "1"}, std::tuple{&b, "b", "2"}}) {
            ASSERT_TRUE(child->Start({ARENA_CLIENT_PATH, "--match", "pvp", "--headless", "--fast",
                                      "--seed", seed, "--seconds", "12", "--server-url", url,
                                      "--data-dir", (work / dir).string()}));
        }
        outputs = {a.Rest(), b.Rest()};
    }
    int playedFirst = 0;
    for (const std::string& out : outputs) {
        EXPECT_NE(out.find("lobby ready"), std::string::npos) << out;
        EXPECT_NE(out.find("arena: online match"), std::string::npos) << out;
        if (std::regex_search(out, std::regex("\nturn 1 PLAYER_[12] gold [0-9]+/[0-9]+ heroes "))) {
            ++playedFirst;
        }
    }
    EXPECT_EQ(playedFirst, 1);
    server.Stop();

    auto store = server::Database::Open(db);
    auto q = store->Prepare(
        "SELECT COUNT(*) FROM games WHERE condition = 'leave' AND replay IS NOT NULL");
    ASSERT_TRUE(q.Step());
    EXPECT_EQ(q.Int(0), 1);
    std::filesystem::remove_all(work);
}

}  // namespace
