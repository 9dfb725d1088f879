/*
 * Converts the UI enumerations and RectOffset to and from the Value form that reflection works
 * with. An enum goes out as its name and comes back from either its name or its number, both
 * through the two shared helpers, while a macro stamps out the three trait functions for each type
 * from one list of names. RectOffset goes out as a list of four integers and comes back from a
 * list or a keyed table. Input that fits none of these forms ends in an exception, so a caller
 * never receives a half-read value.
 */
#include "engine/ui/UITypes.h"

#include <initializer_list>

namespace core {

namespace {

// An index without a name is written as its plain number instead of failing: with three names, 1
// gives the second name and 7 gives the number 7. EnumIndex refuses such a number when it is read
// back.
Value EnumValue(int index, std::initializer_list<const char*> names) {
    if (index >= 0 && static_cast<size_t>(index) < names.size())
        return Value(std::string(names.begin()[index]));
    return Value(static_cast<int32_t>(index));
}

// Text has to match a name exactly, case included, and its position in the list is the result.
// Text holding digits is not parsed as a number, so "1" is an unknown name.
int EnumIndex(const Value& v, const char* type, std::initializer_list<const char*> names) {
    if (v.IsText()) {
        int i = 0;
        for (const char* name : names) {
            if (v.AsText() == name)
                return i;
            ++i;
        }
        std::string known;
        for (const char* name : names)
            known += (known.empty() ? "" : ", ") + std::string(name);
        throw ReflectError("unknown " + std::string(type) + " '" + v.AsText() + "' (one of " +
                           known + ")");
    }
    // The range is checked while the number is still 64 bits wide, so a huge value is rejected and
    // cannot wrap into a valid index by the cast to int.
    const int64_t i = detail::ReflectInteger(v, type);
    if (i < 0 || static_cast<size_t>(i) >= names.size()) {
        throw ReflectError(std::string(type) + " " + std::to_string(i) + " out of range 0.." +
                           std::to_string(names.size() - 1));
    }
    return static_cast<int>(i);
}

}  // namespace

// A name's place in the list is its enum value, so the list must follow the enum's declaration
// order with no gaps: "MiddleCenter" stands fifth in TextAnchor's list and becomes 4. Swapping two
// names still compiles but changes what saved text means.
#define ARENA_UI_ENUM(E, ...)                                           \
    Value ReflectTraits<engine::E>::ToValue(const engine::E& e) {       \
        return EnumValue(static_cast<int>(e), {__VA_ARGS__});           \
    }                                                                   \
    engine::E ReflectTraits<engine::E>::FromValue(const Value& v) {     \
        return static_cast<engine::E>(EnumIndex(v, #E, {__VA_ARGS__})); \
    }                                                                   \
    std::string ReflectTraits<engine::E>::TypeName() {                  \
        return #E;                                                      \
    }

ARENA_UI_ENUM(RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")
ARENA_UI_ENUM(ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize")
ARENA_UI_ENUM(ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink")
ARENA_UI_ENUM(ImageType, "Simple", "Sliced", "Tiled", "Filled")
ARENA_UI_ENUM(FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")
ARENA_UI_ENUM(Transition, "None", "ColorTint", "SpriteSwap")
ARENA_UI_ENUM(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")
ARENA_UI_ENUM(ToggleTransition, "None", "Fade")
ARENA_UI_ENUM(FitMode, "Unconstrained", "MinSize", "PreferredSize")
ARENA_UI_ENUM(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
ARENA_UI_ENUM(GridCorner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight")
ARENA_UI_ENUM(GridAxis, "Horizontal", "Vertical")
ARENA_UI_ENUM(GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount")
ARENA_UI_ENUM(HorizontalWrapMode, "Wrap", "Overflow")
ARENA_UI_ENUM(VerticalWrapMode, "Truncate", "Overflow")
ARENA_UI_ENUM(FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic")
ARENA_UI_ENUM(MovementType, "Unrestricted", "Elastic", "Clamped")
ARENA_UI_ENUM(ContentType, "Standard", "Autocorrected", "IntegerNumber", "DecimalNumber",
              "Alphanumeric", "Name", "EmailAddress", "Password", "Pin", "Custom")
ARENA_UI_ENUM(LineType, "SingleLine", "MultiLineSubmit", "MultiLineNewline")
ARENA_UI_ENUM(InputType, "Standard", "AutoCorrect", "Password")
ARENA_UI_ENUM(CharacterValidation, "None", "Integer", "Decimal", "Alphanumeric", "Name",
              "EmailAddress")
ARENA_UI_ENUM(KeyboardType, "Default", "ASCIICapable", "NumbersAndPunctuation", "URL", "NumberPad",
              "PhonePad", "NamePhonePad", "EmailAddress")

#undef ARENA_UI_ENUM

Value ReflectTraits<engine::RectOffset>::ToValue(const engine::RectOffset& r) {
    auto list = List::Make();
    // This order is the list form's only key to which side is which; FromValue fills its fields in
    // the same order.
    for (int32_t v : {r.left, r.right, r.top, r.bottom})
        list->Add(Value(v));
    return Value(list);
}

// A list must give all four sides, but a table may name just some, and the rest stay 0: {"left":
// 3} gives 3, 0, 0, 0.
engine::RectOffset ReflectTraits<engine::RectOffset>::FromValue(const Value& v) {
    engine::RectOffset r;
    // Runs parallel to kNames: entry i of both means the same side, and also the list's element i.
    int32_t* fields[4] = {&r.left, &r.right, &r.top, &r.bottom};
    static constexpr const char* kNames[4] = {"left", "right", "top", "bottom"};
    if (v.IsList()) {
        const List& list = *v.AsList();
        if (list.Count() != 4)
            throw ReflectError("RectOffset: expected [left, right, top, bottom]");
        for (size_t i = 0; i < 4; ++i)
            *fields[i] = ReflectTraits<int32_t>::FromValue(list[i]);
        return r;
    }
    if (v.IsTable()) {
        const Table& t = *v.AsTable();
        for (const auto& [key, value] : t) {
            bool known = false;
            for (size_t i = 0; i < 4; ++i) {
                if (key.IsText() && key.AsText() == kNames[i]) {
                    *fields[i] = ReflectTraits<int32_t>::FromValue(value);
                    known = true;
                }
            }
            // A misspelt key throws instead of leaving its side silently at 0. A key that isn't
            // text has no name to show and is reported as "?".
            if (!known)
                throw ReflectError("RectOffset: unknown key '" +
                                   (key.IsText() ? key.AsText() : std::string("?")) + "'");
        }
        return r;
    }
    detail::ThrowReflectValue(TypeName(), v);
}

std::string ReflectTraits<engine::RectOffset>::TypeName() {
    return "RectOffset";
}

}  // namespace core
