#pragma once

#include <stdexcept>
#include <string>

#include "app/bus/Callback.h"
#include "core/Math.h"
#include "core/TypeName.h"
#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplate.h"

// A pop-up template that cannot be used: empty name, or no component of the kind on its root.
class PopupTemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of every modal pop-up. A kind has a static Create() that instantiates its template,
// static Show(...) forms that fill the instance and hand it to Show(), and an override of
// CloseWithBackButton() saying what the back key does.
//
// Every button follows one rule: its code listeners are removed, the caller's action (when
// given) is added, then Close(): the caller's action always runs before the pop-up closes.
//
// A kind's static Show forms hide Show(): kinds add `using Popup::Show;`. Kinds that override
// Close() add `using Popup::Close;` so that Close(bool, bool) stays visible on them.
class Popup : public engine::Behaviour {
public:
    using Action = Callback<>;

    Popup();
    ~Popup() override;

    // Scene fields (set on the templates).
    core::Color backgroundColor{0.0f, 0.0f, 0.0f, 0.6f};
    bool backgroundCanClose = false;
    engine::Ref<engine::RectTransform> titleBar;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> closeButton;  // optional
    engine::Ref<engine::Button> backButton;   // optional
    // Run by Close(true, ...) and by the close button.
    Action closeCallback;
    // Pushes in front of the stack instead of waiting its turn.
    bool forced = false;
    // The player may close it (background tap, PopupManager::CloseByClient).
    bool clientCanClose = true;

    // Hooks, in the order kinds override them.
    // The close button closes the pop-up (through the override of Close()).
    void Awake() override;
    // Draws over its siblings and over the background catcher.
    void Start() override;
    void Update() override {}
    // Closes without running the close callback: Close(false, false).
    virtual void Close();
    // The back key: the base runs the close callback and closes (Close(true, false)).
    virtual void CloseWithBackButton();
    // Tells the back-key handler of this pop-up's back function (it became the shown one).
    virtual void PopupHaveBeenActivated();
    // Tells the back-key handler that this pop-up left the stack.
    virtual void PopupHaveBeenRemovedFromStack();

    // Hands the pop-up to the stack (PopupManager::Show).
    void Show();
    // Runs the close callback first when asked (and set); then, unless the pop-up is already
    // closing, destroys its object at the end of the frame and removes it from the stack. The
    // removal always notifies the back-key handler, whatever callPopupRemoveFromStackCallback
    // says: the handler relies on exactly one notification per close.
    void Close(bool callCloseCallback, bool callPopupRemoveFromStackCallback = true);

    void SetTitle(const std::string& title);
    std::string GetTitle() const;
    void ShowTitleBar();
    void HideTitleBar();

    // The close button runs the callback (when given), then Close().
    void SetCloseCallback(Action callback);
    const Action& GetCloseCallback() const { return closeCallback; }
    // The back ("preview") button runs the callback (when given), then Close().
    void SetPreviewButton(Action previewCallback);

    void SetClosableByClient(bool value) { clientCanClose = value; }
    bool IsClosableByClient() const { return clientCanClose; }
    void SetForced(bool value) { forced = value; }
    bool IsForced() const { return forced; }

    // True once Close has destroyed the object (until the end of the frame it still exists).
    bool IsClosing() const { return closing_; }

    // Registers the base's scene fields (done by RegisterPopupComponents).
    static void Register();

protected:
    // Builds a template under no parent, names the new object and returns its pop-up of kind
    // T. Throws PopupTemplateError (the object is destroyed) when the template has no T.
    template <class T>
    static T* InstantiateAs(const PopupTemplate& popupTemplate, const std::string& objectName);

    // Removes the button's code listeners, adds the action (when given), then this pop-up's
    // Close(). A null button is ignored.
    void WireButton(engine::Button* button, const Action& action);
    // A listener that calls this pop-up's Close() (the override) while the pop-up exists.
    Action CloseAction();
    static void SetButtonActive(engine::Button* button, bool active);

private:
    static engine::GameObject* InstantiateTemplate(const PopupTemplate& popupTemplate,
                                                   const std::string& objectName);
    static void DiscardInstance(engine::GameObject* instance, const PopupTemplate& popupTemplate,
                                const std::string& kind);

    bool closing_ = false;
};

template <class T>
T* Popup::InstantiateAs(const PopupTemplate& popupTemplate, const std::string& objectName) {
    engine::GameObject* instance = InstantiateTemplate(popupTemplate, objectName);
    if (T* popup = instance->GetComponent<T>()) {
        return popup;
    }
    DiscardInstance(instance, popupTemplate, core::TypeName<T>());
    return nullptr;  // not reached: DiscardInstance throws
}
