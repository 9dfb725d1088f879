#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UITypes.h"

namespace engine {

// A label. The text is kept exactly as set, rich-text tags included; layout (preferred sizes,
// lines, the laid-out character count) uses the font metrics (see FontMetrics: the drawer's
// face where one is installed) and the rectangle's current size.
class Text : public Graphic, public ILayoutElement {
public:
    std::string font = "Default";
    int32_t fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int32_t resizeTextMinSize = 10;
    int32_t resizeTextMaxSize = 40;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value) { text_ = value; }

    // The layout for the present rectangle.
    TextLayoutResult Layout() const;
    // The settings for a rectangle of that size.
    TextSettings GenerationSettings(core::Vector2 extents) const;
    // Characters on the lines that fit in the rectangle.
    int32_t characterCountVisible() const { return Layout().characterCountVisible; }
    int32_t lineCount() const { return static_cast<int32_t>(Layout().lines.size()); }
    // The size best fit chose (the font size without best fit).
    int32_t fontSizeUsedForBestFit() const { return Layout().fontSizeUsed; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    // The widest line, unwrapped.
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    // All lines, wrapped at the rectangle's width.
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    const MethodTable& Methods() const override;

private:
    // Layout asks for the preferred sizes several times a frame: the last answer is kept with
    // what it was worked out from (the text, the settings and the installed face), which a
    // layout is a function of.
    struct SizeMemo {
        std::string text;
        TextSettings settings;
        uint32_t face = 0;  // FontMetrics::Generation()
        float value = 0.0f;
        bool valid = false;
    };
    float PreferredSize(const TextSettings& settings, bool width, SizeMemo& memo) const;

    std::string text_;
    mutable SizeMemo preferredWidth_;
    mutable SizeMemo preferredHeight_;
};

}  // namespace engine
