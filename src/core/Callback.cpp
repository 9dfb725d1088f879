/*
 * Hands out callback serials from 1 up, as 0 means "not a lambda".
 */
#include "core/Callback.h"

namespace core::detail {

uint64_t NextCallbackSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace core::detail
