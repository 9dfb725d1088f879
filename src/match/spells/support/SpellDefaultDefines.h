#pragma once

// The defines of the quick-time event and of the strike and support spells, for a match that
// no server gave them (the local and headless matches): the values of content/defines.json. A
// define already present is kept.
namespace SpellDefaultDefines {

void SetDefaultDefines();

}  // namespace SpellDefaultDefines
