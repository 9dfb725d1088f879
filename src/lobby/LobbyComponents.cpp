/*
 * Fills the scene component registry for the lobby by calling one static Register() per component
 * type, then three group functions that cover the pop-ups, the collection and the economy. It
 * builds no component and keeps no state of its own.
 */
#include "lobby/LobbyComponents.h"

#include "collection/CollectionComponents.h"
#include "economy/CurrencyBalanceUI.h"
#include "economy/EconomyComponents.h"
#include "lobby/AccountMenu.h"
#include "lobby/DeveloperMenu.h"
#include "lobby/GameSearchNotification.h"
#include "lobby/GuidesMenu.h"
#include "lobby/LaunchMenu.h"
#include "lobby/LobbyPopupComponents.h"
#include "lobby/MainMenu.h"
#include "lobby/MercsPanel.h"
#include "lobby/NewsPanel.h"
#include "lobby/NotificationManager.h"
#include "lobby/PlayerLeagueInfos.h"
#include "lobby/PlayerProfile.h"
#include "lobby/ScreenLoading.h"
#include "lobby/TeamSelect.h"
#include "lobby/TitleScreen.h"
#include "lobby/UI_Settings.h"
#include "lobby/WelcomeInfos.h"
#include "lobby/WelcomeNews.h"
#include "lobby/WelcomeRanking.h"

void RegisterLobbyComponents() {
    AccountMenu::Register();
    CurrencyBalanceUI::Register();
    DeveloperMenu::Register();
    GameSearchNotification::Register();
    GuidesMenu::Register();
    ItemsMenu::Register();
    LaunchMenu::Register();
    // Ties the name "MainMenu" to the class and exposes mainCamera, requestMainMenuDatas and shop
    // by name; renaming one of those strings breaks the match with scene data that uses it.
    MainMenu::Register();
    MercsPanel::Register();
    NavBarToggle::Register();
    NotificationManager::Register();
    PlayerLeagueInfos::Register();
    HeroesInGameIllustrationLoader::Register();
    PlayerProfile::Register();
    ScreenLoading::Register();
    HeroSelect::Register();
    TeamSelect::Register();
    TitleMenu_Hero::Register();
    Title::Register();
    Intro::Register();
    Menuing::Register();
    UI_Settings::Register();
    WelcomeInfos::Register();
    WelcomeNews::Register();
    NewsPanel::Register();
    WelcomeRanking::Register();
    // A new account pop-up kind belongs inside this call, which already covers PopupConnect and
    // PopupEditPassword.
    RegisterLobbyPopupComponents();
    RegisterCollectionComponents();
    RegisterEconomyComponents();
}
