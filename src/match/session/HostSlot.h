#pragma once

#include <string>

#include "core/Log.h"

// The slot of one of the session's hosts: the interface that a floor above the session
// implements for it, installed once when the match's components are registered. A call that
// finds the slot empty is a wiring fault of the match's assembly: it is said as an error.
template <class Host>
class HostSlot {
public:
    static void Install(Host* host) { host_ = host; }
    static Host* Get(const char* name) {
        if (host_ == nullptr) {
            core::Log::Error("match", std::string("no ") + name + " is installed");
        }
        return host_;
    }

private:
    static inline Host* host_ = nullptr;
};
