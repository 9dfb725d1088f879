#include "app/AppComponents.h"

#include "app/App.h"
#include "app/GameManager.h"
#include "app/MessengerHelper.h"
#include "net/ConfigSite.h"

void RegisterAppComponents() {
    ConfigSite::Register();
    MessengerHelper::Register();
    App::Register();
    GameManager::Register();
}
