#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/socket/SocketEvent.h"

namespace platform {

// Past this many undelivered events the network thread stops reading from the socket until
// the caller pumps (the kernel's buffers and then TCP hold the server back).
inline constexpr size_t kMaxQueuedSocketEvents = 4096;

struct QueuedSocketEvent {
    uint64_t generation = 0;
    SocketEvent event;
    int roomId = -1;  // resolved against the client's rooms when delivered
};

// Hand-over from the network thread to the caller's thread. Each connection has a
// generation; starting a new one or disconnecting drops whatever the old one queued, so a
// closed connection's events never reach the listeners.
class SocketEventQueue {
public:
    // Network thread. False when the queue is at its cap (the event is kept all the same).
    bool Push(QueuedSocketEvent event);
    void SetReaderPaused() { readerPaused_.store(true); }

    // Caller's thread.
    std::deque<QueuedSocketEvent> TakeAll();
    bool TakeReaderPaused() { return readerPaused_.exchange(false); }
    uint64_t NewGeneration();  // drops everything queued
    uint64_t Generation() const { return generation_.load(); }
    size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::deque<QueuedSocketEvent> events_;
    std::atomic<uint64_t> generation_{0};
    std::atomic<bool> readerPaused_{false};
};

}  // namespace platform
