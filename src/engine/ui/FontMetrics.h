#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/UITypes.h"

namespace engine {

// The face texts are drawn with, as the drawer that draws them measures it. Installed (see
// FontMetrics::Install), the layout measures advances with it, so that a rectangle sized by a
// text's preferred size holds what is drawn there.
class FontFace {
public:
    virtual ~FontFace() = default;
    // Advance of a code point, in ems.
    virtual float AdvanceEm(uint32_t codePoint, bool bold) = 0;
};

// The font metrics of the UI layout. Without an installed face (headless runs that draw no
// text, most tests) they are built in: one sans-serif face whose advance widths (in thousandths
// of the font size) are those of the common Helvetica/Arial metrics for printable ASCII; other
// characters advance 0.556 em, wide East Asian ones 1 em. Bold advances 7 % more. With a face
// installed (the window and the screenshots) advances are that face's. A line is 1.15 em high
// either way. The named font of a Text does not change the metrics: layout must not depend on
// which fonts a machine has beyond the one the project installs.
class FontMetrics {
public:
    static constexpr float kLineHeightEm = 1.15f;

    // Advance of a code point at a font size, with the installed face if there is one.
    static float Advance(uint32_t codePoint, float fontSize, bool bold);
    // The built-in advance, whatever is installed.
    static float BuiltInAdvance(uint32_t codePoint, float fontSize, bool bold);
    static float LineHeight(float fontSize) { return fontSize * kLineHeightEm; }

    // Installs the face the layout measures with (null: the built-in metrics) and returns the
    // one it replaces. The UI is single-threaded: install before scenes are laid out.
    static std::shared_ptr<FontFace> Install(std::shared_ptr<FontFace> face);
    static FontFace* Installed();
    // Changes with every install: what was measured before is stale.
    static uint32_t Generation();
};

// UTF-8 to code points; invalid bytes become U+FFFD, one per byte.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, uint32_t codePoint);
// Code points in the text.
size_t Utf8Length(std::string_view text);

}  // namespace engine
