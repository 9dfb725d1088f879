/*
 * Runs the sign-in pop-up on top of the text-input alert: Show creates it from its template, lets
 * the base fill in and display it, then restricts the field to one line. The confirm button's
 * listeners are replaced as a whole, while actions for the game-services button are added to those
 * it has. That button stays hidden from Awake until ActivateGameServicesConnect is called.
 */
#include "lobby/PopupConnect.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
constexpr const char* kTemplate = "popups/lobby/PopupConnect";
}

PopupConnect::PopupConnect() = default;
PopupConnect::~PopupConnect() = default;

void PopupConnect::Awake() {
    // The base sets itself up first; the game-services button is hidden afterwards.
    PopupAlertInputText::Awake();
    DesactivateGameServicesConnect();
}

void PopupConnect::SetConfirmCallback(Action callback) {
    confirmCallback = std::move(callback);
    if (engine::Button* confirm = confirmButton.get()) {
        // Clearing first means a new action replaces the old one instead of running beside it. An
        // empty callback adds nothing back, so the confirm button then runs no listener.
        confirm->onClick.RemoveAllListeners();
        if (confirmCallback) {
            confirm->onClick.AddListener(confirmCallback);
        }
    }
}

void PopupConnect::ActivateGameServicesConnect(Action action) {
    if (engine::Button* button = buttonConnectGameServices.get()) {
        button->gameObject()->SetActive(true);
        // An empty action still shows the button. Calling this twice with actions keeps both,
        // since hiding the button does not remove its listeners.
        if (action) {
            button->onClick.AddListener(std::move(action));
        }
    }
}

void PopupConnect::DesactivateGameServicesConnect() {
    ui::SetShown(buttonConnectGameServices, false);
}

void PopupConnect::SetTextGSButton(const std::string& text) {
    ui::SetLabel(textButtonConnectGameServices, text);
}

std::string PopupConnect::GetTextGSButton() const {
    // A missing label reads as an empty string.
    return textButtonConnectGameServices ? textButtonConnectGameServices->text() : std::string();
}

PopupConnect* PopupConnect::Create() {
    return InstantiateAs<PopupConnect>(PopupTemplate(kTemplate), "Popup Connect");
}

PopupConnect* PopupConnect::Show(const std::string& title, const std::string& message,
                                 Action confirmCallback, Action closeCallback, bool force) {
    PopupConnect* popup = Create();
    PopupAlertInputText::Show(popup, title, message, std::move(confirmCallback),
                              std::move(closeCallback), force, {});
    // A sign-in name is one line.
    if (popup->inputField) {
        popup->inputField->lineType = engine::LineType::SingleLine;
    }
    return popup;
}

void PopupConnect::Register() {
    engine::ComponentRegistry::Register<PopupConnect>("PopupConnect")
        .Base<PopupAlertInputText>()
        .Member("buttonConnectGameServices", &PopupConnect::buttonConnectGameServices)
        .Member("textButtonConnectGameServices", &PopupConnect::textButtonConnectGameServices);
}
