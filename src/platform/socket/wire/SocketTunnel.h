#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/socket/wire/SocketFrame.h"

namespace platform {

// The HTTP tunnel carries the socket protocol's frames in the bodies of HTTP requests and
// responses (docs/socket-protocol.md). These are the two bodies.
inline constexpr uint8_t kSocketTunnelVersion = 1;
// A body carries whole frames, at most this many bytes of them.
inline constexpr size_t kMaxSocketTunnelFrameBytes = 4 * 1024 * 1024;
// The tunnel id: 32 lowercase hexadecimal characters handed out by the server.
inline constexpr size_t kSocketTunnelIdLength = 32;
inline constexpr size_t kMaxSocketTunnelBodyBytes = kMaxSocketTunnelFrameBytes + 64;

enum class SocketTunnelOp : uint8_t {
    Open = 1,      // a new tunnelled connection: no id, sequence 0
    Exchange = 2,  // the client's frames in, the server's frames out
    Close = 3,     // the last exchange: the server closes the connection after it
};

struct SocketTunnelRequest {
    SocketTunnelOp op = SocketTunnelOp::Open;
    std::string id;    // empty for Open
    uint32_t seq = 0;  // 0 for Open, then one more with each request
    std::vector<SocketMessage> messages;
};

struct SocketTunnelResponse {
    bool closed = false;  // the server closed the connection after these frames
    std::string id;
    // The frames as sent: the client reads them as it reads a socket (SocketFrameReader).
    std::vector<uint8_t> frames;
};

// Bodies of frames already encoded (EncodeFrame), so that a frame is encoded once.
std::vector<uint8_t> EncodeSocketTunnelRequest(SocketTunnelOp op, const std::string& id,
                                               uint32_t seq,
                                               std::span<const std::vector<uint8_t>> frames);
std::vector<uint8_t> EncodeSocketTunnelResponse(bool closed, const std::string& id,
                                                std::span<const std::vector<uint8_t>> frames);

// Both throw SocketDataError on anything malformed: a body over kMaxSocketTunnelBodyBytes,
// another version, an unknown op or state, an id that is not 32 lowercase hex characters (or
// present on Open), a sequence other than 0 on Open. The request's frames are decoded too (a
// frame that does not decode or is cut short throws); the response's are left to the reader.
SocketTunnelRequest DecodeSocketTunnelRequest(std::span<const uint8_t> body);
SocketTunnelResponse DecodeSocketTunnelResponse(std::span<const uint8_t> body);

bool IsSocketTunnelId(const std::string& id);

// The head of the HTTP/1.x answer to a tunnel request: its status and where its body lies.
struct SocketTunnelHttpHead {
    int status = 0;
    size_t bodyStart = 0;
    size_t contentLength = 0;
};
// Nothing until the whole head is in. Throws SocketDataError on a head over 16 KiB, a status
// line that is not HTTP/1.x with a three-digit code, a missing, malformed, repeated-and-different
// or oversized Content-Length, and on any Transfer-Encoding (the tunnel's answers have a length).
std::optional<SocketTunnelHttpHead> ParseSocketTunnelHttpHead(std::string_view data);

}  // namespace platform
