// libFuzzer target for the socket protocol's decoders: the frame reader (fed in pieces), the
// typed objects' byte form and their JSON form. What decodes must encode back to the same
// bytes and survive the JSON form unchanged.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/socket/wire/SocketFrame.h"
#include "platform/socket/wire/SocketObject.h"

using platform::SocketDataError;
using platform::SocketObject;

namespace {

void CheckRoundTrips(const SocketObject& object, std::span<const uint8_t> bytes) {
    if (object.ToBinary() != std::vector<uint8_t>(bytes.begin(), bytes.end()))
        std::abort();
    if (!(SocketObject::FromJson(object.ToJson()) == object))
        std::abort();
}

void FuzzFrames(std::span<const uint8_t> data) {
    if (data.empty())
        return;
    const size_t chunk = 1 + data[0] % 16;
    platform::SocketFrameReader reader;
    try {
        for (size_t at = 1; at < data.size(); at += chunk) {
            reader.Feed(data.subspan(at, std::min(chunk, data.size() - at)));
            while (auto message = reader.Next()) {
                auto frame = platform::EncodeFrame(*message);
                platform::SocketFrameReader again;
                again.Feed(frame);
                auto back = again.Next();
                if (!back || back->kind != message->kind || !(back->body == message->body))
                    std::abort();
            }
        }
    } catch (const SocketDataError&) {
        if (!reader.Failed())
            std::abort();  // a throw always leaves the reader failed
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    FuzzFrames(bytes);
    try {
        CheckRoundTrips(SocketObject::FromBinary(bytes), bytes);
    } catch (const SocketDataError&) {
    }
    try {
        SocketObject::FromJson(std::string(reinterpret_cast<const char*>(data), size)).ToJson();
    } catch (const SocketDataError&) {
    }
    return 0;
}
