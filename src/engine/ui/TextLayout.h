#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "engine/ui/UITypes.h"

namespace engine {

struct TextSettings {
    int32_t fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // The rectangle the text is laid out in; a width of 0 or less never wraps, a height of 0
    // or less never truncates.
    core::Vector2 extents;
    bool resizeTextForBestFit = false;
    int32_t resizeTextMinSize = 10;
    int32_t resizeTextMaxSize = 40;
};

struct TextLine {
    int32_t firstCharacter = 0;  // index among the laid-out characters (tags excluded)
    int32_t characterCount = 0;  // including the space or line break that ends it
    float width = 0.0f;          // without trailing spaces
    float height = 0.0f;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // all lines
    int32_t characterCount = 0;
    int32_t characterCountVisible = 0;  // on the lines that fit (all when not truncating)
    int32_t visibleLineCount = 0;
    int32_t fontSizeUsed = 0;
    // A word wider than a line, kept whole on it (measured with a face only).
    bool wordWiderThanLine = false;
};

class FontFace;

// Lays text out with the font metrics (see FontMetrics): rich-text tags (<b>, <i>, <size=n>,
// <color=...>, <material=...> and their closing forms) take no room when richText is on and
// <size> scales what it encloses; lines break at '\n' and, when wrapping, at the last space
// that fits; a word longer than a line breaks between characters with the built-in metrics,
// and stays whole (wider than the line) when a face measures; with Truncate only whole lines
// that fit in the height are visible. Best fit picks the largest size between the min and max
// sizes at which everything fits, with no word wider than a line (the min size when none
// does).
class TextLayout {
public:
    // With the installed face, if any.
    static TextLayoutResult Generate(std::string_view text, const TextSettings& settings);
    // With that face (null: the built-in metrics).
    static TextLayoutResult Generate(std::string_view text, const TextSettings& settings,
                                     FontFace* face);
    // The text without the tags the layout understands (when richText).
    static std::string StripRichText(std::string_view text);
};

}  // namespace engine
