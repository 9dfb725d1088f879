/*
 * Builds and shows a message with a single confirm action. The Show forms that build a pop-up
 * obtain one from the default or a given template and pass it to the last form, which fills it and
 * puts it on the stack. The confirm action is stored as well as wired: the button runs the wired
 * copy, while the back key runs the stored one. The text getters return an empty string when a
 * template lacks the label.
 */
#include "ui/popups/PopupAlert.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/widgets/WidgetSteps.h"

PopupAlert::PopupAlert() = default;
PopupAlert::~PopupAlert() = default;

void PopupAlert::Awake() {
    Popup::Awake();
    if (confirmButton) {
        confirmButton->onClick.AddListener(CloseAction());
    }
}

// Replaces the base behaviour, so the back key does not run closeCallback: with both callbacks
// set, only confirmCallback runs. If that callback has already closed the pop-up, the Close()
// after it returns at the closing_ check.
void PopupAlert::CloseWithBackButton() {
    if (confirmCallback) {
        confirmCallback();
    }
    Close();
}

void PopupAlert::SetConfirmCallback(Action callback) {
    confirmCallback = std::move(callback);
    WireButton(confirmButton.get(), confirmCallback);
}

std::string PopupAlert::GetMessage() const {
    return messageText ? messageText->text() : std::string();
}

void PopupAlert::SetMessage(const std::string& message) {
    ui::SetLabel(messageText, message);
}

std::string PopupAlert::GetConfirmText() const {
    return confirmTitleButtonText ? confirmTitleButtonText->text() : std::string();
}

void PopupAlert::SetConfirmText(const std::string& title) {
    ui::SetLabel(confirmTitleButtonText, title);
}

void PopupAlert::SetActiveCloseButton(bool active) {
    SetButtonActive(closeButton.get(), active);
}

void PopupAlert::SetItemContainer(const ItemList& itemList) {
    if (!itemContainer) {
        return;
    }
    for (const auto& item : itemList) {
        if (engine::GameObject* go = item.get()) {
            go->transform()->SetParent(itemContainer->transform(), true);
        }
    }
}

PopupAlert* PopupAlert::Create() {
    return InstantiateAs<PopupAlert>(BasicPopupTemplateBehaviour::Templates().defaultAlert,
                                     "Popup Confirm");
}

PopupAlert* PopupAlert::Show(const std::string& title, const std::string& message,
                             Action confirmCallback, bool force, const ItemList& itemList) {
    PopupAlert* popup = Create();
    Show(popup, title, message, std::move(confirmCallback), force, itemList);
    return popup;
}

PopupAlert* PopupAlert::Show(const std::string& title, const std::string& message,
                             Action confirmCallback, const PopupTemplate& popupTemplate, bool force,
                             const ItemList& itemList) {
    // The default templates are not consulted, so this form works without a
    // BasicPopupTemplateBehaviour; a template whose root has no PopupAlert throws before anything
    // is shown.
    PopupAlert* popup = InstantiateAs<PopupAlert>(popupTemplate, "Popup Confirm");
    Show(popup, title, message, std::move(confirmCallback), force, itemList);
    return popup;
}

void PopupAlert::Show(PopupAlert* popup, const std::string& title, const std::string& message,
                      Action confirmCallback, bool force, const ItemList& itemList) {
    popup->SetTitle(title);
    popup->SetMessage(message);
    popup->SetItemContainer(itemList);
    popup->SetConfirmCallback(std::move(confirmCallback));
    // Set before Popup::Show(), the call through which the pop-up joins the stack and forced can
    // take effect.
    popup->forced = force;
    popup->Popup::Show();
}

void PopupAlert::Register() {
    engine::ComponentRegistry::Register<PopupAlert>("PopupAlert")
        .Base<Popup>()
        .Member("messageText", &PopupAlert::messageText)
        .Member("itemContainer", &PopupAlert::itemContainer)
        .Member("confirmTitleButtonText", &PopupAlert::confirmTitleButtonText)
        .Member("confirmButton", &PopupAlert::confirmButton);
}
