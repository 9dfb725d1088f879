#pragma once

#include <cstdint>
#include <memory>

#include "core/Value.h"
#include "net/GameHistory.h"

// What the lobby's panel manager asks of the match session, the tutorial, the social connection
// and the lobby screens it does not own (shop, account, guides, social menu, badges, search
// banner). Every call must be answered by the links installed: the client installs its own at
// start-up, tests install recorders. Without any, Current() is a lobby alone: the calls are
// logged and do nothing, no tutorial runs and no social connection is up.
class LobbyLinks {
public:
    virtual ~LobbyLinks() = default;

    // ---- Match session ----
    virtual void SetGame(bool local, bool tutorial, bool ranked) = 0;
    virtual void SetGameAI(bool tutorial) = 0;
    virtual void CancelGame() = 0;
    // A tutorial step runs / the tutorial is over (the manager's progress).
    virtual bool IsTutorialActive() const = 0;
    virtual bool IsTutorialFinished() const = 0;
    // The tutorial's first match played again, with its step (the guides' button).
    virtual void ReplayFirstMatch() = 0;
    // The social connection is up / the pending team challenge is called off through it.
    virtual bool IsSocialConnected() const = 0;
    virtual void CancelChallenge() = 0;
    // The social connection's loading overlay shown or hidden (nothing without the connection).
    virtual void ShowSocialLoading(bool show) = 0;
    // A friendly challenge agreed in the team chat: an online match that logs in with its id.
    virtual void SetGameChallenge(int32_t challengeID) = 0;
    // Ends the match session under way, if any.
    virtual void DestroyGame() = 0;
    // Watches a fetched replay of a finished game.
    virtual void SetReplay(const GameHistory& gameHistory, const core::Bytes& replay,
                           bool compressed) = 0;

    // ---- Screens ----
    // The shop's section, with the panel to return to after a purchase (-1: none): the home
    // screen's shop (MainMenu::shop).
    virtual void SwitchShopPanel(int32_t panel, int32_t source) = 0;
    virtual void OnShopClosed() = 0;
    // The scene's AccountMenu, when there is one.
    virtual void OpenAccountPanel(int32_t panel) = 0;
    virtual void SetAccountPreviousPanel(int32_t panel) = 0;
    // The scene's GuidesMenu on its first page, when there is one.
    virtual void OpenGuides() = 0;
    // The scene's SocialMenu, when there is one, on one of its panels (SocialMenu's numbers: the
    // home screen names the top teams' one, which the social menu holds to).
    static constexpr int32_t SOCIAL_TOP_TEAMS_PANEL = 7;
    virtual void OpenSocialPanel(int32_t panel) = 0;
    virtual void CloseSocialMenu() = 0;
    virtual void CloseTeamChat() = 0;
    // The daily-quest pop-up's menu over the quests the player holds.
    virtual void OpenDailyQuests() = 0;

    // ---- Badges and the match-search banner ----
    // The lobby's NotificationManager and the panel manager's banner (GameSearchNotification on
    // LaunchMenu::gameSearchNotif).
    virtual void ShowBaseNotification(bool show) = 0;
    virtual void ShowNewsNotification(bool show) = 0;
    virtual void ShowSearchNotification(bool show) = 0;
    virtual void SetSearchMode(int32_t mode) = 0;
    virtual void ShowSearchNotificationAndFadeOut() = 0;
    // A chest gave a card not owned before / took a card to its next tier's copies.
    virtual void IncrNbNewEntityNotifValue() = 0;
    virtual void IncrNbEntityUpgradableNotifValue() = 0;

    // The links in use (the lobby-alone ones unless others were installed; statics reset puts
    // those back).
    static LobbyLinks& Current();
    static void SetCurrent(std::shared_ptr<LobbyLinks> links);
};
