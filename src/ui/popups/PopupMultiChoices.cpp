/*
 * Shows a message with a run-time number of buttons, each copied from one template button. Show
 * sets the texts, then for each label and action adds a button, names it and wires it, and last
 * prepares the back button and displays the pop-up. Buttons and callbacks live in two lists
 * matched by index, and access to a button goes through a bounds check that throws.
 */
#include "ui/popups/PopupMultiChoices.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/popups/OtherPopupTemplate.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

void SetOptionalLabel(const engine::Ref<engine::Text>& label,
                      const std::optional<std::string>& message) {
    // An absent message hides the label, whereas an empty string keeps it shown with no text.
    ui::SetShown(label, message.has_value());
    if (message) {
        ui::SetLabel(label, *message);
    }
}

}  // namespace

PopupMultiChoices::PopupMultiChoices() = default;
PopupMultiChoices::~PopupMultiChoices() = default;

// At most one action runs here, the preview one taking precedence over the close one; the pop-up
// closes in either case, even with neither set.
void PopupMultiChoices::CloseWithBackButton() {
    if (previewCallback) {
        previewCallback();
    } else if (closeCallback) {
        closeCallback();
    }
    Close();
}

std::string PopupMultiChoices::GetMessage() const {
    return messageText ? messageText->text() : std::string();
}

void PopupMultiChoices::SetMessage(const std::optional<std::string>& message) {
    SetOptionalLabel(messageText, message);
}

std::string PopupMultiChoices::GetMessageChoices() const {
    return messageChoices ? messageChoices->text() : std::string();
}

void PopupMultiChoices::SetMessageChoices(const std::optional<std::string>& message) {
    SetOptionalLabel(messageChoices, message);
}

engine::Button* PopupMultiChoices::CheckedButton(int32_t numButton) const {
    // The negative test comes first, since the cast would turn -1 into a huge index. An entry
    // whose reference is empty counts as missing too.
    if (numButton < 0 || static_cast<size_t>(numButton) >= buttons.size() ||
        !buttons[static_cast<size_t>(numButton)]) {
        throw std::out_of_range("PopupMultiChoices: no button " + std::to_string(numButton));
    }
    return buttons[static_cast<size_t>(numButton)].get();
}

std::string PopupMultiChoices::GetConfirmText(int32_t numButton) const {
    engine::Text* label = CheckedButton(numButton)->GetComponentInChildren<engine::Text>(true);
    return label != nullptr ? label->text() : std::string();
}

void PopupMultiChoices::SetConfirmText(int32_t numButton, const std::string& title) {
    if (auto* label = CheckedButton(numButton)->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(title);
    }
}

// Does nothing without a template button, so a following SetConfirmText or SetButtonCallback for
// that index would throw.
void PopupMultiChoices::AddButton(int32_t index) {
    if (!buttonToDuplicate) {
        return;
    }
    if (index < 0) {
        throw std::out_of_range("PopupMultiChoices: negative button index");
    }
    engine::Transform* parent =
        panelButton ? panelButton.get() : buttonToDuplicate->transform()->parent();
    engine::Button* button = engine::Instantiate(buttonToDuplicate.get(), parent, false);
    button->gameObject()->SetActive(true);
    // The copy gets its close handler at once, before SetButtonCallback supplies an action.
    button->onClick.AddListener(CloseAction());
    // The copy's scale is set to 1 whatever the template's own scale is.
    button->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    const auto at = static_cast<size_t>(index);
    // An index past the end appends instead of leaving a gap: index 5 with 2 buttons puts the new
    // one at 2.
    if (at < buttons.size()) {
        buttons[at] = button;
    } else {
        buttons.push_back(button);
    }
    // The empty action holds the new button's place until its callback is set. The position is
    // capped at the list's size, because inserting beyond the end is undefined: index 5 with 2
    // callbacks inserts at 2.
    buttonsCallback.insert(
        buttonsCallback.begin() + static_cast<std::ptrdiff_t>(std::min(at, buttonsCallback.size())),
        Action());
}

void PopupMultiChoices::SetButtonCallback(int32_t numButton, Action confirmCallback) {
    // Looked up first, so a bad index throws before the callback list changes.
    engine::Button* button = CheckedButton(numButton);
    const auto at = static_cast<size_t>(numButton);
    if (buttonsCallback.size() <= at) {
        // Fills any gap with empty actions: index 3 with 1 callback stored grows the list to 4,
        // leaving 1 and 2 empty.
        buttonsCallback.resize(at + 1);
    }
    buttonsCallback[at] = confirmCallback;
    WireButton(button, confirmCallback);
}

PopupMultiChoices* PopupMultiChoices::Create() {
    return InstantiateAs<PopupMultiChoices>(
        OtherPopupTemplateBehaviour::Templates().defaultMultiChoices, "Popup Multi Choices");
}

PopupMultiChoices* PopupMultiChoices::Show(const std::string& title,
                                           const std::optional<std::string>& message,
                                           const std::optional<std::string>& messageChoices,
                                           const ButtonCallbacks& buttonCallBack,
                                           Action previewButton, Action closeCallback, bool force) {
    PopupMultiChoices* popup = Create();
    Show(popup, title, message, messageChoices, buttonCallBack, std::move(previewButton),
         std::move(closeCallback), force);
    return popup;
}

PopupMultiChoices* PopupMultiChoices::Show(const std::string& title,
                                           const std::optional<std::string>& message,
                                           const std::optional<std::string>& messageChoices,
                                           const ButtonCallbacks& buttonCallBack,
                                           Action previewButton, Action closeCallback,
                                           const PopupTemplate& popupTemplate, bool force) {
    auto* popup = InstantiateAs<PopupMultiChoices>(popupTemplate, "Popup Multi Choices");
    Show(popup, title, message, messageChoices, buttonCallBack, std::move(previewButton),
         std::move(closeCallback), force);
    return popup;
}

void PopupMultiChoices::Show(PopupMultiChoices* popup, const std::string& title,
                             const std::optional<std::string>& message,
                             const std::optional<std::string>& messageChoices,
                             const ButtonCallbacks& buttonCallBack, Action previewButton,
                             Action closeCallback, bool force) {
    popup->SetTitle(title);
    popup->SetMessage(message);
    popup->SetMessageChoices(messageChoices);
    // Passed as a copy because the same action is needed again below for the member.
    popup->SetCloseCallback(closeCallback);
    // Without a template button no buttons would be created and SetConfirmText would throw on the
    // first label, so the whole loop is skipped.
    if (popup->buttonToDuplicate) {
        int32_t i = 0;
        // The button must exist before it is named or wired. On a pop-up with no buttons yet, the
        // indexes 0, 1, 2 follow the order of the given entries.
        for (const auto& [label, action] : buttonCallBack) {
            popup->AddButton(i);
            popup->SetConfirmText(i, label);
            popup->SetButtonCallback(i, action);
            ++i;
        }
    }
    popup->forced = force;
    // Copied to the member before the move below; CloseWithBackButton reads the member, while the
    // visible button gets the moved action.
    popup->previewCallback = previewButton;
    popup->closeCallback = std::move(closeCallback);
    if (previewButton) {
        popup->SetPreviewButton(std::move(previewButton));
    } else {
        // With no preview action the back button is hidden, and the back key falls through to the
        // close callback.
        SetButtonActive(popup->backButton.get(), false);
    }
    popup->Popup::Show();
}

void PopupMultiChoices::Register() {
    // The lists of buttons and callbacks are not registered, as AddButton fills them at run time.
    engine::ComponentRegistry::Register<PopupMultiChoices>("PopupMultiChoices")
        .Base<Popup>()
        .Member("messageText", &PopupMultiChoices::messageText)
        .Member("messageChoices", &PopupMultiChoices::messageChoices)
        .Member("nbButtons", &PopupMultiChoices::nbButtons)
        .Member("panelButton", &PopupMultiChoices::panelButton)
        .Member("buttonToDuplicate", &PopupMultiChoices::buttonToDuplicate);
}
