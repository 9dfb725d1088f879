#pragma once

#include <cstdint>

#include "match/api/GameConstants.h"

namespace platform {
class SocketObject;
}

// The computer player as the session tells it of the match's moments, without including it.
// The computer player's files set their parts as they load (the bot switch, the computer side's
// player, the match against the computer); each call finds the computer player's objects as
// they stand at that moment, and a part no file set does nothing (answers false).
namespace MatchComputerHooks {

// The bot switch: a bot client plays this device.
struct BotSwitch {
    // Whether the switch exists and is on.
    bool (*active)() = nullptr;
    // Each one reaches the switch only while it is on.
    void (*connectionLost)() = nullptr;
    void (*endGame)() = nullptr;
    void (*opponentFound)(int32_t playerPower, const platform::SocketObject& extraDatas) = nullptr;
};

// The computer side's player while the bot plays (MatchEntry::IsBotActive()); each one reaches
// the player only when it exists.
struct BotPlayer {
    void (*startRound)() = nullptr;
    void (*endTurnRequested)() = nullptr;
    void (*playSide)(GameConstants::PLAYER_ID side) = nullptr;
};

// The match against the computer: its turn on this device, once the switch is shown.
struct ComputerMatch {
    void (*computerTurnShown)() = nullptr;
};

void Take(const BotSwitch& part);
void Take(const BotPlayer& part);
void Take(const ComputerMatch& part);

bool BotSwitchActive();
void BotSwitchConnectionLost();
void BotSwitchEndGame();
void BotSwitchOpponentFound(int32_t playerPower, const platform::SocketObject& extraDatas);

// Nothing unless the bot plays.
void BotPlayerStartRound();
void BotPlayerEndTurnRequested();
void BotPlayerPlaySide(GameConstants::PLAYER_ID side);

void ComputerTurnShown();

}  // namespace MatchComputerHooks
