/*
 * Measures a label by turning its fields into TextSettings and handing them to TextLayout. Layout
 * uses the whole rectangle and works afresh on each call, while the preferred sizes relax some
 * settings and go through PreferredSize, which keeps one answer for each. Changing the text or a
 * field signals nothing: the change is found by comparison at the next query.
 */
#include "engine/ui/Text.h"

#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

TextSettings Text::GenerationSettings(core::Vector2 extents) const {
    TextSettings s;
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.extents = extents;
    s.resizeTextForBestFit = resizeTextForBestFit;
    s.resizeTextMinSize = resizeTextMinSize;
    s.resizeTextMaxSize = resizeTextMaxSize;
    return s;
}

TextLayoutResult Text::Layout() const {
    const RectTransform* rt = rectTransform();
    // Without a rectangle the extents are zero, which turns off both wrapping and truncation.
    const core::Vector2 size = rt ? RectTransformUtility::GetSize(*rt) : core::Vector2{};
    return TextLayout::Generate(text_, GenerationSettings(size));
}

namespace {

// Exact comparison (a layout can tell extents apart that an approximate == would not).
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    // Each field of TextSettings has to be compared here; one left out would let a stale size be
    // returned after it changes.
    return a.fontSize == b.fontSize && a.fontStyle == b.fontStyle &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText &&
           a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow && a.extents.x == b.extents.x &&
           a.extents.y == b.extents.y && a.resizeTextForBestFit == b.resizeTextForBestFit &&
           a.resizeTextMinSize == b.resizeTextMinSize && a.resizeTextMaxSize == b.resizeTextMaxSize;
}

}  // namespace

// The width flag is not part of what the memo is compared by, so width and height must each pass a
// memo of their own.
float Text::PreferredSize(const TextSettings& settings, bool width, SizeMemo& memo) const {
    const uint32_t face = FontMetrics::Generation();
    if (memo.valid && memo.face == face && memo.text == text_ &&
        SameSettings(memo.settings, settings))
        return memo.value;
    const TextLayoutResult r = TextLayout::Generate(text_, settings);
    memo.value = width ? r.width : r.height;
    memo.text = text_;  // reuses the memo's buffer once it is large enough
    memo.settings = settings;
    memo.face = face;
    memo.valid = true;
    return memo.value;
}

float Text::preferredWidth() const {
    // Zero extents and overflow leave each line unwrapped, and with best fit off the size is
    // measured at fontSize.
    TextSettings s = GenerationSettings({0.0f, 0.0f});
    s.resizeTextForBestFit = false;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    return PreferredSize(s, true, preferredWidth_);
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    // The height depends on the rectangle's present width, so that width must be settled before
    // this is asked. A width of 0 measures the text unwrapped.
    TextSettings s = GenerationSettings({rt ? RectTransformUtility::GetSize(*rt).x : 0.0f, 0.0f});
    s.resizeTextForBestFit = false;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return PreferredSize(s, false, preferredHeight_);
}

const MethodTable& Text::Methods() const {
    static const MethodTable table =
        MethodTable(&Graphic::Methods()).Add("SetText", &Text::SetText);
    return table;
}

}  // namespace engine
