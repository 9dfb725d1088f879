/*
 * Arranges children from left to right and wraps them into lines, each as high as its tallest
 * child. The four layout steps depend on their order: the horizontal input step builds the lines,
 * the horizontal placement uses their widths, the vertical input step measures their heights, and
 * the vertical placement uses those and then frees the lines.
 */
#include "ui/layout/FlowLayout.h"

#include <algorithm>

#include "core/Reflect.h"
#include "engine/ui/LayoutUtility.h"

// The line widths are kept; on their own they do nothing, because horizontal placement also needs
// the lines.
void FlowLayout::Free() {
    lines.reset();
    lineHeights.reset();
}

// The share of a line's spare height that goes above a child. An unexpected value is treated as
// Center.
float FlowLayout::CellFraction() const {
    switch (cellAlignement) {
        case CellAlignement::Upper:
            return 0.0f;
        case CellAlignement::Lower:
            return 1.0f;
        case CellAlignement::Center:
        default:
            return 0.5f;
    }
}

void FlowLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const std::vector<engine::RectTransform*> children = rectChildren();
    if (children.empty()) {
        // Lines from an earlier pass must go, or the later steps would still place their children.
        Free();
        lineWidth.reset();
        return;
    }
    // The three lists grow together, so one index means the same line in each. Heights stay 0
    // until the vertical input step.
    lines.emplace(1);
    lineHeights.emplace(1, 0.0f);
    lineWidth.emplace(1, 0.0f);
    const float gap = static_cast<float>(spacingX);
    const float available = rectSize().x - static_cast<float>(padding.horizontal());
    float sum = 0.0f;
    for (engine::RectTransform* child : children) {
        const float w = engine::LayoutUtility::GetPreferredWidth(*child);
        // The gap counts even for a line's first child, and an empty line is closed all the
        // same: a child wider than the group gets a line of its own after an empty one.
        if (sum + w + gap > available) {
            // With 100 available, a gap of 10 and three children 40 wide, the tests give 50, 90
            // and 140. The third child wraps, the first line is stored as 90 and the second ends
            // as 40.
            lineWidth->back() = sum;
            lines->emplace_back();
            lineHeights->push_back(0.0f);
            lineWidth->push_back(0.0f);
            sum = 0.0f;
        }
        // Worked out after a possible wrap, so a line's first child adds no gap and the stored
        // width equals what placement covers.
        const float before = lines->back().empty() ? 0.0f : gap;
        lines->back().emplace_back(child);
        sum += w + before;
    }
    // The loop stores a width only when it wraps, so the last line is still open here.
    lineWidth->back() = sum;
    const float width = rectSize().x;
    SetLayoutInputForAxis(width, width, 0.0f, 0);
}

void FlowLayout::SetLayoutHorizontal() {
    if (!lines || !lineWidth)
        return;
    const float gap = static_cast<float>(spacingX);
    for (size_t i = 0; i < lines->size(); ++i) {
        float x = GetStartOffset(0, (*lineWidth)[i]);
        bool first = true;
        for (const engine::Ref<engine::RectTransform>& ref : (*lines)[i]) {
            engine::RectTransform* child = ref.get();
            // A child that has gone since the lines were built is skipped before the gap is added,
            // so it leaves no hole.
            if (child == nullptr)
                continue;
            if (!first)
                x += gap;
            first = false;
            const float w = engine::LayoutUtility::GetPreferredWidth(*child);
            SetChildAlongAxis(child, 0, x, w);
            x += w;
        }
    }
}

void FlowLayout::CalculateLayoutInputVertical() {
    float total = 0.0f;
    if (lines && lineHeights) {
        for (size_t i = 0; i < lines->size(); ++i) {
            float tallest = 0.0f;
            for (const engine::Ref<engine::RectTransform>& ref : (*lines)[i]) {
                if (engine::RectTransform* child = ref.get())
                    tallest = std::max(tallest, engine::LayoutUtility::GetPreferredHeight(*child));
            }
            (*lineHeights)[i] = tallest;
            // Lines are stacked without spacing, and an empty line adds 0. Tallest children of 50
            // and 20 give a total of 70.
            total += tallest;
        }
    }
    SetLayoutInputForAxis(total, total, 0.0f, 1);
}

void FlowLayout::SetLayoutVertical() {
    if (!lines || !lineHeights)
        return;
    const float f = CellFraction();
    float y = GetStartOffset(1, GetTotalPreferredSize(1));
    for (size_t i = 0; i < lines->size(); ++i) {
        const float lineHeight = (*lineHeights)[i];
        for (const engine::Ref<engine::RectTransform>& ref : (*lines)[i]) {
            engine::RectTransform* child = ref.get();
            if (child == nullptr)
                continue;
            const float h = engine::LayoutUtility::GetPreferredHeight(*child);
            SetChildAlongAxis(child, 1, y + f * (lineHeight - h), h);
        }
        y += lineHeight;
    }
    // A second call places nothing until the horizontal input step has built the lines again.
    Free();
}

namespace core {

Value ReflectTraits<FlowLayout::CellAlignement>::ToValue(const FlowLayout::CellAlignement& v) {
    // The order must match the enumerators' numeric values, because the value is used as the
    // index. A value outside the table is written as a number.
    static const char* const names[] = {"Upper", "Center", "Lower"};
    const int i = static_cast<int>(v);
    return i >= 0 && i < 3 ? Value(names[i]) : Value(static_cast<int32_t>(i));
}

// Accepts a name, matched with its exact case, or an integer from 0 to 2; other names and numbers
// throw.
FlowLayout::CellAlignement ReflectTraits<FlowLayout::CellAlignement>::FromValue(const Value& v) {
    if (v.IsText()) {
        const std::string& name = v.AsText();
        if (name == "Upper")
            return FlowLayout::CellAlignement::Upper;
        if (name == "Center")
            return FlowLayout::CellAlignement::Center;
        if (name == "Lower")
            return FlowLayout::CellAlignement::Lower;
        throw ReflectError("unknown CellAlignement '" + name + "' (one of Upper, Center, Lower)");
    }
    const int64_t i = detail::ReflectInteger(v, TypeName());
    // Checked while still 64 bits wide, so a huge number cannot be narrowed into a valid choice.
    if (i < 0 || i > 2)
        throw ReflectError("CellAlignement " + std::to_string(i) + " out of range 0..2");
    return static_cast<FlowLayout::CellAlignement>(i);
}

std::string ReflectTraits<FlowLayout::CellAlignement>::TypeName() {
    return "CellAlignement";
}

}  // namespace core
