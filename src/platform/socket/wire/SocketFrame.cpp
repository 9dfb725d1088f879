/*
 * Packs messages into length-prefixed frames and takes them apart again from a stream that may
 * split or join them anywhere. EncodeFrame builds one frame at a time. On the receiving side Feed
 * appends whatever arrived and Next returns one message per call, so it is called until it returns
 * nothing. After malformed input the reader stays failed and both methods throw, since the start
 * of the next frame can no longer be found.
 */
#include "platform/socket/wire/SocketFrame.h"

#include <string>

namespace platform {

using K = SocketMessageKind;

bool IsKnownSocketMessageKind(uint8_t value) {
    // Takes the kinds as one unbroken range from Hello to Bye; a kind added outside it would be
    // refused by Next.
    return value >= static_cast<uint8_t>(K::Hello) && value <= static_cast<uint8_t>(K::Bye);
}

const char* SocketMessageKindName(SocketMessageKind kind) {
    switch (kind) {
        case K::Hello:
            return "Hello";
        case K::HelloReply:
            return "HelloReply";
        case K::Login:
            return "Login";
        case K::LoginReply:
            return "LoginReply";
        case K::Logout:
            return "Logout";
        case K::LogoutReply:
            return "LogoutReply";
        case K::JoinRoom:
            return "JoinRoom";
        case K::RoomJoined:
            return "RoomJoined";
        case K::RoomJoinError:
            return "RoomJoinError";
        case K::LeaveRoom:
            return "LeaveRoom";
        case K::Extension:
            return "Extension";
        case K::ExtensionResponse:
            return "ExtensionResponse";
        case K::KeepAlive:
            return "KeepAlive";
        case K::KeepAliveReply:
            return "KeepAliveReply";
        case K::Kick:
            return "Kick";
        case K::UserEnterRoom:
            return "UserEnterRoom";
        case K::UserExitRoom:
            return "UserExitRoom";
        case K::PublicMessage:
            return "PublicMessage";
        case K::PrivateMessage:
            return "PrivateMessage";
        case K::UserVariablesUpdate:
            return "UserVariablesUpdate";
        case K::Bye:
            return "Bye";
    }
    return "Unknown";
}

std::vector<uint8_t> EncodeFrame(const SocketMessage& message) {
    std::vector<uint8_t> body = message.body.ToBinary();
    // The length counts the kind byte and the body but not itself. A 9-byte body gives length 10,
    // sent as 00 00 00 0A, and a frame of 14 bytes.
    const size_t length = body.size() + 1;
    if (length > kMaxSocketFrameBytes) {
        throw SocketDataError("socket frame: " + std::string(SocketMessageKindName(message.kind)) +
                              " of " + std::to_string(length) + " bytes is over the limit of " +
                              std::to_string(kMaxSocketFrameBytes));
    }
    std::vector<uint8_t> frame;
    frame.reserve(kSocketFrameHeaderBytes + length);
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back(static_cast<uint8_t>(length >> shift));
    frame.push_back(static_cast<uint8_t>(message.kind));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

void SocketFrameReader::Fail(const char* message) {
    failed_ = true;
    buffer_.clear();
    consumed_ = 0;
    throw SocketDataError(message);
}

void SocketFrameReader::Feed(std::span<const uint8_t> bytes) {
    if (failed_)
        throw SocketDataError("socket frame: reader used after a failure");
    // Drop what was read before growing, so a long stream does not keep its history.
    if (consumed_ > 0 && consumed_ >= buffer_.size() / 2) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(consumed_));
        consumed_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<SocketMessage> SocketFrameReader::Next() {
    if (failed_)
        throw SocketDataError("socket frame: reader used after a failure");
    if (BufferedBytes() < kSocketFrameHeaderBytes)
        return std::nullopt;
    const uint8_t* p = buffer_.data() + consumed_;
    // Widened before shifting, because a first byte of 0x80 or more would not fit a 32-bit int
    // after the shift.
    const size_t length = (size_t{p[0]} << 24) | (size_t{p[1]} << 16) | (size_t{p[2]} << 8) | p[3];
    if (length == 0)
        Fail("socket frame: empty frame");
    // Checked before waiting for the rest, so a huge length fails at once instead of making the
    // buffer grow towards it.
    if (length > kMaxSocketFrameBytes)
        Fail("socket frame: length over the limit");
    // Nothing is consumed yet; the next call reads the same header again.
    if (BufferedBytes() < kSocketFrameHeaderBytes + length)
        return std::nullopt;
    const uint8_t kind = p[kSocketFrameHeaderBytes];
    if (!IsKnownSocketMessageKind(kind))
        Fail("socket frame: unknown message kind");
    SocketMessage message;
    message.kind = static_cast<SocketMessageKind>(kind);
    try {
        message.body = SocketObject::FromBinary(
            std::span<const uint8_t>(p + kSocketFrameHeaderBytes + 1, length - 1));
    } catch (const SocketDataError& e) {
        // Leaves the reader in the same state as Fail, but with a message that includes the cause.
        failed_ = true;
        buffer_.clear();
        consumed_ = 0;
        throw SocketDataError(std::string("socket frame: bad body: ") + e.what());
    }
    // Moves on only after the body was read in full; p points into the buffer and must not be used
    // once it is cleared.
    consumed_ += kSocketFrameHeaderBytes + length;
    if (consumed_ == buffer_.size()) {
        buffer_.clear();
        consumed_ = 0;
    }
    return message;
}

}  // namespace platform
