/*
 * Passes events from the network thread to the caller's under one mutex, dropping those of a
 * generation that is over.
 */
#include "platform/socket/SocketEventQueue.h"

namespace platform {

bool SocketEventQueue::Push(QueuedSocketEvent event) {
    std::lock_guard lock(mutex_);
    // Compared under the mutex NewGeneration holds, so no stale event slips in after its clear.
    // True here leaves the reader running.
    if (event.generation != generation_.load())
        return true;
    events_.push_back(std::move(event));
    return events_.size() < kMaxQueuedSocketEvents;
}

std::deque<QueuedSocketEvent> SocketEventQueue::TakeAll() {
    std::lock_guard lock(mutex_);
    std::deque<QueuedSocketEvent> out;
    out.swap(events_);
    return out;
}

uint64_t SocketEventQueue::NewGeneration() {
    std::lock_guard lock(mutex_);
    events_.clear();
    return generation_.fetch_add(1) + 1;
}

size_t SocketEventQueue::Size() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

}  // namespace platform
