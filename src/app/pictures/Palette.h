#pragma once

#include <memory>
#include <string>

#include "core/Color.h"
#include "core/ReflectTraits.h"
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

// A palette field of a scene component reads from a Palette object or from a table of its
// colours, the form the boot scene writes it in (unknown names are refused).
template <>
struct core::ReflectTraits<std::shared_ptr<Palette>> {
    static Value ToValue(const std::shared_ptr<Palette>& palette);
    static std::shared_ptr<Palette> FromValue(const Value& value);
    static std::string TypeName() { return "Palette"; }
};

// The colours of a button in its two states (an asset).
class ButtonScriptable : public engine::Object {
public:
    core::Color activeColor;
    core::Color inactiveColor;

    static void Register();
};
