/*
 * Routes left clicks and submits into one guarded Press, so both obey the same active and
 * interactable check before onClick runs.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable())
        return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left)
        return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

const MethodTable& Button::Methods() const {
    // Built on the first call, then shared by all buttons.
    static const MethodTable table = MethodTable(&Selectable::Methods())
                                         .Add("Press", &Button::Press)
                                         .Add("SetInteractable", &Button::SetInteractable);
    return table;
}

}  // namespace engine
