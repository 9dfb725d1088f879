/*
 * Runs a two-button question whose negative action can sit on the negative button or on the close
 * button. Awake makes both buttons close the pop-up and bars the player from closing it otherwise.
 * The returning Show overloads instantiate a template and pass it to ShowPopup, which writes the
 * texts, places the actions and opens the pop-up last. Actions set through the two callback
 * setters are kept in fields as well as wired to buttons, because the back key reads
 * negativeCallback rather than the button.
 */
#include "ui/popups/PopupConfirm.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

std::string TextOf(const engine::Ref<engine::Text>& label) {
    // A missing label reads the same as an empty one.
    return label ? label->text() : std::string();
}

}  // namespace

PopupConfirm::PopupConfirm() = default;
PopupConfirm::~PopupConfirm() = default;

void PopupConfirm::Awake() {
    // The base hook runs first, so the clientCanClose value set at the end of this method is the
    // one that stays.
    Popup::Awake();
    // Either button may be absent from a template; it then simply gets no listener.
    if (positiveButton) {
        positiveButton->onClick.AddListener(CloseAction());
    }
    if (negativeButton) {
        negativeButton->onClick.AddListener(CloseAction());
    }
    clientCanClose = false;
}

void PopupConfirm::CloseWithBackButton() {
    // The back key counts as a refusal, so positiveCallback plays no part here.
    if (negativeCallback) {
        negativeCallback();
    }
    Close();
}

std::string PopupConfirm::GetMessage() const {
    return TextOf(messageText);
}

void PopupConfirm::SetMessage(const std::string& message) {
    if (!messageText) {
        return;
    }
    // Visibility is decided anew on each call, so a later message with text brings a hidden label
    // back.
    messageText->gameObject()->SetActive(!message.empty());
    messageText->SetText(message);
}

std::string PopupConfirm::GetPositiveText() const {
    return TextOf(positiveTitleButtonText);
}

std::string PopupConfirm::GetNegativeText() const {
    return TextOf(negativeTitleButtonText);
}

void PopupConfirm::SetPositiveText(const std::string& positiveText) {
    ui::SetLabel(positiveTitleButtonText, positiveText);
}

void PopupConfirm::SetNegativeText(const std::string& negativeText) {
    ui::SetLabel(negativeTitleButtonText, negativeText);
}

void PopupConfirm::SetPositiveCallback(Action callback) {
    // Stored first, then wired from the field, because the parameter has been moved from by then.
    // Field and button thus get the same action.
    positiveCallback = std::move(callback);
    WireButton(positiveButton.get(), positiveCallback);
}

void PopupConfirm::SetNegativeCallback(Action callback) {
    // This field also serves the back key, so setting the negative action here changes what that
    // key runs.
    negativeCallback = std::move(callback);
    WireButton(negativeButton.get(), negativeCallback);
}

PopupConfirm* PopupConfirm::Create() {
    return InstantiateAs<PopupConfirm>(
        BasicPopupTemplateBehaviour::Templates().defaultPositiveNegative,
        "Popup Positive Negative");
}

PopupConfirm* PopupConfirm::Show(const std::string& title, const std::string& message,
                                 const std::string& positiveText, const std::string& negativeText,
                                 Action positiveCallback, Action negativeCallback,
                                 bool showNegativeBtnHasCancelBtn, bool force,
                                 Action closeCallback) {
    PopupConfirm* popup = Create();
    ShowPopup(popup, title, message, positiveText, negativeText, std::move(positiveCallback),
              std::move(negativeCallback), showNegativeBtnHasCancelBtn, force,
              std::move(closeCallback));
    return popup;
}

PopupConfirm* PopupConfirm::Show(const PopupTemplate& popupTemplate, const std::string& title,
                                 const std::string& message, const std::string& positiveText,
                                 const std::string& negativeText, Action positiveCallback,
                                 Action negativeCallback, bool showNegativeBtnHasCancelBtn,
                                 bool force, Action closeCallback) {
    PopupConfirm* popup = InstantiateAs<PopupConfirm>(popupTemplate, "Popup Positive Negative");
    ShowPopup(popup, title, message, positiveText, negativeText, std::move(positiveCallback),
              std::move(negativeCallback), showNegativeBtnHasCancelBtn, force,
              std::move(closeCallback));
    return popup;
}

void PopupConfirm::ShowPopup(PopupConfirm* popup, const std::string& title,
                             const std::string& message, const std::string& positiveText,
                             const std::string& negativeText, Action positiveCallback,
                             Action negativeCallback, bool showNegativeBtnHasCancelBtn, bool force,
                             Action closeCallback) {
    popup->SetTitle(title);
    popup->SetMessage(message);
    popup->SetPositiveText(positiveText);
    popup->SetNegativeText(negativeText);
    popup->SetPositiveCallback(std::move(positiveCallback));
    // Set only when given, so an empty argument does not wipe a close action that the pop-up
    // already holds.
    if (closeCallback) {
        popup->SetCloseCallback(std::move(closeCallback));
    }
    // This choice has to follow the closeCallback step: with the flag set, the SetCloseCallback
    // call below is then the last one and the close button gets the negative action. In the other
    // order closeCallback would take its place.
    if (showNegativeBtnHasCancelBtn) {
        SetButtonActive(popup->negativeButton.get(), false);
        SetButtonActive(popup->closeButton.get(), true);
        popup->SetCloseCallback(std::move(negativeCallback));
    } else {
        // Each branch sets both buttons, so the result does not depend on how the template or an
        // earlier ShowPopup call left them. Here the negative action goes through its setter,
        // which makes it available to the back key too.
        SetButtonActive(popup->negativeButton.get(), true);
        SetButtonActive(popup->closeButton.get(), false);
        popup->SetNegativeCallback(std::move(negativeCallback));
    }
    popup->forced = force;
    // The back button stays hidden wherever the negative action sits; the back key does not need
    // it, as CloseWithBackButton handles that key.
    SetButtonActive(popup->backButton.get(), false);
    // Opened last, so the texts, actions and button states are already in place.
    popup->Popup::Show();
}

void PopupConfirm::Register() {
    // The two callbacks are left out of the registered members, as they get their values from the
    // setters at run time.
    engine::ComponentRegistry::Register<PopupConfirm>("PopupConfirm")
        .Base<Popup>()
        .Member("messageText", &PopupConfirm::messageText)
        .Member("positiveTitleButtonText", &PopupConfirm::positiveTitleButtonText)
        .Member("negativeTitleButtonText", &PopupConfirm::negativeTitleButtonText)
        .Member("positiveButton", &PopupConfirm::positiveButton)
        .Member("negativeButton", &PopupConfirm::negativeButton);
}
