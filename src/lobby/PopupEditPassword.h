#pragma once

#include <string>

#include "core/Callback.h"
#include "engine/Ref.h"
#include "ui/popups/Popup.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

// Two masked single-line fields for a new account password and its repetition. The confirm
// button opens only while the first field holds something and both hold the same text; a
// confirm hands the password to the confirm action (it is never kept here: both fields are
// emptied) and closes.
class PopupEditPassword : public Popup {
public:
    using Popup::Show;
    using ConfirmAction = core::Callback<const std::string&>;
    static constexpr int32_t MAX_PASSWORD_LENGTH = 30;

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> confirmTitleButtonText;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::InputField> passwordInputField;
    engine::Ref<engine::InputField> confirmPasswordInputField;
    ConfirmAction confirmCallback;

    // The close button closes, both fields are masked single lines that report their changes,
    // and the confirm button starts closed.
    void Awake() override;

    void SetConfirmCallback(ConfirmAction callback) { confirmCallback = std::move(callback); }
    std::string GetMessage() const;
    void SetMessage(const std::string& text);
    std::string GetConfirmText() const;
    void SetConfirmText(const std::string& text);
    // Both fields checked again, then the action with the password, then Close().
    void OnClick();
    bool CanConfirm() const;

    // The template "popups/lobby/PopupEditPassword" (or the game's password template when the
    // scene names one), named "Popup Edit Password".
    static PopupEditPassword* Create();
    static PopupEditPassword* Show(const std::string& title, const std::string& message,
                                   ConfirmAction confirmCallback, Action closeCallback = {},
                                   bool force = false);

    static void Register();

private:
    void OnFieldChanged(std::string);
    void ClearFields();
};
