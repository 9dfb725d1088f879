/*
 * Gathers the shell's registrations in one call, running the static Register of each listed class
 * in turn and keeping no state itself. A class added to the shell needs its own line here to be
 * registered with the others.
 */
#include "app/shell/AppComponents.h"

#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "app/pictures/GameSpriteManager.h"
#include "app/pools/Material_Manager.h"
#include "app/bus/MessengerHelper.h"
#include "app/pictures/Palette.h"
#include "app/shell/QDebugMgr.h"
#include "app/texts/QGText.h"
#include "app/pictures/SpriteManager.h"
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
