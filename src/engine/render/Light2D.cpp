/*
 * Lets animation read and write a light's settings by name: the colour gets the first try, then a
 * table of float fields that both directions share.
 */
#include "engine/render/Light2D.h"

namespace engine {

namespace {

struct Channel {
    const char* name;
    float Light2D::*field;
};

// A float setting can be animated only if it is listed here; volumeIntensity and the two angles
// are not. "alpha" is absent because it belongs to the colour.
constexpr Channel kChannels[] = {
    {"intensity", &Light2D::intensity},
    {"pointLightOuterRadius", &Light2D::pointLightOuterRadius},
    {"pointLightInnerRadius", &Light2D::pointLightInnerRadius},
    {"falloffIntensity", &Light2D::falloffIntensity},
    {"shadowIntensity", &Light2D::shadowIntensity},
};

}  // namespace

bool Light2D::TryGetAnimated(std::string_view property, float& value) const {
    if (AnimatedColor::TryGet(color, property, value))
        return true;
    for (const Channel& c : kChannels) {
        if (property == c.name) {
            value = this->*c.field;
            return true;
        }
    }
    return false;
}

bool Light2D::TrySetAnimated(std::string_view property, float value) {
    if (AnimatedColor::TrySet(color, property, value))
        return true;
    for (const Channel& c : kChannels) {
        if (property == c.name) {
            this->*c.field = value;
            return true;
        }
    }
    return false;
}

}  // namespace engine
