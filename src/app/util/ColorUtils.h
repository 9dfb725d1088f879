#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "engine/GameObject.h"

// A component that carries a colour (a picture, a text).
template <class C>
concept ColoredComponent = std::derived_from<C, engine::Component> &&
    requires(C& c, core::Color col) {
    { c.color() } -> std::convertible_to<core::Color>;
    c.SetColor(col);
};

// Colour conversions between the 8-bit hexadecimal texts of data and scenes and engine colours.
class ColorUtils {
public:
    // Eight upper-case hexadecimal digits, red, green, blue, alpha: "FF001080".
    static std::string ColorToHex(const core::Color32& color);
    // "RRGGBB" or "RRGGBBAA", digits in either case, no "#"; alpha is 255 unless the text is
    // exactly eight characters long. Raises FormatException for a text shorter than six
    // characters or a pair that is not hexadecimal.
    static core::Color HexToColor(std::string_view text);

    static core::Color SetAlpha(const core::Color& color, float alpha);

    // For each object of the list (null entries are skipped), every component of the given kinds
    // that it carries gets the alpha; red, green and blue are kept. The UI names its picture and
    // text components here: SetAlpha<Image, Text>(objects, alpha).
    template <ColoredComponent... Kinds>
    static void SetAlpha(const std::vector<engine::GameObject*>& objects, float alpha) {
        for (engine::GameObject* object : objects) {
            if (object != nullptr) {
                (SetAlphaOf<Kinds>(*object, alpha), ...);
            }
        }
    }

private:
    template <ColoredComponent Kind>
    static void SetAlphaOf(engine::GameObject& object, float alpha) {
        if (Kind* component = object.GetComponent<Kind>()) {
            component->SetColor(SetAlpha(component->color(), alpha));
        }
    }
};
