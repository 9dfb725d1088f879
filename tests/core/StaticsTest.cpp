/*
 * Tests the process-wide state helpers: the registry of reset actions, hosts installed through
 * core::Installable, and the replaceable clock. All three meet in Statics::ResetAll, which runs
 * the registered actions and puts the globals back. Since that registry outlives a test, the tests
 * remove the entries they add by name.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Clock.h"
#include "core/InstalledSlot.h"
#include "core/Log.h"
#include "core/Statics.h"

namespace {

TEST(Statics, ResetsRunNewestFirstAndAllRunDespiteAThrow) {
    std::vector<std::string> order;
    core::Statics::Register("test.a", [&order] { order.push_back("a"); });
    core::Statics::Register("test.b", [&order] {
        order.push_back("b");
        throw std::runtime_error("b failed");
    });
    core::Statics::Register("test.c", [&order] { order.push_back("c"); });
    // The replacement keeps the oldest position, so "a2" still runs last. It runs even though b
    // threw just before, and the exception reaches the caller afterwards.
    core::Statics::Register("test.a", [&order] { order.push_back("a2"); });  // replaces in place
    EXPECT_THROW(core::Statics::ResetAll(), std::runtime_error);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a2"}));
    for (const char* name : {"test.a", "test.b", "test.c"}) {
        // The callbacks hold a reference to the local vector, so they must be gone before this
        // test returns; a later ResetAll would otherwise write to a dead object.
        EXPECT_TRUE(core::Statics::Unregister(name));
    }
    EXPECT_FALSE(core::Statics::Unregister("test.a"));
    EXPECT_NO_THROW(core::Statics::ResetAll());
}

// Passes itself to the base as a template argument. The installed name serves both as the text in
// the error message and as the key of the reset entry.
struct TestHost : core::Installable<TestHost> {
    static constexpr const char* kInstalledName = "test host";
    static constexpr const char* kLogDomain = "test";
};

TEST(Statics, AnInstalledHostIsRequiredUntilTheResetAndItsAbsenceIsAnError) {
    TestHost host;
    TestHost::Install(&host);
    EXPECT_EQ(TestHost::Required("asker"), &host);
    core::Statics::ResetAll();
    core::LogCapture log;
    EXPECT_EQ(TestHost::Required("asker"), nullptr);
    EXPECT_TRUE(log.Contains(core::LogLevel::Error, "asker: no test host is installed"));
    EXPECT_TRUE(core::Statics::Unregister("test host"));
}

TEST(Clock, CurrentIsInjectableAndResetRestoresTheSystemClock) {
    auto manual = std::make_shared<core::ManualClock>(1000.0);
    core::Clock::SetCurrent(manual);
    EXPECT_EQ(core::Clock::Current().Now(), 1000.0);
    manual->Advance(2.5);
    EXPECT_EQ(core::Clock::Current().Now(), 1002.5);
    // A tick is 100 ns, so 1002.5 seconds are 10,025,000,000 ticks.
    EXPECT_EQ(core::Clock::Current().UtcNow().ticks, core::Date::UnixEpochTicks + 10'025'000'000LL);
    core::Statics::ResetAll();
    // 1.6e9 seconds after the Unix epoch falls in 2020, far beyond the manual clock's 1002.5.
    EXPECT_GT(core::Clock::Current().Now(), 1.6e9);
}

}  // namespace
