/*
 * Keeps a list of toggles and makes them exclusive. Toggles add and remove themselves; when one
 * goes on, NotifyToggleOn switches the others off through SetFromGroup. EnsureValidState repairs
 * the whole group when it is enabled or started.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

// Returns a copy without expired references, so callbacks may register or unregister toggles while
// a caller loops over it.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_) {
        if (Toggle* toggle = t.get())
            out.push_back(toggle);
    }
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (toggle == nullptr)
        return;
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    // Registering twice is harmless, and the order of first registration is kept; it decides which
    // toggle counts as the first.
    const bool known = std::any_of(toggles_.begin(), toggles_.end(),
                                   [toggle](const Ref<Toggle>& t) { return t.get() == toggle; });
    if (!known)
        toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : toggles()) {
        if (t != toggle)
            t->SetFromGroup(false, sendCallback);
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Lifted for the loop, since Toggle::Set would otherwise turn the last toggle straight back
    // on.
    allowSwitchOff = true;
    for (Toggle* t : toggles())
        sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = allowed;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles()) {
        if (t->isOn())
            return true;
    }
    return false;
}

// Active here means switched on.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles()) {
        if (t->isOn())
            on.push_back(t);
    }
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const std::vector<Toggle*> on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> all = toggles();
    // An empty group is left alone, and toggles that register later are not turned on by
    // registering.
    if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) {
        all.front()->SetFromGroup(true, true);
        NotifyToggleOn(all.front());
    }
    const std::vector<Toggle*> on = ActiveToggles();
    // Keeps the first toggle that is on, whatever allowSwitchOff says: with the second and third
    // on, the third goes off.
    for (size_t i = 1; i < on.size(); ++i)
        on[i]->SetFromGroup(false, true);
}

void ToggleGroup::Start() {
    // Checks again, so toggles registered since OnEnable are counted.
    EnsureValidState();
}
void ToggleGroup::OnEnable() {
    EnsureValidState();
}

const MethodTable& ToggleGroup::Methods() const {
    static const MethodTable table =
        MethodTable(&UIBehaviour::Methods()).Add("SetAllTogglesOff", &ToggleGroup::SetAllOffNotify);
    return table;
}

}  // namespace engine
