// The tunnel's request and response bodies: golden bytes, and what a decoder must refuse.

#include "platform/socket/wire/SocketTunnel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace platform;
using Bytes = std::vector<uint8_t>;

// A well-formed id: 32 lower-case hex digits. The refused cases below vary its length and its
// case.
const std::string kId = "0123456789abcdef0123456789abcdef";

// Joins byte strings, so that an expected body can be written field by field.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// An id on the wire: one length byte, then the characters. The cast keeps the length right up to
// 255 characters.
Bytes IdBytes(const std::string& id) {
    Bytes out(1 + id.size());
    out[0] = static_cast<uint8_t>(id.size());
    std::copy(id.begin(), id.end(), out.begin() + 1);
    return out;
}

// A Logout frame: length 6, kind 5, the empty object.
const Bytes kLogoutFrame{0, 0, 0, 6, 5, 0x11, 0, 0, 0, 0};

TEST(SocketTunnelWireTest, RequestsAndResponsesHaveTheDocumentedBytes) {
    const std::vector<Bytes> frames{kLogoutFrame, kLogoutFrame};
    // Version 1, op 1, id length 0 and a four-byte sequence number of zero. An Open has no id yet,
    // so the empty one is valid here.
    EXPECT_EQ(EncodeSocketTunnelRequest(SocketTunnelOp::Open, "", 0, {}),
              (Bytes{1, 1, 0, 0, 0, 0, 0}));
    // The sequence number 0x01020304 shows the byte order, highest byte first. The frames follow
    // directly, with no count before them.
    EXPECT_EQ(EncodeSocketTunnelRequest(SocketTunnelOp::Exchange, kId, 0x01020304, frames),
              Cat({{1, 2}, IdBytes(kId), {1, 2, 3, 4}, kLogoutFrame, kLogoutFrame}));
    // The second byte is the closed flag. A response carries no sequence number.
    EXPECT_EQ(EncodeSocketTunnelResponse(true, kId, frames),
              Cat({{1, 1}, IdBytes(kId), kLogoutFrame, kLogoutFrame}));

    const auto request =
        DecodeSocketTunnelRequest(EncodeSocketTunnelRequest(SocketTunnelOp::Close, kId, 7, frames));
    EXPECT_EQ(request.op, SocketTunnelOp::Close);
    EXPECT_EQ(request.id, kId);
    EXPECT_EQ(request.seq, 7u);
    // Stops the test here if the count is wrong, because the next line reads index 1.
    ASSERT_EQ(request.messages.size(), 2u);
    EXPECT_EQ(request.messages[1].kind, SocketMessageKind::Logout);

    const auto response =
        DecodeSocketTunnelResponse(EncodeSocketTunnelResponse(false, kId, frames));
    EXPECT_FALSE(response.closed);
    EXPECT_EQ(response.id, kId);
    // A decoded response keeps its frames as raw bytes, whereas a decoded request has them parsed
    // into messages.
    EXPECT_EQ(response.frames, Cat({kLogoutFrame, kLogoutFrame}));
}

TEST(SocketTunnelWireTest, MalformedRequestsAreRefused) {
    // A valid Exchange up to the point where frames begin, so that the cases built on it can fail
    // only in their frame part. In "cut in a frame" the length promises 6 bytes and 2 follow.
    const Bytes head = Cat({{1, 2}, IdBytes(kId), {0, 0, 0, 1}});
    const struct {
        const char* what;
        Bytes body;
    } cases[] = {
        {"empty", {}},
        {"another version", {2, 1, 0, 0, 0, 0, 0}},
        {"unknown op", {1, 9, 0, 0, 0, 0, 0}},
        {"open with an id", Cat({{1, 1}, IdBytes(kId), {0, 0, 0, 0}})},
        {"open with a sequence", {1, 1, 0, 0, 0, 0, 1}},
        {"exchange without an id", {1, 2, 0, 0, 0, 0, 1}},
        {"short id", Cat({{1, 2}, IdBytes("abc"), {0, 0, 0, 1}})},
        {"upper-case id", Cat({{1, 2}, IdBytes("0123456789ABCDEF0123456789abcdef"), {0, 0, 0, 1}})},
        {"cut in the sequence", Cat({{1, 2}, IdBytes(kId), {0, 0}})},
        {"cut in a frame", Cat({head, {0, 0, 0, 6, 5, 0x11}})},
        {"a frame of an unknown kind", Cat({head, {0, 0, 0, 6, 99, 0x11, 0, 0, 0, 0}})},
        {"a zero-length frame", Cat({head, {0, 0, 0, 0}})},
        {"too large", Bytes(kMaxSocketTunnelBodyBytes + 1, 0)},
    };
    // A for-each over named cases: the name is printed on failure, since the body alone would say
    // little.
    for (const auto& c : cases)
        EXPECT_THROW(DecodeSocketTunnelRequest(c.body), SocketDataError) << c.what;
}

// A response must carry an id even though an Open request may not. In the last case the length
// byte announces 32 characters and only two are there.
TEST(SocketTunnelWireTest, MalformedResponsesAreRefused) {
    const struct {
        const char* what;
        Bytes body;
    } cases[] = {
        {"empty", {}},
        {"another version", Cat({{2, 0}, IdBytes(kId)})},
        {"unknown state", Cat({{1, 2}, IdBytes(kId)})},
        {"no id", {1, 0, 0}},
        {"cut in the id", {1, 0, 32, '0', '1'}},
    };
    for (const auto& c : cases)
        EXPECT_THROW(DecodeSocketTunnelResponse(c.body), SocketDataError) << c.what;
}

TEST(SocketTunnelWireTest, TheAnswersHttpHeadIsReadOnceWholeAndCheckedStrictly) {
    // The second header name is in lower case and its value has spaces on both sides, and both
    // must be accepted. The body starts at 17 + 40 + 22 + 2 = 81: the status line, the two headers
    // and the blank line, each with its line end.
    const auto head = ParseSocketTunnelHttpHead(
        "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\ncontent-length:  42 "
        "\r\n\r\nbody");
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->contentLength, 42u);
    EXPECT_EQ(head->bodyStart, 81u);
    // The blank line has not arrived yet. That is no error but an empty result, so a caller can
    // read more and try again.
    EXPECT_FALSE(ParseSocketTunnelHttpHead("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n"));
    EXPECT_EQ(
        ParseSocketTunnelHttpHead("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n")->status,
        404);

    // These heads are complete, so they must throw and not ask for more input. The body's length
    // has to be known from exactly one plain decimal Content-Length, which rules out a missing,
    // repeated, negative or oversized one as well as chunked transfer.
    const char* refused[] = {
        "HTTP/2 200 OK\r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.1 2000 OK\r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.1 abc OK\r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.1 200 OK\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 1x\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
    };
    for (const char* text : refused)
        EXPECT_THROW(ParseSocketTunnelHttpHead(text), SocketDataError) << text;
    // No blank line in 17 KiB: this must be refused, where a short unfinished head would just be
    // reported as incomplete.
    EXPECT_THROW(ParseSocketTunnelHttpHead(std::string(17 * 1024, 'x')), SocketDataError);
}

}  // namespace
