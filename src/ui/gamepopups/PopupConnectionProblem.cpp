/*
 * Creates the connection notice from its template and shows it through the pop-up base, adding no
 * state or behaviour of its own.
 */
#include "ui/gamepopups/PopupConnectionProblem.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/popups/VornhalPopupTemplate.h"

PopupConnectionProblem* PopupConnectionProblem::Create() {
    return InstantiateAs<PopupConnectionProblem>(
        VornhalPopupTemplateBehaviour::Templates().defaultPopupConnectionProblem,
        "Popup Connection Problem");
}

PopupConnectionProblem* PopupConnectionProblem::Show(bool force) {
    PopupConnectionProblem* popup = Create();
    // Set before the base's Show, as in the other pop-ups here, so that it is in place when the
    // pop-up is shown.
    popup->forced = force;
    popup->Popup::Show();
    return popup;
}

void PopupConnectionProblem::Register() {
    engine::ComponentRegistry::Register<PopupConnectionProblem>("PopupConnectionProblem")
        .Base<Popup>();
}
