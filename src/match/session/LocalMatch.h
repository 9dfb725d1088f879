#pragma once

#include <functional>
#include <string>

#include "match/api/MatchEntry.h"

class Base_Manager;

// A whole match on one device with both sides played by a seeded script: each turn a random
// ready hero of the side on turn is flicked at a random angle and amplitude, then the turn is
// ended. Prints one digest line per turn; ends at the match's own end (a fallen core, or the
// round limit).
namespace LocalMatch {

// The match's defines at the test arena's values, for any the define table does not hold.
void SetDefaultDefines();
// The hero catalogue of the game's content, when no server has sent one.
void LoadHeroCatalogue();
// "PLAYER_1 won (core destroyed)", "draw (round limit)": how the match ended.
std::string Outcome(const Base_Manager& base);

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine);

}  // namespace LocalMatch
