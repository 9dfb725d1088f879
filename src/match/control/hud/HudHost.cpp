/*
 * Keeps the installed HUD host in one file-local slot, shared by lookup and installation.
 */
#include "match/control/hud/HudHost.h"

#include "match/control/HostSlot.h"

namespace {
HostSlot<HudHost> hudHostSlot;
}  // namespace

HudHost* HudHost::Get(const char* asking) {
    return hudHostSlot.Get("hud", "HUD host", asking);
}

void HudHost::Install(HudHost* host) {
    hudHostSlot.Install(host);
}
