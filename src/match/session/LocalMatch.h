#pragma once

#include <functional>
#include <string>

#include "match/api/MatchEntry.h"

// A whole match on one device with both sides played by a seeded script: each turn a random
// ready hero of the side on turn is flicked at a random angle and amplitude, then the turn is
// ended. Prints one digest line per turn; ends at the match's own end (a fallen core, or the
// round limit).
namespace LocalMatch {

// The match's defines at the test arena's values, for any the define table does not hold.
void SetDefaultDefines();

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine);

}  // namespace LocalMatch
