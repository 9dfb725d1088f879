/*
 * Records a game played on one device. Each move-stream request passing through is stored under
 * the side that was playing, then handed on to GameLocal. Container() joins the two streams with
 * the hero and item selections, the starting gold and the first player, and Write() encodes that
 * into a file. The first recorded request fixes the first player.
 */
#include "match/sync/LocalReplayRecorder.h"

#include <fstream>

#include "match/api/GameConstants.h"
#include "match/control/PlayerControl.h"
#include "match/session/JSONDatas.h"
#include "match/session/MatchDefines.h"

LocalReplayRecorder::LocalReplayRecorder() : GameLocal(false) {}

void LocalReplayRecorder::SendRequestToServer(const std::string& rqName,
                                              const platform::SocketObject& args) {
    if (rqName == GameConstants::RQ_MOVE_HERO) {
        // On one device the side that plays is the local one until its switch is answered.
        const PlayerControl* control = PlayerControl::Instance();
        // With no PlayerControl the request counts for side 2.
        const int32_t side =
            control != nullptr && control->player_owner == GameConstants::PLAYER_ID::PLAYER_1 ? 1
                                                                                              : 2;
        if (firstPlayer_ == 0) {
            firstPlayer_ = side;
        }
        // Stored before the callback, so a Container() taken inside onTurnEnd already holds the
        // switch that ended the turn. Side 1 goes to index 0, side 2 to index 1.
        streams_[side - 1].push_back(args);
        if (onTurnEnd && ReplayContainer::IsSwitchOfTurn(args)) {
            onTurnEnd(static_cast<PLAYER_ID>(side));
        }
    }
    GameLocal::SendRequestToServer(rqName, args);
}

ReplayContainer LocalReplayRecorder::Container() const {
    ReplayContainer c;
    c.playersHeroes = platform::SocketObject::FromJson(
        JSONDatas::GenerateRP_HEROES(player1HeroesSelections, player2HeroesSelections,
                                     &player1ItemsSelections, &player2ItemsSelections));
    c.startGold = MatchDefines::Int("NB_GOLD_START_GAME", 0);
    // Zero means nothing was recorded yet; side 2 then stands as first player.
    c.firstPlayer = firstPlayer_ == 0 ? 2 : firstPlayer_;
    c.replayPlayer1 = streams_[0];
    c.replayPlayer2 = streams_[1];
    return c;
}

bool LocalReplayRecorder::Write(const std::string& path, std::string& error) const {
    const std::vector<uint8_t> bytes = Container().Encode();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
