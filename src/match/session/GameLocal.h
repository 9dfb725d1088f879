#pragma once

#include <cstdint>
#include <string>

#include "app/bus/BusEvent.h"
#include "engine/Routine.h"
#include "match/session/Game.h"
#include "match/session/JSONDatas.h"
#include "match/session/TrainingStart.h"

// The session of a match that two players play in turn on one device (and of the tutorial's
// matches): it answers the match's requests on the device, and at each end of turn hands the
// controls to the other side.
class GameLocal : public Game {
public:
    static constexpr BusEvent<> GAME_LOCAL_END_TURN_EVENT{"GAME_LOCAL_END_TURN_EVENT"};

    static JSONDatas::Selections player1HeroesSelections;
    static JSONDatas::Selections player2HeroesSelections;
    static JSONDatas::Selections player1ItemsSelections;
    static JSONDatas::Selections player2ItemsSelections;

    // Outside a tutorial both sides are given the local player's deck (heroes and items at
    // their collection tiers); a tutorial fills the selections itself before it starts.
    explicit GameLocal(bool isTutorial);

    // -1 until the web gateway gives the training match an id.
    int32_t gameID = -1;
    // The web reports of a training match ("GameGateway_play", "GameGateway_endGamePve");
    // off for a match that runs with no server at all.
    bool useWebGateway = true;

    // The lobby's local training: both sides play the local player's deck, each card at its
    // collection tier, and the deck powers' records come from those rosters. Off for the
    // tutorial's matches and a match of its own, which choose their own cards.
    bool deckFromAccount = false;

    // Slots 1 to 4; any side but PLAYER_1 and PLAYER_2 and any other slot are ignored.
    static void SetHero(PLAYER_ID player, int32_t slot, int32_t id, int32_t tier);
    static void SetItem(PLAYER_ID player, int32_t slot, int32_t id, int32_t tier);
    // Side 2's hero or item of that slot becomes the local deck's card of the same slot, at
    // its collection tier (an empty item slot at tier 1).
    static void ChooseOwnHero(int32_t slot);
    static void ChooseOwnItem(int32_t slot);
    // Both sides: the local deck's four heroes and four items.
    static void FillBothSidesFromDeck();

    // The rosters built on the device start the match: the local side (always side 2 here),
    // the heroes' roster rows and the match scene.
    void ConnectToSocketServer();
    // The match roster of a start message: for each side's "hero0" to "hero3", the catalogue
    // hero of "heroid" at "tier" with its ten level rows. A hero missing from the catalogue,
    // or an entry of the wrong shape, leaves its slot empty.
    static void StoreRosters(const platform::SocketObject& start);
    void SendRequestToServer(const std::string& rqName,
                             const platform::SocketObject& args) override;
    void OnEndGame(bool doYouWinTheGame, bool opponentLeave) override;

private:
    void EndOfTurn(const platform::SocketObject& args);
    static engine::Routine LaunchRoutine(GameLocal* session);
    // Reports the end (or, without an id, only shows the end screen's button).
    void ReportEnd();
    void ShowEndButton();

    TrainingStart start_;
};
