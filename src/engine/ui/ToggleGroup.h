#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on. Without allowSwitchOff exactly one stays on once any is:
// the last one on cannot be turned off by a click, and a group found with none on (or several)
// when it wakes keeps the first.
class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff = false;

    // Turns the other toggles off (with notification when sendCallback).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every toggle off, notifying each that changes, even without allowSwitchOff.
    void SetAllTogglesOff(bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Toggles registered (in registration order).
    std::vector<Toggle*> toggles() const;
    // Applies the rule above.
    void EnsureValidState();

    void Start() override;
    void OnEnable() override;

    const MethodTable& Methods() const override;

private:
    void SetAllOffNotify() { SetAllTogglesOff(true); }
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
