#pragma once

#include <compare>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/raster/SoftwareRasterizer.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextLayout.h"

struct _TTF_Font;

namespace engine {

// Draws UI texts with a TrueType font through SDL2_ttf, as the software rasteriser's text hook.
// It needs no display, so headless screenshots show texts too. It is also a face the layout
// can measure with (FontMetrics::Install): where it draws, rectangles sized by texts' preferred
// sizes hold what it draws. A text is drawn as the layout lays it out with this face: the
// layout's lines (broken at line feeds and between words, never inside one: a word wider than
// its rectangle stands whole and overflows), at the size best fit chose, one layout line below
// the other; rich-text tags are left out. The lines are placed by the alignment, each on its
// own (left, centred or right), and cut to the rectangle unless the text overflows vertically.
class TtfTextDrawer : public FontFace {
public:
    // The first system font found (DejaVu Sans), or "" when there is none.
    static std::string DefaultFontPath();
    // Null (logged) when the font library cannot start or the font cannot be opened.
    static std::shared_ptr<TtfTextDrawer> Open(const std::string& fontPath);
    ~TtfTextDrawer() override;

    void Draw(Texture2D& target, const Text& text, const core::Rect& rect, const core::Rect& clip,
              const core::Color& color, float scale);
    // The hook for SoftwareRasterizer::SetTextHook (holds this drawer).
    static SoftwareRasterizer::TextHook HookOf(std::shared_ptr<TtfTextDrawer> drawer);

    float AdvanceEm(uint32_t codePoint, bool bold) override;

    // The text without rich-text tags (<b>, </color>, <size=20> ...).
    static std::string StripTags(const std::string& text);
    // The whole pixels a font of that size (in pixels, maybe fractional or out of range) is
    // opened at: rounded down, and at least 1 and at most the largest size the drawer opens.
    static int32_t PixelsOf(float size);

private:
    explicit TtfTextDrawer(std::string fontPath) : fontPath_(std::move(fontPath)) {}
    _TTF_Font* FontOf(int32_t pixels, int32_t style);

    // 8-bit coverage, row 0 at the top.
    struct Glyphs {
        int32_t width = 0;
        int32_t height = 0;
        int32_t ascent = 0;  // rows from the top row to the baseline
        std::vector<uint8_t> alpha;
    };
    // What is drawn of a text laid out with this face: its lines (the visible ones when it
    // truncates) and the size it is laid out at.
    struct Laid {
        struct Line {
            std::string text;
            float height = 0.0f;  // in canvas units
        };
        std::vector<Line> lines;
        int32_t fontSize = 0;
    };
    // Everything a layout is worked out from.
    struct LaidKey {
        std::string text;
        int32_t fontSize;
        int32_t fontStyle;
        float lineSpacing;
        int32_t flags;
        int32_t minSize;
        int32_t maxSize;
        float width;
        float height;
        auto operator<=>(const LaidKey&) const = default;
    };
    const Laid& LayOut(const std::string& text, const TextSettings& settings);
    // One line of text rendered at that size.
    const Glyphs& Render(const std::string& line, int32_t pixels, int32_t style);

    std::string fontPath_;
    std::map<std::pair<int32_t, int32_t>, _TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int32_t, int32_t>, Glyphs> rendered_;
    std::map<LaidKey, Laid> laid_;
    // The face's height above and below the baseline, in ems.
    float ascentEm_ = 0.0f;
    float descentEm_ = 0.0f;
    // Advances in ems, by code point and boldness.
    std::unordered_map<uint64_t, float> advances_;
};

}  // namespace engine
