/*
 * Exercises the HTTP transport against real sockets on loopback, then the frame-loop hook with a
 * fake transport, and the ICMP ping service. In the usual test a handler lambda shapes the
 * server's reply, Fetch drives the transport until the response is in, and the test compares the
 * response with what the server recorded. Completions run inside Poll on the test's own thread,
 * which is why callbacks can write to plain locals without a lock. Waits on a transfer have a
 * deadline, so a lost completion shows up as a failed check and not as a hang.
 */
#include "platform/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/LoopbackHttpServer.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/Ping.h"
#include "support/EngineFixture.h"
#include "testing/FakeHttpTransport.h"

namespace {

using nettest::LoopbackHttpServer;
using nettest::RawReply;
using nettest::RawRequest;
using platform::CurlTransport;
using platform::HttpForm;
using platform::HttpRequest;
using platform::HttpResponse;

// Polls until the response arrived; fails the test after a few seconds of wall time.
HttpResponse Fetch(platform::HttpTransport& transport, HttpRequest request) {
    // An optional tells "nothing arrived yet" from a response that arrived empty or failed.
    std::optional<HttpResponse> got;
    transport.Send(std::move(request), [&](const HttpResponse& r) { got = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < deadline) {
        transport.Poll();
        transport.Wait(10);
    }
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one. The caller then goes on with a default response.
    EXPECT_TRUE(got) << "no completion within 10 s";
    return got.value_or(HttpResponse{});
}

TEST(HttpTest, GetGivesStatusStandardReasonHeadersAndBody) {
    LoopbackHttpServer server([](const RawRequest&) {
        // The length is given because the body holds a zero byte. Without it the string would stop
        // after "a", and the test could not show that bodies are handled as bytes.
        RawReply reply =
            RawReply::Bytes(std::string("a\0b", 3),
                            {{"X-Thing", "one"}, {"Set-Cookie", "A=1"}, {"set-cookie", "B=2"}});
        reply.reason = "Fine Thanks";  // never passed on: the phrase is the standard one
        return reply;
    });
    CurlTransport transport;
    HttpResponse r = Fetch(transport, HttpRequest::Get(server.Url("/page?x=1")));

    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.reason, "OK");
    EXPECT_EQ(r.body, (core::Bytes{'a', 0, 'b'}));
    EXPECT_EQ(r.text(), std::string("a\0b", 3));
    // Header gives a null pointer for a missing name, so this check must stop the test before the
    // next line dereferences it.
    ASSERT_NE(r.Header("x-THING"), nullptr);
    EXPECT_EQ(*r.Header("x-THING"), "one");
    // Names match without regard to case, so "Set-Cookie" and "set-cookie" land in one list, in
    // the order they arrived.
    EXPECT_EQ(r.Headers("SET-COOKIE"), (std::vector<std::string>{"A=1", "B=2"}));
    EXPECT_EQ(r.Header("Missing"), nullptr);
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].target, "/page?x=1");
}

TEST(HttpTest, MultipartPostCarriesThePartsInOrderWithTheirTypes) {
    LoopbackHttpServer server([](const RawRequest&) { return RawReply::Bytes("ok"); });
    HttpForm form;
    form.AddField("t", "PlayerGateway");
    form.AddField("empty", "");
    form.AddField("t", "again");
    // Zero bytes, 0xFF and a line break followed by two dashes, which is how a multipart delimiter
    // starts. Code that treats the data as text or splits on a partial delimiter would cut it
    // short.
    const core::Bytes data = {4, 0, 0, 0xFF, '\r', '\n', '-', '-'};
    form.AddBinaryData("data", data, "data.dat");
    CurlTransport transport;
    HttpResponse r = Fetch(transport, HttpRequest::Post(server.Url("/gateway.php"), form));
    ASSERT_TRUE(r.ok()) << r.error;

    const RawRequest sent = server.Requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.Header("Expect"), nullptr) << "no 100-continue round trip";
    const auto parts = nettest::ParseMultipart(sent);
    ASSERT_EQ(parts.size(), 4u);
    const std::vector<std::string> names = {parts[0].name, parts[1].name, parts[2].name,
                                            parts[3].name};
    EXPECT_EQ(names, (std::vector<std::string>{"t", "empty", "t", "data"}));
    EXPECT_EQ(parts[0].body, "PlayerGateway");
    EXPECT_EQ(parts[1].body, "");
    EXPECT_EQ(parts[2].body, "again");
    // The first three parts are the text fields. They must go out without a file name, since that
    // is what marks a part as an upload.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parts[i].contentType, "text/plain; charset=utf-8") << i;
        EXPECT_FALSE(parts[i].hasFileName) << i;
    }
    EXPECT_EQ(parts[3].contentType, "application/octet-stream");
    EXPECT_EQ(parts[3].fileName, "data.dat");
    EXPECT_EQ(parts[3].body, std::string(data.begin(), data.end()));
}

// The boundary is not drawn at random: it is one that no part holds. Parts made to hold the
// first boundaries tried (and the quote and line breaks that would end a name early) still
// arrive whole, each under its own name.
TEST(HttpTest, AMultipartBoundaryIsOneThatNoPartHolds) {
    HttpForm probe;
    probe.AddBinaryData("data", core::Bytes{1}, "d.bin");
    // Learns which boundary an ordinary form gets. Because the choice depends on the content and
    // not on chance, a form whose data is that very string must move on to the next candidate.
    const std::string first = probe.MultipartBody().boundary;
    HttpForm second;
    second.AddBinaryData("data", core::Bytes(first.begin(), first.end()), "d.bin");
    const std::string next = second.MultipartBody().boundary;
    ASSERT_NE(next, first);

    // Holds a complete opening delimiter for the first boundary and a closing one for the next. If
    // either were chosen for the form below, the receiver would end the part in the middle of its
    // body.
    const std::string both = "x\r\n--" + first + "\r\n--" + next + "--\r\n";
    LoopbackHttpServer server([](const RawRequest&) { return RawReply::Bytes("ok"); });
    HttpForm form;
    form.AddField("t", both);
    form.AddBinaryData("da\"ta\r\n", core::Bytes(both.begin(), both.end()), "f\"1");
    const HttpForm::Multipart made = form.MultipartBody();
    EXPECT_NE(made.boundary, first);
    EXPECT_NE(made.boundary, next);
    CurlTransport transport;
    HttpResponse r = Fetch(transport, HttpRequest::Post(server.Url("/gateway.php"), form));
    ASSERT_TRUE(r.ok()) << r.error;

    const auto parts = nettest::ParseMultipart(server.Requests().at(0));
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "t");
    EXPECT_EQ(parts[0].body, both);
    // The quote becomes %22 and the line break %0D%0A, so the name cannot end its quoted string or
    // start a header line. The bodies, in contrast, arrive unescaped.
    EXPECT_EQ(parts[1].name, "da%22ta%0D%0A");
    EXPECT_EQ(parts[1].fileName, "f%221");
    EXPECT_EQ(parts[1].body, both);
}

TEST(HttpTest, AFormOfTextFieldsOnlyGoesOutUrlEncoded) {
    LoopbackHttpServer server([](const RawRequest&) { return RawReply::Bytes(""); });
    HttpForm form;
    form.AddField("t", "A b&c");
    form.AddField("m", "é=");
    // A space becomes %20 and not a plus sign. The accented letter is escaped byte by byte from
    // its UTF-8 form, C3 A9, and the "&" and "=" inside values are escaped so that they do not
    // read as separators.
    EXPECT_EQ(form.UrlEncoded(), "t=A%20b%26c&m=%C3%A9%3D");
    CurlTransport transport;
    ASSERT_TRUE(Fetch(transport, HttpRequest::Post(server.Url(), form)).ok());
    const RawRequest sent = server.Requests().at(0);
    ASSERT_NE(sent.Header("Content-Type"), nullptr);
    EXPECT_EQ(*sent.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent.body, "t=A%20b%26c&m=%C3%A9%3D");
}

TEST(HttpTest, StatusesFrom400AreErrorsNamedByTheStandardPhrase) {
    struct Case {
        int status;
        std::string error;
    };
    // 399 and 400 pin the border between success and error. 499 and 599 have no standard phrase,
    // so the error falls back to the name of their class. An empty string means no error.
    const std::vector<Case> cases = {
        {200, ""},
        {302, ""},
        {399, ""},
        {400, "400 Bad Request"},
        {404, "404 Not Found"},
        {500, "500 Internal Server Error"},
        {503, "503 Service Unavailable"},
        {499, "499 Client Error"},
        {599, "599 Server Error"},
    };
    int status = 0;
    // The handler captures status by reference, so each pass of the loop sets it before its
    // request goes out. Changing it while a request is under way would race with the server.
    LoopbackHttpServer server([&](const RawRequest&) {
        RawReply reply = RawReply::Bytes("body of the answer");
        reply.status = status;
        reply.reason = "Whatever The Server Says";
        return reply;
    });
    CurlTransport transport;
    for (const Case& c : cases) {
        status = c.status;
        HttpResponse r = Fetch(transport, HttpRequest::Get(server.Url()));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.error, c.error) << c.status;
        EXPECT_EQ(r.text(), "body of the answer") << "the body of an error status is kept";
    }
}

TEST(HttpTest, TransportFailuresCompleteWithAnErrorAndNoStatus) {
    uint16_t closedPort = 0;
    {
        // Takes a free port and gives it up when the block ends, which leaves a port number where
        // a connection should be refused.
        LoopbackHttpServer gone([](const RawRequest&) { return RawReply{}; });
        closedPort = gone.port();
    }
    LoopbackHttpServer dropping([](const RawRequest&) {
        RawReply reply;
        reply.dropConnection = true;
        return reply;
    });
    struct Case {
        std::string what;
        HttpRequest request;
    };
    // The first two cases fail at the connection, the last two because of the URL itself. All of
    // them must come back through the ordinary completion, so a caller needs one error path.
    const std::vector<Case> cases = {
        {"connection refused",
         HttpRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/")},
        {"closed without an answer", HttpRequest::Get(dropping.Url())},
        {"not http", HttpRequest::Get("file:///etc/passwd")},
        {"no scheme", HttpRequest::Get("127.0.0.1/x")},
    };
    CurlTransport transport;
    for (const Case& c : cases) {
        HttpResponse r = Fetch(transport, c.request);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        // Status 0 says that no HTTP answer was received, which sets these failures apart from a
        // server's 4xx or 5xx.
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_FALSE(r.timedOut) << c.what;
    }
}

TEST(HttpTest, TheTotalTimeOutEndsAStalledTransfer) {
    LoopbackHttpServer server([](const RawRequest&) {
        RawReply reply = RawReply::Bytes("late");
        reply.holdMs = 5000;
        return reply;
    });
    HttpRequest request = HttpRequest::Get(server.Url());
    // In seconds, against a reply held for 5000 ms. The bound of 3.0 s below lies between the two:
    // ending under it shows that the client gave up and did not wait for the server, with room for
    // a slow machine.
    request.totalTimeout = 0.3;
    CurlTransport transport;
    const auto start = std::chrono::steady_clock::now();
    HttpResponse r = Fetch(transport, request);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.body.empty());
    EXPECT_LT(took, 3.0);
}

TEST(HttpTest, ARepliedBodyOverTheCapFailsTheTransfer) {
    LoopbackHttpServer server(
        [](const RawRequest&) { return RawReply::Bytes(std::string(5000, 'x')); });
    HttpRequest request = HttpRequest::Get(server.Url());
    // The reply has 5000 bytes, five times the cap. The error quotes the cap and not the size
    // received, and the body comes back empty instead of cut at 1000 bytes.
    request.maxBodyBytes = 1000;
    CurlTransport transport;
    HttpResponse r = Fetch(transport, request);
    EXPECT_EQ(r.error, "Reply larger than 1000 bytes");
    EXPECT_TRUE(r.body.empty());
}

// A keep-alive connection that the server drops as the next request arrives (an idle connection
// closed in the moment it is reused): the request had not gone out whole, so it is sent again
// on a new connection and answered there. Where the reset meets the client's sending varies
// from run to run; libcurl sends again by itself in some of those moments, not in all.
TEST(HttpTest, ARequestCutOffOnAReusedConnectionIsSentAgainOnAFreshOne) {
    // Raw sockets, because the test has to choose the moment at which the connection is reset.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 from the initialisation, so the system picks a free one; getsockname
    // below reads it back for the URL.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/cmd";
    constexpr size_t kBigBody = 4u << 20;  // far more than the socket buffers take at once

    std::atomic<size_t> secondBodyBytes{0};
    // The thread works on locals by reference and must be joined before they go out of scope.
    // Between here and the join the test uses EXPECT and not ASSERT: an early return would destroy
    // a joinable thread, which ends the whole process.
    std::thread server([&] {
        // Every wait of the server ends: a client that never comes leaves it after 10 s.
        const auto accept = [&] {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) {
                return -1;
            }
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            // Bounds each recv to 10 s. One that runs out returns -1, which the reading loops
            // treat like a closed connection.
            const timeval limit{10, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            return fd;
        };
        // Reads up to the blank line that ends the headers. A recv can return more than that, so
        // the buffer may already hold the start of the body when this returns true.
        const auto readHead = [](int fd, std::string& buffer) {
            char chunk[65536];
            while (buffer.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
                if (n <= 0) {
                    return false;
                }
                buffer.append(chunk, static_cast<size_t>(n));
            }
            return true;
        };
        const auto reply = [](int fd, const std::string& body) {
            const std::string out =
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                body;
            ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
        };
        // First connection: answer a small request, then reset at the next one's first bytes.
        const int first = accept();
        if (first < 0) {
            return;
        }
        std::string buffer;
        if (readHead(first, buffer)) {
            reply(first, "one");
        }
        char byte = 0;
        ::recv(first, &byte, 1, 0);
        // Lingering switched on with a time of zero makes close send a reset and discard unsent
        // data, where a normal close would end the connection in an orderly way.
        const linger reset{1, 0};
        ::setsockopt(first, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(first);
        // Second connection: the whole request again.
        const int second = accept();
        if (second < 0) {
            return;
        }
        buffer.clear();
        if (readHead(second, buffer)) {
            // Counts the body bytes that came along with the headers; the 4 is the length of the
            // blank-line marker. With 65536 bytes read and the marker found at 196, the body
            // starts at 200 and 65336 bytes of it are already here.
            size_t body = buffer.size() - (buffer.find("\r\n\r\n") + 4);
            char chunk[65536];
            while (body < kBigBody) {
                const ssize_t n = ::recv(second, chunk, sizeof chunk, 0);
                if (n <= 0) {
                    break;
                }
                body += static_cast<size_t>(n);
            }
            // Stored before the answer goes out. The test reads it after the join, when the value
            // is final.
            secondBodyBytes = body;
            reply(second, "two");
        }
        ::close(second);
    });

    CurlTransport transport;
    HttpForm small;
    small.AddField("a", "1");
    // Both requests must use the same transport object. The first one leaves an open connection
    // behind, and the second has to pick it up for the reset to hit a reused connection.
    HttpResponse one = Fetch(transport, HttpRequest::Post(url, small));
    EXPECT_EQ(one.text(), "one") << one.error;
    HttpForm big;
    big.AddBinaryData("blob", core::Bytes(kBigBody, 'x'), "blob.bin");
    HttpResponse two = Fetch(transport, HttpRequest::Post(url, big));
    EXPECT_TRUE(two.ok()) << two.error;
    EXPECT_EQ(two.text(), "two");
    server.join();
    ::close(listener);
    // At least, not exactly: the multipart delimiters and part headers count towards the body too,
    // so the total exceeds the 4 MiB of the blob.
    EXPECT_GE(secondBodyBytes.load(), kBigBody) << "the second connection got the whole body";
}

TEST(HttpTest, HeadersThatWouldSmuggleLinesAreRefused) {
    LoopbackHttpServer server([](const RawRequest&) { return RawReply::Bytes(""); });
    CurlTransport transport;
    // A line break in the value, a space in the name and an empty name. The first would put a
    // second header on the wire if it were copied as it stands.
    for (auto header : std::vector<std::pair<std::string, std::string>>{
             {"X-A", "1\r\nX-Injected: yes"}, {"Bad Name", "1"}, {"", "1"}}) {
        HttpRequest request = HttpRequest::Get(server.Url());
        request.headers.push_back(header);
        HttpResponse r = Fetch(transport, request);
        EXPECT_FALSE(r.ok()) << header.first;
    }
    EXPECT_EQ(server.RequestCount(), 0u) << "nothing went out";

    // A well-formed header on the same transport still goes through, so the refusals above came
    // from the headers and left the transport usable.
    HttpRequest fine = HttpRequest::Get(server.Url());
    fine.headers.push_back({"X-Token", "abc"});
    ASSERT_TRUE(Fetch(transport, fine).ok());
    ASSERT_NE(server.Requests().at(0).Header("x-token"), nullptr);
    EXPECT_EQ(*server.Requests().at(0).Header("x-token"), "abc");
}

// Every gateway request carries the session's tokens: plain http goes to loopback only, and
// nothing is sent to any other host (the addresses are documentation ones, never reached).
TEST(HttpTest, PlainHttpOffLoopbackIsRefusedBeforeAnythingIsSent) {
    CurlTransport transport;
    // An address, a name with a port, a name that merely begins with "localhost" and a bracketed
    // IPv6 address. The third fails if the host is compared by prefix.
    for (const char* url : {"http://192.0.2.1/gateway/gateway.php", "http://play.example:8080/",
                            "http://localhost.example/", "http://[2001:db8::1]/"}) {
        HttpForm form;
        form.AddField("token", "secret");
        const HttpResponse r = Fetch(transport, HttpRequest::Post(url, form));
        EXPECT_FALSE(r.ok()) << url;
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_NE(r.error.find("refused: plain http goes to loopback only, not to "),
                  std::string::npos)
            << url << ": " << r.error;
        // The message must name the host as UrlHost extracts it, so that a log shows which
        // destination was turned down.
        EXPECT_NE(r.error.find(std::string(platform::UrlHost(url))), std::string::npos) << url;
    }
    // The counterpart: plain http to the loopback server passes, so the refusal depends on the
    // host and not on the scheme alone.
    LoopbackHttpServer server([](const RawRequest&) { return RawReply::Bytes("ok"); });
    EXPECT_TRUE(Fetch(transport, HttpRequest::Get(server.Url())).ok());
}

TEST(HttpTest, CompletionsRunOnlyInsidePollAndNeverAfterCancel) {
    LoopbackHttpServer server([](const RawRequest&) { return RawReply::Bytes("x"); });
    CurlTransport transport;
    int kept = 0;
    int cancelled = 0;
    transport.Send(HttpRequest::Get(server.Url()), [&](const HttpResponse&) { ++kept; });
    const auto id =
        transport.Send(HttpRequest::Get(server.Url()), [&](const HttpResponse&) { ++cancelled; });
    // The scheme is not supported, yet Send does not report this by calling back at once. The
    // request gets an id and counts as pending like the others, and its failure waits for Poll.
    const auto refused =
        transport.Send(HttpRequest::Get("ftp://x"), [&](const HttpResponse&) { ++cancelled; });
    EXPECT_EQ(transport.Pending(), 3u);
    EXPECT_TRUE(transport.Cancel(id));
    EXPECT_TRUE(transport.Cancel(refused))
        << "a refused request can be cancelled before it completes";
    // The id is spent after the first cancel, so a second one reports false and changes nothing.
    EXPECT_FALSE(transport.Cancel(id));
    // Gives the server time to answer. If anything completed outside Poll, kept would have changed
    // by the check that follows.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(kept, 0) << "nothing completes outside Poll";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (kept == 0 && std::chrono::steady_clock::now() < deadline) {
        transport.Poll();
        transport.Wait(10);
    }
    EXPECT_EQ(kept, 1);
    // Counts both cancelled requests, the one on its way and the refused one; the polling loop
    // above gave each a chance to call back wrongly.
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(transport.Pending(), 0u);
}

// Between two frames the transfers go on: the reply is complete at the next poll, and the
// wait ends once a transfer finished rather than at its deadline.
TEST(HttpTest, ProgressMovesTransfersOnUntilOneFinishesAndPollDeliversIt) {
    LoopbackHttpServer server([](const RawRequest&) { return RawReply::Bytes("done"); });
    CurlTransport transport;
    std::optional<std::string> got;
    transport.Send(HttpRequest::Get(server.Url()), [&](const HttpResponse& r) { got = r.text(); });
    const auto start = std::chrono::steady_clock::now();
    // The deadline is 10 s away while the check allows 5 s, so a call that slept until its
    // deadline would fail.
    transport.Progress(start + std::chrono::seconds(10));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
        << "the wait outlived the transfer";
    EXPECT_FALSE(got) << "completions run only inside Poll";
    transport.Poll();
    EXPECT_EQ(got, "done");

    // With nothing under way it returns at once, whatever the deadline.
    const auto idle = std::chrono::steady_clock::now();
    transport.Progress(idle + std::chrono::seconds(10));
    EXPECT_LT(std::chrono::steady_clock::now() - idle, std::chrono::seconds(1));
}

TEST(HttpTest, ReasonPhrasesAndLoopbackUrls) {
    EXPECT_EQ(platform::StatusErrorText(500), "500 Internal Server Error");
    EXPECT_EQ(platform::StatusErrorText(404), "404 Not Found");
    EXPECT_EQ(platform::ReasonPhrase(200), "OK");
    // 299 has no phrase of its own and takes the name of its class, as 499 does in the status
    // test.
    EXPECT_EQ(platform::ReasonPhrase(299), "Success");
    struct Case {
        const char* url;
        bool loopback;
    };
    // Any 127.x.x.x address counts, as do localhost in any case and the IPv6 loopback, whatever
    // the port or user part. The host must match as a whole: a loopback address at the front of a
    // longer name or in the path does not count. A URL without a scheme, or with one other than
    // http and https, is no loopback URL either.
    for (const Case& c : std::vector<Case>{{"http://127.0.0.1:8080/x", true},
                                           {"https://localhost/", true},
                                           {"http://LOCALHOST", true},
                                           {"http://[::1]:80/", true},
                                           {"http://127.1.2.3", true},
                                           {"http://user@127.0.0.1/", true},
                                           {"http://127.0.0.1.evil.com/", false},
                                           {"http://evil.com/127.0.0.1", false},
                                           {"http://localhost.evil.com/", false},
                                           {"http://10.0.0.1/", false},
                                           {"127.0.0.1", false},
                                           {"ftp://127.0.0.1/", false},
                                           {"http://127.0.0.256x/", false}}) {
        EXPECT_EQ(platform::IsLoopbackUrl(c.url), c.loopback) << c.url;
    }
}

// Supplies the engine runtime and Step, which the tests of the frame hook need and the plain
// transport tests do without.
class HttpFrameLoopTest : public testsupport::EngineFixture {};

TEST_F(HttpFrameLoopTest, TheFrameLoopPollsTheTransportAtTheStartOfEachFrame) {
    // The test keeps its own handle beside the one given to Http, so it can count the requests
    // sent at the end.
    auto fake = std::make_shared<platform::FakeHttpTransport>();
    fake->SetHandler(
        [](const HttpRequest&) { return platform::FakeHttpTransport::ReplyText(200, "hi"); });
    platform::Http::SetTransport(fake);
    std::vector<std::string> got;
    platform::Http::Get("http://127.0.0.1/a",
                        [&](const HttpResponse& r) { got.push_back(r.text()); });
    // The fake has its answer ready, but the callback still has to wait for the frame that Step
    // runs.
    EXPECT_TRUE(got.empty());
    Step(1.0 / 60);
    EXPECT_EQ(got, (std::vector<std::string>{"hi"}));

    // A runtime reset drops the hook; the next request puts it on the new runtime.
    engine::Runtime::Reset();
    runtime().CreateScene("Again");
    platform::Http::Get("http://127.0.0.1/b",
                        [&](const HttpResponse& r) { got.push_back(r.text() + "2"); });
    Step(1.0 / 60);
    EXPECT_EQ(got, (std::vector<std::string>{"hi", "hi2"}));
    // No reset this time: the hook is already in place, and another request must not add a second
    // one.
    platform::Http::Get("http://127.0.0.1/c",
                        [&](const HttpResponse& r) { got.push_back(r.text() + "3"); });
    Step(1.0 / 60);
    EXPECT_EQ(got.size(), 3u) << "one hook, one completion";
    EXPECT_EQ(fake->sent().size(), 3u);
}

TEST_F(HttpFrameLoopTest, ThrottledFramesLetTheTransportProgressUntilTheNextFrame) {
    // Stands in for a transport and notes the deadline of each Progress call without waiting, so
    // the frame loop's timing can be read afterwards.
    struct Recording : platform::FakeHttpTransport {
        std::vector<std::chrono::steady_clock::time_point> until;
        void Progress(std::chrono::steady_clock::time_point deadline) override {
            until.push_back(deadline);
        }
    };
    auto recording = std::make_shared<Recording>();
    platform::Http::SetTransport(recording);
    platform::Http::Get("http://127.0.0.1/a", [](const HttpResponse&) {});
    const auto start = std::chrono::steady_clock::now();
    runtime().RunThrottled(3, 50.0);
    // Before the second and the third frame, each time up to the frame's start.
    ASSERT_EQ(recording->until.size(), 2u);
    EXPECT_GT(recording->until[0], start);
    // 50 frames per second make 20 ms a frame, so successive deadlines lie about 20 ms apart.
    // Asking for 19 leaves a millisecond for rounding.
    EXPECT_GE(recording->until[1] - recording->until[0], std::chrono::milliseconds(19));
}

TEST(PingTest, TheIcmpServiceNeverResolvesNamesAndReportsFailureAsMinusOne) {
    platform::IcmpPingService service;
    // None of these is a complete four-part IPv4 address: a host name, nothing, three numbers and
    // an IPv6 address. Each ping must be finished as soon as Start returns, with the text given
    // handed back by ip.
    for (const char* address : {"example.com", "", "1.2.3", "::1"}) {
        auto ping = service.Start(address);
        EXPECT_TRUE(ping->isDone()) << address;
        EXPECT_EQ(ping->time(), -1) << address;
        EXPECT_EQ(ping->ip(), address);
    }
}

TEST(PingTest, LoopbackAnswersWhereTheSystemAllowsDatagramIcmp) {
    // The system may forbid this kind of socket to the process. That is a matter of its settings,
    // so the test is skipped and not failed.
    if (!platform::IcmpPingService::Available()) {
        GTEST_SKIP() << "net.ipv4.ping_group_range excludes this process";
    }
    // The service is a temporary and is gone after this statement, so the ping has to carry on
    // without it.
    auto ping = platform::IcmpPingService().Start("127.0.0.1");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!ping->isDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(ping->isDone());
    // Zero is allowed, as a loopback reply can take less than a millisecond; failure would be -1.
    EXPECT_GE(ping->time(), 0);
}

}  // namespace
