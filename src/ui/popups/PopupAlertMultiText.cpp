/*
 * Builds an alert whose body is a row of labels cloned from one template label. The two Show
 * overloads that return a pop-up differ only in the template they instantiate; both pass the new
 * instance to the static Show, which fills the texts, wires the actions and then opens it through
 * the base Popup. The preview and close actions are held twice: the base setters receive them, and
 * copies stay in this class for the back key.
 */
#include "ui/popups/PopupAlertMultiText.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/popups/BasicPopupTemplate.h"

PopupAlertMultiText::PopupAlertMultiText() = default;
PopupAlertMultiText::~PopupAlertMultiText() = default;

void PopupAlertMultiText::CloseWithBackButton() {
    // One callback runs at most: with both set, the preview action wins and the close action is
    // skipped. Close() follows in every case, also when neither is set.
    if (previewCallback) {
        previewCallback();
    } else if (closeCallback) {
        closeCallback();
    }
    Close();
}

void PopupAlertMultiText::AddParagraph(int32_t numberParagraph, const std::string& textParagraph) {
    // Without a template label, or with a negative number, nothing is added. The sign test has to
    // come before the cast to size_t below, where -1 would turn into a huge index.
    if (!textToDuplicate || numberParagraph < 0) {
        return;
    }
    // Without a panel the copy goes beside the template label, under the same parent.
    engine::Transform* parent =
        panelText ? panelText.get() : textToDuplicate->transform()->parent();
    engine::Text* paragraph = engine::Instantiate(textToDuplicate.get(), parent, false);
    // Activated explicitly, so the paragraph shows even if the template label itself is kept
    // inactive.
    paragraph->gameObject()->SetActive(true);
    paragraph->SetText(textParagraph);
    paragraph->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    const auto index = static_cast<size_t>(numberParagraph);
    // Grows the list only as far as needed: number 4 on a list of two resizes it to five, leaving
    // default refs at 2 and 3. A smaller number than the size just overwrites its slot.
    if (paragraphs.size() <= index) {
        paragraphs.resize(index + 1);
    }
    paragraphs[index] = paragraph;
}

PopupAlertMultiText* PopupAlertMultiText::Create() {
    return InstantiateAs<PopupAlertMultiText>(
        BasicPopupTemplateBehaviour::Templates().defaultAlertMultiText,
        "Popup PopupAlertMultiText");
}

PopupAlertMultiText* PopupAlertMultiText::Show(const std::string& title,
                                               const std::string& messageTitle,
                                               const std::vector<std::string>& messageParagraph,
                                               Action confirmCallback, Action previewCallBack,
                                               Action closeCallback, bool force) {
    PopupAlertMultiText* popup = Create();
    Show(popup, title, messageTitle, messageParagraph, std::move(confirmCallback),
         std::move(previewCallBack), std::move(closeCallback), force);
    return popup;
}

PopupAlertMultiText* PopupAlertMultiText::Show(const std::string& title,
                                               const std::string& messageTitle,
                                               const std::vector<std::string>& messageParagraph,
                                               Action confirmCallback, Action previewCallBack,
                                               Action closeCallback,
                                               const PopupTemplate& popupTemplate, bool force) {
    auto* popup = InstantiateAs<PopupAlertMultiText>(popupTemplate, "Popup PopupAlertMultiText");
    Show(popup, title, messageTitle, messageParagraph, std::move(confirmCallback),
         std::move(previewCallBack), std::move(closeCallback), force);
    return popup;
}

void PopupAlertMultiText::Show(PopupAlertMultiText* popup, const std::string& title,
                               const std::string& messageTitle,
                               const std::vector<std::string>& messageParagraph,
                               Action confirmCallback, Action previewCallBack, Action closeCallback,
                               bool force) {
    popup->SetTitle(title);
    popup->SetMessage(messageTitle);
    // Numbers follow the vector order from 0, so paragraphs[i] matches messageParagraph[i].
    for (size_t i = 0; i < messageParagraph.size(); ++i) {
        popup->AddParagraph(static_cast<int32_t>(i), messageParagraph[i]);
    }
    // Copied rather than moved, because both actions are still needed for the base setters below.
    popup->previewCallback = previewCallBack;
    popup->closeCallback = closeCallback;
    popup->SetCloseCallback(std::move(closeCallback));
    // Read before the move on the next line, after which the parameter no longer tells whether an
    // action was given. The preview action is handled the same way.
    const bool hasConfirm = static_cast<bool>(confirmCallback);
    popup->SetConfirmCallback(std::move(confirmCallback));
    SetButtonActive(popup->confirmButton.get(), hasConfirm);
    const bool hasPreview = static_cast<bool>(previewCallBack);
    popup->SetPreviewButton(std::move(previewCallBack));
    SetButtonActive(popup->backButton.get(), hasPreview);
    popup->forced = force;
    // Opened last, with texts, actions and button states in place. The qualified name picks the
    // base's Show without arguments and bypasses virtual dispatch.
    popup->Popup::Show();
}

void PopupAlertMultiText::Register() {
    engine::ComponentRegistry::Register<PopupAlertMultiText>("PopupAlertMultiText")
        .Base<PopupAlert>()
        .Member("nbText", &PopupAlertMultiText::nbText)
        .Member("panelText", &PopupAlertMultiText::panelText)
        .Member("textToDuplicate", &PopupAlertMultiText::textToDuplicate);
}
