#pragma once

#include <string>

#include "engine/Ref.h"
#include "ui/popups/PopupAlertInputText.h"

// A sign-in pop-up: a title, a message, a field, a confirm button and a game-services button
// that is hidden until an action is given to it. Once shown, the confirm runs its action and
// the pop-up stays open, so that the caller decides when it goes (a refused sign-in keeps it).
class PopupConnect : public PopupAlertInputText {
public:
    using Popup::Close;
    using Popup::Show;

    PopupConnect();
    ~PopupConnect() override;

    engine::Ref<engine::Button> buttonConnectGameServices;
    engine::Ref<engine::Text> textButtonConnectGameServices;

    // The base hook: until Show, the confirm button closes the pop-up; the game-services
    // button starts hidden.
    void Awake() override;

    // The confirm button runs the action alone (it no longer closes the pop-up).
    void SetConfirmCallback(Action callback) override;
    // Shows the game-services button and adds the action to it.
    void ActivateGameServicesConnect(Action action);
    void DesactivateGameServicesConnect();
    void SetTextGSButton(const std::string& text);
    std::string GetTextGSButton() const;

    // The template "popups/lobby/PopupConnect", named "Popup Connect".
    static PopupConnect* Create();
    static PopupConnect* Show(const std::string& title, const std::string& message,
                              Action confirmCallback, Action closeCallback = {},
                              bool force = false);

    static void Register();
};
