/*
 * Records what a socket client delivers and drives the client from a test under a time limit. An
 * EventLog subscribes in its constructor, its two lists fill as the client calls the listeners,
 * and a test reads them afterwards. PumpUntil alternates between ProcessEvents and the test's
 * condition, while WaitFor only polls the condition.
 */
#pragma once

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/socket/SocketClient.h"

namespace sockettest {

// Every event a client delivers, in order.
class EventLog {
public:
    // The listeners capture this and nothing here removes them, so the log must stay at one
    // address for as long as the client can deliver.
    explicit EventLog(platform::SocketClient& client) {
        using E = platform::SocketEventType;
        // Walking the enum by number relies on its values having no gaps between Connection and
        // UserVariablesUpdate.
        for (int t = static_cast<int>(E::Connection); t <= static_cast<int>(E::UserVariablesUpdate);
             ++t) {
            client.AddEventListener(static_cast<E>(t), [this](const platform::SocketEvent& e) {
                events.push_back(e);
                threads.push_back(std::this_thread::get_id());
            });
        }
    }

    size_t Count(platform::SocketEventType type) const {
        size_t n = 0;
        for (const auto& e : events)
            n += e.type == type ? 1 : 0;
        return n;
    }
    // The pointer leads into events, so a later delivery may invalidate it; null means no such
    // event has come.
    const platform::SocketEvent* Last(platform::SocketEventType type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->type == type)
                return &*it;
        }
        return nullptr;
    }
    std::vector<platform::SocketEventType> Types() const {
        std::vector<platform::SocketEventType> out;
        for (const auto& e : events)
            out.push_back(e.type);
        return out;
    }

    std::vector<platform::SocketEvent> events;
    // Grows in step with events: threads[i] ran the listener for events[i].
    std::vector<std::thread::id> threads;
};

// Pumps the client until the condition holds or the time is up; true when it held.
inline bool PumpUntil(platform::SocketClient& client, const std::function<bool()>& done,
                      double seconds = 5.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        client.ProcessEvents();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more pump and check after the deadline, so even a limit of zero seconds processes events
    // once.
    client.ProcessEvents();
    return done();
}

// Waits for a condition that needs no pumping (the server's view).
inline bool WaitFor(const std::function<bool()>& done, double seconds = 5.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace sockettest
