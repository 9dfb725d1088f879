#include "lobby/LobbyComponents.h"

#include "collection/CollectionComponents.h"
#include "economy/CurrencyBalanceUI.h"
#include "lobby/GameSearchNotification.h"
#include "lobby/LaunchMenu.h"
#include "lobby/LobbyPopupComponents.h"
#include "lobby/MainMenu.h"
#include "lobby/NotificationManager.h"
#include "lobby/ScreenLoading.h"

void RegisterLobbyComponents() {
    CurrencyBalanceUI::Register();
    GameSearchNotification::Register();
    LaunchMenu::Register();
    MainMenu::Register();
    NavBarToggle::Register();
    NotificationManager::Register();
    ScreenLoading::Register();
    RegisterLobbyPopupComponents();
    RegisterCollectionComponents();
}
