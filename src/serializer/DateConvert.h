#pragma once

#include <cstdint>

namespace Ostrel::detail {

// Between local and UTC tick counts (100 ns since 0001-01-01) in the process's time zone.
int64_t LocalToUtcTicks(int64_t localTicks);
int64_t UtcToLocalTicks(int64_t utcTicks);

}  // namespace Ostrel::detail
