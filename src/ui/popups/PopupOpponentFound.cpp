/*
 * Builds and opens a block alert that carries an extra score line. The two Show forms that create
 * the pop-up differ only in the template they instantiate, the shared default or the caller's, and
 * both then hand over to the form that takes an existing pop-up. That last form fills in the texts
 * and the flag before it opens anything.
 */
#include "ui/popups/PopupOpponentFound.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/popups/VornhalPopupTemplate.h"

PopupOpponentFound* PopupOpponentFound::Create() {
    return InstantiateAs<PopupOpponentFound>(
        VornhalPopupTemplateBehaviour::Templates().defaultPopupOpponentFound, "Popup Block Alert");
}

PopupOpponentFound* PopupOpponentFound::Show(const std::string& title, const std::string& message,
                                             int32_t score, bool force) {
    PopupOpponentFound* popup = Create();
    Show(popup, title, message, score, force);
    return popup;
}

PopupOpponentFound* PopupOpponentFound::Show(const std::string& title, const std::string& message,
                                             const PopupTemplate& popupTemplate, int32_t score,
                                             bool force) {
    auto* popup = InstantiateAs<PopupOpponentFound>(popupTemplate, "Popup Block Alert");
    Show(popup, title, message, score, force);
    return popup;
}

void PopupOpponentFound::Show(PopupOpponentFound* popup, const std::string& title,
                              const std::string& message, int32_t score, bool force) {
    popup->SetTitle(title);
    popup->SetMessage(message);
    // The score label is optional: without one the pop-up still opens, just without the number.
    if (popup->playerScore) {
        popup->playerScore->SetText(std::to_string(score));
    }
    popup->forced = force;
    // The qualified name picks the inherited form without arguments. It runs last, so the pop-up
    // opens with its texts and forced flag already set.
    popup->Popup::Show();
}

void PopupOpponentFound::Register() {
    engine::ComponentRegistry::Register<PopupOpponentFound>("PopupOpponentFound")
        .Base<PopupBlockAlert>()
        .Member("playerScore", &PopupOpponentFound::playerScore)
        .Member("scoreCaption", &PopupOpponentFound::scoreCaption);
}
