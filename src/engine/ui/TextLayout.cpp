/*
 * Turns a string into measured lines in two stages. Parse decodes the text, removes the tags and
 * gives each remaining character its size and weight; Lay then breaks those glyphs into lines,
 * adds up the sizes and counts what fits. Generate runs the pair once at a fixed size, or
 * repeatedly while searching for the best fit. StripRichText uses Parse alone.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "core/TextForm.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

namespace {

// One character to lay out, with its style already resolved, so Lay knows nothing of tags.
struct Glyph {
    uint32_t cp;
    float size;  // font size in effect
    bool bold;
};

// The tag at `at` when it is one the layout understands: its length, and what it does.
struct Tag {
    size_t length = 0;
    enum class Kind { None, BoldOn, BoldOff, SizeOn, SizeOff, Other, OtherOff } kind = Kind::None;
    float size = 0.0f;
};

// Expects `at` to be within cps. Kind None, with length 0, means the '<' is ordinary text.
Tag ReadTag(const std::vector<uint32_t>& cps, size_t at) {
    Tag tag;
    if (cps[at] != '<')
        return tag;
    size_t close = at + 1;
    // The scan ends at another '<' and is bounded in length, so a stray '<' costs little. In "<b
    // <i>" the first '<' stays as text and <i> is still read as a tag.
    while (close < cps.size() && cps[close] != '>' && cps[close] != '<' && close - at < 64)
        ++close;
    if (close >= cps.size() || cps[close] != '>')
        return tag;
    std::string body;
    for (size_t k = at + 1; k < close; ++k)
        AppendUtf8(body, cps[k]);
    // Counted in code points with both brackets, so <size=20> has length 9.
    const size_t length = close - at + 1;
    auto is = [&body](std::string_view name) { return body == name; };
    auto has = [&body](std::string_view prefix) {
        // Something must follow the prefix: <color=> is not a tag and stays visible.
        return body.rfind(prefix, 0) == 0 && body.size() > prefix.size();
    };
    if (is("b"))
        return {length, Tag::Kind::BoldOn, 0.0f};
    if (is("/b"))
        return {length, Tag::Kind::BoldOff, 0.0f};
    if (is("i") || has("color=") || has("material="))
        return {length, Tag::Kind::Other, 0.0f};
    if (is("/i") || is("/color") || is("/material"))
        return {length, Tag::Kind::OtherOff, 0.0f};
    if (is("/size"))
        return {length, Tag::Kind::SizeOff, 0.0f};
    if (has("size=")) {
        // A size that does not parse, or is out of range, falls through to None, so the tag is
        // shown as typed.
        try {
            const float size = core::ParseFloat(std::string_view(body).substr(5));
            if (size > 0.0f && size < 10000.0f)
                return {length, Tag::Kind::SizeOn, size};
        } catch (const std::exception&) {
        }
    }
    return tag;
}

std::vector<Glyph> Parse(std::string_view text, const TextSettings& s, float baseSize) {
    // Positions from here on count code points rather than bytes, so a line's firstCharacter
    // cannot index the UTF-8 string directly.
    const std::vector<uint32_t> cps = DecodeUtf8(text);
    std::vector<Glyph> glyphs;
    glyphs.reserve(cps.size());
    const bool styleBold =
        s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    // A depth rather than a flag: in <b><b>x</b>y</b> the y is still bold.
    int bold = 0;
    // The open <size> tags, innermost last; closing one returns to the size around it.
    std::vector<float> sizes;
    for (size_t i = 0; i < cps.size();) {
        if (s.richText && cps[i] == '<') {
            const Tag tag = ReadTag(cps, i);
            bool consumed = tag.kind != Tag::Kind::None;
            switch (tag.kind) {
                case Tag::Kind::BoldOn:
                    ++bold;
                    break;
                case Tag::Kind::BoldOff:
                    // A closing tag with nothing open is kept as text. The same holds for </size>
                    // below.
                    consumed = bold > 0;
                    bold = std::max(0, bold - 1);
                    break;
                case Tag::Kind::SizeOn:
                    // Tag sizes are relative to fontSize, so they scale along with best fit: with
                    // fontSize 14 and baseSize 20, <size=28> gives 40. The max keeps a fontSize of
                    // 0 from dividing.
                    sizes.push_back(tag.size * baseSize /
                                    static_cast<float>(std::max(1, s.fontSize)));
                    break;
                case Tag::Kind::SizeOff:
                    consumed = !sizes.empty();
                    if (!sizes.empty())
                        sizes.pop_back();
                    break;
                default:
                    break;
            }
            if (consumed) {
                i += tag.length;
                continue;
            }
        }
        glyphs.push_back(
            Glyph{cps[i], sizes.empty() ? baseSize : sizes.back(), styleBold || bold > 0});
        ++i;
    }
    return glyphs;
}

// The places where a line may wrap. '\n' is not among them because Lay handles it first, and a
// no-break space does not count either.
bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// A face measures with its advances and keeps every word whole: what it measures is drawn, and
// a word is never drawn broken inside. The built-in metrics keep their older rule of breaking
// a word wider than a line between characters.
TextLayoutResult Lay(const std::vector<Glyph>& glyphs, const TextSettings& s, float baseSize,
                     FontFace* face) {
    TextLayoutResult r;
    r.fontSizeUsed = static_cast<int32_t>(baseSize);
    r.characterCount = static_cast<int32_t>(glyphs.size());
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && s.extents.x > 0.0f;
    const float maxWidth = s.extents.x;
    const float spacing = s.lineSpacing > 0.0f ? s.lineSpacing : 1.0f;

    auto advance = [face](const Glyph& g) {
        return face != nullptr ? face->AdvanceEm(g.cp, g.bold) * g.size
                               : FontMetrics::BuiltInAdvance(g.cp, g.size, g.bold);
    };
    auto widthOf = [&](size_t from, size_t to) {  // [from, to) without trailing spaces
        // Only the measured width drops the trailing spaces; the line's characterCount still
        // includes them.
        while (to > from && (IsSpace(glyphs[to - 1].cp) || glyphs[to - 1].cp == '\n'))
            --to;
        float w = 0.0f;
        for (size_t k = from; k < to; ++k)
            w += advance(glyphs[k]);
        return w;
    };
    auto heightOf = [&](size_t from, size_t to) {
        float size = 0.0f;
        for (size_t k = from; k < to; ++k)
            size = std::max(size, glyphs[k].size);
        // The tallest glyph sets the height of the line. An empty range, such as the last line
        // after a final '\n', falls back to baseSize.
        return FontMetrics::LineHeight(size > 0.0f ? size : baseSize) * spacing;
    };
    auto endLine = [&](size_t from, size_t to) {
        TextLine line;
        line.firstCharacter = static_cast<int32_t>(from);
        line.characterCount = static_cast<int32_t>(to - from);
        line.width = widthOf(from, to);
        line.height = heightOf(from, to);
        r.lines.push_back(line);
    };

    size_t start = 0;
    size_t lastBreak = 0;  // first glyph after the last space on this line (0: none)
    float width = 0.0f;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.cp == '\n') {
            // The line break belongs to the line it ends, so no character falls between two lines.
            endLine(start, i + 1);
            start = i + 1;
            lastBreak = 0;
            width = 0.0f;
            continue;
        }
        const float a = advance(g);
        // Spaces may hang past the edge and never start a new line. i > start gives each line at
        // least one glyph, which keeps a character wider than the rectangle from producing empty
        // lines. The small margin absorbs rounding in the summed advances.
        if (wrap && !IsSpace(g.cp) && width + a > maxWidth + 1e-3f && i > start) {
            if (lastBreak <= start && face != nullptr) {
                // A word wider than the line stays whole on a line of its own.
                r.wordWiderThanLine = true;
                width += a;
                continue;
            }
            // With advances of 10 and a width of 40, "ab cd" overflows at d. The cut is 3, just
            // after the space: the first line measures 20, and c is carried to the next.
            const size_t cut = lastBreak > start ? lastBreak : i;
            endLine(start, cut);
            start = cut;
            lastBreak = 0;
            width = 0.0f;
            // Glyphs between the cut and i already belong to the new line, so their width is
            // counted again.
            for (size_t k = start; k < i; ++k)
                width += advance(glyphs[k]);
        }
        width += a;
        if (IsSpace(g.cp))
            lastBreak = i + 1;
    }
    // An empty text has no line; a final line break opens an empty last line.
    if (start < glyphs.size() || (!glyphs.empty() && glyphs.back().cp == '\n'))
        endLine(start, glyphs.size());

    const bool truncate = s.verticalOverflow == VerticalWrapMode::Truncate && s.extents.y > 0.0f;
    float used = 0.0f;
    bool hidden = false;  // once a line does not fit, the ones after it are hidden too
    for (const TextLine& line : r.lines) {
        r.width = std::max(r.width, line.width);
        // Hidden lines count towards the height too. Best fit relies on this: three lines of 16 in
        // a height of 40 show two, but report 48 and so do not fit.
        r.height += line.height;
        hidden = hidden || (truncate && used + line.height > s.extents.y + 1e-3f);
        if (hidden)
            continue;
        used += line.height;
        r.characterCountVisible += line.characterCount;
        ++r.visibleLineCount;
    }
    return r;
}

}  // namespace

TextLayoutResult TextLayout::Generate(std::string_view text, const TextSettings& s) {
    return Generate(text, s, FontMetrics::Installed());
}

TextLayoutResult TextLayout::Generate(std::string_view text, const TextSettings& s,
                                      FontFace* face) {
    if (!s.resizeTextForBestFit) {
        const float size = static_cast<float>(std::max(0, s.fontSize));
        return Lay(Parse(text, s, size), s, size, face);
    }
    // A minimum above the maximum collapses the range to the maximum: 40 and 10 give just 10.
    // Sizes below 1 are raised to 1.
    const int lo = std::max(1, std::min(s.resizeTextMinSize, s.resizeTextMaxSize));
    const int hi = std::max(lo, s.resizeTextMaxSize);
    auto fits = [&](const TextLayoutResult& r) {
        // An extent of 0 or less sets no limit in that direction.
        const bool heightFits = s.extents.y <= 0.0f || r.height <= s.extents.y + 1e-3f;
        const bool widthFits = s.horizontalOverflow == HorizontalWrapMode::Wrap ||
                               s.extents.x <= 0.0f || r.width <= s.extents.x + 1e-3f;
        return heightFits && widthFits && !r.wordWiderThanLine;
    };
    auto layAt = [&](int size) {
        const float f = static_cast<float>(size);
        // Parsed anew for each size, since the glyph sizes depend on it.
        return Lay(Parse(text, s, f), s, f, face);
    };
    // Fitting only gets harder as the size grows: search the largest size that fits.
    int best = lo;
    // best is either lo or a size that was found to fit. For 10 to 40 the first probe is 25, and
    // at most five are needed before the final layout.
    int a = lo;
    int b = hi;
    while (a <= b) {
        const int mid = a + (b - a) / 2;
        if (fits(layAt(mid))) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    return layAt(best);
}

std::string TextLayout::StripRichText(std::string_view text) {
    TextSettings s;
    s.richText = true;
    std::string out;
    // Sharing Parse means exactly the tags the layout hides are removed; an unmatched </b> stays.
    // The size passed does not affect the output.
    for (const Glyph& g : Parse(text, s, 14.0f))
        AppendUtf8(out, g.cp);
    return out;
}

}  // namespace engine
