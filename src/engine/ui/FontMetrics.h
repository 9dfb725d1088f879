#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/UITypes.h"

namespace engine {

// The built-in font metrics of the headless UI: one sans-serif face whose advance widths (in
// thousandths of the font size) are those of the common Helvetica/Arial metrics for printable
// ASCII; other characters advance 0.556 em, wide East Asian ones 1 em. Bold advances 7 % more.
// A line is 1.15 em high. The named font of a Text does not change the metrics: layout must not
// depend on which fonts a machine has.
class FontMetrics {
public:
    static constexpr float kLineHeightEm = 1.15f;

    // Advance of a code point at a font size.
    static float Advance(uint32_t codePoint, float fontSize, bool bold);
    static float LineHeight(float fontSize) { return fontSize * kLineHeightEm; }
};

// UTF-8 to code points; invalid bytes become U+FFFD, one per byte.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, uint32_t codePoint);
// Code points in the text.
size_t Utf8Length(std::string_view text);

}  // namespace engine
