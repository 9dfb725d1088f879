#pragma once

#include <cstdint>
#include <string>

#include "lobby/api/LobbyLinks.h"
#include "match/api/MatchSessionScreens.h"

// Joins the lobby and the online match session in the client executable: the lobby's play
// buttons start and cancel sessions through the session holder, and the session reaches the
// lobby's play button, search banner and team selection. Installed once at start-up.
void InstallMatchLobbyWiring();

// The client's answers to the lobby: the match session holder, the tutorial manager, the social
// connection and the lobby's own screens.
class ShippedLobbyLinks final : public LobbyLinks {
public:
    void SetGame(bool local, bool tutorial, bool ranked) override;
    void SetGameAI(bool tutorial) override;
    void CancelGame() override;
    bool IsTutorialActive() const override;
    bool IsTutorialFinished() const override;
    void ReplayFirstMatch() override;
    bool IsSocialConnected() const override;
    void CancelChallenge() override;
    void ShowSocialLoading(bool show) override;
    void SetGameChallenge(int32_t challengeID) override;
    void DestroyGame() override;
    void SetReplay(const GameHistory& gameHistory, const core::Bytes& replay,
                   bool compressed) override;

    void SwitchShopPanel(int32_t panel, int32_t source) override;
    void OnShopClosed() override;
    void OpenAccountPanel(int32_t panel) override;
    void SetAccountPreviousPanel(int32_t panel) override;
    void OpenGuides() override;
    void OpenSocialPanel(int32_t panel) override;
    void CloseSocialMenu() override;
    void CloseTeamChat() override;
    void OpenDailyQuests() override;

    void ShowBaseNotification(bool show) override;
    void ShowNewsNotification(bool show) override;
    void ShowSearchNotification(bool show) override;
    void SetSearchMode(int32_t mode) override;
    void ShowSearchNotificationAndFadeOut() override;
    void IncrNbNewEntityNotifValue() override;
    void IncrNbEntityUpgradableNotifValue() override;
};

// The client's answers to the online match session: the lobby's play button, search banner,
// social windows and team selection, and the tutorial manager's step.
class ShippedSessionScreens final : public MatchSessionScreens {
public:
    void SetInteractableGameButton(bool interactable) override;
    void SetWaitingOpponentUIVisible(bool visible, int32_t gameMode) override;
    void CancelMatchMaking() override;
    void StopSearchTimer() override;
    void ReactiveSearchTimer() override;
    void CancelMatchSearch() override;
    void SetSearchPlayers(int32_t players) override;
    bool CanSelectTeam() override;
    void OpenTeamSelect(const core::Value& initParams) override;
    void HideSocialWindows() override;
    int32_t TutorialStep() override;
    void ForceTutorialStep(int32_t step) override;
    void OnMatchAIEndGame() override;
    void OnMatchAIConnectionLost() override;
};
