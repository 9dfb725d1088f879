// libFuzzer target for the replay download's "replayBase64": the text is decoded as the client
// does, then read as a stored replay. A text that decodes must encode back to itself (the
// alphabet has one spelling per byte string), bytes must survive the way round, and the
// replay reader must take whatever came out without failing. The reading inflates at most
// 64 KiB: the Base64 text is what this target is for (the replay fuzzer reads whole matches),
// and a whole match per input held it to some 50 inputs a second.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Base64.h"
#include "core/FormatError.h"
#include "match/sync/record/ReplayContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> bytes;
    try {
        bytes = core::DecodeBase64(text);
    } catch (const core::FormatError&) {
        // Refused: the raw bytes still make a text to encode and read back.
        const std::string encoded = core::EncodeBase64(std::span<const uint8_t>(data, size));
        if (core::DecodeBase64(encoded) != std::vector<uint8_t>(data, data + size)) {
            std::abort();
        }
        return 0;
    }
    if (core::EncodeBase64(bytes) != text) {
        std::abort();
    }
    constexpr size_t kInflateCap = size_t{1} << 16;
    if (const auto inflated = ReplayContainer::Inflate(bytes, kInflateCap)) {
        std::string error;
        (void)ReplayContainer::DecodeInflated(*inflated, error);
    }
    return 0;
}
