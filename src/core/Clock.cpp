/*
 * Keeps one replaceable clock in a function-local slot and falls back to the system clock while
 * that slot is null.
 */
#include "core/Clock.h"

#include <chrono>

#include "core/Statics.h"

namespace core {

namespace {

std::shared_ptr<Clock>& CurrentSlot() {
    // The reset is registered once, on first use of the slot; when run, it drops the replacement
    // clock.
    static std::shared_ptr<Clock> current = [] {
        Statics::Register("core::Clock", [] { Clock::SetCurrent(nullptr); });
        return std::shared_ptr<Clock>();
    }();
    return current;
}

}  // namespace

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

Clock& Clock::System() {
    static SystemClock system;
    return system;
}

Clock& Clock::Current() {
    const std::shared_ptr<Clock>& current = CurrentSlot();
    return current ? *current : System();
}

void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
    CurrentSlot() = std::move(clock);
}

}  // namespace core
