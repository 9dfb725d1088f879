#include "app/AppComponents.h"

#include "app/App.h"
#include "app/GameManager.h"
#include "app/GameSpriteManager.h"
#include "app/Material_Manager.h"
#include "app/MessengerHelper.h"
#include "app/Palette.h"
#include "app/QDebugMgr.h"
#include "app/QGText.h"
#include "app/SpriteManager.h"
#include "net/ConfigSite.h"
#include "net/InternetChecker.h"

void RegisterAppComponents() {
    ConfigSite::Register();
    Palette::Register();
    ButtonScriptable::Register();
    MessengerHelper::Register();
    App::Register();
    GameManager::Register();
    InternetChecker::Register();
    QDebugMgr::Register();
    SpriteManager::Register();
    GameSpriteManager::Register();
    Material_Manager::Register();
    QGText::Register();
}
