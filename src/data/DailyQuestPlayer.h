#pragma once

#include <cstdint>

// What the daily quests read of the player and the tutorial.
namespace dailyquestplayer {

// The tutorial is over.
bool IsTutorialFinished();
// The player's seniority; 0 without player data.
int32_t Seniority();
// A match is running (pushed pop-ups wait for its end screen).
bool IsPlayerInGame();

}  // namespace dailyquestplayer
