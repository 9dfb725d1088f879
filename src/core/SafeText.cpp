/*
 * Makes text printable and measures, checks or trims it, all on top of one strict UTF-8 decoder.
 * Each function walks the text by calling DecodeAt and moving on by the length it returns. A
 * length of 0 marks an invalid byte, and each caller has its own answer to that: TerminalSafe
 * escapes the byte, the counting functions return nothing, IsPlainLine returns false and TrimSpace
 * stops there.
 */
#include "core/SafeText.h"

#include <cstdio>

namespace core {

namespace {

// A length of 0 must be handled before advancing, or a loop over the text would never move on.
struct Decoded {
    char32_t cp = 0;
    size_t length = 0;  // 0: the byte at the position does not start a valid sequence
};

// One code point at `at`; strict: no overlong forms, no surrogates, nothing above U+10FFFF.
Decoded DecodeAt(std::string_view text, size_t at) {
    // The caller must ensure that at is below text.size().
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    size_t length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes. The bytes C0 80 decode to 0, below 0x80,
    // so they are refused as overlong.
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return {};
    }
    // A sequence cut off by the end of the text is invalid; this test also keeps the loop below
    // from reading past the end.
    if (at + length > text.size()) {
        return {};
    }
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return {};
    }
    return {cp, length};
}

// U+FEFF counts as a space, so a byte order mark is trimmed too; the zero-width space U+200B does
// not.
bool IsSpace(char32_t cp) {
    return cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

void AppendEscape(std::string& out, char32_t cp) {
    char buf[16];
    switch (cp) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (cp < 0x80) {
        std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(cp));
    } else {
        std::snprintf(buf, sizeof buf, "\\u{%04X}", static_cast<unsigned>(cp));
    }
    out += buf;
}

}  // namespace

bool IsUnsafeCodePoint(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E ||
           cp == 0x200F || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

std::string TerminalSafe(std::string_view text, size_t maxBytes) {
    std::string out;
    out.reserve(text.size() < maxBytes ? text.size() : maxBytes);
    size_t at = 0;
    while (at < text.size()) {
        const Decoded d = DecodeAt(text, at);
        // An invalid byte is passed alone, and decoding starts afresh at the next one.
        const size_t length = d.length == 0 ? 1 : d.length;
        // The limit counts input bytes, so escapes can make the result longer than maxBytes. With
        // a limit of 4, "ab" and a three-byte character give "ab...[3 bytes cut]".
        if (at + length > maxBytes) {
            break;
        }
        if (d.length == 0) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(text[at]));
            out += buf;
        } else if (IsUnsafeCodePoint(d.cp)) {
            AppendEscape(out, d.cp);
        } else {
            out.append(text.substr(at, length));
        }
        at += length;
    }
    if (at < text.size()) {
        out += "...[" + std::to_string(text.size() - at) + " bytes cut]";
    }
    return out;
}

std::string TerminalSafeLines(std::string_view text, size_t maxLineBytes) {
    std::string out;
    for (size_t begin = 0;;) {
        const size_t end = text.find('\n', begin);
        // The '\n' is left out of the piece, so it is not escaped, while a '\r' before it is. The
        // limit applies to each line, not to the whole text.
        out += TerminalSafe(text.substr(begin, end == std::string_view::npos ? end : end - begin),
                            maxLineBytes);
        if (end == std::string_view::npos) {
            return out;
        }
        out += '\n';
        begin = end + 1;
    }
}

// Empty text passes, and a tab or line break fails, so a caller that needs a non-empty name must
// test for that itself.
bool IsPlainLine(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const Decoded d = DecodeAt(text, at);
        if (d.length == 0 || IsUnsafeCodePoint(d.cp)) {
            return false;
        }
        at += d.length;
    }
    return true;
}

// Combining marks count separately, so the result can exceed the number of characters seen on
// screen.
std::optional<size_t> CharacterCount(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) {
        const Decoded d = DecodeAt(text, at);
        if (d.length == 0) {
            return std::nullopt;
        }
        at += d.length;
    }
    return count;
}

std::optional<size_t> Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t at = 0; at < text.size();) {
        const Decoded d = DecodeAt(text, at);
        if (d.length == 0) {
            return std::nullopt;
        }
        units += d.cp > 0xFFFF ? 2 : 1;
        at += d.length;
    }
    return units;
}

// The result is a view into the caller's text and is valid only as long as that storage.
std::string_view TrimSpace(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        const Decoded d = DecodeAt(text, begin);
        if (d.length == 0 || !IsSpace(d.cp)) {
            break;
        }
        begin += d.length;
    }
    size_t end = text.size();
    while (end > begin) {
        // Step back to the start of the last sequence (at most 4 bytes).
        size_t start = end - 1;
        while (start > begin && end - start < 4 &&
               (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
            --start;
        }
        const Decoded d = DecodeAt(text, start);
        // The sequence must end exactly at end, otherwise a stray continuation byte after a space
        // could be trimmed with it. For "a" and E3 80 80, start moves from 3 to 1, the length 3
        // matches 4 - 1, and end becomes 1.
        if (d.length != end - start || !IsSpace(d.cp)) {
            break;
        }
        end = start;
    }
    return text.substr(begin, end - begin);
}

}  // namespace core
