#include "support/EngineFixture.h"

#include <string>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Statics.h"

namespace testsupport {

void EngineFixture::SetUp() {
    core::Statics::ResetAll();
    engine::Runtime::Reset();
    core::Log::Reset();
    core::Log::SetStrict(true);
    core::Random::Shared().Seed(kSeed);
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
}

}  // namespace testsupport
