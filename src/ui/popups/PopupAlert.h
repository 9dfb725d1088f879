#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/popups/Popup.h"

namespace engine {
class VerticalLayoutGroup;
}

// A message with one confirm button and optional extra objects. The back key acts as the
// confirm button.
class PopupAlert : public Popup {
public:
    using Popup::Show;
    using ItemList = std::vector<engine::Ref<engine::GameObject>>;

    PopupAlert();
    ~PopupAlert() override;

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::VerticalLayoutGroup> itemContainer;  // optional
    engine::Ref<engine::Text> confirmTitleButtonText;
    engine::Ref<engine::Button> confirmButton;
    Action confirmCallback;

    // The base hook, and the confirm button closes the pop-up.
    void Awake() override;
    // Runs the confirm callback (when set), then Close().
    void CloseWithBackButton() override;
    // The confirm button runs the callback (when given), then Close().
    virtual void SetConfirmCallback(Action callback);

    std::string GetMessage() const;
    void SetMessage(const std::string& message);
    std::string GetConfirmText() const;
    void SetConfirmText(const std::string& title);
    void SetActiveCloseButton(bool active);
    // Moves every live entry under itemContainer, keeping world placement; nothing without a
    // container.
    void SetItemContainer(const ItemList& itemList);

    // BasicPopupTemplate::defaultAlert, named "Popup Confirm".
    static PopupAlert* Create();
    static PopupAlert* Show(const std::string& title, const std::string& message,
                            Action confirmCallback = {}, bool force = false,
                            const ItemList& itemList = {});
    static PopupAlert* Show(const std::string& title, const std::string& message,
                            Action confirmCallback, const PopupTemplate& popupTemplate,
                            bool force = false, const ItemList& itemList = {});
    // Title, message, items, confirm callback, forced, then Popup::Show().
    static void Show(PopupAlert* popup, const std::string& title, const std::string& message,
                     Action confirmCallback, bool force, const ItemList& itemList = {});

    static void Register();
};
