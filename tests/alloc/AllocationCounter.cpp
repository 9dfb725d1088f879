/*
 * Replaces the global operator new and delete with versions over malloc and free, and tallies
 * allocations per thread while a counter is alive on that thread.
 */
#include "alloc/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// The tally is not reset between counters; each one subtracts its own starting value. If an outer
// counter sees 3 allocations before an inner one starts and 2 after, the inner reports 2 and the
// outer 5.
thread_local int64_t tAllocations = 0;
thread_local int tCounters = 0;

void* Allocate(std::size_t size) {
    if (tCounters > 0) {
        ++tAllocations;
    }
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace testsupport {

AllocationCounter::AllocationCounter() : start_(tAllocations) {
    ++tCounters;
}

AllocationCounter::~AllocationCounter() {
    --tCounters;
}

int64_t AllocationCounter::count() const {
    return tAllocations - start_;
}

}  // namespace testsupport
