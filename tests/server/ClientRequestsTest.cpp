// Every gateway command the client's sources name is one our own server takes: each is sent
// through the real local server (with the shipped content) by a signed-in player, and none may
// come back as an unknown command. The request values the client sends with a given type are
// each sent too: a value the server does not take is a feature the client reaches and the
// server silently refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ServerTestSupport.h"
#include "core/Log.h"

namespace {

namespace fs = std::filesystem;
using servertest::Args;
using servertest::ServerFixture;
using servertest::WireReply;

// The gateways' targets: a name the client puts before "_" in a command.
bool IsTarget(const std::string& target) {
    static const std::set<std::string> others = {"Analytics",   "ChatManager", "DataLoader",
                                                 "ShopManager", "TextManager", "TimerManager",
                                                 "UserManager"};
    const std::string suffix = "Gateway";
    return others.count(target) != 0 ||
           (target.size() > suffix.size() &&
            target.compare(target.size() - suffix.size(), suffix.size(), suffix) == 0);
}

// "Target_method" literals and ExecuteCommand("Target", "method") calls of src/, with one file
// that names each.
std::map<std::string, std::string> ClientCommands() {
    const fs::path src = fs::path(ARENA_CONTENT_DIR).parent_path() / "src";
    const std::regex literal(R"re("([A-Z][A-Za-z]+)_([a-z][A-Za-z0-9]+)")re");
    const std::regex pair(R"re(ExecuteCommand\(\s*"([A-Za-z]+)"\s*,\s*"([a-z][A-Za-z0-9]+)")re");
    std::map<std::string, std::string> commands;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (const std::regex* pattern : {&literal, &pair}) {
            for (auto it = std::sregex_iterator(s.begin(), s.end(), *pattern);
                 it != std::sregex_iterator(); ++it) {
                if (IsTarget((*it)[1].str())) {
                    commands.emplace((*it)[1].str() + "_" + (*it)[2].str(),
                                     fs::relative(entry.path(), src).string());
                }
            }
        }
    }
    return commands;
}

class ClientRequestsTest : public ServerFixture {
protected:
    void Configure(server::ServerOptions& options) override {
        options.contentDir = ARENA_CONTENT_DIR;
    }
};

TEST_F(ClientRequestsTest, TheServerKnowsEveryCommandTheClientSends) {
    const std::map<std::string, std::string> commands = ClientCommands();
    // The scan finds the client's commands (a broken pattern would pass with none).
    ASSERT_GT(commands.size(), 40u);
    ASSERT_EQ(commands.count("GameGateway_play"), 1u);
    const Account player = NewAccount("asker");
    // Sent without their arguments, most are refused for what they lack: only an unknown
    // command fails here.
    core::LogCapture log;
    for (const auto& [command, file] : commands) {
        const size_t cut = command.find('_');
        const WireReply reply =
            Call(player, command.substr(0, cut), command.substr(cut + 1), core::Value::Table());
        EXPECT_NE(reply.ErrorCode(), 404)
            << "src/" << file << " sends " << command << ", which our server does not know";
        EXPECT_EQ(reply.ErrorMessage().find("Unknown command"), std::string::npos)
            << "src/" << file << " sends " << command << ": " << reply.ErrorMessage();
    }
}

// The values of a request's type that the client sends, each taken by the server.
TEST_F(ClientRequestsTest, TheServerTakesEveryPlayTypeTheClientSends) {
    const Account player = NewAccount("player");
    const struct {
        const char* type;
        const char* sentBy;
    } types[] = {{"ia", "the match against the computer (GameAI)"},
                 {"training", "both sides on the device (GameLocal)"},
                 {"tutorial", "each tutorial match's step (TutorialStep)"}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        const core::TablePtr data =
            Ok(player, "GameGateway", "play", Args({{"type", t.type}, {"tutorial_step", 1}}));
        ASSERT_NE(data, nullptr) << t.sentBy;
    }
}

}  // namespace
