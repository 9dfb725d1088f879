#pragma once

#include <string>

#include "match/api/GameConstants.h"

// The one line that tells a turn's outcome, written alike on every client and in replays:
//   turn <round> <PLAYER_1|PLAYER_2> gold <side 1>/<side 2> heroes <id>:<life>/<level>@<x>,<y>
//   ... towers <life> ... cores <side 1 life>/<side 2 life>
// Sides by name, positions in side 1's frame rounded to whole units (halves to even), numbers
// written without any locale. A dead hero's life is "dead", a hero without a roster row "-".
namespace MatchDigest {

std::string TurnLine(int32_t round, GameConstants::PLAYER_ID side);
// "PLAYER_1", "PLAYER_2", or "NEUTRAL".
const char* SideName(GameConstants::PLAYER_ID side);

}  // namespace MatchDigest
