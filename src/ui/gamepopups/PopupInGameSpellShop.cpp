/*
 * Runs an alert whose confirm button and back key share one callback. Show fills in the texts and
 * the callback, then passes the pop-up to the base to be shown. The callback is kept as a member
 * as well as wired to the button, because CloseWithBackButton calls it directly.
 */
#include "ui/gamepopups/PopupInGameSpellShop.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/VornhalPopupTemplate.h"
#include "ui/widgets/WidgetSteps.h"

void PopupInGameSpellShop::Awake() {
    Popup::Awake();
    // Gives the button a way to close the pop-up even if SetConfirmCallback is never called, as
    // after a bare Create.
    if (confirmButton) {
        confirmButton->onClick.AddListener(CloseAction());
    }
}

// The callback runs while the pop-up is still open; closing comes after it, and also happens when
// no callback is set.
void PopupInGameSpellShop::CloseWithBackButton() {
    if (confirmCallback) {
        confirmCallback();
    }
    Close();
}

void PopupInGameSpellShop::SetConfirmCallback(Action callback) {
    confirmCallback = std::move(callback);
    // Wired from the member, because the parameter was moved from on the line before. An empty
    // callback is passed on too.
    WireButton(confirmButton.get(), confirmCallback);
}

// Empty when the template has no message label, so it cannot be told apart from an empty message.
std::string PopupInGameSpellShop::GetMessage() const {
    return messageText ? messageText->text() : std::string();
}

void PopupInGameSpellShop::SetMessage(const std::string& message) {
    ui::SetLabel(messageText, message);
}

std::string PopupInGameSpellShop::GetConfirmText() const {
    return confirmTitleButtonText ? confirmTitleButtonText->text() : std::string();
}

void PopupInGameSpellShop::SetConfirmText(const std::string& title) {
    ui::SetLabel(confirmTitleButtonText, title);
}

PopupInGameSpellShop* PopupInGameSpellShop::Create() {
    return InstantiateAs<PopupInGameSpellShop>(
        VornhalPopupTemplateBehaviour::Templates().defaultPopupInGameSpellShop,
        "PopupInGameSpellShop");
}

PopupInGameSpellShop* PopupInGameSpellShop::Show(const std::string& title,
                                                 const std::string& message, Action confirmCallback,
                                                 bool force) {
    PopupInGameSpellShop* popup = Create();
    Show(popup, title, message, std::move(confirmCallback), force);
    return popup;
}

PopupInGameSpellShop* PopupInGameSpellShop::Show(const std::string& title,
                                                 const std::string& message, Action confirmCallback,
                                                 const PopupTemplate& popupTemplate, bool force) {
    PopupInGameSpellShop* popup =
        InstantiateAs<PopupInGameSpellShop>(popupTemplate, "PopupInGameSpellShop");
    Show(popup, title, message, std::move(confirmCallback), force);
    return popup;
}

// Everything is set before the base's Show, so the pop-up does not appear with the template's
// texts or without its callback. The popup pointer must not be null.
void PopupInGameSpellShop::Show(PopupInGameSpellShop* popup, const std::string& title,
                                const std::string& message, Action confirmCallback, bool force) {
    popup->SetTitle(title);
    popup->SetMessage(message);
    popup->SetConfirmCallback(std::move(confirmCallback));
    popup->forced = force;
    // Qualified because this class's own Show overloads hide the base's.
    popup->Popup::Show();
}

void PopupInGameSpellShop::Register() {
    engine::ComponentRegistry::Register<PopupInGameSpellShop>("PopupInGameSpellShop")
        .Base<Popup>()
        .Member("messageText", &PopupInGameSpellShop::messageText)
        .Member("confirmTitleButtonText", &PopupInGameSpellShop::confirmTitleButtonText)
        .Member("confirmButton", &PopupInGameSpellShop::confirmButton)
        .Member("spellIcon", &PopupInGameSpellShop::spellIcon);
}
