/*
 * Creates and opens a message pop-up that carries no actions. Both returning Show overloads
 * instantiate a template, the default one or the caller's, and pass the instance to the static
 * Show, which sets the texts and the forced flag before opening it through the base Popup. The
 * returned pointer is what a caller can use to change the message or close it later.
 */
#include "ui/popups/PopupBlockAlert.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/widgets/WidgetSteps.h"

PopupBlockAlert::PopupBlockAlert() = default;
PopupBlockAlert::~PopupBlockAlert() = default;

std::string PopupBlockAlert::GetMessage() const {
    // Read straight from the label, as no other copy of the message is kept; without a label the
    // result is empty.
    return messageText ? messageText->text() : std::string();
}

void PopupBlockAlert::SetMessage(const std::string& message) {
    ui::SetLabel(messageText, message);
}

PopupBlockAlert* PopupBlockAlert::Create() {
    return InstantiateAs<PopupBlockAlert>(
        BasicPopupTemplateBehaviour::Templates().defaultBlockAlert, "Popup Block Alert");
}

PopupBlockAlert* PopupBlockAlert::Show(const std::string& title, const std::string& message,
                                       bool force) {
    PopupBlockAlert* popup = Create();
    Show(popup, title, message, force);
    return popup;
}

PopupBlockAlert* PopupBlockAlert::Show(const std::string& title, const std::string& message,
                                       const PopupTemplate& popupTemplate, bool force) {
    PopupBlockAlert* popup = InstantiateAs<PopupBlockAlert>(popupTemplate, "Popup Block Alert");
    Show(popup, title, message, force);
    return popup;
}

void PopupBlockAlert::Show(PopupBlockAlert* popup, const std::string& title,
                           const std::string& message, bool force) {
    popup->SetTitle(title);
    popup->SetMessage(message);
    popup->forced = force;
    popup->Popup::Show();
}

void PopupBlockAlert::Register() {
    engine::ComponentRegistry::Register<PopupBlockAlert>("PopupBlockAlert")
        .Base<Popup>()
        .Member("messageText", &PopupBlockAlert::messageText);
}
