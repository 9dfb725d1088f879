#include "main/Startup.h"

#include "app/shell/AppComponents.h"
#include "app/services/DeviceServiceComponents.h"
#include "app/pictures/PictureComponents.h"
#include "app/pools/PoolComponents.h"
#include "data/PlayerData.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MediaSystems.h"
#include "engine/ui/UIRegistration.h"
#include "lobby/LobbyComponents.h"
#include "lobby/LobbyPopupComponents.h"
#include "match/api/MatchEntry.h"
#include "net/ConnectManager.h"
#include "ui/UiToolkitComponents.h"

void RegisterClientComponents() {
    engine::RegisterPhysicsComponents();
    engine::MediaSystems::Install();
    engine::RegisterUIComponents();
    RegisterAppComponents();
    RegisterPictureComponents();
    RegisterDeviceServiceComponents();
    RegisterUiToolkitComponents();
    RegisterPoolAndSoundComponents();
    ConnectManager::Register();
    PlayerData::Register();
    RegisterLobbyComponents();
    RegisterLobbyPopupComponents();
    RegisterMatchComponents();
}
