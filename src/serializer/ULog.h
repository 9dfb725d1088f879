#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

namespace Ostrel {

enum class ULogType : int32_t { Log = 0, Warning = 1, Error = 2 };

// The framework's logger: silent unless UseDebug is on, and then everything goes to the process
// log at information level, whatever its type (decoding problems are diagnostics, not alarms).
// Callers test UseDebug before building a message so that a silent logger costs nothing.
class ULog {
public:
    static inline std::atomic<bool> UseDebug{false};

    static void Log(std::string_view message, ULogType type = ULogType::Log);
};

}  // namespace Ostrel
