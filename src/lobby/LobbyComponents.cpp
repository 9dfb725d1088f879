#include "lobby/LobbyComponents.h"

#include "economy/CurrencyBalanceUI.h"
#include "lobby/LobbyPopupComponents.h"
#include "lobby/MainMenu.h"
#include "lobby/ScreenLoading.h"

void RegisterLobbyComponents() {
    CurrencyBalanceUI::Register();
    MainMenu::Register();
    ScreenLoading::Register();
    RegisterLobbyPopupComponents();
}
