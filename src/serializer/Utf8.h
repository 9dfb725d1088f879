#pragma once

#include <string>
#include <string_view>

namespace Ostrel::utf8 {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool IsValid(std::string_view bytes);

// The text with every ill-formed sequence replaced by U+FFFD, one per maximal ill-formed
// subpart, as the Unicode standard recommends.
std::string Sanitize(std::string_view bytes);

}  // namespace Ostrel::utf8
