#pragma once

#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Graphic;

// An on/off control. A click flips it (when active and interactable); its graphic (the check
// mark) shows while it is on. In a group, turning one on turns the others off; a group that does
// not allow switching off keeps its last toggle on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the value and notifies (onValueChanged fires only on a change).
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    const MethodTable& Methods() const override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect();
    // The group changes a member's value without asking the group back.
    void SetFromGroup(bool value, bool sendCallback);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
