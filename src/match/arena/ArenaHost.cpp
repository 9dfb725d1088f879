#include "match/arena/ArenaHost.h"

#include <string>

#include "core/Log.h"
#include "core/Statics.h"

namespace {

ArenaHost*& Slot() {
    static ArenaHost* installed = [] {
        core::Statics::Register("ArenaHost::installed", [] { Slot() = nullptr; });
        return nullptr;
    }();
    return installed;
}

}  // namespace

ArenaHost* ArenaHost::Required(const char* asker) {
    ArenaHost* host = Slot();
    if (host == nullptr) {
        core::Log::Error("arena", std::string(asker) + ": no arena host is installed");
    }
    return host;
}

void ArenaHost::Install(ArenaHost* host) {
    Slot() = host;
}
