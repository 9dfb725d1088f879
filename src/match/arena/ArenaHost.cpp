/*
 * Reads and writes the arena host through one named slot. Required logs the asker when it is empty
 * and still returns null, so callers must check.
 */
#include "match/arena/ArenaHost.h"

#include <string>

#include "core/InstalledSlot.h"
#include "core/Log.h"

namespace {

constexpr const char* kSlot = "ArenaHost::installed";

}  // namespace

ArenaHost* ArenaHost::Required(const char* asker) {
    ArenaHost* host = core::InstalledSlot<ArenaHost>(kSlot);
    if (host == nullptr) {
        core::Log::Error("arena", std::string(asker) + ": no arena host is installed");
    }
    return host;
}

void ArenaHost::Install(ArenaHost* host) {
    core::InstalledSlot<ArenaHost>(kSlot) = host;
}
