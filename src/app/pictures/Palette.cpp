/*
 * Describes the colour assets to the reflection system by tying each text name to a field, and
 * converts shared palettes to and from core::Value. The Register functions must run before data
 * naming these types can be resolved through the registry.
 */
#include "app/pictures/Palette.h"

#include "core/Reflect.h"
#include "core/ReflectRecord.h"

void Palette::Register() {
    // These strings are the names that data uses for the colours, so renaming one breaks the
    // tables written with it.
    core::Reflect::Register<Palette>("Palette")
        .Member("Green", &Palette::Green)
        .Member("FlashyGreen", &Palette::FlashyGreen)
        .Member("Emerald", &Palette::Emerald)
        .Member("Orange", &Palette::Orange)
        .Member("Red", &Palette::Red)
        .Member("Purple", &Palette::Purple)
        .Member("Brown", &Palette::Brown)
        .Member("Pale", &Palette::Pale)
        .Member("Yellow", &Palette::Yellow)
        .Member("Coldgrey", &Palette::Coldgrey)
        .Member("Blue", &Palette::Blue)
        .Member("Grey", &Palette::Grey)
        .Member("White", &Palette::White)
        .Member("myMessagesColorInTchat", &Palette::myMessagesColorInTchat)
        .Member("othersMessagesColorInTchat", &Palette::othersMessagesColorInTchat);
}

void ButtonScriptable::Register() {
    core::Reflect::Register<ButtonScriptable>("ButtonScriptable")
        .Member("activeColor", &ButtonScriptable::activeColor)
        .Member("inactiveColor", &ButtonScriptable::inactiveColor);
}

core::Value core::ReflectTraits<std::shared_ptr<Palette>>::ToValue(
    const std::shared_ptr<Palette>& palette) {
    // A null palette becomes a default-constructed Value instead of one wrapping a null pointer.
    return palette ? core::Value(palette) : core::Value();
}

std::shared_ptr<Palette> core::ReflectTraits<std::shared_ptr<Palette>>::FromValue(
    const core::Value& value) {
    return core::RecordFromValue<Palette>(value, TypeName());
}
