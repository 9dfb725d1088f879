#pragma once

#include <vector>

#include "content/ContentError.h"
#include "content/GameContent.h"

namespace content {

// Every problem of the content, each naming its file and entry: a missing or ill-typed define,
// a catalogue record with a missing or ill-typed field, a hero without its ten level rows, a
// reference to a spell, card, league or chest type that does not exist, a display text whose
// define placeholder names no define. Empty when the content is sound.
std::vector<Problem> Validate(const GameContent& content);

// The number of hero spells of the match's spell factory (client ids 0 to 38) and of match
// items (client ids 0 to 8).
inline constexpr int kSpellClientIds = 39;
inline constexpr int kItemClientIds = 9;

}  // namespace content
