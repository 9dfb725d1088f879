#pragma once

#include <string>
#include <string_view>

class HeroScript;

// The hero an item's or a power's record names by its collider index (a decimal text); null
// when the text is no index or names no hero, logged in `logDomain` as "<what> record naming
// "<text>" dropped: not a hero".
HeroScript* RecordedHero(const std::string& text, std::string_view what,
                         std::string_view logDomain);
