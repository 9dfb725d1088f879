// The social scenario through the shipped lobby's social screens, every party its own process:
// `arena-server` and two headless clients (`arena-ui-driver`, the client driven through the UI
// driver line by line). The leader creates a team on the create panel, the other
// player finds it with the search and joins it from its info panel, both write in the team chat
// and see the lines in the same order, the leader offers a friendly battle
// that the member sees and withdraws it, the leader asks the team for a card from the request
// panel and the member gives his from the request's chat row, and the member, shown the
// leader's hidden modify button as a modified client would, is refused the change by the
// server. The server's database is read afterwards.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "SocialScenario.h"
#include "support/ChildProcess.h"
#include "support/NoTutorial.h"
#include "support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;

// The shipped lobby's social screens.
const std::string kScreens = "LobbyCanvas/SocialScreens";
const std::string kTeamTab = "LobbyCanvas/NavBar/Team";
const std::string kInfo = kScreens + "/Team/UI/Info/Content";
const std::string kCreate = kScreens + "/Team/UI/Create";
const std::string kModify = kScreens + "/Team/UI/Modify";
const std::string kSearch = kScreens + "/Team/UI/Search";
const std::string kChat = kScreens + "/Chat/Panel";
const std::string kRequest = kScreens + "/Request";

// The sanitizer builds run the clients several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr const char* kWaitSeconds = "180";
#else
constexpr const char* kWaitSeconds = "60";
#endif

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The last lines of a log, for a failure's account.
std::string Tail(const std::string& text, size_t lines = 80) {
    size_t at = text.size();
    for (size_t n = 0; n <= lines && at != std::string::npos && at > 0; ++n) {
        at = text.rfind('\n', at - 1);
    }
    return at == std::string::npos ? text : text.substr(at + 1);
}

// One client process and what it was told and answered.
class DrivenClient {
public:
    explicit DrivenClient(std::string name) : name_(std::move(name)) {}

    bool Start(const std::string& url, const fs::path& work) {
        fs::create_directories(work / name_);
        log_ = work / (name_ + ".log");
        if (!process_.Start({ARENA_UI_DRIVER_PATH, "--server-url", url, "--data-dir",
                             (work / name_).string(), "--timeout", kWaitSeconds},
                            log_.string(), true)) {
            return false;
        }
        const std::string ready = Answer();
        transcript_ += "(start) -> " + ready + "\n";
        return ready == "ok ready";
    }

    // Sends the command (its arguments joined by tabs); its answer is "ok" or "ok" and a value
    // after a space or a tab.
    ::testing::AssertionResult Ok(std::initializer_list<std::string> parts,
                                  std::string* value = nullptr) {
        std::string line;
        for (const std::string& part : parts) {
            line += (line.empty() ? "" : "\t") + part;
        }
        const std::string answer = process_.Send(line) ? Answer() : "(the client is gone)";
        transcript_ += line + " -> " + answer + "\n";
        if (answer == "ok" || answer.rfind("ok ", 0) == 0 || answer.rfind("ok\t", 0) == 0) {
            if (value != nullptr) {
                *value = answer.size() > 3 ? answer.substr(3) : "";
            }
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << name_ << ": " << line << " -> " << answer;
    }

    // The value of a reading command, "" when it failed.
    std::string Read(std::initializer_list<std::string> parts) {
        std::string value;
        EXPECT_TRUE(Ok(parts, &value));
        return value;
    }

    void Quit() {
        process_.Send("quit");
        process_.CloseInput();
        process_.Rest();
        process_.Wait();
    }

    std::string Account() const {
        return "---- " + name_ + " commands\n" + transcript_ + "---- " + name_ + " log\n" +
               Tail(ReadFile(log_));
    }

private:
    std::string Answer() {
        std::string line = process_.Line();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        return line.empty() ? "(no answer: the client ended)" : line;
    }

    std::string name_;
    fs::path log_;
    std::string transcript_;
    testsupport::ChildProcess process_;
};

std::vector<std::string> SplitTabs(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, '\t');) {
        parts.push_back(part);
    }
    return parts;
}

// The scenario's chat lines among the labels a chat shows, in their order on screen.
std::vector<std::string> ChatLinesShown(const std::string& labels) {
    std::vector<std::string> lines;
    for (const std::string& label : SplitTabs(labels)) {
        const auto& wanted = socialscenario::kChatLines;
        if (std::find(wanted.begin(), wanted.end(), label) != wanted.end()) {
            lines.push_back(label);
        }
    }
    return lines;
}

class SocialScreensEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        work_ = fs::temp_directory_path() / ("arena-social-screens-" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::create_directories(work_);
        ASSERT_TRUE(
            server_.Start(ARENA_SERVER_PATH, db(), work_ / "server.log", testsupport::kNoTutorial))
            << Tail(server_.Log());
    }
    void TearDown() override {
        leader_.Quit();
        member_.Quit();
        server_.Stop();
        if (HasFailure()) {
            std::cout << leader_.Account() << "\n"
                      << member_.Account() << "\n---- server log\n"
                      << Tail(server_.Log()) << std::endl;
        } else {
            fs::remove_all(work_);
        }
    }
    std::string db() const { return (work_ / "server.sqlite").string(); }
    static int32_t PlayerID(DrivenClient& client) {
        const std::vector<std::string> player = SplitTabs(client.Read({"player"}));
        return player.empty() ? -1 : std::stoi(player[0]);
    }

    fs::path work_;
    testsupport::ServerProcess server_;
    DrivenClient leader_{"leader"};
    DrivenClient member_{"member"};
};

TEST_F(SocialScreensEndToEndTest, TwoClientsFormATeamChatTradeACardAndTheMemberIsRefused) {
    ASSERT_TRUE(leader_.Start(server_.url, work_));
    ASSERT_TRUE(member_.Start(server_.url, work_));
    const int32_t leaderID = PlayerID(leader_);
    const int32_t memberID = PlayerID(member_);
    ASSERT_GT(leaderID, 0);
    ASSERT_GT(memberID, 0);
    ASSERT_NE(leaderID, memberID);
    const std::string& team = socialscenario::kTeamName;

    // The leader, in no team, opens the lobby's team tab (the chat) and its team entry: the
    // create panel; an open team by default.
    ASSERT_TRUE(leader_.Ok({"press", kTeamTab}));
    ASSERT_TRUE(leader_.Ok({"wait-active", kChat}));
    ASSERT_TRUE(leader_.Ok({"press", kChat + "/Team"}));
    ASSERT_TRUE(leader_.Ok({"wait-active", kCreate}));
    EXPECT_EQ(leader_.Read({"active", kChat}), "false");
    ASSERT_TRUE(leader_.Ok({"type", kCreate + "/TeamName", team}));
    ASSERT_TRUE(leader_.Ok({"type", kCreate + "/Description", socialscenario::kTeamDescription}));
    EXPECT_EQ(leader_.Read({"text", kCreate + "/Type"}), "Open to all");
    ASSERT_TRUE(leader_.Ok({"press", kCreate + "/Confirm"}));
    ASSERT_TRUE(leader_.Ok({"wait-text", kInfo + "/Name", team}));
    ASSERT_TRUE(leader_.Ok({"wait-idle"}));
    EXPECT_EQ(leader_.Read({"active", kInfo + "/Modify"}), "true");  // a leader's button

    // The other player searches the team by name from the chat, opens it from its row and
    // joins.
    ASSERT_TRUE(member_.Ok({"press", kTeamTab}));
    ASSERT_TRUE(member_.Ok({"wait-active", kChat}));
    ASSERT_TRUE(member_.Ok({"press", kChat + "/Search"}));
    ASSERT_TRUE(member_.Ok({"wait-active", kSearch}));
    ASSERT_TRUE(member_.Ok({"type", kSearch + "/Name", team}));
    ASSERT_TRUE(member_.Ok({"press", kSearch + "/Go"}));
    ASSERT_TRUE(member_.Ok({"wait-text", kSearch + "/Results", team}));
    ASSERT_TRUE(member_.Ok({"press-text", kSearch + "/Results", team}));
    ASSERT_TRUE(member_.Ok({"wait-text", kInfo + "/Name", team}));
    ASSERT_TRUE(member_.Ok({"wait-active", kInfo + "/Join"}));
    ASSERT_TRUE(member_.Ok({"press", kInfo + "/Join"}));
    ASSERT_TRUE(member_.Ok({"wait-active", kInfo + "/Leave"}));
    ASSERT_TRUE(member_.Ok({"wait-idle"}));

    // Both go back from the team window to the chat, and write in turn once their connection
    // is up.
    for (DrivenClient* client : {&leader_, &member_}) {
        ASSERT_TRUE(client->Ok({"back"}));
        ASSERT_TRUE(client->Ok({"wait-active", kChat}));
        EXPECT_EQ(client->Read({"active", kInfo}), "false");
        ASSERT_TRUE(client->Ok({"wait-interactable", kChat + "/Send"}));
    }
    const auto& lines = socialscenario::kChatLines;
    DrivenClient* writers[] = {&leader_, &member_, &leader_};
    for (size_t k = 0; k < lines.size(); ++k) {
        DrivenClient& writer = *writers[k];
        DrivenClient& reader = &writer == &leader_ ? member_ : leader_;
        ASSERT_TRUE(writer.Ok({"type", kChat + "/Input", lines[k]}));
        ASSERT_TRUE(writer.Ok({"press", kChat + "/Send"}));
        ASSERT_TRUE(reader.Ok({"wait-text", kChat + "/List", lines[k]}));
        ASSERT_TRUE(writer.Ok({"wait-text", kChat + "/List", lines[k]}));
    }
    EXPECT_EQ(ChatLinesShown(leader_.Read({"lines", kChat + "/List"})), lines);
    EXPECT_EQ(ChatLinesShown(member_.Read({"lines", kChat + "/List"})), lines);

    // The leader offers a friendly battle with the pop-up's default question: the member sees
    // the offer, the leader's create button gives way to the cancel button, and cancelling
    // brings the create button back and takes the offer out of the leader's list.
    const std::string offer = "Can you beat me?";
    EXPECT_EQ(leader_.Read({"active", kChat + "/CancelChallenge"}), "false");
    ASSERT_TRUE(leader_.Ok({"press", kChat + "/Challenge"}));
    EXPECT_EQ(leader_.Read({"popups"}), "Friendly Battle");
    ASSERT_TRUE(leader_.Ok({"press-popup", "OK"}));
    ASSERT_TRUE(leader_.Ok({"wait-active", kChat + "/CancelChallenge"}));
    ASSERT_TRUE(leader_.Ok({"wait-idle"}));
    EXPECT_EQ(leader_.Read({"active", kChat + "/Challenge"}), "false");
    ASSERT_TRUE(member_.Ok({"wait-text", kChat + "/List", offer}));
    ASSERT_TRUE(leader_.Ok({"wait-text", kChat + "/List", offer}));
    ASSERT_TRUE(leader_.Ok({"press", kChat + "/CancelChallenge"}));
    ASSERT_TRUE(leader_.Ok({"wait-active", kChat + "/Challenge"}));
    ASSERT_TRUE(leader_.Ok({"wait-idle"}));
    EXPECT_EQ(leader_.Read({"active", kChat + "/CancelChallenge"}), "false");
    const std::vector<std::string> after = SplitTabs(leader_.Read({"lines", kChat + "/List"}));
    EXPECT_EQ(std::find(after.begin(), after.end(), offer), after.end());

    // The leader asks for the card from the request panel; the member gives his copy from the
    // request's row, and both rows count the gift.
    const std::string card = kRequest + "/Cards/Card " + std::to_string(socialscenario::kCard);
    ASSERT_TRUE(leader_.Ok({"press", kChat + "/Request"}));
    ASSERT_TRUE(leader_.Ok({"wait-active", card}));
    ASSERT_TRUE(leader_.Ok({"press", card}));
    ASSERT_TRUE(leader_.Ok({"press", kRequest + "/Ask"}));
    ASSERT_TRUE(leader_.Ok({"wait-inactive", kRequest}));
    ASSERT_TRUE(member_.Ok({"wait-text", kChat + "/List", "You have : 1"}));
    ASSERT_TRUE(member_.Ok({"press-text", kChat + "/List", "Give"}));
    ASSERT_TRUE(member_.Ok({"wait-text", kChat + "/List", "You have : 0"}));
    ASSERT_TRUE(leader_.Ok({"wait-text", kChat + "/List", "1/10"}));

    // The member sees no modify button; shown it anyway, his change is refused by the server
    // and his screen stays on the change.
    ASSERT_TRUE(member_.Ok({"press", kChat + "/Team"}));
    ASSERT_TRUE(member_.Ok({"wait-text", kInfo + "/Name", team}));
    EXPECT_EQ(member_.Read({"active", kInfo + "/Modify"}), "false");
    ASSERT_TRUE(member_.Ok({"show", kInfo + "/Modify"}));
    ASSERT_TRUE(member_.Ok({"press", kInfo + "/Modify"}));
    ASSERT_TRUE(member_.Ok({"wait-active", kModify}));
    ASSERT_TRUE(member_.Ok({"press", kModify + "/NextType"}));
    EXPECT_EQ(member_.Read({"text", kModify + "/Type"}), "Only by invitations");
    ASSERT_TRUE(member_.Ok({"press", kModify + "/Confirm"}));
    ASSERT_TRUE(member_.Ok({"wait-idle"}));
    EXPECT_EQ(member_.Read({"active", kModify}), "true");
    EXPECT_EQ(member_.Read({"active", kInfo}), "false");

    leader_.Quit();
    member_.Quit();
    socialscenario::ExpectStored(db(), leaderID, memberID);
}

}  // namespace
