/*
 * Declares the value types shared by the UI components, and the reflection traits that let them be
 * stored as values. No enumerator is given an explicit number, so each one counts up from 0 in
 * written order, and that number is also its index in the name list in UITypes.cpp. Inserting,
 * removing or reordering enumerators therefore means changing that list in step, and shifts the
 * meaning of data saved as numbers.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/ReflectTraits.h"
#include "core/Value.h"

namespace engine {

// The UI's enumerations, in one place so that their scene-file form (the value's name, e.g.
// "MiddleCenter", or its number) is declared wherever they are used.

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class Transition { None, ColorTint, SpriteSwap };
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
enum class ToggleTransition { None, Fade };
enum class FitMode { Unconstrained, MinSize, PreferredSize };
// Laid out row by row, three columns to a row, and TtfTextDrawer::Draw depends on it: value % 3 is
// the column and value / 3 the row. MiddleRight is 5, so column 2 (right) and row 1 (middle).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class HorizontalWrapMode { Wrap, Overflow };
// With Truncate the text drawer keeps only the lines that fit, though at least one, and cuts the
// pixels to the rectangle; with Overflow it draws every line.
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class MovementType { Unrestricted, Elastic, Clamped };
enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin,
    Custom
};
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
enum class InputType { Standard, AutoCorrect, Password };
enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };
enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress
};

// Padding of a layout group, in canvas units.
struct RectOffset {
    // The zero defaults matter when reading a table, where sides that aren't named keep them.
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    // Total taken from the width, so left 4 and right 6 give 10; vertical() does the same for the
    // height.
    int32_t horizontal() const { return left + right; }
    int32_t vertical() const { return top + bottom; }
};

}  // namespace engine

namespace core {
// The traits come after the engine types they name. A new enum needs a line here and a matching
// ARENA_UI_ENUM line in UITypes.cpp, which supplies the definitions.
CORE_DECLARE_REFLECT_TRAITS(engine::RenderMode);
CORE_DECLARE_REFLECT_TRAITS(engine::ScaleMode);
CORE_DECLARE_REFLECT_TRAITS(engine::ScreenMatchMode);
CORE_DECLARE_REFLECT_TRAITS(engine::ImageType);
CORE_DECLARE_REFLECT_TRAITS(engine::FillMethod);
CORE_DECLARE_REFLECT_TRAITS(engine::Transition);
CORE_DECLARE_REFLECT_TRAITS(engine::SliderDirection);
CORE_DECLARE_REFLECT_TRAITS(engine::ToggleTransition);
CORE_DECLARE_REFLECT_TRAITS(engine::FitMode);
CORE_DECLARE_REFLECT_TRAITS(engine::TextAnchor);
CORE_DECLARE_REFLECT_TRAITS(engine::GridCorner);
CORE_DECLARE_REFLECT_TRAITS(engine::GridAxis);
CORE_DECLARE_REFLECT_TRAITS(engine::GridConstraint);
CORE_DECLARE_REFLECT_TRAITS(engine::HorizontalWrapMode);
CORE_DECLARE_REFLECT_TRAITS(engine::VerticalWrapMode);
CORE_DECLARE_REFLECT_TRAITS(engine::FontStyle);
CORE_DECLARE_REFLECT_TRAITS(engine::MovementType);
CORE_DECLARE_REFLECT_TRAITS(engine::ContentType);
CORE_DECLARE_REFLECT_TRAITS(engine::LineType);
CORE_DECLARE_REFLECT_TRAITS(engine::InputType);
CORE_DECLARE_REFLECT_TRAITS(engine::CharacterValidation);
CORE_DECLARE_REFLECT_TRAITS(engine::KeyboardType);
// [left, right, top, bottom] or {"left": n, ...}.
CORE_DECLARE_REFLECT_TRAITS(engine::RectOffset);
}  // namespace core
