/*
 * Holds the single host pointer behind Get and Install, so a request made before an install yields
 * null and an error in the log.
 */
#include "match/control/ControlHost.h"

#include "match/control/HostSlot.h"

namespace {
HostSlot<ControlHost> controlHostSlot;
}  // namespace

ControlHost* ControlHost::Get(const char* asking) {
    return controlHostSlot.Get("control", "control host", asking);
}

void ControlHost::Install(ControlHost* host) {
    controlHostSlot.Install(host);
}
