#pragma once

#include <cstdint>
#include <string>

// What the online match session asks of the screens and players around the match: the lobby's
// play button, search banner and team selection, the tutorial's configuration and step, and the
// match's own computer player. Each installs an implementation while it exists; without one
// every call does nothing and the queries answer as if there were no such screen.
class MatchSessionScreens {
public:
    virtual ~MatchSessionScreens() = default;

    // The lobby.
    virtual void SetInteractableGameButton(bool interactable) { (void)interactable; }
    virtual void SetWaitingOpponentUIVisible(bool visible, int32_t gameMode) {
        (void)visible;
        (void)gameMode;
    }
    virtual void CancelMatchMaking() {}
    // The search banner: its timer stopped or started again, the search called off, the
    // number of players searching.
    virtual void StopSearchTimer() {}
    virtual void ReactiveSearchTimer() {}
    virtual void CancelMatchSearch() {}
    virtual void SetSearchPlayers(int32_t players) { (void)players; }
    // Opens the team selection with the opponent-found message (its JSON text).
    virtual void OpenTeamSelect(const std::string& initParamsJson) { (void)initParamsJson; }
    // The social pop-up and the message window leave the screen before team selection.
    virtual void HideSocialWindows() {}

    // The tutorial.
    virtual int32_t TutorialStep() { return 0; }
    virtual void ForceTutorialStep(int32_t step) { (void)step; }
    virtual void OnTutorialConfig(const std::string& configJson) { (void)configJson; }

    // The match's own computer player: the end of the match (decided by the server, or a lost
    // connection). The bot client is the match's own (AI) and is called directly.
    virtual void OnMatchAIEndGame() {}
    virtual void OnMatchAIConnectionLost() {}

    // Not owned; null puts the do-nothing default back.
    static void Install(MatchSessionScreens* screens);
    static MatchSessionScreens& Get();
};
