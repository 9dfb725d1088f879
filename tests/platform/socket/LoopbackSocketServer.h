#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "platform/socket/wire/SocketFrame.h"

namespace sockettest {

// A small server of the socket protocol on 127.0.0.1, for the client's tests. It answers
// Hello (new or resumed sessions), logs in with two LoginReply steps (the requested zone,
// then "Target"; password "bad" is refused), joins rooms (the room "full" is refused),
// echoes extension requests, and answers keep-alives. Some commands act on the connection:
//   "silent": no answer, "drop": the server resets the connection, "kick": Kick then close,
//   "flood": answers params "n" responses "flood" with "i" = 0..n-1.
// Test controls run on the server's thread and return once done.
class LoopbackSocketServer {
public:
    LoopbackSocketServer();
    ~LoopbackSocketServer();

    int Port() const { return port_; }

    void DropAll();                     // reset every connection, sessions kept for resuming
    void SetAccepting(bool accepting);  // false closes the listening socket: connects are refused
    void ForgetSessions();              // later resumes are refused
    void SetAnswerHello(bool answer);   // false: accept and never answer (a stalled server)
    void SendRaw(std::vector<uint8_t> bytes);           // to every connection
    void Push(const platform::SocketMessage& message);  // to every connection

    // What the server has seen.
    std::vector<platform::SocketMessage> Received();
    int Accepted();
    int Byes();
    int Resumes();
    int OpenConnections();

private:
    struct Connection;
    struct Session {
        std::string key;
        int userId = -1;
        std::string userName;
        std::weak_ptr<Connection> connection;
    };

    template <typename F>
    auto Run(F f) {
        std::packaged_task<decltype(f())()> task(std::move(f));
        auto future = task.get_future();
        asio::post(io_, [&task] { task(); });
        return future.get();
    }

    void Listen();
    void Accept();
    void Read(std::shared_ptr<Connection> c);
    void Handle(const std::shared_ptr<Connection>& c, const platform::SocketMessage& m);
    void Send(const std::shared_ptr<Connection>& c, platform::SocketMessageKind kind,
              const platform::SocketObject& body);
    void SendBytes(const std::shared_ptr<Connection>& c, std::vector<uint8_t> bytes);
    void Flush(std::shared_ptr<Connection> c);
    void Close(const std::shared_ptr<Connection>& c, bool abrupt);

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_ = asio::make_work_guard(io_);
    std::optional<asio::ip::tcp::acceptor> acceptor_;
    int port_ = 0;
    bool answerHello_ = true;
    std::vector<std::shared_ptr<Connection>> connections_;
    std::map<std::string, Session> sessions_;
    int nextSession_ = 1;
    int nextUser_ = 100;
    int nextRoom_ = 1;
    std::vector<platform::SocketMessage> received_;
    int accepted_ = 0;
    int byes_ = 0;
    int resumes_ = 0;
    std::thread thread_;
};

}  // namespace sockettest
