#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/UITypes.h"

namespace engine {

// The face texts are drawn with, as the drawer that draws them measures it. Installed, it is
// what the layout measures with, so that a rectangle sized by a text's preferred size holds
// what is drawn there.
class FontFace {
public:
    virtual ~FontFace() = default;
    // Advance of a code point, in ems.
    virtual float AdvanceEm(uint32_t codePoint, bool bold) = 0;
    // From one line's top to the next one's, in ems.
    virtual float LineHeightEm() const = 0;
};

// The font metrics of the UI layout. Without an installed face (headless runs that draw no
// text, tests) they are built in: one sans-serif face whose advance widths (in thousandths of
// the font size) are those of the common Helvetica/Arial metrics for printable ASCII; other
// characters advance 0.556 em, wide East Asian ones 1 em. Bold advances 7 % more. A line is
// 1.15 em high. With a face installed (the window and the screenshots, which draw with the
// font the project installs) they are that face's. The named font of a Text does not change
// the metrics: layout must not depend on which fonts a machine has beyond that one.
class FontMetrics {
public:
    static constexpr float kLineHeightEm = 1.15f;

    // Advance of a code point at a font size.
    static float Advance(uint32_t codePoint, float fontSize, bool bold);
    static float LineHeight(float fontSize);

    // Installs the face the layout measures with (null: the built-in metrics) and returns the
    // one it replaces. The UI is single-threaded. Install before texts are laid out: a text's
    // preferred sizes are kept until its text or settings change.
    static std::shared_ptr<FontFace> Install(std::shared_ptr<FontFace> face);
    // Changes with every install (what the drawer keeps of a drawn text depends on it).
    static uint32_t Generation();
};

// UTF-8 to code points; invalid bytes become U+FFFD, one per byte.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, uint32_t codePoint);
// Code points in the text.
size_t Utf8Length(std::string_view text);

}  // namespace engine
