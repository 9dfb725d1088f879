#pragma once

#include "core/Color.h"
#include "engine/Object.h"

// The colours shared by the screens (an asset; its values come with the scene data).
class Palette : public engine::Object {
public:
    core::Color Green, FlashyGreen, Emerald, Orange, Red, Purple, Brown, Pale, Yellow, Coldgrey,
        Blue, Grey, White;
    core::Color myMessagesColorInTchat;
    core::Color othersMessagesColorInTchat;

    static void Register();
};

// The colours of a button in its two states (an asset).
class ButtonScriptable : public engine::Object {
public:
    core::Color activeColor;
    core::Color inactiveColor;

    static void Register();
};
