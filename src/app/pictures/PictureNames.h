#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Picture categories and file names come from server data and become folders, files and
// addresses. A file name is one plain name; a category is plain names joined by "/". Refused:
// empty names or segments, "." and any "..", "\", NUL and other control characters, and names
// longer than the caps. Accepted names are percent-encoded before they enter an address.
class PictureNames {
public:
    static constexpr std::size_t kMaxFileNameLength = 200;
    static constexpr std::size_t kMaxCategoryLength = 200;

    static bool IsSafeFileName(std::string_view name);
    static bool IsSafeCategory(std::string_view category);

    // RFC 3986: unreserved characters stay, every other byte becomes %XX.
    static std::string EncodeSegment(std::string_view text);
    // Each segment encoded, the "/" between them kept.
    static std::string EncodeCategory(std::string_view category);
};
