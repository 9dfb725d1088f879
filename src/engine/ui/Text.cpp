#include "engine/ui/Text.h"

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
    const core::Vector2 size = rt ? RectTransformUtility::GetSize(*rt) : core::Vector2{};
    return TextLayout::Generate(text_, GenerationSettings(size));
}

float Text::preferredWidth() const {
    TextSettings s = GenerationSettings({0.0f, 0.0f});
    s.resizeTextForBestFit = false;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    return TextLayout::Generate(text_, s).width;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    TextSettings s = GenerationSettings({rt ? RectTransformUtility::GetSize(*rt).x : 0.0f, 0.0f});
    s.resizeTextForBestFit = false;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return TextLayout::Generate(text_, s).height;
}

const MethodTable& Text::Methods() const {
    static const MethodTable table =
        MethodTable(&Graphic::Methods()).Add("SetText", &Text::SetText);
    return table;
}

}  // namespace engine
