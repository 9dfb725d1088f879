#pragma once

#include <cstdint>

#include "lobby/api/LobbyLinks.h"
#include "main/MatchLobbyWiring.h"

namespace lobbytest {

// The base of the tests' lobby recorders: answers every call as a lobby with nothing around it
// (no match session, no tutorial under way, no social connection, no screens behind the calls).
// A recorder overrides the calls its test watches.
class QuietLobbyLinks : public LobbyLinks {
public:
    void SetGame(bool /*local*/, bool /*tutorial*/, bool /*ranked*/) override {}
    void SetGameAI(bool /*tutorial*/) override {}
    void CancelGame() override {}
    bool IsTutorialActive() const override { return false; }
    bool IsTutorialFinished() const override { return true; }
    void ReplayFirstMatch() override {}
    bool IsSocialConnected() const override { return false; }
    void CancelChallenge() override {}
    void ShowSocialLoading(bool /*show*/) override {}
    void SetGameChallenge(int32_t /*challengeID*/) override {}
    void DestroyGame() override {}
    void SetReplay(const GameHistory& /*gameHistory*/, const core::Bytes& /*replay*/,
                   bool /*compressed*/) override {}
    void SwitchShopPanel(int32_t /*panel*/, int32_t /*source*/) override {}
    void OnShopClosed() override {}
    void OpenAccountPanel(int32_t /*panel*/) override {}
    void SetAccountPreviousPanel(int32_t /*panel*/) override {}
    void OpenGuides() override {}
    void OpenSocialPanel(int32_t /*panel*/) override {}
    void CloseSocialMenu() override {}
    void CloseTeamChat() override {}
    void OpenDailyQuests() override {}
    void ShowBaseNotification(bool /*show*/) override {}
    void ShowNewsNotification(bool /*show*/) override {}
    void ShowSearchNotification(bool /*show*/) override {}
    void SetSearchMode(int32_t /*mode*/) override {}
    void ShowSearchNotificationAndFadeOut() override {}
    void IncrNbNewEntityNotifValue() override {}
    void IncrNbEntityUpgradableNotifValue() override {}
};

// The base of the recorders of the shipped lobby's tests: every call goes on to the client's
// own links; a recorder overrides the calls its test watches (the match it must not start).
class ShippedLobbyLinksBut : public LobbyLinks {
public:
    void SetGame(bool local, bool tutorial, bool ranked) override {
        shipped_.SetGame(local, tutorial, ranked);
    }
    void SetGameAI(bool tutorial) override { shipped_.SetGameAI(tutorial); }
    void CancelGame() override { shipped_.CancelGame(); }
    bool IsTutorialActive() const override { return shipped_.IsTutorialActive(); }
    bool IsTutorialFinished() const override { return shipped_.IsTutorialFinished(); }
    void ReplayFirstMatch() override { shipped_.ReplayFirstMatch(); }
    bool IsSocialConnected() const override { return shipped_.IsSocialConnected(); }
    void CancelChallenge() override { shipped_.CancelChallenge(); }
    void ShowSocialLoading(bool show) override { shipped_.ShowSocialLoading(show); }
    void SetGameChallenge(int32_t challengeID) override { shipped_.SetGameChallenge(challengeID); }
    void DestroyGame() override { shipped_.DestroyGame(); }
    void SetReplay(const GameHistory& gameHistory, const core::Bytes& replay,
                   bool compressed) override {
        shipped_.SetReplay(gameHistory, replay, compressed);
    }
    void SwitchShopPanel(int32_t panel, int32_t source) override {
        shipped_.SwitchShopPanel(panel, source);
    }
    void OnShopClosed() override { shipped_.OnShopClosed(); }
    void OpenAccountPanel(int32_t panel) override { shipped_.OpenAccountPanel(panel); }
    void SetAccountPreviousPanel(int32_t panel) override {
        shipped_.SetAccountPreviousPanel(panel);
    }
    void OpenGuides() override { shipped_.OpenGuides(); }
    void OpenSocialPanel(int32_t panel) override { shipped_.OpenSocialPanel(panel); }
    void CloseSocialMenu() override { shipped_.CloseSocialMenu(); }
    void CloseTeamChat() override { shipped_.CloseTeamChat(); }
    void OpenDailyQuests() override { shipped_.OpenDailyQuests(); }
    void ShowBaseNotification(bool show) override { shipped_.ShowBaseNotification(show); }
    void ShowNewsNotification(bool show) override { shipped_.ShowNewsNotification(show); }
    void ShowSearchNotification(bool show) override { shipped_.ShowSearchNotification(show); }
    void SetSearchMode(int32_t mode) override { shipped_.SetSearchMode(mode); }
    void ShowSearchNotificationAndFadeOut() override {
        shipped_.ShowSearchNotificationAndFadeOut();
    }
    void IncrNbNewEntityNotifValue() override { shipped_.IncrNbNewEntityNotifValue(); }
    void IncrNbEntityUpgradableNotifValue() override {
        shipped_.IncrNbEntityUpgradableNotifValue();
    }

private:
    ShippedLobbyLinks shipped_;
};

}  // namespace lobbytest
