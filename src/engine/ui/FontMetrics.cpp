/*
 * Measures how far characters advance and converts between UTF-8 and code points. One installed
 * face and one generation counter are shared by the whole program; Install changes both together.
 * Advance looks the face up on each call and falls back to the built-in width table when there is
 * none, so a width kept from earlier holds only for the generation it was measured under.
 */
#include "engine/ui/FontMetrics.h"

#include <array>
#include <string>
#include <utility>

namespace engine {

namespace {

// Thousandths of an em for U+0020 .. U+007E.
constexpr std::array<uint16_t, 95> kAsciiWidths = {
    278, 278, 355, 556, 556, 889, 667,  191, 333, 333, 389, 584, 278, 333, 278, 278,  // space .. /
    556, 556, 556, 556, 556, 556, 556,  556, 556, 556,                                // 0 .. 9
    278, 278, 584, 584, 584, 556, 1015,                                               // : .. @
    667, 667, 722, 722, 667, 611, 778,  722, 278, 500, 667, 556, 833,                 // A .. M
    722, 778, 667, 778, 722, 667, 611,  722, 667, 944, 667, 667, 611,                 // N .. Z
    278, 278, 278, 469, 556, 333,                                                     // [ .. `
    556, 556, 500, 556, 556, 278, 556,  556, 222, 222, 500, 222, 833,                 // a .. m
    556, 556, 556, 556, 333, 500, 278,  556, 500, 722, 500, 500, 500,                 // n .. z
    334, 260, 334, 584,                                                               // { .. ~
};

bool IsWide(uint32_t cp) {
    // The last BMP ranges leave gaps on purpose-sized borders: U+FF60 is wide, while U+FF61 falls
    // back to the 0.556 em default.
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}

std::shared_ptr<FontFace>& InstalledFace() {
    static std::shared_ptr<FontFace> face;
    return face;
}

uint32_t& FaceGeneration() {
    static uint32_t generation = 0;
    return generation;
}

}  // namespace

std::shared_ptr<FontFace> FontMetrics::Install(std::shared_ptr<FontFace> face) {
    // Counts on every call, even when the same face or null is installed again, so a changed
    // number does not prove that widths differ.
    ++FaceGeneration();
    // After the swap the parameter holds the previous face, so returning it hands that reference
    // to the caller, who can install it again later.
    std::swap(InstalledFace(), face);
    return face;
}

FontFace* FontMetrics::Installed() {
    // Borrowed pointer: it keeps nothing alive once another face is installed and the returned one
    // is released.
    return InstalledFace().get();
}

uint32_t FontMetrics::Generation() {
    return FaceGeneration();
}

float FontMetrics::Advance(uint32_t cp, float fontSize, bool bold) {
    if (FontFace* face = InstalledFace().get())
        return face->AdvanceEm(cp, bold) * fontSize;
    return BuiltInAdvance(cp, fontSize, bold);
}

float FontMetrics::BuiltInAdvance(uint32_t cp, float fontSize, bool bold) {
    float em = 556.0f;
    if (cp >= 0x20 && cp <= 0x7E) {
        em = kAsciiWidths[cp - 0x20];
    } else if (cp == '\t') {
        // Four spaces, 4 x 278 = 1112 thousandths. Tab must be tested before the control
        // characters below, which would give it no width.
        em = 4.0f * kAsciiWidths[0];
    } else if (cp < 0x20 || cp == 0x7F || (cp >= 0x200B && cp <= 0x200F) || cp == 0xFEFF) {
        em = 0.0f;  // control and zero-width characters
    } else if (IsWide(cp)) {
        em = 1000.0f;
    }
    // Bold 'A' at size 20: 667 x 1.07 = 713.69 thousandths, so about 14.27. Zero-width characters
    // stay at zero.
    if (bold)
        em *= 1.07f;
    return em * fontSize / 1000.0f;
}

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    // Each code point uses up at least one byte, so the byte count is an upper bound and the list
    // never grows again.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last byte needed is at i + extra. For E4 B8 at the end of the text, E4 gives one
        // U+FFFD, then B8, which cannot start a character, gives another.
        if (i + static_cast<size_t>(extra) >= text.size()) {  // truncated sequence
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // The minimum is indexed by the number of extra bytes: C0 80 decodes to 0, below 0x80, and
        // is refused.
        if (!valid || cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            out.push_back(0xFFFD);
            // Steps over the lead byte only, so a good character behind it survives: C3 41 gives
            // U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

size_t Utf8Length(std::string_view text) {
    // Counts by decoding, so an invalid byte counts as one, and each call builds a temporary list.
    return DecodeUtf8(text).size();
}

}  // namespace engine
