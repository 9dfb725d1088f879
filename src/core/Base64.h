#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Standard alphabet with '=' padding.
std::string EncodeBase64(std::span<const uint8_t> bytes);
// Throws core::FormatError on a character outside the alphabet, a bad length or padding, or
// bits set past the last byte (so that each byte string has one spelling).
std::vector<uint8_t> DecodeBase64(std::string_view text);

}  // namespace core
