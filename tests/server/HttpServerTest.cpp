/*
 * Runs a real HttpServer on the loopback address and talks to it over plain TCP sockets, so the
 * tests see the exact bytes of its answers. The fixture's handler echoes what the server parsed,
 * and the tests read method, path, body size and parameter back from the answer's body. The
 * handler also counts its calls, which shows whether a request got past the parser. Start must run
 * before a client is made, because the port is known only then.
 */
#include <gtest/gtest.h>

#include <asio.hpp>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/http/HttpServer.h"

namespace {

using asio::ip::tcp;
using server::HttpRequest;
using server::HttpResponse;
using server::HttpServer;

// A plain socket to the server that writes raw bytes and reads whole answers.
class RawClient {
public:
    explicit RawClient(int port) : socket_(io_) {
        socket_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"),
                                      static_cast<asio::ip::port_type>(port)));
    }

    void Write(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }

    // One answer: its status line, headers and body ("" when the connection closed first).
    std::string ReadAnswer() {
        asio::error_code ec;
        // read_until may take in more than the head: body bytes or the next pipelined answer can
        // arrive with it. They stay in buffer_ for the code below and for the next call.
        const size_t head =
            asio::read_until(socket_, asio::dynamic_buffer(buffer_), "\r\n\r\n", ec);
        if (ec) {
            return "";
        }
        std::string answer = buffer_.substr(0, head);
        buffer_.erase(0, head);
        const size_t at = answer.find("Content-Length: ");
        // 16 is the length of "Content-Length: ", and stoul stops at the line's end. An answer
        // without the header counts as having no body.
        const size_t length = at == std::string::npos ? 0 : std::stoul(answer.substr(at + 16));
        // Only the part of the body that did not come with the head is read. With length 12 and 5
        // bytes already buffered, it waits for exactly 7 more.
        if (buffer_.size() < length) {
            asio::read(socket_, asio::dynamic_buffer(buffer_),
                       asio::transfer_exactly(length - buffer_.size()), ec);
        }
        // If the connection ends inside the body, the answer comes back short rather than as "".
        answer += buffer_.substr(0, length);
        buffer_.erase(0, std::min(length, buffer_.size()));
        return answer;
    }

    // Whether the server closed the connection (reads until the end, a second at most).
    bool Closed() {
        socket_.non_blocking(false);
        timeval tv{1, 0};
        ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char byte;
        asio::error_code ec;
        // A single one-byte read decides, so call this after the answer was read: a byte still
        // waiting in the socket gives false.
        socket_.read_some(asio::buffer(&byte, 1), ec);
        // A reset counts as closed too, since TCP may send one when a socket is closed with input
        // still unread.
        return ec == asio::error::eof || ec == asio::error::connection_reset;
    }

private:
    // Declared before socket_, which is built on it and must be destroyed first.
    asio::io_context io_;
    tcp::socket socket_;
    std::string buffer_;
};

// Answers "<method> <path> <body bytes> <param x>" and counts the requests.
class HttpServerTest : public ::testing::Test {
protected:
    // Builds a new server each time, so a test can start again with other settings.
    void Start(HttpServer::Settings settings = {}) {
        server_ = std::make_unique<HttpServer>(settings, [this](const HttpRequest& request) {
            ++served_;
            HttpResponse response;
            response.body = request.method + " " + request.path + " " +
                            std::to_string(request.body.size()) + " " + request.Param("x") +
                            (request.bodyRead ? "" : " unread");
            return response;
        });
        // Port 0 lets the system pick a free port, which keeps runs from colliding. Start returns
        // the port to connect to.
        port_ = server_->Start("127.0.0.1", 0);
    }

    std::unique_ptr<HttpServer> server_;
    int port_ = 0;
    // Atomic because the handler adds to it while the server runs and the test reads it from its
    // own thread.
    std::atomic<int> served_{0};
};

TEST_F(HttpServerTest, IdleKeepAliveConnectionsHoldNoThread) {
    HttpServer::Settings settings;
    // With a single thread, one idle connection that held on to it would already leave the second
    // client without an answer.
    settings.threads = 1;
    Start(settings);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<RawClient>(port_));
        idle.back()->Write("GET /a HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_NE(idle.back()->ReadAnswer().find("Connection: keep-alive"), std::string::npos);
    }
    // Forty connections stay open on one thread, and a new one is still answered at once.
    RawClient fresh(port_);
    const auto before = std::chrono::steady_clock::now();
    fresh.Write("GET /b?x=1%202 HTTP/1.1\r\n\r\n");
    const std::string answer = fresh.ReadAnswer();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    // The 0 is the body size and "1 2" is x with its %20 decoded.
    EXPECT_NE(answer.find("\r\n\r\nGET /b 0 1 2"), std::string::npos) << answer;
    // The 40 idle connections and the fresh one.
    EXPECT_EQ(server_->ConnectionCount(), 41u);
    // Each idle connection still takes its next request.
    idle.front()->Write("GET /c HTTP/1.1\r\n\r\n");
    EXPECT_NE(idle.front()->ReadAnswer().find("GET /c 0"), std::string::npos);
}

TEST_F(HttpServerTest, ReadsRequestsSplitAcrossWritesAndPipelinedInOne) {
    Start();
    RawClient client(port_);
    // The first cut falls inside a header name and the second inside the body, after two of its
    // five bytes. The pauses make it likely that the server sees separate pieces.
    client.Write("POST /p HTTP/1.1\r\nContent-Le");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    client.Write("ngth: 5\r\n\r\nab");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // "cde" completes the first body, and two whole requests follow in the same write. The last
    // spells its length header in lower case, which must count as well.
    client.Write(
        "cdeGET /q?x=%41+b HTTP/1.1\r\n\r\nPOST /r HTTP/1.1\r\ncontent-length: 2\r\n\r\nzz");
    // Answers come in the order of the requests. In the second, "%41+b" has become "A b".
    EXPECT_NE(client.ReadAnswer().find("\r\n\r\nPOST /p 5 "), std::string::npos);
    EXPECT_NE(client.ReadAnswer().find("\r\n\r\nGET /q 0 A b"), std::string::npos);
    EXPECT_NE(client.ReadAnswer().find("\r\n\r\nPOST /r 2 "), std::string::npos);
    EXPECT_EQ(served_.load(), 3);
}

TEST_F(HttpServerTest, RefusesWhatIsNoRequestAndClosesTheConnection) {
    Start();
    struct Case {
        const char* what;
        std::string bytes;
        const char* status;
    };
    // The last head is 70 << 10 = 71680 bytes of one header and never reaches its blank line, so
    // the server has to refuse it before the head is complete.
    const std::vector<Case> cases = {
        {"no request line", "GARBAGE\r\n\r\n", "400"},
        {"not HTTP/1", "GET / HTTP/2.0\r\n\r\n", "400"},
        {"a target without its slash", "GET a HTTP/1.1\r\n\r\n", "400"},
        {"a header without a colon", "GET / HTTP/1.1\r\nHost\r\n\r\n", "400"},
        {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", "400"},
        {"a chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "411"},
        {"a head past the limit", "GET / HTTP/1.1\r\nX: " + std::string(70 << 10, 'a'), "431"},
    };
    for (const Case& c : cases) {
        RawClient client(port_);
        client.Write(c.bytes);
        const std::string answer = client.ReadAnswer();
        // Twelve characters cover "HTTP/1.1 " and the three-digit status.
        EXPECT_EQ(answer.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << c.what;
        EXPECT_NE(answer.find("NODECODE: 1"), std::string::npos) << c.what;
        EXPECT_TRUE(client.Closed()) << c.what;
    }
    // None of the refused requests reached the handler.
    EXPECT_EQ(served_.load(), 0);
}

TEST_F(HttpServerTest, ABodyAboveTheLimitIsNotReadAndEndsTheConnection) {
    HttpServer::Settings settings;
    settings.maxBodyBytes = 100;
    Start(settings);
    RawClient client(port_);
    client.Write("POST /big HTTP/1.1\r\nContent-Length: 101\r\n\r\n" + std::string(101, 'x'));
    const std::string answer = client.ReadAnswer();
    // The handler still runs, with an empty body and bodyRead false. Two spaces stand before
    // "unread" because x is empty.
    EXPECT_NE(answer.find("\r\n\r\nPOST /big 0  unread"), std::string::npos) << answer;
    // The connection cannot be kept: the unread body bytes would stand where the next request
    // should begin.
    EXPECT_NE(answer.find("Connection: close"), std::string::npos);
    EXPECT_TRUE(client.Closed());
    // At the limit the body is read.
    RawClient exact(port_);
    exact.Write("POST /ok HTTP/1.1\r\nContent-Length: 100\r\n\r\n" + std::string(100, 'x'));
    EXPECT_NE(exact.ReadAnswer().find("\r\n\r\nPOST /ok 100 "), std::string::npos);
}

TEST_F(HttpServerTest, ClosesIdleConnectionsAndStopsWithConnectionsOpen) {
    HttpServer::Settings settings;
    settings.idleSeconds = 0.2;
    Start(settings);
    RawClient idle(port_);
    idle.Write("GET / HTTP/1.1\r\n\r\n");
    ASSERT_FALSE(idle.ReadAnswer().empty());
    EXPECT_TRUE(idle.Closed());
    // HTTP/1.0 closes unless it asks to stay.
    RawClient old(port_);
    old.Write("GET / HTTP/1.0\r\n\r\n");
    EXPECT_NE(old.ReadAnswer().find("Connection: close"), std::string::npos);
    EXPECT_TRUE(old.Closed());

    // The idle time is now far longer than the test, so the closings below come from Stop and not
    // from the idle limit.
    settings.idleSeconds = 30;
    server_.reset();
    Start(settings);
    std::vector<std::unique_ptr<RawClient>> open;
    for (int i = 0; i < 5; ++i) {
        open.push_back(std::make_unique<RawClient>(port_));
    }
    // Only the last client has sent a request and the other four are silent, so Stop has to end
    // both kinds of connection.
    open.back()->Write("GET /x HTTP/1.1\r\n\r\n");
    ASSERT_FALSE(open.back()->ReadAnswer().empty());
    const auto before = std::chrono::steady_clock::now();
    server_->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    EXPECT_FALSE(server_->running());
    for (auto& client : open) {
        EXPECT_TRUE(client->Closed());
    }
    EXPECT_EQ(server_->ConnectionCount(), 0u);
}

}  // namespace
