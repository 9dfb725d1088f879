#pragma once

#include <gtest/gtest.h>
#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "platform/socket/wire/SocketFrame.h"
#include "server/socket/SocketServer.h"
#include "server/socket/SocketTokens.h"

namespace sockettest {

using platform::SocketMessage;
using platform::SocketMessageKind;
using platform::SocketObject;

// A blocking client of the socket protocol over plain asio, for driving a server frame by frame.
// Every wait is bounded.
// A Login body with empty user and password; "params" left out when none is given.
SocketObject LoginBody(const std::optional<SocketObject>& params,
                       const std::string& zone = "KarvendoLobby");

class SocketTestClient {
public:
    explicit SocketTestClient(int port);
    ~SocketTestClient();

    void Send(SocketMessageKind kind, const SocketObject& body = {});
    void SendRaw(const std::vector<uint8_t>& bytes);
    // The next frame, or none when nothing came within the time (or the server closed).
    std::optional<SocketMessage> Receive(double seconds = 2.0);
    // The next frame, which must be of that kind (a test failure and an empty body otherwise).
    SocketObject Expect(SocketMessageKind kind, double seconds = 2.0);
    // Nothing at all arrives within the time.
    bool Quiet(double seconds = 0.2);
    // The server closed the connection within the time (frames before the close are skipped).
    bool ClosedByServer(double seconds = 2.0);
    // Drops the socket without a goodbye, as a lost network would.
    void Abort();

    // Hello; returns the session key of a successful reply.
    std::string Hello(const std::string& resume = "", double seconds = 2.0);
    // The session key of the last successful Hello.
    const std::string& session() const { return session_; }
    SocketObject HelloReply(const std::string& resume, double seconds = 2.0);  // the whole reply
    // Login with the token into the lobby zone; returns the two LoginReply bodies (the second
    // is empty when the first failed).
    std::pair<SocketObject, SocketObject> Login(const std::string& token, SocketObject params = {},
                                                const std::string& zone = "KarvendoLobby",
                                                double seconds = 2.0);
    // Hello then a successful two-step login; returns the user id. `seconds` bounds each answer
    // (a load test's hundreds of clients connect at once).
    int32_t Enter(const std::string& token, SocketObject params = {}, double seconds = 2.0);
    void Extension(const std::string& cmd, const SocketObject& params = {}, int32_t room = -1);
    // Returns once the server has handled everything sent before (a KeepAlive round trip);
    // false when no answer came.
    bool Sync(double seconds = 2.0);
    // Skips frames of other kinds until an ExtensionResponse of that command.
    std::optional<SocketObject> WaitResponse(const std::string& cmd, double seconds = 2.0,
                                             int32_t* room = nullptr);

private:
    bool ReadMore(double seconds);

    asio::io_context io_;
    asio::ip::tcp::socket socket_;
    platform::SocketFrameReader reader_;
    std::vector<uint8_t> buffer_;
    bool eof_ = false;
    std::string session_;
    int64_t syncs_ = 0;
};

SocketObject Params(std::initializer_list<std::pair<std::string, std::string>> texts);

// User ids that a server's observers or handlers report from the server's thread. Keep it in
// the fixture, which outlives the server, never on a test's stack.
class IdRecorder {
public:
    void Add(int32_t id) {
        std::lock_guard lock(mutex_);
        ids_.push_back(id);
    }
    std::vector<int32_t> Ids() const {
        std::lock_guard lock(mutex_);
        return ids_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<int32_t> ids_;
};

// A socket server of its own (not the local server) with its tokens, strict logging, and a
// Configure hook for the settings.
class SocketServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual void Configure(server::SocketServerSettings&) {}

    server::SocketServer& server() { return *server_; }
    server::SocketTokens& tokens() { return *tokens_; }
    int port() const { return server_->port(); }
    // A token for a fresh account "player<n>".
    std::string Token(int32_t accountId);
    // A client logged into the target zone as account accountId.
    std::unique_ptr<SocketTestClient> Enter(int32_t accountId, SocketObject params = {});

private:
    std::unique_ptr<server::SocketTokens> tokens_;
    std::unique_ptr<server::SocketServer> server_;
};

// Polls a condition the server's thread makes true, for up to `seconds`.
template <class F>
bool Eventually(F condition, double seconds = 2.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace sockettest
