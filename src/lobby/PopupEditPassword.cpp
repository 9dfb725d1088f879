/*
 * Lets the player type a new password twice and passes it on when both entries agree. Each change
 * in either field re-evaluates CanConfirm, which drives the confirm button, and OnClick asks it
 * once more before acting. The password leaves through confirmCallback after both fields have been
 * emptied, and the pop-up then closes. Show sets the texts, callbacks and forced state before
 * displaying anything.
 */
#include "lobby/PopupEditPassword.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/popups/VornhalPopupTemplate.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
constexpr const char* kTemplate = "popups/lobby/PopupEditPassword";

// A field the template lacks is skipped, so Awake can pass both references without testing them.
void MakeSecret(engine::InputField* field) {
    if (!field) {
        return;
    }
    field->SetContentType(engine::ContentType::Password);
    field->lineType = engine::LineType::SingleLine;
    field->SetCharacterLimit(PopupEditPassword::MAX_PASSWORD_LENGTH);
}
}  // namespace

void PopupEditPassword::Awake() {
    Popup::Awake();
    if (closeButton) {
        closeButton->onClick.AddListener([this] { Close(); });
    }
    MakeSecret(passwordInputField.get());
    MakeSecret(confirmPasswordInputField.get());
    for (engine::InputField* field : {passwordInputField.get(), confirmPasswordInputField.get()}) {
        if (field) {
            // Both fields share one handler, because an edit in either can make or break the
            // match.
            field->onValueChanged.AddListener(
                engine::UIEvent<std::string>::Listener(this, &PopupEditPassword::OnFieldChanged));
        }
    }
    if (confirmButton) {
        // Nothing has been typed yet, so the button waits for OnFieldChanged to open it.
        confirmButton->SetInteractable(false);
        confirmButton->onClick.AddListener(
            engine::UIEvent<>::Listener(this, &PopupEditPassword::OnClick));
    }
}

bool PopupEditPassword::CanConfirm() const {
    const engine::InputField* first = passwordInputField.get();
    const engine::InputField* second = confirmPasswordInputField.get();
    // "abc" with "abc" passes; "abc" with "abC" fails, and so do two empty fields, although they
    // are equal. A missing field also fails, which lets OnClick use passwordInputField without a
    // null test.
    return first && second && !first->text().empty() && first->text() == second->text();
}

// The new text passed in is ignored: it comes from one field, and the decision needs both.
void PopupEditPassword::OnFieldChanged(std::string) {
    if (confirmButton) {
        confirmButton->SetInteractable(CanConfirm());
    }
}

void PopupEditPassword::ClearFields() {
    for (engine::InputField* field : {passwordInputField.get(), confirmPasswordInputField.get()}) {
        if (field) {
            field->SetText("");
        }
    }
}

void PopupEditPassword::OnClick() {
    // OnClick is public and can be called without the button, so its disabled state is not enough
    // of a guard.
    if (!CanConfirm()) {
        return;
    }
    // A copy, taken before ClearFields empties the field it comes from.
    const std::string password = passwordInputField->text();
    // Emptied ahead of the callback, so the fields no longer hold the password while the action
    // runs.
    ClearFields();
    if (confirmCallback) {
        confirmCallback(password);
    }
    // Reached without a callback too: a valid confirm closes the pop-up even when nobody takes the
    // password.
    Close();
}

std::string PopupEditPassword::GetMessage() const {
    return messageText ? messageText->text() : std::string();
}

void PopupEditPassword::SetMessage(const std::string& text) {
    ui::SetLabel(messageText, text);
}

std::string PopupEditPassword::GetConfirmText() const {
    return confirmTitleButtonText ? confirmTitleButtonText->text() : std::string();
}

void PopupEditPassword::SetConfirmText(const std::string& text) {
    ui::SetLabel(confirmTitleButtonText, text);
}

PopupEditPassword* PopupEditPassword::Create() {
    const engine::Ref<VornhalPopupTemplateBehaviour> game =
        VornhalPopupTemplateBehaviour::instance();
    // The game's own template wins if its behaviour exists and names one; an empty name falls back
    // to the path above.
    const PopupTemplate chosen =
        game && !VornhalPopupTemplateBehaviour::Templates().defaultPopupEditPassword.name.empty()
            ? VornhalPopupTemplateBehaviour::Templates().defaultPopupEditPassword
            : PopupTemplate(kTemplate);
    return InstantiateAs<PopupEditPassword>(chosen, "Popup Edit Password");
}

PopupEditPassword* PopupEditPassword::Show(const std::string& title, const std::string& message,
                                           ConfirmAction confirmCallback, Action closeCallback,
                                           bool force) {
    PopupEditPassword* popup = Create();
    popup->SetTitle(title);
    popup->SetMessage(message);
    popup->SetConfirmCallback(std::move(confirmCallback));
    popup->SetCloseCallback(std::move(closeCallback));
    popup->SetForced(force);
    // The qualified call names the base's Show explicitly, apart from this class's static Show.
    popup->Popup::Show();
    return popup;
}

void PopupEditPassword::Register() {
    engine::ComponentRegistry::Register<PopupEditPassword>("PopupEditPassword")
        .Base<Popup>()
        .Member("messageText", &PopupEditPassword::messageText)
        .Member("confirmTitleButtonText", &PopupEditPassword::confirmTitleButtonText)
        .Member("confirmButton", &PopupEditPassword::confirmButton)
        .Member("passwordInputField", &PopupEditPassword::passwordInputField)
        .Member("confirmPasswordInputField", &PopupEditPassword::confirmPasswordInputField);
}
