#include "match/control/ControlHost.h"

#include <string>

#include "core/Log.h"

namespace {
ControlHost* installed = nullptr;
}  // namespace

ControlHost* ControlHost::Get(const char* asking) {
    if (installed == nullptr) {
        core::Log::Error("control", std::string("no control host for ") + asking);
    }
    return installed;
}

void ControlHost::Install(ControlHost* host) {
    installed = host;
}
