#include <gtest/gtest.h>

#include <asio.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"
#include "platform/socket/wire/SocketFrame.h"

namespace {

using platform::SocketMessage;
using platform::SocketMessageKind;
using platform::SocketObject;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 500;
constexpr int kClientThreads = 4;
constexpr auto kRunTime = std::chrono::seconds(20);
constexpr auto kAnswerTimeout = std::chrono::seconds(5);

struct Tally {
    std::atomic<int> ready{0};
    std::atomic<int> lost{0};
    std::atomic<int> misrouted{0};
    std::atomic<int> failed{0};
};

// One load client: logs in, then sends "echo" requests one at a time, alternately at zone level
// and to its room, and checks that each answer is its own: its index, the request's number and
// the room the request named.
class LoadClient : public std::enable_shared_from_this<LoadClient> {
public:
    LoadClient(asio::io_context& io, int index, std::string token, int port, Tally& tally,
               Clock::time_point& stopAt)
        : socket_(io),
          timer_(io),
          index_(index),
          token_(std::move(token)),
          port_(port),
          tally_(tally),
          stopAt_(stopAt),
          buffer_(16 * 1024) {}

    void Start() {
        auto self = shared_from_this();
        socket_.async_connect(
            {asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)},
            [self](const asio::error_code& e) {
                if (e) {
                    return self->Fail("connect: " + e.message());
                }
                self->socket_.set_option(asio::ip::tcp::no_delay(true));
                SocketObject hello;
                hello.PutInt("version", platform::kSocketProtocolVersion);
                self->Write(SocketMessageKind::Hello, hello);
                self->Read();
            });
    }

    // Called on the client's thread once every client is in: the exchange starts.
    void Go() { SendNext(); }
    void Finish() {
        asio::error_code ignored;
        timer_.cancel();
        socket_.close(ignored);
    }

    std::vector<float> latenciesMs;
    int32_t room = -1;
    bool done = false;

private:
    void Write(SocketMessageKind kind, const SocketObject& body) {
        auto frame = std::make_shared<std::vector<uint8_t>>(platform::EncodeFrame({kind, body}));
        asio::async_write(socket_, asio::buffer(*frame),
                          [frame, self = shared_from_this()](const asio::error_code& e, size_t) {
                              if (e && !self->done) {
                                  self->Fail("write: " + e.message());
                              }
                          });
    }

    void Read() {
        socket_.async_read_some(asio::buffer(buffer_), [self = shared_from_this()](
                                                           const asio::error_code& e, size_t n) {
            if (self->done) {
                return;
            }
            if (e) {
                return self->Fail("read: " + e.message());
            }
            try {
                self->reader_.Feed(std::span<const uint8_t>(self->buffer_.data(), n));
                while (auto m = self->reader_.Next()) {
                    self->Handle(*m);
                    if (self->done) {
                        return;
                    }
                }
            } catch (const std::exception& ex) {
                return self->Fail(std::string("bad frame: ") + ex.what());
            }
            self->Read();
        });
    }

    void Handle(const SocketMessage& m) {
        switch (m.kind) {
            case SocketMessageKind::HelloReply: {
                SocketObject params;
                params.PutUtfString("token", token_);
                SocketObject login;
                login.PutUtfString("user", "");
                login.PutUtfString("password", "");
                login.PutUtfString("zone", "KarvendoLobby");
                login.PutSocketObject("params", params);
                Write(SocketMessageKind::Login, login);
                return;
            }
            case SocketMessageKind::LoginReply:
                if (!m.body.GetBool("ok")) {
                    return Fail("login refused: " + m.body.GetUtfString("error"));
                }
                return;
            case SocketMessageKind::RoomJoined:
                room = m.body.GetSocketObject("room").GetInt("id");
                ++tally_.ready;
                return;
            case SocketMessageKind::UserEnterRoom:
                return;
            case SocketMessageKind::ExtensionResponse:
                return OnAnswer(m.body);
            default:
                return Fail(std::string("unexpected ") + platform::SocketMessageKindName(m.kind));
        }
    }

    void SendNext() {
        if (Clock::now() >= stopAt_) {
            done = true;
            Finish();
            return;
        }
        ++counter_;
        expectRoom_ = counter_ % 2 == 0 ? room : -1;
        SocketObject params;
        params.PutInt("c", index_);
        params.PutInt("n", counter_);
        SocketObject body;
        body.PutUtfString("cmd", "echo");
        body.PutSocketObject("params", params);
        if (expectRoom_ >= 0) {
            body.PutInt("room", expectRoom_);
        }
        sentAt_ = Clock::now();
        Write(SocketMessageKind::Extension, body);
        timer_.expires_after(kAnswerTimeout);
        timer_.async_wait([self = shared_from_this(), n = counter_](const asio::error_code& e) {
            if (!e && !self->done && self->counter_ == n) {
                ++self->tally_.lost;
                self->done = true;
                self->Finish();
            }
        });
    }

    void OnAnswer(const SocketObject& body) {
        const SocketObject params = body.GetSocketObject("params");
        const int32_t answeredRoom = body.ContainsKey("room") ? body.GetInt("room") : -1;
        if (body.GetUtfString("cmd") != "echo" || params.GetInt("c") != index_ ||
            params.GetInt("n") != counter_ || answeredRoom != expectRoom_) {
            ++tally_.misrouted;
            done = true;
            Finish();
            return;
        }
        latenciesMs.push_back(
            std::chrono::duration<float, std::milli>(Clock::now() - sentAt_).count());
        timer_.cancel();
        SendNext();
    }

    void Fail(const std::string& why) {
        if (done) {
            return;
        }
        done = true;
        ++tally_.failed;
        std::fprintf(stderr, "load client %d: %s\n", index_, why.c_str());
        Finish();
    }

    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_;
    int index_;
    std::string token_;
    int port_;
    Tally& tally_;
    Clock::time_point& stopAt_;
    std::vector<uint8_t> buffer_;
    platform::SocketFrameReader reader_;
    int32_t counter_ = 0;
    int32_t expectRoom_ = -1;
    Clock::time_point sentAt_;
};

class SocketLoadTest : public servertest::ServerFixture {};

// 500 clients on loopback exchange requests with the match server for 20 s; every answer must
// come back, to its own client, for its own request.
TEST_F(SocketLoadTest, FiveHundredClientsForTwentySeconds) {
    server::SocketServer& match = server().matchServer();
    match.RegisterHandler("echo",
                          [](const server::SocketUserInfo&, const SocketObject& params,
                             const server::SocketRoomInfo*) { return std::optional(params); });
    // Two players to a room, as a match has them.
    match.OnUserLoggedIn([&match](const server::SocketUserInfo& user, const SocketObject&) {
        const std::string name = "MatchMaking_" + std::to_string(user.id / 2);
        const auto existing = match.RoomByName(name);
        const int32_t room = existing ? existing->id : match.CreateRoom({name, "mm", true, 2});
        match.PlaceInRoom(user.id, room);
    });

    std::vector<std::string> tokens;
    for (int i = 0; i < kClients; ++i) {
        const Account a = NewAccount("load" + std::to_string(i));
        tokens.push_back(server().socketTokens().Issue(a.id, "load" + std::to_string(i)));
    }

    Tally tally;
    Clock::time_point stopAt = Clock::time_point::max();
    std::vector<std::unique_ptr<asio::io_context>> ios;
    std::vector<std::shared_ptr<LoadClient>> clients;
    for (int t = 0; t < kClientThreads; ++t) {
        ios.push_back(std::make_unique<asio::io_context>(1));
    }
    for (int i = 0; i < kClients; ++i) {
        auto& io = *ios[static_cast<size_t>(i % kClientThreads)];
        clients.push_back(std::make_shared<LoadClient>(io, i, tokens[static_cast<size_t>(i)],
                                                       server().matchPort(), tally, stopAt));
    }
    std::vector<std::optional<asio::executor_work_guard<asio::io_context::executor_type>>> work;
    std::vector<std::thread> threads;
    for (auto& io : ios) {
        work.emplace_back(asio::make_work_guard(*io));
        threads.emplace_back([&io] { io->run(); });
    }
    for (int i = 0; i < kClients; ++i) {
        asio::post(*ios[static_cast<size_t>(i % kClientThreads)],
                   [c = clients[static_cast<size_t>(i)]] { c->Start(); });
    }
    const auto loginDeadline = Clock::now() + std::chrono::seconds(30);
    while (tally.ready < kClients && tally.failed == 0 && Clock::now() < loginDeadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(tally.ready.load(), kClients) << "failed: " << tally.failed;
    EXPECT_EQ(match.PlayersOnline(), kClients);

    const auto start = Clock::now();
    stopAt = start + kRunTime;  // written before the clients' threads read it (posted below)
    for (int i = 0; i < kClients; ++i) {
        asio::post(*ios[static_cast<size_t>(i % kClientThreads)],
                   [c = clients[static_cast<size_t>(i)]] { c->Go(); });
    }
    for (auto& w : work) {
        w.reset();
    }
    for (auto& t : threads) {
        t.join();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<float> all;
    size_t slowest = SIZE_MAX;
    for (const auto& c : clients) {
        all.insert(all.end(), c->latenciesMs.begin(), c->latenciesMs.end());
        slowest = std::min(slowest, c->latenciesMs.size());
    }
    std::sort(all.begin(), all.end());
    ASSERT_FALSE(all.empty());
    const auto at = [&](double q) {
        return all[std::min(all.size() - 1, static_cast<size_t>(q * all.size()))];
    };
    std::printf(
        "socket load: %d clients, %zu answers in %.1f s: %.0f /s; latency p50 %.2f ms, p90 %.2f "
        "ms, "
        "p99 %.2f ms, max %.2f ms; fewest answers for one client %zu\n",
        kClients, all.size(), seconds, all.size() / seconds, at(0.5), at(0.9), at(0.99), all.back(),
        slowest);
    EXPECT_EQ(tally.lost.load(), 0);
    EXPECT_EQ(tally.misrouted.load(), 0);
    EXPECT_EQ(tally.failed.load(), 0);
    EXPECT_GT(slowest, 10u) << "a client was starved";
}

}  // namespace
