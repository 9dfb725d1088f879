#include <gtest/gtest.h>

#include <string>

#include "core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // In strict mode an unexpected warning or error fails the test that logged it.
    core::Log::SetStrictHandler([](const core::LogMessage& m) {
        ADD_FAILURE() << "unexpected " << core::LogLevelName(m.level) << " [" << m.domain << "] "
                      << m.text;
    });
    return RUN_ALL_TESTS();
}
