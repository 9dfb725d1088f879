/*
 * Tracks pointer, press and selection flags and shows the resulting state on a target graphic. The
 * event handlers change a flag and then call EvaluateAndTransitionToSelectionState, which derives
 * the state afresh and hands it to DoStateTransition. Because the state is computed and not
 * stored, a new input to it needs such a call to become visible.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (value == interactable_)
        return;
    // Stored before the selection is cleared, so a state evaluated during that step is already
    // Disabled.
    interactable_ = value;
    if (!value) {
        EventSystem* system = EventSystem::current();
        // Clears the selection only if this object holds it; another object's selection is left
        // alone.
        if (system != nullptr && system->currentSelectedGameObject() == gameObject())
            system->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

// The order of the tests is the priority. A control that is pressed, selected and hovered shows
// Pressed, and after release it shows Selected, not Highlighted. Disabled hides the flags without
// clearing them, so they count again once interaction is allowed.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pointerDown_)
        return SelectionState::Pressed;
    if (selected_)
        return SelectionState::Selected;
    if (pointerInside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    if (system == nullptr || !IsInteractable())
        return;
    system->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left)
        return;
    if (IsInteractable()) {
        if (EventSystem* system = eventData.eventSystem())
            system->SetSelectedGameObject(gameObject(), eventData);
    }
    // Set even when the control is not interactable; currentSelectionState tests for that first
    // and still reports Disabled.
    pointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left)
        return;
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    EvaluateAndTransitionToSelectionState();
}

// A graphic that was assigned beforehand is kept; otherwise one is looked up on this object.
void Selectable::Awake() {
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    EvaluateAndTransitionToSelectionState();
}

// Forgets the pointer and selection, so a control disabled while pressed does not come back
// looking pressed. What is left to show is Normal or Disabled.
void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    selected_ = false;
    EvaluateAndTransitionToSelectionState();
}

// A canvas group can change the result of IsInteractable while interactable_ stays the same, so
// the state is derived again.
void Selectable::OnCanvasGroupChanged() {
    EvaluateAndTransitionToSelectionState();
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    DoStateTransition(currentSelectionState());
}

// Applies the full look of the state each time, without checking whether it changed. No target
// graphic means nothing to show, and a transition other than the two handled here leaves the
// graphic untouched.
void Selectable::DoStateTransition(SelectionState state) {
    Graphic* graphic = targetGraphic.get();
    if (graphic == nullptr)
        return;
    if (transition == Transition::ColorTint) {
        core::Color tint = colors.normalColor;
        switch (state) {
            case SelectionState::Normal:
                tint = colors.normalColor;
                break;
            case SelectionState::Highlighted:
                tint = colors.highlightedColor;
                break;
            case SelectionState::Pressed:
                tint = colors.pressedColor;
                break;
            case SelectionState::Selected:
                tint = colors.selectedColor;
                break;
            case SelectionState::Disabled:
                tint = colors.disabledColor;
                break;
        }
        graphic->CrossFadeColor(tint * colors.colorMultiplier, colors.fadeDuration, true, true);
    } else if (transition == Transition::SpriteSwap) {
        // The target may be a graphic of another kind, which has no sprite to swap.
        auto* image = dynamic_cast<Image*>(graphic);
        if (image == nullptr)
            return;
        std::shared_ptr<Sprite> sprite;
        switch (state) {
            case SelectionState::Normal:
                // Leaves the sprite null, so the assignment below removes the override of the
                // previous state. A state with no sprite set does the same.
                break;
            case SelectionState::Highlighted:
                sprite = spriteState.highlightedSprite;
                break;
            case SelectionState::Pressed:
                sprite = spriteState.pressedSprite;
                break;
            case SelectionState::Selected:
                sprite = spriteState.selectedSprite;
                break;
            case SelectionState::Disabled:
                sprite = spriteState.disabledSprite;
                break;
        }
        image->overrideSprite = sprite;
    }
}

}  // namespace engine
