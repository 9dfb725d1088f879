/*
 * Turns a booster back and forth and keeps a shared list of the live ones. Awake adds to the list,
 * OnDestroy removes from it, and All hands it out by reference, so callers see later changes.
 */
#include "match/items/powers/PlayerSpell_PathwaySwitch.h"

#include <algorithm>

#include "core/Quaternion.h"
#include "core/Statics.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
std::vector<engine::Ref<PlayerSpell_PathwaySwitch>>& Live() {
    // A function-local static is built at the first call, so the order of static initialisation
    // does not matter.
    static std::vector<engine::Ref<PlayerSpell_PathwaySwitch>> live;
    return live;
}

// Initialising this constant registers the list's reset; nothing reads its value.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("PlayerSpell_PathwaySwitch::live", [] { Live().clear(); });
    return true;
}();
}  // namespace

void PlayerSpell_PathwaySwitch::Awake() {
    Live().emplace_back(this);
}

void PlayerSpell_PathwaySwitch::OnDestroy() {
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(),
                              [&](const engine::Ref<PlayerSpell_PathwaySwitch>& p) {
                                  // Entries whose object is already gone are swept out too.
                                  return !p || p.get() == this;
                              }),
               live.end());
}

void PlayerSpell_PathwaySwitch::OnSwitchOrientation() {
    const core::Quaternion turn =
        core::Quaternion::Euler(0.0f, 0.0f, nextSwitchAngle * static_cast<float>(rotationSign));
    transform()->SetLocalRotation(transform()->localRotation() * turn);
    rotationSign = -rotationSign;
}

const std::vector<engine::Ref<PlayerSpell_PathwaySwitch>>& PlayerSpell_PathwaySwitch::All() {
    return Live();
}

void PlayerSpell_PathwaySwitch::Register() {
    engine::ComponentRegistry::Register<PlayerSpell_PathwaySwitch>("PlayerSpell_PathwaySwitch");
}
