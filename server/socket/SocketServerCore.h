#pragma once

// The inside of SocketServer: everything here runs on the server's network thread, except
// Exec, which carries a call onto it.

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/socket/wire/SocketTunnel.h"
#include "server/socket/SocketConnection.h"
#include "server/socket/SocketServer.h"
#include "server/socket/SocketTokens.h"
#include "server/socket/SocketTunnelConnection.h"

namespace server {

class SocketServer::Core final : public SocketConnectionOwner {
public:
    using Clock = std::chrono::steady_clock;
    using Frame = SocketConnection::Frame;

    Core(SocketServerSettings settings, SocketTokens& tokens);
    ~Core() override;

    void Start(const std::string& address, int port);
    void Stop();
    bool running() const { return running_.load(); }
    int port() const { return port_.load(); }

    // Runs f on the network thread and waits for it; at once when called on that thread, and
    // under the lifecycle lock while the server is not running (so never beside a Stop that is
    // still winding the thread down).
    template <class F>
    auto Exec(F f) -> decltype(f()) {
        using R = decltype(f());
        if (std::this_thread::get_id() == threadId_.load()) {
            return f();
        }
        std::unique_lock lock(lifecycle_);
        if (!running_) {
            return f();
        }
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(f));
        std::future<R> result = task->get_future();
        asio::post(*io_, [task] { (*task)(); });
        lock.unlock();
        return result.get();
    }

    // SocketConnectionOwner
    void OnMessage(SocketConnection& connection, platform::SocketMessage message) override;
    void OnClosed(SocketConnection& connection, const std::string& reason) override;

    // --- state and operations (network thread) ---
    struct UserRecord {
        SocketUserInfo info;
        std::string sessionKey;
        std::string tokenDigest;
        platform::SocketObject loginParams;
        uint64_t connection = 0;  // 0: dropped, waiting for a resume
        Clock::time_point droppedAt;
        std::vector<Frame> held;  // output kept for the resume
        size_t heldBytes = 0;
        bool heldOverflow = false;
        bool inTarget = false;
        std::optional<Clock::time_point> pingSentAt;
        Clock::time_point lastPingAt;
        std::optional<double> lastRoundTrip;
    };

    UserRecord* FindUser(int32_t userId);
    const UserRecord* FindUser(int32_t userId) const;
    SocketConnection* ConnectionOf(const UserRecord& user);

    Frame Encode(platform::SocketMessageKind kind, const platform::SocketObject& body) const;
    // To one connection, unless it or the whole server is silenced.
    void SendFrame(SocketConnection& connection, const Frame& frame);
    // To a user: its connection, or held for its resume while it is dropped.
    void SendFrame(UserRecord& user, const Frame& frame);
    void SendMessage(SocketConnection& connection, platform::SocketMessageKind kind,
                     const platform::SocketObject& body);
    void SendMessage(UserRecord& user, platform::SocketMessageKind kind,
                     const platform::SocketObject& body);
    Frame ExtensionFrame(const std::string& cmd, const platform::SocketObject& params,
                         int32_t roomId) const;

    bool SendExtension(int32_t userId, const std::string& cmd, const platform::SocketObject& params,
                       int32_t roomId);
    int SendToRoom(int32_t roomId, const std::string& cmd, const platform::SocketObject& params,
                   int32_t exceptUserId);
    bool SendPing(int32_t userId);
    bool NotifyReconnection(int32_t userId, bool success);
    bool Kick(int32_t userId, const std::string& reason);

    bool PlaceInRoom(int32_t userId, int32_t roomId);
    bool RemoveFromRoom(int32_t userId, int32_t roomId);
    void RemoveRoom(int32_t roomId);
    // Ends a session for good: out of its rooms (the others are told), token released,
    // observers told. The connection, if any, stays open and forgets the user.
    void RemoveUser(int32_t userId, const std::string& why);

    TunnelAnswer Tunnel(platform::SocketTunnelRequest request, const std::string& peer);
    void RefuseTcp(bool refuse);

    bool DropConnection(int32_t userId);
    bool SilenceUser(int32_t userId);
    bool SendFloatAndDouble(int32_t userId, const std::string& cmd, const std::string& key,
                            double value);

    SocketServerSettings settings_;
    SocketTokens& tokens_;
    std::string log_;  // log domain

    struct Route {
        std::shared_ptr<const Handler>
            handler;  // shared: a handler may replace itself while it runs
        SocketScope scope = SocketScope::Any;
    };
    std::map<std::string, Route, std::less<>> handlers_;
    LoginObserver onLoggedIn_;
    UserObserver onDropped_;
    UserObserver onResumed_;
    UserObserver onRemoved_;
    std::function<void()> onTick_;

    SocketRooms rooms_;
    std::unordered_map<uint64_t, std::shared_ptr<SocketConnection>> connections_;
    std::unordered_map<std::string, std::shared_ptr<SocketTunnelConnection>> tunnels_;
    std::unordered_map<int32_t, UserRecord> users_;
    std::unordered_map<std::string, int32_t> bySessionKey_;
    std::atomic<bool> silent_{false};
    std::optional<std::string> refuseNextLogin_;
    std::atomic<int> playersOnline_{0};
    std::atomic<int> connectionCount_{0};

private:
    // Protocol steps (SocketSessionProtocol.cpp).
    void OnHello(SocketConnection& c, const platform::SocketObject& body);
    void OnLogin(SocketConnection& c, const platform::SocketObject& body);
    void OnLogout(SocketConnection& c);
    void OnJoinRoom(SocketConnection& c, const platform::SocketObject& body);
    void OnLeaveRoom(SocketConnection& c, const platform::SocketObject& body);
    void OnExtension(SocketConnection& c, const platform::SocketObject& body);
    void LoginReply(SocketConnection& c, const std::string& zone, const UserRecord* user,
                    const std::string& error, int32_t code);
    void RunHandler(UserRecord& user, const std::string& cmd, const platform::SocketObject& params,
                    const SocketRoomInfo* room);
    void Attach(SocketConnection& c, UserRecord& user);
    std::string NewSessionKey();

    void Accept();
    void OpenAcceptor(bool listen);
    void Tick();
    void Shutdown();

    std::unique_ptr<asio::io_context> io_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
    std::unique_ptr<asio::ip::tcp::acceptor> acceptor_;
    asio::ip::tcp::endpoint endpoint_;
    bool tcpRefused_ = false;
    std::unique_ptr<asio::ssl::context> tls_;
    std::unique_ptr<asio::steady_timer> tick_;
    std::thread thread_;
    std::atomic<std::thread::id> threadId_{};
    // Held by Start and Stop for their whole run; recursive, since what Exec runs under it may
    // call back into the server.
    std::recursive_mutex lifecycle_;
    std::atomic<bool> running_{false};
    std::atomic<int> port_{0};
    uint64_t nextConnection_ = 1;
    bool stopping_ = false;
};

}  // namespace server
