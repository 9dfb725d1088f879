/*
 * Holds three tables of function pointers, one for each part of the computer player, and forwards
 * the session's calls through them. Take fills a table, and the forwarding functions test the
 * pointer at each call, so a call made before its table is filled does nothing.
 */
#include "match/session/MatchComputerHooks.h"

#include "match/api/MatchEntry.h"

namespace MatchComputerHooks {
namespace {

// Set while the files load (functions' statics, so that they stand before any file writes).
BotSwitch& Switch() {
    // Built on the first call, with its pointers null, so a Take that runs during static
    // initialisation finds a ready object whatever the order of the files.
    static BotSwitch part;
    return part;
}

BotPlayer& Player() {
    static BotPlayer part;
    return part;
}

ComputerMatch& Match() {
    static ComputerMatch part;
    return part;
}

bool BotPlays() {
    return MatchEntry::IsBotActive();
}

}  // namespace

void Take(const BotSwitch& part) {
    // The whole table is replaced: a pointer left null in the new part also clears the one set
    // earlier.
    Switch() = part;
}

void Take(const BotPlayer& part) {
    Player() = part;
}

void Take(const ComputerMatch& part) {
    Match() = part;
}

bool BotSwitchActive() {
    return Switch().active != nullptr && Switch().active();
}

void BotSwitchConnectionLost() {
    if (Switch().connectionLost != nullptr) {
        Switch().connectionLost();
    }
}

void BotSwitchEndGame() {
    if (Switch().endGame != nullptr) {
        Switch().endGame();
    }
}

void BotSwitchOpponentFound(int32_t playerPower, const platform::SocketObject& extraDatas) {
    if (Switch().opponentFound != nullptr) {
        Switch().opponentFound(playerPower, extraDatas);
    }
}

void BotPlayerStartRound() {
    // The bot's state is asked at each call, so turning it on or off takes effect without another
    // Take.
    if (BotPlays() && Player().startRound != nullptr) {
        Player().startRound();
    }
}

void BotPlayerEndTurnRequested() {
    if (BotPlays() && Player().endTurnRequested != nullptr) {
        Player().endTurnRequested();
    }
}

void BotPlayerPlaySide(GameConstants::PLAYER_ID side) {
    if (BotPlays() && Player().playSide != nullptr) {
        Player().playSide(side);
    }
}

void ComputerTurnShown() {
    // Unlike the BotPlayer calls, this one does not depend on BotPlays.
    if (Match().computerTurnShown != nullptr) {
        Match().computerTurnShown();
    }
}

}  // namespace MatchComputerHooks
