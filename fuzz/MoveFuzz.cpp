// libFuzzer target for the move-message reader: typed-object bytes from the opponent's stream
// or a stored replay. Whatever decodes is read under small index limits; what the reader keeps
// must be well formed, so writing it and reading it again keeps everything and warns of nothing.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "match/sync/record/MoveListing.h"
#include "match/sync/record/MoveMessage.h"
#include "platform/socket/wire/SocketObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first two bytes choose the limits, so that range checks are met from both sides.
    const MoveMessage::Limits limits{1 + data[0] % 16, 1 + data[1] % 8};
    platform::SocketObject message;
    try {
        message = platform::SocketObject::FromBinary(std::span<const uint8_t>(data + 2, size - 2));
    } catch (const platform::SocketDataError&) {
        return 0;
    }
    std::vector<std::string> warnings;
    const auto move = MoveMessage::Read(message, limits, warnings);
    if (!move) {
        return 0;
    }
    (void)ListMove(*move);
    const platform::SocketObject written = move->ToSocketObject();
    std::vector<std::string> again;
    const auto reread = MoveMessage::Read(written, limits, again);
    if (!reread || !again.empty() || reread->ToSocketObject().ToBinary() != written.ToBinary()) {
        std::abort();
    }
    return 0;
}
