/*
 * Gives the default answers for LobbyLinks: match calls only write a log line, while screen and
 * badge calls look up the live screen and forward to it, doing nothing when it is absent. Callers
 * reach these methods through Current(), which picks the links installed with SetCurrent() or else
 * a built-in default object. Screens are looked up again on each call, so no pointer to a scene
 * object is kept between calls.
 */
#include "lobby/LobbyLinks.h"

#include <utility>

#include "core/Log.h"
#include "core/Statics.h"
#include "economy/Shop.h"
#include "lobby/AccountMenu.h"
#include "lobby/GameSearchNotification.h"
#include "lobby/GuidesMenu.h"
#include "lobby/LaunchMenu.h"
#include "lobby/MainMenu.h"
#include "lobby/NotificationManager.h"
#include "social/SocialMenu.h"

namespace {

// Returns the holder by reference because SetCurrent() assigns through it. The pointer starts
// empty, which Current() reads as "use the default".
std::shared_ptr<LobbyLinks>& Installed() {
    static std::shared_ptr<LobbyLinks> links;
    // A static initialiser runs once, so the reset hook is registered on the first call and not
    // again, however often the links are replaced.
    static const bool registered = [] {
        core::Statics::Register("LobbyLinks", [] { links.reset(); });
        return true;
    }();
    (void)registered;
    return links;
}

// Null when there is no LaunchMenu, when its gameSearchNotif is unset, or when that object lacks
// the component; callers test the one result for all three cases.
GameSearchNotification* Banner() {
    const LaunchMenu* menu = LaunchMenu::instance.get();
    return menu != nullptr && menu->gameSearchNotif
               ? menu->gameSearchNotif->GetComponent<GameSearchNotification>()
               : nullptr;
}

}  // namespace

void LobbyLinks::OpenAccountPanel(int32_t panel) {
    if (AccountMenu* account = AccountMenu::Instance.get()) {
        account->OpenPanel(panel);
    }
}

void LobbyLinks::SetAccountPreviousPanel(int32_t panel) {
    if (AccountMenu* account = AccountMenu::Instance.get()) {
        // Only records the panel to go back to; nothing is opened here.
        account->previousOpennedPanel = panel;
    }
}

void LobbyLinks::OpenGuides() {
    if (GuidesMenu* guides = GuidesMenu::Instance()) {
        guides->OpenPanel(GuidesMenu::GETTING_STARTED);
    }
}

void LobbyLinks::OpenSocialPanel(int32_t panel) {
    if (SocialMenu* social = SocialMenu::Instance().get()) {
        social->OpenPanel(panel);
    }
}

void LobbyLinks::CloseSocialMenu() {
    if (SocialMenu* social = SocialMenu::Instance().get()) {
        social->CloseSocialMenu();
    }
}

void LobbyLinks::CloseTeamChat() {
    if (SocialMenu* social = SocialMenu::Instance().get()) {
        social->CloseTeamTchatPanel(true);
    }
}

void LobbyLinks::SetGame(bool local, bool tutorial, bool ranked) {
    // The leading std::string makes each + a string concatenation. SetGame(true, false, false)
    // logs "no match session to start (local yes, tutorial no, ranked no)".
    core::Log::Info("lobby", std::string("no match session to start (local ") +
                                 (local ? "yes" : "no") + ", tutorial " +
                                 (tutorial ? "yes" : "no") + ", ranked " + (ranked ? "yes" : "no") +
                                 ")");
}

void LobbyLinks::SetGameAI(bool /*tutorial*/) {
    core::Log::Info("lobby", "no match session to start against the computer");
}

void LobbyLinks::SetGameChallenge(int32_t challengeID) {
    core::Log::Info("lobby",
                    "no match session to start for challenge " + std::to_string(challengeID));
}

void LobbyLinks::SetReplay(const GameHistory& gameHistory, const core::Bytes& /*replay*/,
                           bool /*compressed*/) {
    // Only the game's id is used; the replay bytes and the compressed flag are ignored.
    core::Log::Info("lobby",
                    "no match session to watch game " + std::to_string(gameHistory.gameID));
}

void LobbyLinks::CancelGame() {
    core::Log::Info("lobby", "no match session to cancel");
}

void LobbyLinks::ShowBaseNotification(bool show) {
    if (NotificationManager* badges = NotificationManager::getInstance()) {
        badges->ShowBaseNotification(show);
    }
}

void LobbyLinks::IncrNbNewEntityNotifValue() {
    if (NotificationManager* badges = NotificationManager::getInstance()) {
        badges->IncrNbNewEntityNotifValue();
    }
}

void LobbyLinks::IncrNbEntityUpgradableNotifValue() {
    if (NotificationManager* badges = NotificationManager::getInstance()) {
        badges->IncrNbEntityUpgradableNotifValue();
    }
}

void LobbyLinks::ShowNewsNotification(bool show) {
    if (NotificationManager* badges = NotificationManager::getInstance()) {
        badges->ShowBtnNewsNotif(show);
    }
}

void LobbyLinks::ShowSearchNotification(bool show) {
    if (GameSearchNotification* banner = Banner()) {
        banner->ShowNotification(show);
    }
}

void LobbyLinks::SetSearchMode(int32_t mode) {
    if (GameSearchNotification* banner = Banner()) {
        banner->SetMode(mode);
    }
}

void LobbyLinks::ShowSearchNotificationAndFadeOut() {
    if (GameSearchNotification* banner = Banner()) {
        banner->ShowNotificationAndFadeOut();
    }
}

LobbyLinks& LobbyLinks::Current() {
    static LobbyLinks fallback;
    const std::shared_ptr<LobbyLinks>& links = Installed();
    // The reference does not share ownership: installing other links or resetting statics can
    // destroy the object behind it, so call Current() anew instead of storing the result.
    return links ? *links : fallback;
}

void LobbyLinks::SwitchShopPanel(int32_t panel, int32_t source) {
    // Both the home screen and its shop must exist. MainMenu clears its instance in OnDestroy, so
    // a call made between scenes does nothing.
    if (MainMenu* menu = MainMenu::instance.get(); menu != nullptr && menu->shop) {
        menu->shop->SwithShopPanel(panel, source);
    }
}

void LobbyLinks::OnShopClosed() {
    if (MainMenu* menu = MainMenu::instance.get(); menu != nullptr && menu->shop) {
        menu->shop->OnClose();
    }
}

void LobbyLinks::SetCurrent(std::shared_ptr<LobbyLinks> links) {
    // Passing null brings the default object back, just as the statics reset does.
    Installed() = std::move(links);
}
