#pragma once

#include <string>

#include "engine/Ref.h"
#include "ui/popups/Popup.h"

namespace engine {
class Image;
}

// An alert with a spell icon (set on the template) and one confirm button; the back key acts as
// the confirm button.
class PopupInGameSpellShop : public Popup {
public:
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> confirmTitleButtonText;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Image> spellIcon;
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

    // VornhalPopupTemplate::defaultPopupInGameSpellShop, named "PopupInGameSpellShop".
    static PopupInGameSpellShop* Create();
    static PopupInGameSpellShop* Show(const std::string& title, const std::string& message,
                                      Action confirmCallback = {}, bool force = false);
    static PopupInGameSpellShop* Show(const std::string& title, const std::string& message,
                                      Action confirmCallback, const PopupTemplate& popupTemplate,
                                      bool force = false);
    // Title, message, confirm callback, forced, then Popup::Show().
    static void Show(PopupInGameSpellShop* popup, const std::string& title,
                     const std::string& message, Action confirmCallback, bool force);

    static void Register();
};
