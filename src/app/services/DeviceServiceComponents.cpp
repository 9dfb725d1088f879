#include "app/services/DeviceServiceComponents.h"

#include "app/services/FacebookLoginButton.h"
#include "app/services/FacebookManager.h"
#include "app/services/FbFriend.h"
#include "app/services/FbUser.h"
#include "app/services/Friend.h"
#include "app/services/GameServicesLogButton.h"
#include "app/services/PushNotificationHandler.h"
#include "app/services/QGFacebook.h"
#include "app/services/QGGetVideo.h"
#include "app/services/Rater.h"
#include "app/services/RecordGame.h"

void RegisterDeviceServiceComponents() {
    GameServicesLogButton::Register();
    QGFacebook::Register();
    FacebookManager::Register();
    FbUser::Register();
    Friend::Register();
    FbFriend::Register();
    FacebookLoginButton::Register();
    FacebookLogButton::Register();
    Rater::Register();
    PushNotificationHandler::Register();
    QGGetVideo::Register();
    RecordGame::Register();
}
