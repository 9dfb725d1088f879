#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/raster/SoftwareRasterizer.h"

struct _TTF_Font;

namespace engine {

// Draws UI texts with a TrueType font through SDL2_ttf, as the software rasteriser's text hook.
// It needs no display, so headless screenshots show texts too. Rich-text tags are left out of
// what is drawn; lines wrap at the rectangle's width unless the text overflows horizontally,
// and break at line feeds; the text is placed by its alignment, each line on its own (left,
// centred or right), and cut to its rectangle unless it overflows vertically. A text that asks
// for best fit is drawn at the largest of its sizes at which it fits its rectangle.
class TtfTextDrawer {
public:
    // The first system font found (DejaVu Sans), or "" when there is none.
    static std::string DefaultFontPath();
    // Null (logged) when the font library cannot start or the font cannot be opened.
    static std::shared_ptr<TtfTextDrawer> Open(const std::string& fontPath);
    ~TtfTextDrawer();

    void Draw(Texture2D& target, const Text& text, const core::Rect& rect, const core::Rect& clip,
              const core::Color& color, float scale);
    // The hook for SoftwareRasterizer::SetTextHook (holds this drawer).
    static SoftwareRasterizer::TextHook HookOf(std::shared_ptr<TtfTextDrawer> drawer);

    // The text without rich-text tags (<b>, </color>, <size=20> ...).
    static std::string StripTags(const std::string& text);

private:
    explicit TtfTextDrawer(std::string fontPath) : fontPath_(std::move(fontPath)) {}
    _TTF_Font* FontOf(int32_t pixels, int32_t style);

    // A rendered text: 8-bit coverage, row 0 at the top.
    struct Glyphs {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> alpha;
    };
    // wrap: the width lines wrap at, 0 to break only at line feeds; column: the horizontal
    // alignment of the lines (0 left, 1 centre, 2 right).
    const Glyphs& Render(const std::string& text, int32_t pixels, int32_t style, int32_t wrap,
                         int32_t column);

    // Whether the text drawn at that size stands inside the rectangle: no taller, no wider
    // when it does not wrap, and no word broken inside when it does.
    bool FitsAt(const std::string& text, int32_t pixels, int32_t style, int32_t wrap,
                const core::Rect& rect);
    // Best fit: the largest size from smallest to largest at which the text fits.
    int32_t BestFitPixels(const std::string& text, int32_t smallest, int32_t largest, int32_t style,
                          int32_t wrap, const core::Rect& rect);

    std::string fontPath_;
    std::map<std::pair<int32_t, int32_t>, _TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int32_t, int32_t, int32_t, int32_t>, Glyphs> rendered_;
    // The sizes best fit chose, by text, sizes, style, wrap width and rectangle.
    std::map<std::tuple<std::string, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>, int32_t>
        bestFit_;
};

}  // namespace engine
