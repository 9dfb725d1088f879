/*
 * Decides which picture names may be used in a path and percent-encodes names for an address.
 * Categories are handled segment by segment between slashes, with the same rules as a file name
 * for each segment.
 */
#include "app/pictures/PictureNames.h"

namespace {

// Two dots in a row are refused anywhere, so "a..b" fails as well as ".."; "icon.png" passes.
bool IsPlainSegment(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool PictureNames::IsSafeFileName(std::string_view name) {
    return name.size() <= kMaxFileNameLength && IsPlainSegment(name);
}

bool PictureNames::IsSafeCategory(std::string_view category) {
    if (category.empty() || category.size() > kMaxCategoryLength) {
        return false;
    }
    size_t start = 0;
    while (true) {
        const size_t slash = category.find('/', start);
        const std::string_view segment =
            category.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // A leading, trailing or doubled slash yields an empty segment, so "a//b" is refused.
        if (!IsPlainSegment(segment)) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

// Works on bytes, not characters: a space becomes %20, and a two-byte UTF-8 letter becomes two
// escapes, such as %C3%A9.
std::string PictureNames::EncodeSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        }
    }
    return out;
}

// Slashes stay as separators while the parts are encoded: "entity/my icon" gives
// "entity/my%20icon".
std::string PictureNames::EncodeCategory(std::string_view category) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t slash = category.find('/', start);
        out += EncodeSegment(
            category.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) {
            return out;
        }
        out.push_back('/');
        start = slash + 1;
    }
}
