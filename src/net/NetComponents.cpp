#include "net/NetComponents.h"

#include "net/ConnectManager.h"
#include "net/FacebookLoginButton.h"
#include "net/FacebookManager.h"
#include "net/GameServicesLogButton.h"
#include "net/InternetChecker.h"

void RegisterNetComponents() {
    InternetChecker::Register();
    ConnectManager::Register();
    // The sign-in buttons and the social network's session, which drive the account session.
    GameServicesLogButton::Register();
    FacebookManager::Register();
    FacebookLoginButton::Register();
    FacebookLogButton::Register();
}
