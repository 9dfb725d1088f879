#pragma once

#include <array>
#include <compare>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/raster/SoftwareRasterizer.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextLayout.h"

struct _TTF_Font;

namespace engine {

// Draws UI texts with a TrueType font through SDL2_ttf, as the software rasteriser's text hook.
// It needs no display, so headless screenshots show texts too. What it draws is the UI
// layout's own result for the text in its rectangle (TextLayout): the same lines, broken where
// the layout broke them, one line height apart, at the size best fit chose; rich-text tags are
// left out. Installed as the layout's face (FontMetrics::Install), it is also what the layout
// measures with, so a rectangle sized by a text's preferred size holds every line drawn. The
// text is placed by its alignment, each line on its own (left, centred or right), and cut to
// its rectangle unless it overflows vertically.
class TtfTextDrawer : public FontFace {
public:
    // The first system font found (DejaVu Sans), or "" when there is none.
    static std::string DefaultFontPath();
    // Null (logged) when the font library cannot start or the font cannot be opened.
    static std::shared_ptr<TtfTextDrawer> Open(const std::string& fontPath);
    ~TtfTextDrawer() override;

    // The face's measure, from the font opened at a large size (so that hinting hardly moves
    // it): what the layout measures with once installed.
    float AdvanceEm(uint32_t codePoint, bool bold) override;
    float LineHeightEm() const override { return lineHeightEm_; }

    void Draw(Texture2D& target, const Text& text, const core::Rect& rect, const core::Rect& clip,
              const core::Color& color, float scale);
    // The hook for SoftwareRasterizer::SetTextHook (holds this drawer).
    static SoftwareRasterizer::TextHook HookOf(std::shared_ptr<TtfTextDrawer> drawer);

private:
    explicit TtfTextDrawer(std::string fontPath) : fontPath_(std::move(fontPath)) {}
    // The font at a size in points at a resolution (72 dots per inch: points are pixels).
    _TTF_Font* FontOf(int32_t points, int32_t dpi, int32_t style);

    // What a drawn text is a function of: the text, its layout settings (the rectangle in
    // canvas units), the pixels per unit, the style, the alignment's column and the face the
    // layout measured with.
    struct RenderKey {
        std::string text;
        int32_t fontSize = 0, minSize = 0, maxSize = 0, style = 0, flags = 0, column = 0;
        float lineSpacing = 0.0f, width = 0.0f, height = 0.0f, scale = 0.0f;
        uint32_t face = 0;
        auto operator<=>(const RenderKey&) const = default;
    };
    // A rendered text: 8-bit coverage, row 0 at the top; block is the height of its lines as
    // the layout spaced them (the last line's glyphs may reach a little below it).
    struct Glyphs {
        int32_t width = 0;
        int32_t height = 0;
        float block = 0.0f;
        std::vector<uint8_t> alpha;
    };
    const Glyphs& Render(const Text& text, const TextSettings& settings, int32_t style,
                         int32_t column, float scale);

    std::string fontPath_;
    std::map<std::tuple<int32_t, int32_t, int32_t>, _TTF_Font*> fonts_;
    std::map<RenderKey, Glyphs> rendered_;
    float lineHeightEm_ = FontMetrics::kLineHeightEm;
    // Advances in ems by code point, normal then bold; -1 until measured.
    std::array<std::array<float, 0x800>, 2> advances_{};
    std::unordered_map<uint64_t, float> otherAdvances_;
};

}  // namespace engine
