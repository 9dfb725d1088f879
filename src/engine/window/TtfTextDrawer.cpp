#include "engine/window/TtfTextDrawer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

// Rendered texts kept between frames; the cache starts afresh beyond this many.
constexpr size_t kMaxRendered = 512;
constexpr int32_t kMaxFontPixels = 512;
// The size the face is measured at for the layout.
constexpr int32_t kMeasurePixels = 256;

}  // namespace

std::string TtfTextDrawer::DefaultFontPath() {
    for (const char* path :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return path;
    }
    return {};
}

std::shared_ptr<TtfTextDrawer> TtfTextDrawer::Open(const std::string& fontPath) {
    if (fontPath.empty()) {
        core::Log::Warning("window", "no font found: texts are not drawn");
        return nullptr;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        core::Log::Error("window",
                         std::string("the font library did not start: ") + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<TtfTextDrawer> drawer(new TtfTextDrawer(fontPath));
    TTF_Font* measure = drawer->FontOf(kMeasurePixels, 72, TTF_STYLE_NORMAL);
    if (measure == nullptr)
        return nullptr;
    drawer->lineHeightEm_ = static_cast<float>(std::max(1, TTF_FontLineSkip(measure))) /
                            static_cast<float>(kMeasurePixels);
    for (auto& advances : drawer->advances_)
        advances.fill(-1.0f);
    return drawer;
}

TtfTextDrawer::~TtfTextDrawer() {
    for (auto& [key, font] : fonts_) {
        (void)key;
        TTF_CloseFont(font);
    }
}

_TTF_Font* TtfTextDrawer::FontOf(int32_t points, int32_t dpi, int32_t style) {
    dpi = std::max(1, dpi);
    points = std::clamp(points, 1, std::max(1, kMaxFontPixels * 72 / dpi));
    const auto key = std::make_tuple(points, dpi, style);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFontDPI(fontPath_.c_str(), points, static_cast<unsigned>(dpi),
                                     static_cast<unsigned>(dpi));
    if (font == nullptr) {
        core::Log::Error("window", "cannot open the font " + fontPath_ + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, style);
    // Hinted only vertically and placed at fractions of a pixel, a line is as wide at every
    // size as the layout measured it: full hinting rounds each advance, which at small sizes
    // made lines a few pixels wider than their rectangles.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    fonts_.emplace(key, font);
    return font;
}

float TtfTextDrawer::AdvanceEm(uint32_t cp, bool bold) {
    float* slot = nullptr;
    if (cp < advances_[0].size()) {
        slot = &advances_[bold ? 1 : 0][cp];
    } else {
        slot = &otherAdvances_.try_emplace((uint64_t{cp} << 1) | (bold ? 1u : 0u), -1.0f)
                    .first->second;
    }
    if (*slot >= 0.0f)
        return *slot;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_Font* font = FontOf(kMeasurePixels, 72, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    *slot =
        font != nullptr && TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) == 0
            ? static_cast<float>(advance) / static_cast<float>(kMeasurePixels)
            : 0.0f;
    return *slot;
}

const TtfTextDrawer::Glyphs& TtfTextDrawer::Render(const Text& text, const TextSettings& s,
                                                   int32_t style, int32_t column, float scale) {
    RenderKey key{text.text(),
                  s.fontSize,
                  s.resizeTextMinSize,
                  s.resizeTextMaxSize,
                  style,
                  (s.richText ? 1 : 0) | (s.resizeTextForBestFit ? 2 : 0) |
                      (s.horizontalOverflow == HorizontalWrapMode::Wrap ? 4 : 0) |
                      (s.verticalOverflow == VerticalWrapMode::Truncate ? 8 : 0),
                  column,
                  s.lineSpacing,
                  s.extents.x,
                  s.extents.y,
                  scale,
                  FontMetrics::Generation()};
    if (auto it = rendered_.find(key); it != rendered_.end())
        return it->second;
    if (rendered_.size() >= kMaxRendered)
        rendered_.clear();
    Glyphs glyphs;
    const TextLayoutResult layout = TextLayout::Generate(text.text(), s);
    // The layout's size at the pixels per unit: points at 72 dots per inch are pixels, so the
    // dots per inch carry the scale (rounded down: a size a little smaller than measured, never
    // larger; exact at the usual 1280 and 1920 wide windows).
    const int32_t dpi = std::max(1, static_cast<int32_t>(std::floor(72.0f * scale + 1e-3f)));
    TTF_Font* font = FontOf(layout.fontSizeUsed, dpi, style);
    if (font == nullptr)
        return rendered_.emplace(std::move(key), std::move(glyphs)).first->second;
    // The layout's characters (tags left out), cut into its lines.
    const std::vector<uint32_t> cps =
        DecodeUtf8(s.richText ? TextLayout::StripRichText(text.text()) : text.text());
    // Each line drawn alone at its own top, then placed in the block by the alignment.
    const SDL_Color white{255, 255, 255, 255};
    struct Drawn {
        int32_t top = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> alpha;
    };
    std::vector<Drawn> drawn;
    float top = 0.0f;
    // Every line is drawn and the rectangle cuts what stands out of it: a label whose
    // rectangle is a little short of a line (sized by hand) still shows, cut.
    for (size_t n = 0; n < layout.lines.size(); ++n) {
        const TextLine& line = layout.lines[n];
        Drawn d;
        d.top = static_cast<int32_t>(std::lround(top * scale));
        top += line.height;
        size_t end = std::min(cps.size(), static_cast<size_t>(line.firstCharacter) +
                                              static_cast<size_t>(line.characterCount));
        const size_t begin = std::min(end, static_cast<size_t>(line.firstCharacter));
        while (end > begin && (cps[end - 1] == ' ' || cps[end - 1] == '\t' ||
                               cps[end - 1] == '\n' || cps[end - 1] == 0x3000))
            --end;
        std::string utf8;
        for (size_t k = begin; k < end; ++k)
            AppendUtf8(utf8, cps[k]);
        SDL_Surface* surface =
            utf8.empty() ? nullptr : TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
        SDL_Surface* argb =
            surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (surface != nullptr)
            SDL_FreeSurface(surface);
        if (argb != nullptr) {
            d.width = argb->w;
            d.height = argb->h;
            d.alpha.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
            SDL_LockSurface(argb);
            for (int32_t y = 0; y < argb->h; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
                for (int32_t x = 0; x < argb->w; ++x)
                    d.alpha[static_cast<size_t>(y * argb->w + x)] =
                        static_cast<uint8_t>(row[x] >> 24);
            }
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
        }
        glyphs.width = std::max(glyphs.width, d.width);
        glyphs.height = std::max(glyphs.height, d.top + d.height);
        drawn.push_back(std::move(d));
    }
    glyphs.block = top * scale;
    if (glyphs.width == 0)
        return rendered_.emplace(std::move(key), std::move(glyphs)).first->second;
    glyphs.height = std::max(glyphs.height, static_cast<int32_t>(std::ceil(glyphs.block)));
    glyphs.alpha.assign(static_cast<size_t>(glyphs.width) * static_cast<size_t>(glyphs.height), 0);
    for (const Drawn& d : drawn) {
        const int32_t x0 = column == 1   ? (glyphs.width - d.width) / 2
                           : column == 2 ? glyphs.width - d.width
                                         : 0;
        // A line's box may reach into the next one's: the coverages are merged.
        for (int32_t y = 0; y < d.height; ++y)
            for (int32_t x = 0; x < d.width; ++x) {
                uint8_t& to =
                    glyphs.alpha[static_cast<size_t>((d.top + y) * glyphs.width + x0 + x)];
                to = std::max(to, d.alpha[static_cast<size_t>(y * d.width + x)]);
            }
    }
    return rendered_.emplace(std::move(key), std::move(glyphs)).first->second;
}

void TtfTextDrawer::Draw(Texture2D& target, const Text& text, const core::Rect& rect,
                         const core::Rect& clip, const core::Color& color, float scale) {
    if (text.text().empty())
        return;
    int32_t style = TTF_STYLE_NORMAL;
    if (text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic)
        style |= TTF_STYLE_BOLD;
    if (text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic)
        style |= TTF_STYLE_ITALIC;
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;  // 0: left / upper
    // The layout of the text in its own rectangle, as the UI measured it, drawn at the pixels
    // per unit the rectangle is shown at (the canvas's scale, and any scale of the objects
    // above it).
    const RectTransform* rt = text.rectTransform();
    const core::Vector2 size = rt != nullptr ? RectTransformUtility::GetSize(*rt) : core::Vector2{};
    float units = scale > 0.0f ? scale : 1.0f;
    if (size.x > 0.0f && rect.width > 0.0f)
        units = rect.width / size.x;
    else if (size.y > 0.0f && rect.height > 0.0f)
        units = rect.height / size.y;
    // A rectangle that moves (a world text under a camera) gives a ratio that wavers in its
    // last bits from frame to frame, which would render it anew each frame: the canvas's own
    // scale when the ratio is that, else steps of 1/1024.
    if (scale > 0.0f && std::abs(units - scale) <= 1e-3f * scale)
        units = scale;
    else
        units = std::max(1.0f / 1024.0f, std::round(units * 1024.0f) / 1024.0f);
    const TextSettings settings = text.GenerationSettings(
        size.x > 0.0f || size.y > 0.0f ? size
                                       : core::Vector2{rect.width / units, rect.height / units});
    const Glyphs& g = Render(text, settings, style, column, units);
    if (g.width == 0 || g.height == 0)
        return;
    const float w = static_cast<float>(g.width), h = g.block;
    const float left = column == 0   ? rect.xMin()
                       : column == 1 ? rect.center().x - w / 2
                                     : rect.xMax() - w;
    const float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + h / 2 : rect.yMin() + h;
    core::Rect cut = clip;
    if (text.verticalOverflow == VerticalWrapMode::Truncate) {
        // The cut keeps every pixel row the rectangle touches, as a glyph rounded to whole
        // pixels may reach a part of a row out.
        cut = core::Rect::MinMaxRect(clip.xMin(), std::max(clip.yMin(), std::floor(rect.yMin())),
                                     clip.xMax(), std::min(clip.yMax(), std::ceil(rect.yMax())));
    }
    const int32_t x0 = static_cast<int32_t>(std::lround(left));
    const int32_t y0 = static_cast<int32_t>(std::lround(top)) - 1;  // the top row's pixel
    for (int32_t gy = 0; gy < g.height; ++gy) {
        const int32_t y = y0 - gy;
        if (static_cast<float>(y) + 0.5f < cut.yMin() || static_cast<float>(y) + 0.5f >= cut.yMax())
            continue;
        for (int32_t gx = 0; gx < g.width; ++gx) {
            const uint8_t a = g.alpha[static_cast<size_t>(gy * g.width + gx)];
            const int32_t x = x0 + gx;
            if (a == 0 || static_cast<float>(x) + 0.5f < cut.xMin() ||
                static_cast<float>(x) + 0.5f >= cut.xMax())
                continue;
            core::Color c = color;
            c.a *= static_cast<float>(a) / 255.0f;
            SoftwareRasterizer::Blend(target, x, y, c);
        }
    }
}

SoftwareRasterizer::TextHook TtfTextDrawer::HookOf(std::shared_ptr<TtfTextDrawer> drawer) {
    return [drawer = std::move(drawer)](Texture2D& target, const Text& text, const core::Rect& rect,
                                        const core::Rect& clip, const core::Color& color,
                                        float scale) {
        drawer->Draw(target, text, rect, clip, color, scale);
    };
}

}  // namespace engine
