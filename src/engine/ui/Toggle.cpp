/*
 * Holds an on/off state and keeps it in step with an optional group and a graphic. Clicks, submits
 * and SetIsOn end in Set, which consults the group, while the group changes its members through
 * SetFromGroup, which does not call back into it. That split keeps the two classes from calling
 * each other without end.
 */
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get(); old != nullptr && old != group)
        old->UnregisterToggle(this);
    group_ = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group != nullptr && IsActive()) {
        group->RegisterToggle(this);
        if (isOn_)
            group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    const bool old = isOn_;
    // Stored before the group is asked, so AnyTogglesOn sees the new value. Switching off the last
    // one on finds none on and is reverted below; isOn_ then equals old, and no callback fires.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g != nullptr && g->isActiveAndEnabled() && IsActive()) {
        // The last toggle on in a group that does not allow all off stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            // The others go off first, so their callbacks run before this toggle's own.
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect();
    if (sendCallback && isOn_ != old)
        onValueChanged.Invoke(isOn_);
}

void Toggle::SetFromGroup(bool value, bool sendCallback) {
    if (isOn_ == value)
        return;
    isOn_ = value;
    PlayEffect();
    if (sendCallback)
        onValueChanged.Invoke(isOn_);
}

// User input is checked here; SetIsOn from code works on a toggle that is not interactable too.
void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic.get())
        g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f,
                          toggleTransition == ToggleTransition::None ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left)
        return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        // Joining while on switches the others off, but silently, as enabling is not a user's
        // change.
        if (isOn_ && g->isActiveAndEnabled())
            g->NotifyToggleOn(this, false);
    }
    PlayEffect();
}

void Toggle::OnDisable() {
    // Once unregistered, a disabled toggle no longer counts as the one that is on.
    if (ToggleGroup* g = group_.get())
        g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() {
    PlayEffect();
}

const MethodTable& Toggle::Methods() const {
    static const MethodTable table = MethodTable(&Selectable::Methods())
                                         .Add("SetIsOn", &Toggle::SetIsOn)
                                         .Add("SetInteractable", &Toggle::SetInteractable);
    return table;
}

}  // namespace engine
