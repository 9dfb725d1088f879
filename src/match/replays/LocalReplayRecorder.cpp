#include "match/replays/LocalReplayRecorder.h"

#include <fstream>

#include "match/api/GameConstants.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/session/JSONDatas.h"
#include "match/session/MatchDefines.h"

LocalReplayRecorder::LocalReplayRecorder() : GameLocal(false) {}

void LocalReplayRecorder::SendRequestToServer(const std::string& rqName,
                                              const platform::SocketObject& args) {
    // On one device the side that plays is the local one until its switch is answered.
    const PlayerControl* control = PlayerControl::Instance();
    const int32_t side =
        control != nullptr && control->player_owner == GameConstants::PLAYER_ID::PLAYER_1 ? 1 : 2;
    if (rqName == GameConstants::RQ_SURRENDER && !GameConstants::isTutorial) {
        // The match ends where the side on turn gave it up, as the match server writes a
        // surrender into a stored replay: without it the replay stops at the last move and
        // never ends.
        platform::SocketObject end;
        end.PutUtfString("end_game", "surrender");
        end.PutInt("player_id", side);
        streams_[side - 1].push_back(end);
    } else if (rqName == GameConstants::RQ_MOVE_HERO) {
        if (firstPlayer_ == 0) {
            firstPlayer_ = side;
        }
        streams_[side - 1].push_back(args);
        if (onTurnEnd && ReplayContainer::IsSwitchOfTurn(args)) {
            onTurnEnd(static_cast<PLAYER_ID>(side));
        }
    }
    GameLocal::SendRequestToServer(rqName, args);
}

namespace {
// The one-device match's decks are its own, not the catalogue's: each card goes whole into the
// rosters, so that a replay starts the same powers from the activation records.
platform::SocketArray DeckOf(GameConstants::PLAYER_ID side) {
    const ItemInfo_Manager& cards = ItemInfo_Manager::instance();
    platform::SocketArray deck;
    for (const auto& [key, info] : side == GameConstants::PLAYER_ID::PLAYER_1
                                       ? cards.player1ItemsInfo
                                       : cards.player2ItemsInfo) {
        platform::SocketObject card;
        card.PutInt("id", info.id);
        card.PutInt("tier", info.tier);
        card.PutInt("client_id", info.client_id);
        card.PutInt("cost", info.cost);
        card.PutInt("rarity", info.rarity);
        card.PutUtfString("image", info.imageName);
        card.PutUtfString("extras", info.jsonExtras);
        card.PutUtfString("tier_extras", info.tierJsonExtras);
        deck.AddSocketObject(card);
    }
    return deck;
}
}  // namespace

ReplayContainer LocalReplayRecorder::Container() const {
    ReplayContainer c;
    c.playersHeroes = platform::SocketObject::FromJson(
        JSONDatas::GenerateRP_HEROES(player1HeroesSelections, player2HeroesSelections,
                                     &player1ItemsSelections, &player2ItemsSelections));
    for (const auto& [key, side] : {std::pair{"player1", GameConstants::PLAYER_ID::PLAYER_1},
                                    std::pair{"player2", GameConstants::PLAYER_ID::PLAYER_2}}) {
        platform::SocketObject roster = c.playersHeroes.GetSocketObject(key);
        roster.PutSocketArray("items", DeckOf(side));
        c.playersHeroes.PutSocketObject(key, roster);
    }
    c.startGold = MatchDefines::Int("NB_GOLD_START_GAME", 0);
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
