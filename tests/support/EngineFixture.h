#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/Clock.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace testsupport {

// A fresh engine per test: every single instance reset (before and after), a runtime on the
// manual clock with an active scene "Test", core::Random::Shared() seeded with kSeed, the
// wall clock pinned to kWallClockStart (a core::ManualClock), and the log in strict mode (an
// unexpected warning or error fails the test; use core::LogCapture or
// core::Log::ExpectMessage for the expected ones, and an expectation that no message met fails
// the test at its end). The user's data folder (preferences, picture cache) is a fresh
// temporary folder per test, so that no test reads or writes the real one.
class EngineFixture : public ::testing::Test {
public:
    static constexpr uint32_t kSeed = 12345u;
    static constexpr double kWallClockStart = 1700000000.0;  // 2023-11-14T22:13:20Z

protected:
    void SetUp() override;
    void TearDown() override;

    engine::Runtime& runtime() { return engine::Runtime::Get(); }
    engine::Scene& scene() { return *scene_; }
    core::ManualClock& wallClock() { return *wallClock_; }
    // The temporary folder standing for the user's data home (removed after the test); the
    // client's data folder is its "arena" subfolder unless a test sets one itself.
    const std::filesystem::path& dataHome() const { return dataHome_; }

    // The manual frame clock.
    void Step(double dt) { runtime().Step(dt); }
    void Advance(double seconds) { runtime().Advance(seconds); }
    void Frames(int n) { runtime().Frames(n); }

private:
    engine::Scene* scene_ = nullptr;
    std::shared_ptr<core::ManualClock> wallClock_;
    std::filesystem::path dataHome_;
    std::optional<std::string> savedDataHome_;
};

// The wall clock's start in whole seconds, as the server's records carry times.
inline constexpr int32_t kNow = static_cast<int32_t>(EngineFixture::kWallClockStart);

}  // namespace testsupport
