/*
 * Drives the sign-in button entirely through the Messenger bus. Start subscribes two handlers and
 * broadcasts a request; the answer arrives at DisplayButton, which acts on one answer and
 * unsubscribes itself. ChangeStateDisplay stays subscribed until OnDestroy and swaps the picture.
 * One flag per subscription records what is still to be removed, so both DisplayButton and
 * OnDestroy can ask for the same removal.
 */
#include "net/FacebookLoginButton.h"

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/ConnectManager.h"
#include "net/FacebookManager.h"

namespace {

// The bus may have been emptied by a scene change since the listener was added.
template <class T>
void StopListening(const BusEvent<bool>& event, T* target, void (T::*method)(bool),
                   bool& listening) {
    // The flag is tested first, so a second call for the same event does nothing: after
    // DisplayButton has unsubscribed, OnDestroy skips that event.
    if (listening && Messenger::eventTable().contains(event.name)) {
        Messenger::RemoveListener(event, target, method);
    }
    listening = false;
}

}  // namespace

void FacebookLoginButton::Start() {
    Messenger::AddListener(ConnectManager::FACEBOOK_LOG, this,
                           &FacebookLoginButton::ChangeStateDisplay);
    listeningLog_ = true;
    Messenger::AddListener(ConnectManager::DISPLAY_FACEBOOK_BUTTON, this,
                           &FacebookLoginButton::DisplayButton);
    listeningDisplay_ = true;
    // Asked only after both listeners are in place, so an answer broadcast straight away still
    // reaches DisplayButton.
    Messenger::Broadcast(ConnectManager::SEND_FACEBOOK_BUTTON);
}

void FacebookLoginButton::Update() {
    engine::Ref<GameManager> manager = GameManager::instance();
    // Each link of the chain may be null, so all three are checked. While they hold, the event
    // goes out on every update and reaches every listener of FACEBOOK_LOG, not just this button.
    if (manager && manager->connectManager && manager->connectManager->facebookManager) {
        Messenger::Broadcast(ConnectManager::FACEBOOK_LOG, true);
    }
}

void FacebookLoginButton::OnDestroy() {
    StopListening(ConnectManager::FACEBOOK_LOG, this, &FacebookLoginButton::ChangeStateDisplay,
                  listeningLog_);
    StopListening(ConnectManager::DISPLAY_FACEBOOK_BUTTON, this,
                  &FacebookLoginButton::DisplayButton, listeningDisplay_);
}

void FacebookLoginButton::DisplayButton(bool state) {
    gameObject()->SetActive(state);
    StopListening(ConnectManager::DISPLAY_FACEBOOK_BUTTON, this,
                  &FacebookLoginButton::DisplayButton, listeningDisplay_);
}

void FacebookLoginButton::ChangeStateDisplay(bool state) {
    if (facebookDisplayImage) {
        facebookDisplayImage->sprite = state ? fbLogoutImage : fbLoginImage;
    }
}

void FacebookLoginButton::Register() {
    engine::ComponentRegistry::Register<FacebookLoginButton>("FacebookLoginButton")
        .Member("fbLoginImage", &FacebookLoginButton::fbLoginImage)
        .Member("fbLogoutImage", &FacebookLoginButton::fbLogoutImage)
        .Member("facebookDisplayImage", &FacebookLoginButton::facebookDisplayImage);
}

void FacebookLogButton::Register() {
    engine::ComponentRegistry::Register<FacebookLogButton>("FacebookLogButton")
        .Member("displayImage", &FacebookLogButton::displayImage)
        .Member("connectedText", &FacebookLogButton::connectedText);
}
