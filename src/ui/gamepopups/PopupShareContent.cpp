/*
 * Asks the player what text to share alongside a picture, and hands the answer to a callback.
 * During static initialisation it installs itself as the SharePrompt, so captures reach it without
 * naming this class. The suggested text sits in the placeholder, and GetMessageToShare returns
 * what was typed or, failing that, the suggestion. The callback is stored in shareCallback, which
 * both the wired button and OnClick use.
 */
#include "ui/gamepopups/PopupShareContent.h"

#include <memory>
#include <utility>

#include "app/services/SharePrompt.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/popups/VornhalPopupTemplate.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// The game's captures ask through this pop-up what to share: the confirm action reads the
// pop-up it belongs to, whose handle is filled once it exists.
const bool kSharePromptInstalled = [] {
    SharePrompt::Install([](const std::string& title, const std::string& message,
                            const std::string& text, std::shared_ptr<engine::Texture2D> capture,
                            SharePrompt::Confirmed confirmed) {
        // The confirm action needs the pop-up, but must be passed to Show before the pop-up
        // exists. Both sides therefore share this empty handle, which is filled once Show returns.
        // If confirm ran before that, or after the pop-up had gone, it would do nothing.
        auto shown = std::make_shared<engine::Ref<PopupShareContent>>();
        Popup::Action confirm([shown, confirmed = std::move(confirmed)] {
            if (*shown && confirmed) {
                confirmed((*shown)->GetMessageToShare());
            }
        });
        *shown =
            PopupShareContent::Show(title, message, text, std::move(capture), confirm, {}, false);
    });
    return true;
}();

}  // namespace

void PopupShareContent::Awake() {
    Popup::Awake();
    if (shareButton) {
        // The listener holds a Ref, so a click arriving after the pop-up is destroyed finds null
        // and is ignored.
        engine::Ref<PopupShareContent> self(this);
        shareButton->onClick.AddListener(Action([self] {
            if (PopupShareContent* popup = self.get()) {
                popup->OnClick();
            }
        }));
    }
    if (textInputFieldToShare) {
        textInputFieldToShare->lineType = engine::LineType::MultiLineSubmit;
    }
}

// The callback comes before Close because it may read the pop-up: the SharePrompt action takes the
// text from GetMessageToShare at this moment.
void PopupShareContent::OnClick() {
    if (shareCallback) {
        shareCallback();
    }
    Close();
}

std::string PopupShareContent::GetMessage() const {
    return messageText ? messageText->text() : std::string();
}

void PopupShareContent::SetMessage(const std::string& message) {
    ui::SetLabel(messageText, message);
}

// The colour is changed only here; the overload without one leaves the label's colour as it is.
void PopupShareContent::SetMessage(const std::string& message, const core::Color& color) {
    SetMessage(message);
    if (messageText) {
        messageText->color = color;
    }
}

std::string PopupShareContent::GetShareText() const {
    return shareTitleButtonText ? shareTitleButtonText->text() : std::string();
}

void PopupShareContent::SetShareText(const std::string& title) {
    ui::SetLabel(shareTitleButtonText, title);
}

// The member takes the callback first and the button is wired from it, since the parameter is
// empty or unspecified after the move. OnClick reads the same member.
void PopupShareContent::SetConfirmCallback(Action callback) {
    shareCallback = std::move(callback);
    WireButton(shareButton.get(), shareCallback);
}

// Does nothing when the image reference is unset or carries no RawImage, in which case the texture
// is simply released by this call.
void PopupShareContent::SetImageToShare(std::shared_ptr<engine::Texture2D> texture) {
    if (!imageToShare) {
        return;
    }
    if (auto* raw = imageToShare->GetComponent<engine::RawImage>()) {
        raw->texture = std::move(texture);
    }
}

// Writes the placeholder and not the input field, so the suggestion does not count as typed text.
void PopupShareContent::SetMessageToShare(const std::string& msgToShare) {
    ui::SetLabel(placeholderToShare, msgToShare);
}

std::string PopupShareContent::GetMessageToShare() const {
    std::string typed;
    if (textInputFieldToShare) {
        typed = textInputFieldToShare->text();
    } else if (messageToShare) {
        typed = messageToShare->text();
    }
    if (typed.empty() && placeholderToShare) {
        return placeholderToShare->text();
    }
    return typed;
}

PopupShareContent* PopupShareContent::Create() {
    return InstantiateAs<PopupShareContent>(
        VornhalPopupTemplateBehaviour::Templates().defaultPopupShareContent, "Popup share content");
}

// The returned pointer is what lets the SharePrompt action fill its handle.
PopupShareContent* PopupShareContent::Show(const std::string& title, const std::string& message,
                                           const std::string& msgToShare,
                                           std::shared_ptr<engine::Texture2D> image,
                                           Action confirmCallback, Action closeCallback,
                                           bool force) {
    PopupShareContent* popup = Create();
    Show(popup, title, message, msgToShare, std::move(image), std::move(confirmCallback),
         std::move(closeCallback), force);
    return popup;
}

PopupShareContent* PopupShareContent::Show(const std::string& title, const std::string& message,
                                           const std::string& msgToShare,
                                           std::shared_ptr<engine::Texture2D> image,
                                           Action shareCallback, Action closeCallback,
                                           const PopupTemplate& popupTemplate, bool force) {
    PopupShareContent* popup =
        InstantiateAs<PopupShareContent>(popupTemplate, "Popup share content");
    Show(popup, title, message, msgToShare, std::move(image), std::move(shareCallback),
         std::move(closeCallback), force);
    return popup;
}

// Both other overloads end here. All content and both callbacks are set before the base's Show, so
// the pop-up appears complete. The popup pointer is used unchecked and must not be null.
void PopupShareContent::Show(PopupShareContent* popup, const std::string& title,
                             const std::string& message, const std::string& msgToShare,
                             std::shared_ptr<engine::Texture2D> image, Action confirmCallback,
                             Action closeCallback, bool force) {
    popup->SetTitle(title);
    popup->SetMessage(message);
    popup->SetMessageToShare(msgToShare);
    popup->SetImageToShare(std::move(image));
    popup->SetCloseCallback(std::move(closeCallback));
    popup->SetConfirmCallback(std::move(confirmCallback));
    popup->forced = force;
    popup->Popup::Show();
}

// Adds OnClick to the methods that can be found by name, chained to the base's table so that the
// base's names still resolve. The table is built once, on the first call. The qualified
// Popup::Methods avoids virtual dispatch, which would lead back into this function.
const engine::MethodTable& PopupShareContent::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Popup::Methods()).Add("OnClick", &PopupShareContent::OnClick);
    return table;
}

void PopupShareContent::Register() {
    // A new reference member that the template should fill needs its own entry here.
    engine::ComponentRegistry::Register<PopupShareContent>("PopupShareContent")
        .Base<Popup>()
        .Member("messageText", &PopupShareContent::messageText)
        .Member("shareTitleButtonText", &PopupShareContent::shareTitleButtonText)
        .Member("shareButton", &PopupShareContent::shareButton)
        .Member("textInputFieldToShare", &PopupShareContent::textInputFieldToShare)
        .Member("imageToShare", &PopupShareContent::imageToShare)
        .Member("placeholderToShare", &PopupShareContent::placeholderToShare)
        .Member("messageToShare", &PopupShareContent::messageToShare);
}
