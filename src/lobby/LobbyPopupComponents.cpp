#include "lobby/LobbyPopupComponents.h"

#include "lobby/PopupCodeGenerated.h"
#include "lobby/PopupConfirmChangeAccount.h"
#include "lobby/PopupConfirmDeleteAccount.h"
#include "lobby/PopupConnect.h"
#include "lobby/PopupEditPassword.h"
#include "lobby/PopupEnterCode.h"

void RegisterLobbyPopupComponents() {
    PopupCodeGenerated::Register();
    PopupConfirmChangeAccount::Register();
    PopupConfirmDeleteAccount::Register();
    PopupConnect::Register();
    PopupEditPassword::Register();
    PopupEnterCode::Register();
}
