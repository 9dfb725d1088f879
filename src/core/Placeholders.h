#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace core {

// One placeholder of a text: opening + KEY + an optional "[d]" + "#".
struct Placeholder {
    std::size_t begin = 0;  // of the opening
    std::size_t end = 0;    // past the closing '#'
    std::string_view key;
    int index = -1;  // the digit of "[d]", or -1 without one
};

// '0'-'9', 'A'-'Z' and '_': the characters of a define's key.
bool UpperKeyChar(char c);

// The placeholders of a text, left to right, none overlapping: each starts with opening (such
// as "#GD_"), then a key of one or more characters keyChar accepts, then "[d]" (a decimal digit,
// only where indexed) and a closing '#'. Where keyChar accepts '#' the longest key that still
// closes is taken. The same matches as std::regex's search for "opening([keys]+)(\[[0-9]\])?#",
// without its cost (compiling one such pattern costs more than a thousand searches of ours).
std::vector<Placeholder> FindPlaceholders(std::string_view text, std::string_view opening,
                                          bool (*keyChar)(char), bool indexed);

}  // namespace core
