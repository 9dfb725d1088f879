#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Math.h"
#include "engine/Ref.h"
#include "ui/popups/Popup.h"

namespace engine {
class InputField;
}

// Asks the player for a text: a title, a message, one input field (callers read its text in
// their confirm callback) and a confirm button. Two optional gates keep the confirm button
// off until the text has an exact length or equals an exact word. The back key runs the close
// callback and closes.
class PopupAlertInputText : public Popup {
public:
    using Popup::Show;
    PopupAlertInputText();
    ~PopupAlertInputText() override;

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> confirmTitleButtonText;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::InputField> inputField;
    Action confirmCallback;

    // The base hook, and the confirm button closes the pop-up.
    void Awake() override;

    std::string GetMessage() const;
    void SetMessage(const std::string& message);
    void SetMessage(const std::string& message, const core::Color& color);
    // The input's text.
    void SetDefaultInput(const std::string& message);
    std::string GetConfirmText() const;
    void SetConfirmText(const std::string& title);
    // The confirm button runs the callback (when given), then Close().
    virtual void SetConfirmCallback(Action callback);

    // A code of `size` characters typed in groups of nbLettersGroup letters with one separator
    // between groups: the input takes at most size + 1 - size / nbLettersGroup characters, and
    // the confirm button opens exactly when the text is `size` characters long (now and after
    // every change). nbLettersGroup must be positive (std::invalid_argument otherwise).
    void ButtonChangeColorOnInputSize(int32_t nbLettersGroup, int32_t size);
    // The confirm button opens exactly when the text equals inputAttempt, case and all (now
    // and after every change).
    void ButtonChangeColorOnInputString(const std::string& inputAttempt);
    // One evaluation of each gate. Once met, a background tap no longer closes the pop-up (for
    // good); the button is green while the condition holds and grey and inert otherwise.
    void ChangeStateButton(int32_t size);
    void ChangeStateButton(const std::string& inputAttempt);

    // BasicPopupTemplate::defaultAlertInputText, named "Popup Confirm".
    static PopupAlertInputText* Create();
    static PopupAlertInputText* Show(const std::string& title, const std::string& message,
                                     Action confirmCallback = {}, Action closeCallback = {},
                                     bool force = false, const std::string& defaulTxt = {});
    static PopupAlertInputText* Show(const std::string& title, const std::string& message,
                                     Action confirmCallback, Action closeCallback,
                                     const PopupTemplate& popupTemplate, bool force = false,
                                     const std::string& defaulTxt = {});
    // Multi-line input (Enter adds a line), title, message, callbacks, forced, the input's
    // text, then Popup::Show().
    static void Show(PopupAlertInputText* popup, const std::string& title,
                     const std::string& message, Action confirmCallback, Action closeCallback,
                     bool force, const std::string& defaulTxt);

    static void Register();

private:
    void SetGateState(bool open);
    void OnInputChanged(std::string text);

    std::optional<int32_t> sizeGate_;
    std::optional<std::string> wordGate_;
    bool inputListening_ = false;
};
