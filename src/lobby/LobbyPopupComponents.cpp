/*
 * Registers the two account pop-up components, PopupConnect and PopupEditPassword.
 */
#include "lobby/LobbyPopupComponents.h"

#include "lobby/PopupConnect.h"
#include "lobby/PopupEditPassword.h"

void RegisterLobbyPopupComponents() {
    PopupConnect::Register();
    PopupEditPassword::Register();
}
