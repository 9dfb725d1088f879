#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// The lobby's social-network sign-in button. It asks the account session whether to show
// itself (once) and shows the signed-out picture while the session has a network manager.
class FacebookLoginButton : public engine::Behaviour {
public:
    std::shared_ptr<engine::Sprite> fbLoginImage;
    std::shared_ptr<engine::Sprite> fbLogoutImage;
    engine::Ref<engine::Image> facebookDisplayImage;

    // Listens to "FACEBOOK_LOG" and "DISPLAY_FACEBOOK_BUTTON", then asks with
    // "SEND_FACEBOOK_BUTTON".
    void Start() override;
    // Broadcasts "FACEBOOK_LOG" true while ConnectManager has a FacebookManager.
    void Update() override;
    void OnDestroy() override;

    // Shows or hides the button, then stops listening to "DISPLAY_FACEBOOK_BUTTON".
    void DisplayButton(bool state);
    // fbLogoutImage when true, fbLoginImage when false.
    void ChangeStateDisplay(bool state);
    void UpdateStateDisplay() {}
    void OnFbClick() {}

    static void Register();

private:
    bool listeningLog_ = false;
    bool listeningDisplay_ = false;
};

// The older social-network button of the settings: every operation is empty.
class FacebookLogButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> displayImage;
    engine::Ref<engine::Text> connectedText;

    void updateStateButton() {}
    void OnDeconnectedToFacebook() {}
    void OnClick() {}

    static void Register();
};
