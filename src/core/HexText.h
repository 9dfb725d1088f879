#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bytes as hexadecimal text, the form of the hand-written golden vectors (serializer and
// move messages) and of arena-inspect.
namespace core::hextext {

// The value of one hexadecimal digit (either case), -1 for any other character.
int Digit(char c);

// Pairs of digits (either case); blanks and "-" between pairs are ignored and "#" starts a
// comment to the end of the line. Throws std::invalid_argument on anything else or an odd
// count of digits.
std::vector<uint8_t> Parse(std::string_view text);

// Upper-case pairs separated by one space, a line break after every perLine bytes.
std::string Format(const std::vector<uint8_t>& bytes, size_t perLine = 32);

}  // namespace core::hextext
