// libFuzzer target for the HTTP tunnel's decoders: the request body (what the server reads),
// the response body and the response's HTTP head (what the client reads). A request that
// decodes must encode back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "platform/socket/wire/SocketTunnel.h"

using platform::SocketDataError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    try {
        const auto request = platform::DecodeSocketTunnelRequest(bytes);
        std::vector<std::vector<uint8_t>> frames;
        for (const auto& message : request.messages)
            frames.push_back(platform::EncodeFrame(message));
        const auto again =
            platform::EncodeSocketTunnelRequest(request.op, request.id, request.seq, frames);
        if (again != std::vector<uint8_t>(bytes.begin(), bytes.end()))
            std::abort();
    } catch (const SocketDataError&) {
    }
    try {
        const auto response = platform::DecodeSocketTunnelResponse(bytes);
        if (response.frames.size() > size)
            std::abort();
    } catch (const SocketDataError&) {
    }
    try {
        const auto head = platform::ParseSocketTunnelHttpHead(
            std::string_view(reinterpret_cast<const char*>(data), size));
        if (head && (head->bodyStart > size || head->status < 100 || head->status > 999))
            std::abort();
    } catch (const SocketDataError&) {
    }
    return 0;
}
