#pragma once

// `arena-server` as a child process of a test: on a free port, with the game's content (or
// another folder) and its own database, its log in a file. Start returns once the server told
// where it serves: its web root and the ports of its social server and HTTP tunnel.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/scene/Assets.h"
#include "support/ChildProcess.h"

namespace testsupport {

class ServerProcess {
public:
    // `server`: the executable; `extra`: more options (faults for tests).
    bool Start(const std::string& server, const std::filesystem::path& db,
               const std::filesystem::path& log, const std::vector<std::string>& extra = {},
               const std::filesystem::path& content = engine::Assets::SourceDir() / "content") {
        log_ = log;
        std::vector<std::string> args = {server,           "--port", "0",        "--content",
                                         content.string(), "--db",   db.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!process.Start(args, log.string())) {
            return false;
        }
        // "arena-server: serving http://127.0.0.1:P/ (... social server port S, HTTP tunnel
        // port T ...)"
        const std::regex serving(R"(serving (https?://[^ ]+/) )");
        const std::regex ports(R"(social server port ([0-9]+), HTTP tunnel port ([0-9]+))");
        for (std::string line = process.Line(); !line.empty(); line = process.Line()) {
            std::smatch m;
            if (std::regex_search(line, m, serving)) {
                url = m[1];
                if (std::regex_search(line, m, ports)) {
                    socialPort = std::stoi(m[1]);
                    tunnelPort = std::stoi(m[2]);
                }
                return true;
            }
        }
        return false;
    }
    void Stop() { process.Stop(); }

    // What the server logged so far.
    std::string Log() const {
        std::ifstream in(log_);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string url;
    int socialPort = 0;
    int tunnelPort = 0;
    ChildProcess process;

private:
    std::filesystem::path log_;
};

}  // namespace testsupport
