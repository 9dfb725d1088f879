#pragma once

#include <string>

#include "core/Log.h"

// Where the control keeps a host that the match hands it as it assembles: one per host
// interface, not owned.
template <class Host>
class HostSlot {
public:
    // The installed host, or null after logging an error (in the domain) that names the host
    // and what asked for it.
    Host* Get(const char* domain, const char* host, const char* asking) const {
        if (host_ == nullptr) {
            core::Log::Error(domain, std::string("no ") + host + " for " + asking);
        }
        return host_;
    }
    void Install(Host* host) { host_ = host; }

private:
    Host* host_ = nullptr;
};
