#pragma once

#include <cstdint>

namespace testsupport {

// Counts the calls of the global operator new made on this thread while it lives (the test
// binary replaces operator new with a counting one that forwards to malloc).
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int64_t count() const;

private:
    int64_t start_;
};

}  // namespace testsupport
