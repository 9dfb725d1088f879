/*
 * Checks the framing of socket messages in both directions: EncodeFrame against fixed bytes, and
 * SocketFrameReader against split, malformed and oversized input. Bytes enter through Feed and
 * messages leave through Next, which gives an empty result while no whole frame is buffered and
 * throws on a bad one. The size limit is tested from both sides, with a frame that just fits and
 * one that is a byte too long.
 */
#include "platform/socket/wire/SocketFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocketTestData.h"

namespace {

using platform::EncodeFrame;
using platform::SocketDataError;
using platform::SocketFrameReader;
using platform::SocketMessage;
using platform::SocketMessageKind;
using platform::SocketObject;
using sockettest::Hex;

SocketMessage Extension(const std::string& cmd, int value) {
    SocketObject params;
    params.PutInt("v", value);
    SocketObject body;
    body.PutUtfString("cmd", cmd);
    body.PutSocketObject("params", params);
    return {SocketMessageKind::Extension, body};
}

TEST(SocketFrameTest, FramesMatchTheGoldenBytes) {
    // The length counts what follows it: kind 1 + object tag 1 + entry count 4 = 6.
    EXPECT_EQ(EncodeFrame({SocketMessageKind::Extension, {}}), Hex("00000006 0B 11 00000000"));
    SocketObject body;
    body.PutBool("ok", true);
    // The length 0x0B is 11: the 6 bytes of an empty body, then key length 1, key 2, bool tag 1
    // and value 1.
    EXPECT_EQ(EncodeFrame({SocketMessageKind::HelloReply, body}),
              Hex("0000000B 02 11 00000001 02 6F6B 01 01"));
}

TEST(SocketFrameTest, FramesAreReassembledFromAnySplitOfTheStream) {
    std::vector<uint8_t> stream;
    for (int i = 0; i < 3; ++i) {
        auto frame = EncodeFrame(Extension("cmd" + std::to_string(i), i));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    // Chunks of one byte cut through the length field itself, while the full size puts three
    // frames into a single Feed.
    for (size_t chunk : {size_t{1}, size_t{3}, size_t{7}, stream.size()}) {
        SCOPED_TRACE(chunk);
        SocketFrameReader reader;
        std::vector<SocketMessage> got;
        for (size_t at = 0; at < stream.size(); at += chunk) {
            const size_t n = std::min(chunk, stream.size() - at);
            reader.Feed(std::span<const uint8_t>(stream.data() + at, n));
            // One Feed may complete several frames, so Next is called until it comes back empty.
            while (auto m = reader.Next())
                got.push_back(*m);
        }
        ASSERT_EQ(got.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(got[i].kind, SocketMessageKind::Extension);
            EXPECT_EQ(got[i].body.GetUtfString("cmd"), "cmd" + std::to_string(i));
            EXPECT_EQ(got[i].body.GetSocketObject("params").GetInt("v"), i);
        }
        EXPECT_EQ(reader.BufferedBytes(), 0u);
    }
}

TEST(SocketFrameTest, BadFramesFailTheReaderForGood) {
    const std::pair<const char*, const char*> cases[] = {
        {"zero length", "00000000"},
        {"length over the cap", "00100001"},
        {"huge length", "FFFFFFFF"},
        {"unknown kind 0", "00000006 00 11 00000000"},
        {"unknown kind 200", "00000006 C8 11 00000000"},
        {"body not an object", "00000006 0B 04 00000000"},
        {"body shorter than it says", "00000006 0B 11 00000001"},
        {"kind without a body", "00000001 0B"},
    };
    for (const auto& [name, hex] : cases) {
        SCOPED_TRACE(name);
        SocketFrameReader reader;
        // Feed stands outside the expectations because it must accept these bytes; the error is
        // due at Next.
        reader.Feed(Hex(hex));
        EXPECT_THROW(reader.Next(), SocketDataError);
        EXPECT_TRUE(reader.Failed());
        // The failure is sticky: after a bad length the start of the next frame is unknown, so
        // both reading and feeding must go on throwing.
        EXPECT_THROW(reader.Next(), SocketDataError);
        EXPECT_THROW(reader.Feed(Hex("00")), SocketDataError);
    }
}

TEST(SocketFrameTest, AnOversizedLengthFailsBeforeItsBytesArrive) {
    // The cap is checked on the header alone, so a peer cannot make us buffer a huge frame.
    SocketFrameReader reader;
    // Five bytes of a frame that announces 0x00100001 = 1,048,577. An empty result, as for a frame
    // still on its way, would fail the test.
    reader.Feed(Hex("00100001 0B"));
    EXPECT_THROW(reader.Next(), SocketDataError);
}

TEST(SocketFrameTest, TheLargestFrameFitsAndOneByteMoreIsRefusedAtEncoding) {
    // Body overhead: object tag + count (5), key length + key (2), ByteArray tag + count (5).
    const size_t overhead = 1 + 5 + 2 + 5;
    // The leading 1 in the overhead is the kind byte, which the length counts too, so 13 bytes
    // surround the array's contents.
    SocketObject body;
    body.PutByteArray("b", std::vector<uint8_t>(platform::kMaxSocketFrameBytes - overhead, 7));
    auto frame = EncodeFrame({SocketMessageKind::Extension, body});
    // The length field comes on top of the cap, since it does not count itself.
    EXPECT_EQ(frame.size(), platform::kSocketFrameHeaderBytes + platform::kMaxSocketFrameBytes);
    SocketFrameReader reader;
    reader.Feed(frame);
    auto message = reader.Next();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->body.GetByteArray("b").size(), platform::kMaxSocketFrameBytes - overhead);

    // Putting the same key again replaces the value, so the body still has one entry and is
    // exactly one byte over.
    body.PutByteArray("b", std::vector<uint8_t>(platform::kMaxSocketFrameBytes - overhead + 1, 7));
    EXPECT_THROW(EncodeFrame({SocketMessageKind::Extension, body}), SocketDataError);
}

}  // namespace
