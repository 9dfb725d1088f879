#include "engine/window/TtfTextDrawer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Rendered texts kept between frames; the cache starts afresh beyond this many.
constexpr size_t kMaxRendered = 512;
constexpr int32_t kMaxFontPixels = 512;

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
    if (drawer->FontOf(14, TTF_STYLE_NORMAL) == nullptr)
        return nullptr;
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
    fonts_.emplace(key, font);
    return font;
}

std::string TtfTextDrawer::StripTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t end = text.find('>', i);
            const std::string_view tag = end == std::string::npos
                                             ? std::string_view{}
                                             : std::string_view(text).substr(i + 1, end - i - 1);
            const std::string_view name = tag.substr(tag.starts_with('/') ? 1 : 0);
            if (name == "b" || name == "i" || name.starts_with("color") ||
                name.starts_with("size") || name.starts_with("material") ||
                name.starts_with("quad")) {
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

namespace {

// The width of a text in the font, 0 when it cannot be measured.
int32_t WidthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 ? 0 : w;
}

// The bytes of the UTF-8 character that starts at i.
size_t CharLength(const std::string& text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, text.size() - i);
}

// The lines of a text: broken at line feeds and, when wrap > 0, between words so that a line
// is at most wrap wide (a word wider than that alone is broken between its characters).
std::vector<std::string> LinesOf(TTF_Font* font, const std::string& text, int32_t wrap) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (true) {
        const size_t feed = text.find('\n', from);
        const std::string paragraph =
            text.substr(from, feed == std::string::npos ? std::string::npos : feed - from);
        if (wrap <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            size_t i = 0;
            while (i < paragraph.size()) {
                const size_t space = paragraph.find(' ', i);
                const std::string word =
                    paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
                i = space == std::string::npos ? paragraph.size() : space + 1;
                const std::string joined = line.empty() ? word : line + " " + word;
                if (WidthOf(font, joined) <= wrap) {
                    line = joined;
                    continue;
                }
                if (!line.empty()) {
                    lines.push_back(line);
                }
                line.clear();
                // The word alone: its characters until the width is reached.
                for (size_t k = 0; k < word.size();) {
                    const size_t n = CharLength(word, k);
                    const std::string longer = line + word.substr(k, n);
                    if (!line.empty() && WidthOf(font, longer) > wrap) {
                        lines.push_back(line);
                        line.clear();
                        continue;
                    }
                    line = longer;
                    k += n;
                }
            }
            lines.push_back(line);
        }
        if (feed == std::string::npos) {
            break;
        }
        from = feed + 1;
    }
    return lines;
}

}  // namespace

const TtfTextDrawer::Glyphs& TtfTextDrawer::Render(const std::string& text, int32_t pixels,
                                                   int32_t style, int32_t wrap, int32_t column) {
    const auto key = std::make_tuple(text, pixels, style, wrap, column);
    if (auto it = rendered_.find(key); it != rendered_.end())
        return it->second;
    if (rendered_.size() >= kMaxRendered)
        rendered_.clear();
    Glyphs glyphs;
    TTF_Font* font = FontOf(pixels, style);
    if (font == nullptr)
        return rendered_.emplace(key, std::move(glyphs)).first->second;
    // Each line drawn alone, then placed in the block by the alignment: left, centred or right.
    const SDL_Color white{255, 255, 255, 255};
    struct Drawn {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> alpha;
    };
    std::vector<Drawn> drawn;
    for (const std::string& line : LinesOf(font, text, wrap)) {
        Drawn d;
        SDL_Surface* surface =
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), white);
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
        drawn.push_back(std::move(d));
    }
    const int32_t skip = std::max(1, TTF_FontLineSkip(font));
    const int32_t lineHeight = std::max(1, TTF_FontHeight(font));
    for (const Drawn& d : drawn)
        glyphs.width = std::max(glyphs.width, d.width);
    if (glyphs.width == 0)
        return rendered_.emplace(key, std::move(glyphs)).first->second;
    glyphs.height = skip * static_cast<int32_t>(drawn.size() - 1) + lineHeight;
    glyphs.alpha.assign(static_cast<size_t>(glyphs.width) * static_cast<size_t>(glyphs.height), 0);
    for (size_t n = 0; n < drawn.size(); ++n) {
        const Drawn& d = drawn[n];
        const int32_t x0 = column == 1   ? (glyphs.width - d.width) / 2
                           : column == 2 ? glyphs.width - d.width
                                         : 0;
        const int32_t y0 = skip * static_cast<int32_t>(n);
        for (int32_t y = 0; y < d.height && y0 + y < glyphs.height; ++y)
            for (int32_t x = 0; x < d.width; ++x)
                glyphs.alpha[static_cast<size_t>((y0 + y) * glyphs.width + x0 + x)] =
                    d.alpha[static_cast<size_t>(y * d.width + x)];
    }
    return rendered_.emplace(key, std::move(glyphs)).first->second;
}

bool TtfTextDrawer::FitsAt(const std::string& text, int32_t pixels, int32_t style, int32_t wrap,
                           const core::Rect& rect) {
    TTF_Font* font = FontOf(pixels, style);
    if (font == nullptr)
        return true;
    // Measured as Render lays it out: the lines' widest and their line skips.
    const std::vector<std::string> lines = LinesOf(font, text, wrap);
    const int32_t skip = std::max(1, TTF_FontLineSkip(font));
    const int32_t height =
        skip * static_cast<int32_t>(lines.size() - 1) + std::max(1, TTF_FontHeight(font));
    if (rect.height > 0.0f && static_cast<float>(height) > rect.height + 0.5f)
        return false;
    if (wrap <= 0) {
        int32_t width = 0;
        for (const std::string& line : lines)
            width = std::max(width, WidthOf(font, line));
        return rect.width <= 0.0f || static_cast<float>(width) <= rect.width + 0.5f;
    }
    // Wrapped: every word must fit a line of its own, or it would be broken inside.
    size_t from = 0;
    while (from < text.size()) {
        const size_t end = text.find_first_of(" \n", from);
        const std::string word =
            text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (WidthOf(font, word) > wrap)
            return false;
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return true;
}

int32_t TtfTextDrawer::BestFitPixels(const std::string& text, int32_t smallest, int32_t largest,
                                     int32_t style, int32_t wrap, const core::Rect& rect) {
    const auto key = std::make_tuple(text, smallest, largest, style, wrap,
                                     static_cast<int32_t>(std::lround(rect.width)),
                                     static_cast<int32_t>(std::lround(rect.height)));
    if (auto it = bestFit_.find(key); it != bestFit_.end())
        return it->second;
    if (bestFit_.size() >= kMaxRendered)
        bestFit_.clear();
    // Fitting only gets harder as the size grows: the largest size that fits, the smallest
    // when none does.
    int32_t best = smallest;
    int32_t a = smallest, b = std::max(smallest, largest);
    while (a <= b) {
        const int32_t mid = a + (b - a) / 2;
        if (FitsAt(text, mid, style, wrap, rect)) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    return bestFit_.emplace(key, best).first->second;
}

void TtfTextDrawer::Draw(Texture2D& target, const Text& text, const core::Rect& rect,
                         const core::Rect& clip, const core::Color& color, float scale) {
    const std::string shown = text.supportRichText ? StripTags(text.text()) : text.text();
    if (shown.empty())
        return;
    int32_t style = TTF_STYLE_NORMAL;
    if (text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic)
        style |= TTF_STYLE_BOLD;
    if (text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic)
        style |= TTF_STYLE_ITALIC;
    const auto toPixels = [scale](int32_t size) {
        return std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(size) * scale)));
    };
    const int32_t wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap
                             ? std::max(1, static_cast<int32_t>(rect.width))
                             : 0;
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;  // 0: left / upper
    const int32_t pixels =
        text.resizeTextForBestFit
            ? BestFitPixels(shown,
                            toPixels(std::min(text.resizeTextMinSize, text.resizeTextMaxSize)),
                            toPixels(text.resizeTextMaxSize), style, wrap, rect)
            : toPixels(text.fontSize);
    const Glyphs& g = Render(shown, pixels, style, wrap, column);
    if (g.width == 0 || g.height == 0)
        return;
    const float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
    const float left = column == 0   ? rect.xMin()
                       : column == 1 ? rect.center().x - w / 2
                                     : rect.xMax() - w;
    const float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + h / 2 : rect.yMin() + h;
    core::Rect cut = clip;
    if (text.verticalOverflow == VerticalWrapMode::Truncate) {
        cut = core::Rect::MinMaxRect(clip.xMin(), std::max(clip.yMin(), rect.yMin()), clip.xMax(),
                                     std::min(clip.yMax(), rect.yMax()));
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
