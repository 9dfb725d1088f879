#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "match/api/MatchEntry.h"
#include "platform/socket/wire/SocketObject.h"

// A stored replay container watched headless: the match scene is built from it and both
// streams are played back; a digest line is written as each replayed turn ends, as the match
// that was recorded wrote one, and the result at the end.
namespace ReplayMatch {

// The defines a container's rosters carry ("gd_defines"; a match of the server's carries its
// whole table) that the define table does not hold yet go into it; the count taken.
int32_t TakeCarriedDefines(const platform::SocketObject& rosters);

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine);

}  // namespace ReplayMatch
