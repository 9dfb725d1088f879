/*
 * Maps channel names to the floats of a colour so that reads and writes share one list of names;
 * an unknown name returns false and leaves the output or the colour as it was.
 */
#include "engine/anim/AnimatedProperties.h"

namespace engine {

namespace {

float* Channel(core::Color& c, std::string_view p) {
    if (p == "color.r")
        return &c.r;
    if (p == "color.g")
        return &c.g;
    if (p == "color.b")
        return &c.b;
    if (p == "color.a" || p == "alpha")
        return &c.a;
    return nullptr;
}

}  // namespace

bool AnimatedColor::TryGet(const core::Color& color, std::string_view property, float& value) {
    // Channel gives out a writable pointer, so reading goes through a copy.
    core::Color copy = color;
    const float* ch = Channel(copy, property);
    if (ch == nullptr)
        return false;
    value = *ch;
    return true;
}

bool AnimatedColor::TrySet(core::Color& color, std::string_view property, float value) {
    float* ch = Channel(color, property);
    if (ch == nullptr)
        return false;
    *ch = value;
    return true;
}

}  // namespace engine
