/*
 * Registers the app layer's components in one fixed, unconditional sequence. VersionDisplay and
 * Watermark are registered in place, the others through their own Register functions or through
 * the three group functions for pictures, pools and sound, and device services.
 */
#include "app/AppComponents.h"

#include "app/bus/MessengerHelper.h"
#include "app/pictures/GameSpriteManager.h"
#include "app/pictures/Palette.h"
#include "app/pictures/PictureComponents.h"
#include "app/pictures/SpriteManager.h"
#include "app/pools/Material_Manager.h"
#include "app/pools/PoolComponents.h"
#include "app/services/DeviceServiceComponents.h"
#include "app/shell/App.h"
#include "app/shell/ConfigSite.h"
#include "app/shell/GameManager.h"
#include "app/shell/QDebugMgr.h"
#include "app/shell/VersionDisplay.h"
#include "app/texts/QGText.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterAppComponents() {
    Palette::Register();
    ButtonScriptable::Register();
    MessengerHelper::Register();
    App::Register();
    GameManager::Register();
    QDebugMgr::Register();
    // The string is the name the field is registered under, so it must stay the same when the C++
    // member is renamed, or scene data would no longer match.
    engine::ComponentRegistry::Register<VersionDisplay>("VersionDisplay")
        .Member("goGameManager", &VersionDisplay::goGameManager);
    ARENA_COMPONENT(Watermark);
    SpriteManager::Register();
    GameSpriteManager::Register();
    Material_Manager::Register();
    QGText::Register();
    RegisterPictureComponents();
    RegisterPoolAndSoundComponents();
    RegisterDeviceServiceComponents();
    // The site records (ahead of the net components, as they always were).
    ConfigSite::Register();
}
