#pragma once

#include <string>

#include "engine/Ref.h"
#include "ui/popups/Popup.h"

// A title and a message without buttons, for waiting and blocking states: it stays until code
// closes it (or the template's close button, when it has one). The back key does nothing.
class PopupBlockAlert : public Popup {
public:
    using Popup::Show;
    PopupBlockAlert();
    ~PopupBlockAlert() override;

    engine::Ref<engine::Text> messageText;

    void CloseWithBackButton() override {}

    std::string GetMessage() const;
    void SetMessage(const std::string& message);

    // BasicPopupTemplate::defaultBlockAlert, named "Popup Block Alert".
    static PopupBlockAlert* Create();
    static PopupBlockAlert* Show(const std::string& title, const std::string& message,
                                 bool force = false);
    static PopupBlockAlert* Show(const std::string& title, const std::string& message,
                                 const PopupTemplate& popupTemplate, bool force = false);
    static void Show(PopupBlockAlert* popup, const std::string& title, const std::string& message,
                     bool force);

    static void Register();
};
