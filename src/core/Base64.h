#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Standard alphabet with '=' padding.
std::string EncodeBase64(std::span<const uint8_t> bytes);
// Throws core::FormatError on a character outside the alphabet or a bad length or padding.
std::vector<uint8_t> DecodeBase64(std::string_view text);

}  // namespace core
