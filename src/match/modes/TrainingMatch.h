#pragma once

#include <functional>
#include <string>

#include "match/api/MatchEntry.h"

// A whole training match against the computer, headless, through the session of the game
// against the computer (GameAI) as the lobby's training button starts it: the client is
// logged in, the game is registered with the web server and its end reported there. The
// computer player plays side 1; the seeded script of the local match plays the local side (2)
// unless the person at the window does. Prints a digest line a turn, then the stored game.
namespace TrainingMatch {

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine);

}  // namespace TrainingMatch
