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
// The size the face is measured at for the layout: large, so that whole pixels hardly round.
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
    TTF_Font* measure = drawer->FontOf(kMeasurePixels, TTF_STYLE_NORMAL);
    if (measure == nullptr)
        return nullptr;
    drawer->ascentEm_ =
        static_cast<float>(TTF_FontAscent(measure)) / static_cast<float>(kMeasurePixels);
    drawer->descentEm_ =
        static_cast<float>(-TTF_FontDescent(measure)) / static_cast<float>(kMeasurePixels);
    return drawer;
}

TtfTextDrawer::~TtfTextDrawer() {
    for (auto& [key, font] : fonts_) {
        (void)key;
        TTF_CloseFont(font);
    }
}

_TTF_Font* TtfTextDrawer::FontOf(int32_t pixels, int32_t style) {
    pixels = std::clamp(pixels, 1, kMaxFontPixels);
    const auto key = std::make_pair(pixels, style);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixels);
    if (font == nullptr) {
        core::Log::Error("window", "cannot open the font " + fontPath_ + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, style);
    // Placed at fractions of a pixel and not kerned, a line is as wide at every size as the
    // layout measured it from its advances: full hinting rounds each advance to a whole pixel.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    TTF_SetFontKerning(font, 0);
    fonts_.emplace(key, font);
    return font;
}

std::string TtfTextDrawer::StripTags(const std::string& text) {
    return TextLayout::StripRichText(text);
}

const TtfTextDrawer::Glyphs& TtfTextDrawer::Render(const std::string& line, int32_t pixels,
                                                   int32_t style) {
    const auto key = std::make_tuple(line, pixels, style);
    if (auto it = rendered_.find(key); it != rendered_.end())
        return it->second;
    if (rendered_.size() >= kMaxRendered)
        rendered_.clear();
    Glyphs glyphs;
    TTF_Font* font = line.empty() ? nullptr : FontOf(pixels, style);
    SDL_Surface* surface =
        font ? TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    SDL_Surface* argb =
        surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (surface != nullptr)
        SDL_FreeSurface(surface);
    if (argb != nullptr) {
        glyphs.ascent = TTF_FontAscent(font);
        glyphs.width = argb->w;
        glyphs.height = argb->h;
        glyphs.alpha.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
        SDL_LockSurface(argb);
        for (int32_t y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int32_t x = 0; x < argb->w; ++x)
                glyphs.alpha[static_cast<size_t>(y * argb->w + x)] =
                    static_cast<uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    return rendered_.emplace(key, std::move(glyphs)).first->second;
}

float TtfTextDrawer::AdvanceEm(uint32_t cp, bool bold) {
    const uint64_t key = (uint64_t{cp} << 1) | (bold ? 1u : 0u);
    if (auto it = advances_.find(key); it != advances_.end())
        return it->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_Font* font = FontOf(kMeasurePixels, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    const float em =
        font != nullptr && TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) == 0
            ? static_cast<float>(advance) / static_cast<float>(kMeasurePixels)
            : 0.0f;
    return advances_.emplace(key, em).first->second;
}

int32_t TtfTextDrawer::PixelsOf(float size) {
    // NaN fails every comparison and takes the smallest size.
    if (!(size >= 1.0f))
        return 1;
    if (size >= static_cast<float>(kMaxFontPixels))
        return kMaxFontPixels;
    // Rounded down (a hair of slack for 21 computed as 20.99999): drawn no wider than measured.
    return static_cast<int32_t>(std::floor(size + 1e-3f));
}

const TtfTextDrawer::Laid& TtfTextDrawer::LayOut(const std::string& text, const TextSettings& s) {
    LaidKey key{text,
                s.fontSize,
                static_cast<int32_t>(s.fontStyle),
                s.lineSpacing,
                (s.richText ? 1 : 0) | (s.resizeTextForBestFit ? 2 : 0) |
                    (s.horizontalOverflow == HorizontalWrapMode::Wrap ? 4 : 0) |
                    (s.verticalOverflow == VerticalWrapMode::Truncate ? 8 : 0),
                s.resizeTextMinSize,
                s.resizeTextMaxSize,
                s.extents.x,
                s.extents.y};
    if (auto it = laid_.find(key); it != laid_.end())
        return it->second;
    if (laid_.size() >= kMaxRendered)
        laid_.clear();
    const TextLayoutResult layout = TextLayout::Generate(text, s, this);
    Laid laid;
    laid.fontSize = layout.fontSizeUsed;
    const std::vector<uint32_t> characters =
        DecodeUtf8(s.richText ? TextLayout::StripRichText(text) : text);
    // The lines the layout found room for; the first at least, cut to the rectangle, when the
    // rectangle is lower than one line.
    const size_t shown = s.verticalOverflow == VerticalWrapMode::Truncate
                             ? std::min(layout.lines.size(),
                                        static_cast<size_t>(std::max(1, layout.visibleLineCount)))
                             : layout.lines.size();
    for (size_t n = 0; n < shown; ++n) {
        const TextLine& line = layout.lines[n];
        const size_t from =
            std::min(characters.size(), static_cast<size_t>(std::max(0, line.firstCharacter)));
        size_t to = std::min(characters.size(),
                             from + static_cast<size_t>(std::max(0, line.characterCount)));
        while (to > from && (characters[to - 1] == ' ' || characters[to - 1] == '\n' ||
                             characters[to - 1] == '\r' || characters[to - 1] == '\t'))
            --to;
        Laid::Line drawn;
        for (size_t k = from; k < to; ++k)
            AppendUtf8(drawn.text, characters[k]);
        drawn.height = line.height;
        laid.lines.push_back(std::move(drawn));
    }
    return laid_.emplace(std::move(key), std::move(laid)).first->second;
}

void TtfTextDrawer::Draw(Texture2D& target, const Text& text, const core::Rect& rect,
                         const core::Rect& clip, const core::Color& color, float scale) {
    if (text.text().empty() || !(scale > 0.0f) || !std::isfinite(scale))
        return;
    int32_t style = TTF_STYLE_NORMAL;
    if (text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic)
        style |= TTF_STYLE_BOLD;
    if (text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic)
        style |= TTF_STYLE_ITALIC;
    // The layout of the text in its own rectangle (the one the UI laid it out in), measured with
    // this face: the lines drawn are the UI's. A world-space text's scale is the camera's pixels
    // per unit, without its objects' scales, which draws its glyphs a little smaller than its
    // rectangle on the screen: they stand inside it all the same.
    const RectTransform* own = text.rectTransform();
    const core::Vector2 extents = own != nullptr
                                      ? RectTransformUtility::GetSize(*own)
                                      : core::Vector2{rect.width / scale, rect.height / scale};
    const Laid& laid = LayOut(text.text(), text.GenerationSettings(extents));
    if (laid.lines.empty())
        return;
    const int32_t pixels = PixelsOf(static_cast<float>(laid.fontSize) * scale);
    const float fontPixels = static_cast<float>(pixels);
    float blockHeight = 0.0f;
    for (const Laid::Line& line : laid.lines)
        blockHeight += line.height * scale;
    const bool truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;  // 0: left / upper
    float top = row == 0   ? rect.yMax()
                : row == 1 ? rect.center().y + blockHeight / 2
                           : rect.yMin() + blockHeight;
    core::Rect cut = clip;
    if (truncate) {
        cut = core::Rect::MinMaxRect(clip.xMin(), std::max(clip.yMin(), rect.yMin()), clip.xMax(),
                                     std::min(clip.yMax(), rect.yMax()));
    }
    for (const Laid::Line& line : laid.lines) {
        const Glyphs& g = Render(line.text, pixels, style);
        const float w = static_cast<float>(g.width);
        const float left = column == 0   ? rect.xMin()
                           : column == 1 ? rect.center().x - w / 2
                                         : rect.xMax() - w;
        const int32_t x0 = static_cast<int32_t>(std::lround(left));
        // The face's height (ascent and descent) centred in the layout's line: its lines are
        // 1.15 em apart, a little less than the face's own line height, and its glyphs' ink lies
        // well inside that height.
        const float slot = line.height * scale;
        const float baseline =
            top - (slot - (ascentEm_ + descentEm_) * fontPixels) / 2 - ascentEm_ * fontPixels;
        // The top row's pixel.
        const int32_t y0 = static_cast<int32_t>(std::lround(baseline)) + g.ascent - 1;
        top -= slot;
        for (int32_t gy = 0; gy < g.height; ++gy) {
            const int32_t y = y0 - gy;
            if (static_cast<float>(y) + 0.5f < cut.yMin() ||
                static_cast<float>(y) + 0.5f >= cut.yMax())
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
}

SoftwareRasterizer::TextHook TtfTextDrawer::HookOf(std::shared_ptr<TtfTextDrawer> drawer) {
    return [drawer = std::move(drawer)](Texture2D& target, const Text& text, const core::Rect& rect,
                                        const core::Rect& clip, const core::Color& color,
                                        float scale) {
        drawer->Draw(target, text, rect, clip, color, scale);
    };
}

}  // namespace engine
