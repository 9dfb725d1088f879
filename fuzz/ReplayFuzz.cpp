// libFuzzer target for the replay container reader: the bytes of a stored replay, from the web
// gateway. The first byte chooses between the stored (gzip) form and the inflated form (bit 0),
// and the cap on inflating (bit 1: a whole match's, else a small one). What
// reads must write back to the same container, and its feed must be numbered from 0 in order.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "match/sync/record/ReplayContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    std::string error;
    // A small cap, so that inflating past it is met too; a stored match inflates past it.
    const size_t cap = (data[0] & 2) != 0 ? size_t{1} << 20 : size_t{1} << 16;
    const auto container =
        (data[0] & 1) != 0 ? ReplayContainer::DecodeInflated(bytes, error) : [&] {
            const auto inflated = ReplayContainer::Inflate(bytes, cap);
            return inflated ? ReplayContainer::DecodeInflated(*inflated, error) : std::nullopt;
        }();
    if (!container) {
        return 0;
    }
    const std::vector<uint8_t> stored = container->Encode();
    std::string again;
    const auto back = ReplayContainer::Decode(stored, again);
    if (!back || back->ToSocketObject() != container->ToSocketObject()) {
        std::abort();
    }
    const auto feed = container->FeedOrder();
    for (size_t i = 0; i < feed.size(); ++i) {
        if (feed[i].GetInt("msgID") != static_cast<int32_t>(i)) {
            std::abort();
        }
    }
    return 0;
}
