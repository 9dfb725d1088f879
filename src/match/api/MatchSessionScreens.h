#pragma once

#include <cstdint>

#include "core/Value.h"

// What the online match session asks of the screens and players around the match: the lobby's
// play button, search banner and team selection, the tutorial's configuration and step, and the
// match's own computer player. The client installs its implementation at start-up, which must
// answer every call; without one, Get() is a session alone: every call does nothing and the
// queries answer as if there were no such screen.
class MatchSessionScreens {
public:
    virtual ~MatchSessionScreens() = default;

    // The lobby.
    virtual void SetInteractableGameButton(bool interactable) = 0;
    virtual void SetWaitingOpponentUIVisible(bool visible, int32_t gameMode) = 0;
    virtual void CancelMatchMaking() = 0;
    // The search banner: its timer stopped or started again, the search called off, the
    // number of players searching.
    virtual void StopSearchTimer() = 0;
    virtual void ReactiveSearchTimer() = 0;
    virtual void CancelMatchSearch() = 0;
    virtual void SetSearchPlayers(int32_t players) = 0;
    // Whether a player is there to choose his line-up before the match (a lobby with its team
    // selection, no tutorial running).
    virtual bool CanSelectTeam() = 0;
    // Opens the team selection with the opponent-found message's data.
    virtual void OpenTeamSelect(const core::Value& initParams) = 0;
    // The social pop-up and the message window leave the screen before team selection.
    virtual void HideSocialWindows() = 0;

    // The tutorial.
    virtual int32_t TutorialStep() = 0;
    virtual void ForceTutorialStep(int32_t step) = 0;

    // The match's own computer player: the end of the match (decided by the server, or a lost
    // connection). The bot client is the match's own (AI) and is called directly.
    virtual void OnMatchAIEndGame() = 0;
    virtual void OnMatchAIConnectionLost() = 0;

    // Not owned; null puts the session-alone answers back.
    static void Install(MatchSessionScreens* screens);
    static MatchSessionScreens& Get();
};
