/*
 * Shows a pop-up with a text field and can lock its confirm button until the text meets a
 * condition. ButtonChangeColorOnInputSize and ButtonChangeColorOnInputString remember their
 * condition, evaluate it at once and subscribe OnInputChanged, which evaluates the remembered
 * conditions again when the text changes. Both evaluations end in SetGateState, which enables and
 * colours the button. Until one of them is called the button keeps its template state. Show fills
 * and stacks the pop-up without setting a condition, so callers add one to the pop-up they get
 * back.
 */
#include "ui/popups/PopupAlertInputText.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

const core::Color kOpenColor{0.0f, 1.0f, 0.0f, 1.0f};
const core::Color kClosedColor{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

PopupAlertInputText::PopupAlertInputText() = default;
PopupAlertInputText::~PopupAlertInputText() = default;

void PopupAlertInputText::Awake() {
    Popup::Awake();
    if (confirmButton) {
        confirmButton->onClick.AddListener(CloseAction());
    }
}

std::string PopupAlertInputText::GetMessage() const {
    return messageText ? messageText->text() : std::string();
}

void PopupAlertInputText::SetMessage(const std::string& message) {
    ui::SetLabel(messageText, message);
}

void PopupAlertInputText::SetMessage(const std::string& message, const core::Color& color) {
    if (messageText) {
        messageText->SetText(message);
        messageText->color = color;
    }
}

void PopupAlertInputText::SetDefaultInput(const std::string& message) {
    if (inputField) {
        inputField->SetText(message);
    }
}

std::string PopupAlertInputText::GetConfirmText() const {
    return confirmTitleButtonText ? confirmTitleButtonText->text() : std::string();
}

void PopupAlertInputText::SetConfirmText(const std::string& title) {
    ui::SetLabel(confirmTitleButtonText, title);
}

void PopupAlertInputText::SetConfirmCallback(Action callback) {
    confirmCallback = std::move(callback);
    WireButton(confirmButton.get(), confirmCallback);
}

void PopupAlertInputText::ButtonChangeColorOnInputSize(int32_t nbLettersGroup, int32_t size) {
    // Checked before any state changes; a zero here would reach the division below.
    if (nbLettersGroup <= 0) {
        throw std::invalid_argument(
            "ButtonChangeColorOnInputSize: nbLettersGroup must be positive");
    }
    sizeGate_ = size;
    if (inputField) {
        // The letters of a code written in groups, without the separators between groups.
        inputField->SetCharacterLimit(std::max(0, size + 1 - size / nbLettersGroup));
    }
    ChangeStateButton(size);
    // Both gates share this one flag, because OnInputChanged serves them both: setting the second
    // gate, or the same one again with a new value, adds no second listener.
    if (inputField && !inputListening_) {
        inputField->onValueChanged.AddListener(
            Callback<std::string>(this, &PopupAlertInputText::OnInputChanged));
        inputListening_ = true;
    }
}

void PopupAlertInputText::ButtonChangeColorOnInputString(const std::string& inputAttempt) {
    wordGate_ = inputAttempt;
    ChangeStateButton(inputAttempt);
    if (inputField && !inputListening_) {
        inputField->onValueChanged.AddListener(
            Callback<std::string>(this, &PopupAlertInputText::OnInputChanged));
        inputListening_ = true;
    }
}

// The argument is ignored, as each evaluation reads the field itself. With both gates set, the
// word is evaluated last and decides the button: a size of 4 and the word "abcd" leave it closed
// for "abce", though the length fits.
void PopupAlertInputText::OnInputChanged(std::string) {
    if (sizeGate_) {
        ChangeStateButton(*sizeGate_);
    }
    if (wordGate_) {
        ChangeStateButton(*wordGate_);
    }
}

void PopupAlertInputText::ChangeStateButton(int32_t size) {
    const std::string text = inputField ? inputField->text() : std::string();
    // The sign test comes first because a negative size cast to size_t becomes a huge number.
    // Without an input field the text counts as empty, so just a size of 0 opens the gate.
    SetGateState(size >= 0 && engine::Utf8Length(text) == static_cast<size_t>(size));
}

void PopupAlertInputText::ChangeStateButton(const std::string& inputAttempt) {
    const std::string text = inputField ? inputField->text() : std::string();
    // An exact comparison: for the word "DELETE", neither "delete" nor "DELETE " with a trailing
    // space opens the gate.
    SetGateState(text == inputAttempt);
}

void PopupAlertInputText::SetGateState(bool open) {
    if (open) {
        // Once the player has typed what is asked, a stray tap must not throw it away.
        backgroundCanClose = false;
    }
    // Tested after the flag above, so meeting the condition protects the typed text even on a
    // template without a confirm button.
    if (!confirmButton) {
        return;
    }
    confirmButton->SetEnabled(open);
    const core::Color& color = open ? kOpenColor : kClosedColor;
    // The three states get the same colour, so hovering or pressing does not hide whether the gate
    // is open.
    confirmButton->colors.normalColor = color;
    confirmButton->colors.highlightedColor = color;
    confirmButton->colors.pressedColor = color;
}

PopupAlertInputText* PopupAlertInputText::Create() {
    return InstantiateAs<PopupAlertInputText>(
        BasicPopupTemplateBehaviour::Templates().defaultAlertInputText, "Popup Confirm");
}

PopupAlertInputText* PopupAlertInputText::Show(const std::string& title, const std::string& message,
                                               Action confirmCallback, Action closeCallback,
                                               bool force, const std::string& defaulTxt) {
    PopupAlertInputText* popup = Create();
    Show(popup, title, message, std::move(confirmCallback), std::move(closeCallback), force,
         defaulTxt);
    return popup;
}

PopupAlertInputText* PopupAlertInputText::Show(const std::string& title, const std::string& message,
                                               Action confirmCallback, Action closeCallback,
                                               const PopupTemplate& popupTemplate, bool force,
                                               const std::string& defaulTxt) {
    auto* popup = InstantiateAs<PopupAlertInputText>(popupTemplate, "Popup Confirm");
    Show(popup, title, message, std::move(confirmCallback), std::move(closeCallback), force,
         defaulTxt);
    return popup;
}

void PopupAlertInputText::Show(PopupAlertInputText* popup, const std::string& title,
                               const std::string& message, Action confirmCallback,
                               Action closeCallback, bool force, const std::string& defaulTxt) {
    if (popup->inputField) {
        popup->inputField->lineType = engine::LineType::MultiLineNewline;
    }
    popup->SetTitle(title);
    popup->SetMessage(message);
    // Stored even when there is no close button, since the back key runs it through the base
    // CloseWithBackButton().
    popup->SetCloseCallback(std::move(closeCallback));
    popup->SetConfirmCallback(std::move(confirmCallback));
    popup->forced = force;
    popup->SetDefaultInput(defaulTxt);
    popup->Popup::Show();
}

// Callbacks and gates are not registered as members: code sets them on an instance at run time.
void PopupAlertInputText::Register() {
    engine::ComponentRegistry::Register<PopupAlertInputText>("PopupAlertInputText")
        .Base<Popup>()
        .Member("messageText", &PopupAlertInputText::messageText)
        .Member("confirmTitleButtonText", &PopupAlertInputText::confirmTitleButtonText)
        .Member("confirmButton", &PopupAlertInputText::confirmButton)
        .Member("inputField", &PopupAlertInputText::inputField);
}
