/*
 * Registers the components for social login, friends, rating, push notifications, video and game
 * recording by calling the Register function of each in turn.
 */
#include "app/DeviceServiceComponents.h"

#include "app/FacebookLoginButton.h"
#include "app/FacebookManager.h"
#include "app/FbFriend.h"
#include "app/FbUser.h"
#include "app/Friend.h"
#include "app/GameServicesLogButton.h"
#include "app/PushNotificationHandler.h"
#include "app/QGFacebook.h"
#include "app/QGGetVideo.h"
#include "app/Rater.h"
#include "app/RecordGame.h"

void RegisterDeviceServiceComponents() {
    GameServicesLogButton::Register();
    QGFacebook::Register();
    FacebookManager::Register();
    FbUser::Register();
    Friend::Register();
    FbFriend::Register();
    // FacebookLoginButton and FacebookLogButton are two separate types despite the close names,
    // and each needs its own call.
    FacebookLoginButton::Register();
    FacebookLogButton::Register();
    Rater::Register();
    PushNotificationHandler::Register();
    QGGetVideo::Register();
    RecordGame::Register();
}
