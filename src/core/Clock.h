#pragma once

#include <memory>

#include "core/Date.h"

namespace core {

// The device's wall clock: UTC seconds since the Unix epoch. Simulation time never reads it (the
// engine has its own frame clock); server time stamps, expiry checks and logs do, through
// Clock::Current() so that tests can pin it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
    Date UtcNow() const { return Date::FromUnixSeconds(Now(), DateKind::Utc); }

    // The clock in use; the system clock until SetCurrent. Replace it only while no other
    // thread reads it (start-up, tests). A null clock restores the system clock.
    static Clock& Current();
    static void SetCurrent(std::shared_ptr<Clock> clock);
    static Clock& System();
};

class SystemClock final : public Clock {
public:
    double Now() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double now = 0.0) : now_(now) {}
    double Now() const override { return now_; }
    void Set(double now) { now_ = now; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_;
};

}  // namespace core
