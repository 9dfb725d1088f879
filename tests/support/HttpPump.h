#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/Http.h"

namespace testsupport {

// Runs `frame` until `done` holds, letting the HTTP transport deliver its replies between
// frames; fails the test after 10 s of wall time.
inline bool PumpHttpUntil(const std::function<void()>& frame, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "condition not met within 10 s";
            return false;
        }
        frame();
        platform::Http::Transport().Wait(2);
    }
    return true;
}

}  // namespace testsupport
