/*
 * Keeps the list of enabled GUI drawers, runs their drawing passes, and changes a UI text on a
 * timer. Enabling a component appends it to the list and disabling removes it; a pass calls OnGUI
 * on whatever the list held when the pass began. The timer is a separate coroutine that looks up
 * the current second whenever it wakes.
 */
#include "framework/managers/FrameworkTools.h"

#include <algorithm>
#include <cmath>

#include "core/Statics.h"
#include "engine/Time.h"
#include "framework/managers/ImmediateGui.h"

namespace Ostrel {

namespace {

std::vector<engine::Ref<GuiBehaviour>>& Drawers() {
    static std::vector<engine::Ref<GuiBehaviour>> drawers;
    static const bool registered = [] {
        core::Statics::Register("Ostrel::GuiBehaviour", [] { drawers.clear(); });
        return true;
    }();
    (void)registered;
    return drawers;
}

}  // namespace

void GuiBehaviour::OnEnable() {
    Drawers().push_back(engine::Ref<GuiBehaviour>(this));
}

// Sweeps out empty references too, and every entry of this component if it was added more than
// once.
void GuiBehaviour::OnDisable() {
    auto& drawers = Drawers();
    drawers.erase(std::remove_if(
                      drawers.begin(), drawers.end(),
                      [this](const engine::Ref<GuiBehaviour>& d) { return !d || d.get() == this; }),
                  drawers.end());
}

void GuiBehaviour::RunGuiPass() {
    // Over a copy: a drawer may enable or disable others while it draws.
    const std::vector<engine::Ref<GuiBehaviour>> drawers = Drawers();
    for (const engine::Ref<GuiBehaviour>& drawer : drawers) {
        if (drawer) {
            drawer->OnGUI();
        }
    }
}

void AdvertisingTools::OnGUI() {
    ImmediateGui& gui = ImmediateGui::Current();
    gui.BeginArea(core::Rect(0, 50, 300, 50));
    gui.Label(text);
    gui.EndArea();
}

void UTwinManager::Start() {
    StartCoroutine(Repeat());
}

engine::Routine UTwinManager::Repeat() {
    for (;;) {
        TextView();
        co_await engine::WaitForSeconds(1.0f);
    }
}

void UTwinManager::TextView() {
    const float now = std::floor(engine::Time::realtimeSinceStartup());
    for (size_t i = 0; i < twinKeys.size(); ++i) {
        // Exact equality works because now is a whole number: at 12.7 s it is 12, so a key of 12
        // matches and 12.5 never does. The first matching key ends the search, even with no target
        // or no text at its index.
        if (twinKeys[i] == now) {
            if (target && i < twins.size()) {
                target->SetText(twins[i]);
            }
            return;
        }
    }
}

}  // namespace Ostrel
