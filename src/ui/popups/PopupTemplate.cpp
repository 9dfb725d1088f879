/*
 * Converts a template name to and from its scene value: null reads as an empty template, and a
 * value that is neither null nor text throws.
 */
#include "ui/popups/PopupTemplate.h"

namespace core {

Value ReflectTraits<PopupTemplate>::ToValue(const PopupTemplate& t) {
    return Value(t.name);
}

PopupTemplate ReflectTraits<PopupTemplate>::FromValue(const Value& v) {
    if (v.IsNull()) {
        return PopupTemplate();
    }
    if (!v.IsText()) {
        detail::ThrowReflectValue(TypeName(), v);
    }
    return PopupTemplate(v.AsText());
}

std::string ReflectTraits<PopupTemplate>::TypeName() {
    return "PopupTemplate";
}

}  // namespace core
