/*
 * Gives each test its own data folder, freshly reset singletons, runtime and log, seeded random
 * generators and a pinned wall clock. SetUp installs these before it creates the scene. TearDown
 * resets the engine first, then reports log expectations still open and puts the environment
 * variable back.
 */
#include "support/EngineFixture.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Statics.h"

namespace testsupport {

namespace {

constexpr const char* kDataHomeVariable = "XDG_DATA_HOME";

}  // namespace

void EngineFixture::SetUp() {
    // The data folder follows XDG_DATA_HOME unless a test sets one: point it at a fresh folder.
    if (const char* previous = ::getenv(kDataHomeVariable)) {
        savedDataHome_ = previous;
    }
    // mkdtemp replaces the X's in this buffer with a unique ending, so after the call pattern
    // holds the folder's real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "arena-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        FAIL() << "cannot make a temporary data folder";
    }
    dataHome_ = pattern;
    ::setenv(kDataHomeVariable, dataHome_.c_str(), 1);
    core::Statics::ResetAll();
    engine::Runtime::Reset();
    core::Log::Reset();
    core::Log::SetStrict(true);
    core::Random::Shared().Seed(kSeed);
    core::Random::Visual().Seed(kSeed);
    wallClock_ = std::make_shared<core::ManualClock>(kWallClockStart);
    core::Clock::SetCurrent(wallClock_);
    scene_ = &runtime().CreateScene("Test", 0);
}

void EngineFixture::TearDown() {
    core::Statics::ResetAll();
    engine::Runtime::Reset();
    for (const std::string& unmet : core::Log::UnmetExpectations()) {
        ADD_FAILURE() << "expected log message never came: " << unmet;
    }
    core::Log::ClearExpectations();
    core::Log::SetStrict(false);
    core::Clock::SetCurrent(nullptr);
    scene_ = nullptr;
    // An empty optional means the variable was unset before the test, which differs from set to an
    // empty string.
    if (savedDataHome_) {
        ::setenv(kDataHomeVariable, savedDataHome_->c_str(), 1);
    } else {
        ::unsetenv(kDataHomeVariable);
    }
    savedDataHome_.reset();
    if (!dataHome_.empty()) {
        // With an error_code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dataHome_, ec);
        dataHome_.clear();
    }
}

}  // namespace testsupport
