// Two clients against the server, each as its own process, as two people would run them: both
// log in, meet through the match server and play a whole match, each printing one line for
// every turn (its own as it hands the turn over, the opponent's once it played back); the
// lines agree, and the replay the server keeps, played back, prints them again.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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

// What a run agrees on: every turn's line without the gold (each client's own view) and the
// result without the times.
std::vector<std::string> Agreed(const std::string& out) {
    std::vector<std::string> lines;
    const std::regex line(R"((turn [^\n]+|match over: [^\n]+ after))");
    const std::regex gold(R"( gold [0-9]+/[0-9]+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it) {
        lines.push_back(std::regex_replace(it->str(), gold, ""));
    }
    return lines;
}

TEST(OnlineMatchEndToEndTest, TwoClientsPlayAWholeMatchAlikeAndTheStoredReplayAgrees) {
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("arena-online-" + std::to_string(::getpid()));
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "a");
    std::filesystem::create_directories(work / "b");
    std::filesystem::create_directories(work / "r");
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

    // A match lasts at most its round limit (some 500 s of game time, seconds in real time);
    // the guard only bounds a run that goes wrong.
    std::vector<std::string> outputs;
    {
        Child a, b;
        for (auto [child, dir, seed] : {std::tuple{&a, "a", "1"}, std::tuple{&b, "b", "2"}}) {
            ASSERT_TRUE(child->Start({ARENA_CLIENT_PATH, "--match", "pvp", "--headless", "--fast",
                                      "--seed", seed, "--seconds", "900", "--server-url", url,
                                      "--data-dir", (work / dir).string()}));
        }
        outputs = {a.Rest(), b.Rest()};
    }
    for (const std::string& out : outputs) {
        EXPECT_NE(out.find("lobby ready"), std::string::npos) << out;
        EXPECT_NE(out.find("arena: online match"), std::string::npos) << out;
    }
    const std::vector<std::string> first = Agreed(outputs[0]);
    const std::vector<std::string> second = Agreed(outputs[1]);
    ASSERT_GE(first.size(), 3u) << outputs[0];
    EXPECT_EQ(first.back().rfind("match over: ", 0), 0u) << outputs[0];
    // One line for every turn, numbered from 1 without a gap, on both clients alike.
    for (size_t k = 0; k + 1 < first.size(); ++k) {
        EXPECT_EQ(first[k].rfind("turn " + std::to_string(k + 1) + " PLAYER_", 0), 0u) << first[k];
    }
    EXPECT_EQ(first, second);
    server.Stop();

    auto store = server::Database::Open(db);
    auto q = store->Prepare("SELECT replay FROM games WHERE replay IS NOT NULL");
    ASSERT_TRUE(q.Step());
    const std::vector<uint8_t> replay = q.Blob(0);
    ASSERT_FALSE(replay.empty());
    const std::filesystem::path file = work / "stored.bin";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(replay.data()),
               static_cast<std::streamsize>(replay.size()));
    Child watcher;
    ASSERT_TRUE(watcher.Start({ARENA_CLIENT_PATH, "--replay", file.string(), "--until", "match-end",
                               "--headless", "--fast", "--data-dir", (work / "r").string()}));
    EXPECT_EQ(Agreed(watcher.Rest()), first);
    std::filesystem::remove_all(work);
}

}  // namespace
