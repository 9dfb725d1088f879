#include "lobby/LobbyComponents.h"

#include "economy/CurrencyBalanceUI.h"
#include "lobby/LaunchMenu.h"
#include "lobby/LobbyPopupComponents.h"
#include "lobby/MainMenu.h"
#include "lobby/ScreenLoading.h"

void RegisterLobbyComponents() {
    CurrencyBalanceUI::Register();
    LaunchMenu::Register();
    MainMenu::Register();
    NavBarToggle::Register();
    ScreenLoading::Register();
    RegisterLobbyPopupComponents();
}
