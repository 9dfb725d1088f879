/*
 * Implements a blocking client for the socket protocol and the fixture that runs a server for it.
 * Bytes read from the socket go into a frame reader, which gives out complete messages in arrival
 * order, and the waiting methods differ in what they do with a message they did not ask for: fail
 * on it or drop it. The io context runs only inside a read, so the client needs no thread of its
 * own. The end of the stream is remembered in eof_, while messages that arrived before it can
 * still be taken out.
 */
#include "SocketTestClient.h"

#include <chrono>

namespace sockettest {

namespace {

using Clock = std::chrono::steady_clock;

// A duration in double does not convert implicitly to the clock's integer ticks, hence the cast; a
// fraction of a tick is cut off.
Clock::duration Seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

}  // namespace

// The 64 KiB buffer limits one read, not one message: a longer frame arrives in several reads and
// is put together in reader_. A failed connect throws, which ends the test.
SocketTestClient::SocketTestClient(int port) : socket_(io_), buffer_(64 * 1024) {
    socket_.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"),
                                            static_cast<unsigned short>(port)));
    // Sends small frames at once instead of letting the system hold them back to join them with
    // later ones.
    socket_.set_option(asio::ip::tcp::no_delay(true));
}

SocketTestClient::~SocketTestClient() {
    Abort();
}

// Closes without a Bye, so the server sees a lost connection and not a farewell. It may run twice,
// as it does when the destructor follows an explicit call, because errors from close are dropped.
// The session key is kept for a later resume.
void SocketTestClient::Abort() {
    asio::error_code ignored;
    socket_.close(ignored);
    eof_ = true;
}

void SocketTestClient::Send(SocketMessageKind kind, const SocketObject& body) {
    SendRaw(platform::EncodeFrame(SocketMessage{kind, body}));
}

void SocketTestClient::SendRaw(const std::vector<uint8_t>& bytes) {
    asio::error_code ec;
    asio::write(socket_, asio::buffer(bytes), ec);  // a closed peer shows in the reads
}

// Waits for one read of up to the given time and returns whether bytes came in. Bytes alone do not
// mean a whole message; the callers ask reader_ for that.
bool SocketTestClient::ReadMore(double seconds) {
    if (eof_) {
        return false;
    }
    bool done = false;
    asio::error_code error;
    size_t got = 0;
    socket_.async_read_some(asio::buffer(buffer_), [&](const asio::error_code& e, size_t n) {
        error = e;
        got = n;
        done = true;
    });
    // A context that has run out of work stays stopped, and without the restart the next run would
    // return at once.
    io_.restart();
    io_.run_for(Seconds(seconds));
    // The handler writes to locals of this call, so it must have finished before the return.
    // Cancelling completes a pending read with operation_aborted, and the second run waits for
    // that.
    if (!done) {
        asio::error_code ignored;
        socket_.cancel(ignored);
        io_.restart();
        io_.run();
    }
    if (got > 0) {
        reader_.Feed(std::span<const uint8_t>(buffer_.data(), got));
    }
    // An aborted read is this method's own timeout and leaves the connection usable. Any other
    // error, a normal close included, counts as the end.
    if (error && error != asio::error::operation_aborted) {
        eof_ = true;
    }
    return got > 0;
}

std::optional<SocketMessage> SocketTestClient::Receive(double seconds) {
    const auto deadline = Clock::now() + Seconds(seconds);
    while (true) {
        // Buffered messages come before the checks of time and eof_. Receive(0) can therefore
        // still return one, and so can a call made after the server has closed.
        if (auto message = reader_.Next()) {
            return message;
        }
        // A frame may need several reads, so each gets only what is left: if the first half comes
        // after 0.2 s of 0.5 s, the next read waits at most 0.3 s.
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0 || eof_) {
            return std::nullopt;
        }
        ReadMore(left);
    }
}

// Looks only at the next message and does not search for the kind. A wrong one is consumed and
// reported; the caller gets an empty object and the test goes on.
SocketObject SocketTestClient::Expect(SocketMessageKind kind, double seconds) {
    std::optional<SocketMessage> message = Receive(seconds);
    if (!message) {
        ADD_FAILURE() << "expected " << platform::SocketMessageKindName(kind) << ", got nothing";
        return {};
    }
    if (message->kind != kind) {
        ADD_FAILURE() << "expected " << platform::SocketMessageKindName(kind) << ", got "
                      << platform::SocketMessageKindName(message->kind) << " "
                      << message->body.ToJson();
        return {};
    }
    return message->body;
}

// Success takes the full time unless the connection ends, and a closed connection also counts as
// quiet. A Sync afterwards shows that it is still alive.
bool SocketTestClient::Quiet(double seconds) {
    std::optional<SocketMessage> message = Receive(seconds);
    if (message) {
        ADD_FAILURE() << "unexpected " << platform::SocketMessageKindName(message->kind) << " "
                      << message->body.ToJson();
    }
    return !message;
}

bool SocketTestClient::ClosedByServer(double seconds) {
    const auto deadline = Clock::now() + Seconds(seconds);
    while (!eof_) {
        // Pending messages are thrown away here, so a test that cares about a last notice has to
        // read it first.
        while (reader_.Next()) {
        }
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        ReadMore(left);
    }
    return true;
}

// Returns the reply as it came and leaves session_ alone, which suits tests that inspect a resume.
// Hello() is the variant that checks the reply and stores the key.
SocketObject SocketTestClient::HelloReply(const std::string& resume, double seconds) {
    SocketObject hello;
    hello.PutInt("version", platform::kSocketProtocolVersion);
    if (!resume.empty()) {
        hello.PutUtfString("resume", resume);
    }
    Send(SocketMessageKind::Hello, hello);
    return Expect(SocketMessageKind::HelloReply, seconds);
}

std::string SocketTestClient::Hello(const std::string& resume, double seconds) {
    SocketObject reply = HelloReply(resume, seconds);
    // ContainsKey comes first because a failed Expect returns an empty object, which has no "ok"
    // to read.
    EXPECT_TRUE(reply.ContainsKey("ok") && reply.GetBool("ok")) << reply.ToJson();
    session_ = reply.ContainsKey("session") ? reply.GetUtfString("session") : "";
    return session_;
}

SocketObject LoginBody(const std::optional<SocketObject>& params, const std::string& zone) {
    SocketObject login;
    login.PutUtfString("user", "");
    login.PutUtfString("password", "");
    login.PutUtfString("zone", zone);
    // Without params the key is missing from the body, which is not the same as an empty params
    // object.
    if (params) {
        login.PutSocketObject("params", *params);
    }
    return login;
}

std::pair<SocketObject, SocketObject> SocketTestClient::Login(const std::string& token,
                                                              SocketObject params,
                                                              const std::string& zone,
                                                              double seconds) {
    params.PutUtfString("token", token);
    Send(SocketMessageKind::Login, LoginBody(params, zone));
    SocketObject first = Expect(SocketMessageKind::LoginReply, seconds);
    // A refusal is a single reply. Waiting for a second one would use up the timeout and record a
    // failure.
    if (!first.ContainsKey("ok") || !first.GetBool("ok")) {
        return {first, {}};
    }
    return {first, Expect(SocketMessageKind::LoginReply, seconds)};
}

// Consumes both login replies, so the next message is the first one after the login. A failure is
// recorded but not thrown, and gives -1.
int32_t SocketTestClient::Enter(const std::string& token, SocketObject params, double seconds) {
    Hello("", seconds);
    auto [lobby, target] = Login(token, std::move(params), "KarvendoLobby", seconds);
    EXPECT_TRUE(target.ContainsKey("ok") && target.GetBool("ok"))
        << lobby.ToJson() << " " << target.ToJson();
    return target.ContainsKey("userId") ? target.GetInt("userId") : -1;
}

void SocketTestClient::Extension(const std::string& cmd, const SocketObject& params, int32_t room) {
    SocketObject body;
    body.PutUtfString("cmd", cmd);
    body.PutSocketObject("params", params);
    // A negative room makes the request zone-level, which is expressed by leaving the key out.
    if (room >= 0) {
        body.PutInt("room", room);
    }
    Send(SocketMessageKind::Extension, body);
}

std::optional<SocketObject> SocketTestClient::WaitResponse(const std::string& cmd, double seconds,
                                                           int32_t* room) {
    const auto deadline = Clock::now() + Seconds(seconds);
    while (true) {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        // The time left can be negative after a skipped message. Clamped to 0, Receive still hands
        // over what is buffered, so the wait ends only when that is used up too.
        std::optional<SocketMessage> message = Receive(std::max(0.0, left));
        if (!message) {
            return std::nullopt;
        }
        // The kind is tested first, since messages of other kinds need not have a "cmd". Messages
        // that do not match are dropped, and a timeout leaves *room untouched.
        if (message->kind == SocketMessageKind::ExtensionResponse &&
            message->body.GetUtfString("cmd") == cmd) {
            if (room) {
                *room = message->body.ContainsKey("room") ? message->body.GetInt("room") : -1;
            }
            return message->body.GetSocketObject("params");
        }
    }
}

bool SocketTestClient::Sync(double seconds) {
    SocketObject alive;
    // The number differs for each call, 1000001 and then 1000002, so a late echo from a Sync that
    // timed out is not taken for this one.
    alive.PutLong("t", ++syncs_ + 1000000);
    Send(SocketMessageKind::KeepAlive, alive);
    const auto deadline = Clock::now() + Seconds(seconds);
    while (true) {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        std::optional<SocketMessage> message = Receive(std::max(0.0, left));
        if (!message) {
            return false;
        }
        if (message->kind == SocketMessageKind::KeepAliveReply &&
            message->body.GetLong("t") == syncs_ + 1000000) {
            return true;
        }
    }
}

SocketObject Params(std::initializer_list<std::pair<std::string, std::string>> texts) {
    SocketObject o;
    for (const auto& [key, value] : texts) {
        o.PutUtfString(key, value);
    }
    return o;
}

void SocketServerFixture::SetUp() {
    core::Log::Reset();
    core::Log::SetStrict(true);
    tokens_ = std::make_unique<server::SocketTokens>();
    server::SocketServerSettings settings = server::MatchServerSettings();
    settings.name = "test-socket";
    settings.targetZones.push_back("KarvendoRT_Social");
    // Runs after the defaults are set and before the server gets them, so a derived fixture can
    // override any of them.
    Configure(settings);
    // The server is given the token store by reference, so tokens_ is created first and outlives
    // it in TearDown.
    server_ = std::make_unique<server::SocketServer>(settings, *tokens_);
    // Port 0 lets the system pick a free port, so tests do not compete for a fixed one.
    server_->Start("127.0.0.1", 0);
}

void SocketServerFixture::TearDown() {
    server_->Stop();
    server_.reset();
    // Global log settings are put back only after the server is gone, so its shutdown still runs
    // under the strict setting.
    core::Log::SetStrict(false);
    core::Log::ClearExpectations();
}

std::string SocketServerFixture::Token(int32_t accountId) {
    // The name is derived from the id, so account 7 becomes "player7", which the login and room
    // tests compare against.
    return tokens_->Issue(accountId, "player" + std::to_string(accountId));
}

std::unique_ptr<SocketTestClient> SocketServerFixture::Enter(int32_t accountId,
                                                             SocketObject params) {
    auto client = std::make_unique<SocketTestClient>(port());
    // Issues a new token on each call. If the login fails the client is returned anyway, with the
    // failure already recorded.
    client->Enter(Token(accountId), std::move(params));
    return client;
}

}  // namespace sockettest
