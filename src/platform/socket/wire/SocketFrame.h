#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/socket/wire/SocketObject.h"

namespace platform {

// Frame: a 4-byte big-endian length N (1 <= N <= kMaxSocketFrameBytes), then N bytes: the
// message kind (1 byte) and the body, a SocketObject in its byte form.
inline constexpr size_t kMaxSocketFrameBytes = 1024 * 1024;
inline constexpr size_t kSocketFrameHeaderBytes = 4;
// Sent in Hello; a server answers a version it does not speak with HelloReply "ok" false.
inline constexpr int32_t kSocketProtocolVersion = 1;

// The numbers are part of the wire format; never renumber.
enum class SocketMessageKind : uint8_t {
    Hello = 1,                 // client: "version", optional "resume"
    HelloReply = 2,            // server: "ok", "session", "resumed", "error"
    Login = 3,                 // client: "user", "password", "zone", "params"
    LoginReply = 4,            // server: "ok", "zone", "userId", "userName", "error", "errorCode"
    Logout = 5,                // client: (empty)
    LogoutReply = 6,           // server: "zone"
    JoinRoom = 7,              // client: "name"
    RoomJoined = 8,            // server: "room" {"id","name","group","isGame","maxUsers"}
    RoomJoinError = 9,         // server: "error", "errorCode"
    LeaveRoom = 10,            // client: "room" (int id)
    Extension = 11,            // client: "cmd", "params", optional "room" (int id)
    ExtensionResponse = 12,    // server: "cmd", "params", optional "room" (int id)
    KeepAlive = 13,            // client: "t" (long, the client's milliseconds)
    KeepAliveReply = 14,       // server: "t" echoed
    Kick = 15,                 // server: "reason"; the server closes the connection after it
    UserEnterRoom = 16,        // server: "room" (int id), "user" {"id","name"}
    UserExitRoom = 17,         // server: "room" (int id), "user" {"id","name"}
    PublicMessage = 18,        // server: "room" (int id), "user" {"id","name"}, "message", "params"
    PrivateMessage = 19,       // server: "user" {"id","name"}, "message", "params"
    UserVariablesUpdate = 20,  // server: "user" {"id","name"}, "params"
    Bye = 21,                  // client: graceful disconnect, the session ends now (empty)
};

bool IsKnownSocketMessageKind(uint8_t value);
const char* SocketMessageKindName(SocketMessageKind kind);  // "Hello", "LoginReply", ...

struct SocketMessage {
    SocketMessageKind kind = SocketMessageKind::Hello;
    SocketObject body;
};

// Throws SocketDataError when the body's byte form would make the frame too large.
std::vector<uint8_t> EncodeFrame(const SocketMessage& message);

// Reassembles frames from a byte stream fed in pieces of any size.
class SocketFrameReader {
public:
    // Throws SocketDataError when called after a failure.
    void Feed(std::span<const uint8_t> bytes);
    // The next complete frame, or nothing until more bytes are fed. Throws SocketDataError on a
    // length of 0 or above kMaxSocketFrameBytes, an unknown kind or a malformed body; the reader
    // is unusable afterwards (the connection must close).
    std::optional<SocketMessage> Next();

    size_t BufferedBytes() const { return buffer_.size() - consumed_; }
    bool Failed() const { return failed_; }

private:
    void Fail(const char* message);

    std::vector<uint8_t> buffer_;
    size_t consumed_ = 0;
    bool failed_ = false;
};

}  // namespace platform
