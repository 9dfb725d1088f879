#include "lobby/LobbyComponents.h"

#include "lobby/LobbyPopupComponents.h"
#include "lobby/MainMenu.h"
#include "lobby/ScreenLoading.h"

void RegisterLobbyComponents() {
    MainMenu::Register();
    ScreenLoading::Register();
    RegisterLobbyPopupComponents();
}
