#pragma once

#include <functional>
#include <string>

#include "match/api/MatchEntry.h"

// A stored replay container watched headless: the match scene is built from it and both
// streams are played back; a digest line is written as each replayed turn ends, as the match
// that was recorded wrote one, and the result at the end.
namespace ReplayMatch {

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine);

}  // namespace ReplayMatch
