#pragma once

#include <functional>
#include <string>

#include "match/api/MatchEntry.h"

// A whole online match from a client already logged in (the lobby ready): the session holder
// fetches the match server's token, the session finds an opponent and loads the match, and the
// seeded scripted player plays the local side's turns. Prints one digest line per turn the
// local side ends; ends at the server's end of the match, or when the session stops first.
namespace OnlineMatch {

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine);

}  // namespace OnlineMatch
