/*
 * Carries a pop-up through its life: a template is instantiated, its buttons are wired, Show()
 * puts it on the stack and Close() takes it off. With a PopupManager instance both steps go
 * through it; otherwise PopupManager's static functions are used. Back-key handling is linked by
 * broadcasts: activation sends a function that closes this pop-up, and leaving the stack sends the
 * matching removal. The closing_ flag ties the paths together, since buttons, the back key and
 * callbacks can ask for the same close.
 */
#include "ui/popups/Popup.h"

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/WidgetSteps.h"

Popup::Popup() = default;
Popup::~Popup() = default;

void Popup::Awake() {
    if (closeButton) {
        closeButton->onClick.AddListener(CloseAction());
    }
}

void Popup::Start() {
    transform()->SetAsLastSibling();
}

void Popup::Close() {
    Close(false, false);
}

void Popup::CloseWithBackButton() {
    Close(true, false);
}

void Popup::PopupHaveBeenActivated() {
    // The function holds a weak handle: it does nothing once the pop-up is gone or closing.
    engine::Ref<Popup> self(this);
    GameManager::BackFunction back([self] {
        Popup* popup = self.get();
        // IsClosing() is tested here because Close(true, ...) runs the close callback before it
        // looks at closing_; without the test a late back key would run that callback again.
        if (popup != nullptr && !popup->IsClosing()) {
            popup->CloseWithBackButton();
        }
    });
    Messenger::Broadcast(GameManager::ADD_POPUP_BACK_FUNCTION, back);
}

void Popup::PopupHaveBeenRemovedFromStack() {
    Messenger::Broadcast(GameManager::REMOVE_POPUP_BACK_FUNCTION);
}

void Popup::Show() {
    if (engine::Ref<PopupManager> manager = PopupManager::instance()) {
        manager->Show(this);
        return;
    }
    // Without a manager the pop-up must be parented here, as InstantiateTemplate leaves it under
    // no parent.
    PopupManager::AttachToCanvas(transform());
    PopupManager::AddPopupToStack(this);
}

void Popup::Close(bool callCloseCallback, bool callPopupRemoveFromStackCallback) {
    // Every removal notifies the back-key handler: the flag is kept for callers' sake only.
    (void)callPopupRemoveFromStackCallback;
    // Keeps this object alive for the length of the call: the callback may destroy it.
    const engine::Ref<Popup> self(this);
    if (callCloseCallback && closeCallback) {
        closeCallback();
    }
    // A pop-up already closing (a button whose callback closed it, a second tap in the same
    // frame) must not leave the stack twice: that would pop someone else's back function.
    if (!self || closing_ || gameObject()->IsDestroyPending()) {
        return;
    }
    // Set before the removal below, so a nested Close() reached from it returns early instead of
    // removing the pop-up again.
    closing_ = true;
    // Destruction waits for the end of the frame, so this object is still usable for the removal
    // that follows.
    engine::Destroy(gameObject());
    if (engine::Ref<PopupManager> manager = PopupManager::instance()) {
        manager->Remove(this, true);
    } else {
        PopupManager::RemovePopupFromStack(this, true);
    }
}

void Popup::SetTitle(const std::string& title) {
    ui::SetLabel(titleText, title);
}

std::string Popup::GetTitle() const {
    return titleText ? titleText->text() : std::string();
}

void Popup::ShowTitleBar() {
    ui::SetShown(titleBar, true);
}

void Popup::HideTitleBar() {
    ui::SetShown(titleBar, false);
}

void Popup::SetCloseCallback(Action callback) {
    closeCallback = std::move(callback);
    // The button runs the callback and then Close(), which in the base is Close(false, false), so
    // the close itself does not run the callback a second time.
    WireButton(closeButton.get(), closeCallback);
}

void Popup::SetPreviewButton(Action previewCallback) {
    WireButton(backButton.get(), previewCallback);
}

void Popup::WireButton(engine::Button* button, const Action& action) {
    if (button == nullptr) {
        return;
    }
    // Also drops the listener added in Awake; left in place, it would close the pop-up ahead of
    // the action.
    button->onClick.RemoveAllListeners();
    if (action) {
        button->onClick.AddListener(action);
    }
    button->onClick.AddListener(CloseAction());
}

Popup::Action Popup::CloseAction() {
    engine::Ref<Popup> self(this);
    return Action([self] {
        if (Popup* popup = self.get()) {
            popup->Close();
        }
    });
}

void Popup::SetButtonActive(engine::Button* button, bool active) {
    if (button != nullptr) {
        button->gameObject()->SetActive(active);
    }
}

engine::GameObject* Popup::InstantiateTemplate(const PopupTemplate& popupTemplate,
                                               const std::string& objectName) {
    if (popupTemplate.empty()) {
        throw PopupTemplateError("no pop-up template for \"" + objectName + "\"");
    }
    engine::GameObject* instance = engine::Instantiate(popupTemplate.name);
    instance->SetName(objectName);
    return instance;
}

void Popup::DiscardInstance(engine::GameObject* instance, const PopupTemplate& popupTemplate,
                            const std::string& kind) {
    // Removed at once: the throw below means no caller receives the instance, so nobody else could
    // destroy it.
    engine::DestroyImmediate(instance);
    throw PopupTemplateError("pop-up template " + popupTemplate.name + " has no " + kind +
                             " on its root");
}

void Popup::Register() {
    engine::ComponentRegistry::Register<Popup>("Popup")
        .Member("backgroundColor", &Popup::backgroundColor)
        .Member("backgroundCanClose", &Popup::backgroundCanClose)
        .Member("titleBar", &Popup::titleBar)
        .Member("titleText", &Popup::titleText)
        .Member("closeButton", &Popup::closeButton)
        .Member("backButton", &Popup::backButton)
        .Member("forced", &Popup::forced)
        .Member("clientCanClose", &Popup::clientCanClose);
}
