/*
 * Holds a single non-owning pointer to the match's deck powers and substitutes an empty set while
 * it is null, so callers of Current() need no null check.
 */
#include "match/control/hud/HudPowers.h"

#include "core/Statics.h"

namespace {
HudPowers* installed = nullptr;

// Runs at program start and registers a reset with core::Statics, which clears the pointer so that
// it does not outlast its powers.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("HudPowers::installed", [] { installed = nullptr; });
    return true;
}();
}  // namespace

std::vector<HudPower*> NoHudPowers::AvailableEntities(PLAYER_ID) const {
    return {};
}

void NoHudPowers::ActivateEntity(PLAYER_ID, int32_t, bool) {}

bool NoHudPowers::HasEntityActive_WithOwner(int32_t, PLAYER_ID) const {
    return false;
}

bool NoHudPowers::IsPending(PLAYER_ID, const HudPower*) const {
    return false;
}

bool NoHudPowers::RemovePending(PLAYER_ID, const HudPower*) {
    return false;
}

void NoHudPowers::OnLevelUp(PLAYER_ID) {}

void NoHudPowers::InitActivationFeedback(HudPower*) {}

HudPowers& HudPowers::Current() {
    // Shared by all callers, which is harmless as it holds no state.
    static NoHudPowers none;
    return installed != nullptr ? *installed : none;
}

void HudPowers::Install(HudPowers* powers) {
    installed = powers;
}

HudPowers* HudPowers::Installed() {
    return installed;
}
