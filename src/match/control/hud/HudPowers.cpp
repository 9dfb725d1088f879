#include "match/control/hud/HudPowers.h"

#include "core/Statics.h"

namespace {
HudPowers* installed = nullptr;

[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("HudPowers::installed", [] { installed = nullptr; });
    return true;
}();
}  // namespace

HudPowers& HudPowers::Current() {
    static HudPowers none;
    return installed != nullptr ? *installed : none;
}

void HudPowers::Install(HudPowers* powers) {
    installed = powers;
}

HudPowers* HudPowers::Installed() {
    return installed;
}
