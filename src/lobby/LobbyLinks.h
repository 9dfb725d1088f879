#pragma once

#include <cstdint>
#include <memory>

#include "core/Value.h"
#include "net/GameHistory.h"

// What the lobby's panel manager asks of the match session and of the lobby screens that are not
// built yet (shop, account, guides, social menu). The default answers as a lobby without those
// pieces: the match calls are logged and do nothing, the screen calls do nothing. Each piece
// installs its own links when it arrives; tests install recorders.
class LobbyLinks {
public:
    virtual ~LobbyLinks() = default;

    // ---- Match session ----
    virtual void SetGame(bool local, bool tutorial, bool ranked);
    virtual void SetGameAI(bool tutorial);
    virtual void CancelGame();
    virtual bool IsTutorialActive() const { return false; }
    virtual bool IsTutorialFinished() const { return true; }
    virtual bool IsSocialConnected() const { return false; }
    virtual void CancelChallenge() {}
    // A friendly challenge agreed in the team chat: an online match that logs in with its id.
    virtual void SetGameChallenge(int32_t challengeID);
    // Ends the match session under way, if any.
    virtual void DestroyGame() {}
    // Watches a fetched replay of a finished game.
    virtual void SetReplay(const GameHistory& gameHistory, const core::Bytes& replay,
                           bool compressed);

    // ---- Screens ----
    // The shop's section, with the panel to return to after a purchase (-1: none). By default
    // the home screen's shop (MainMenu::shop), when the scene has one.
    virtual void SwitchShopPanel(int32_t panel, int32_t source);
    virtual void OnShopClosed();
    // The scene's AccountMenu, when there is one.
    virtual void OpenAccountPanel(int32_t panel);
    virtual void SetAccountPreviousPanel(int32_t panel);
    // The scene's GuidesMenu on its first page, when there is one.
    virtual void OpenGuides();
    // The scene's SocialMenu, when there is one.
    virtual void OpenSocialPanel(int32_t panel);
    virtual void CloseSocialMenu();
    virtual void CloseTeamChat();
    virtual void OpenDailyQuests() {}

    // ---- Badges and the match-search banner ----
    // By default the lobby's NotificationManager and the panel manager's banner
    // (GameSearchNotification on LaunchMenu::gameSearchNotif), when the scene has them.
    virtual void ShowBaseNotification(bool show);
    virtual void ShowNewsNotification(bool show);
    virtual void ShowSearchNotification(bool show);
    virtual void SetSearchMode(int32_t mode);
    virtual void ShowSearchNotificationAndFadeOut();
    // A chest gave a card not owned before / took a card to its next tier's copies.
    virtual void IncrNbNewEntityNotifValue();
    virtual void IncrNbEntityUpgradableNotifValue();

    // The links in use (the default ones unless others were installed; statics reset puts the
    // default back).
    static LobbyLinks& Current();
    static void SetCurrent(std::shared_ptr<LobbyLinks> links);
};
