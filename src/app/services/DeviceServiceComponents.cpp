/*
 * Calls the static Register of six service classes in turn and keeps no state of its own; another
 * wrapper component would need its line here.
 */
#include "app/services/DeviceServiceComponents.h"

#include "app/services/FbUser.h"
#include "app/services/Friend.h"
#include "app/services/PushNotificationHandler.h"
#include "app/services/QGFacebook.h"
#include "app/services/QGGetVideo.h"
#include "app/services/RecordGame.h"

void RegisterDeviceServiceComponents() {
    QGFacebook::Register();
    FbUser::Register();
    Friend::Register();
    PushNotificationHandler::Register();
    QGGetVideo::Register();
    RecordGame::Register();
}
