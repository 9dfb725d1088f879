#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/session/Game.h"
#include "match/session/TrainingStart.h"

class PlayerAI;

// The session of a game against the computer: no connection; it answers the match's requests
// on the device. The computer player plays side 1, the local player side 2 and begins. The
// rosters are GameLocal's selection tables.
class GameAI : public Game {
public:
    explicit GameAI(bool isTutorial);
    ~GameAI() override;

    static GameAI* Instance();

    // -1 until "GameGateway_play" gives the match an id.
    int32_t gameID = -1;
    // Off for a match with no web server at all.
    bool useWebGateway = true;
    engine::Ref<PlayerAI> playerAI;
    // The computer player's random source is seeded with this when set (a seeded match).
    std::optional<uint32_t> computerSeed;
    // The end has been dealt with: reported and answered, or nothing to report.
    bool endDone = false;
    // The chest the end report gave (0: none).
    int32_t chestReward = 0;

    PlayerAI* GetAI() const;

    // The local side's slot (1 to 4) from the player's deck at the tier of its card; an empty
    // item slot gets tier 1. Slots beyond the tables (the tutorials ask for items 5 to 8) are
    // ignored.
    static void ChooseOwnHero(int32_t slot);
    // The hero at a slot (1 to 4) of a side's table (GameLocal's; the tutorial fills side 1).
    static void SetHero(PLAYER_ID player, int32_t slot, int32_t id, int32_t tier);
    static void ChooseOwnItem(int32_t slot);
    // A training match: the local side from the deck, the computer's side the first four
    // heroes of the catalogue at tier 1 with no powers.
    static void FillTrainingRosters();
    // Both sides' heroes and deck powers from the rosters a match start carries, as the
    // server's "7" gives them to an online match: without the powers the shop offers none.
    static void StoreRosters(const platform::SocketObject& rosters);
    void EndTurn(int32_t player, float time, int32_t nbLvlUp) {
        (void)player;
        (void)time;
        (void)nbLvlUp;
    }

    // Builds the rosters from the tables and loads the match scene, as a server's "7" would.
    void ConnectToSocketServer();
    // "4" launches the game, "5" confirms its end; the move stream and the end of turn have
    // no receiver.
    void SendRequestToServer(const std::string& rqName,
                             const platform::SocketObject& args) override;
    void OnEndGame(bool doYouWinTheGame, bool opponentLeave) override;
    // The switch of turn to the computer has finished: its heroes may move, its turn starts.
    void OnEndSwitchTurn();

private:
    static engine::Routine LaunchGame(GameAI* session);
    // Reports the end (or, without an id, only shows the end screen's button).
    void ReportEnd(bool doYouWinTheGame);
    void ShowEndButton();

    TrainingStart start_;
};
