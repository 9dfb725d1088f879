#include "app/pictures/Palette.h"

#include "core/Reflect.h"

void Palette::Register() {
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
