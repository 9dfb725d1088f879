#pragma once

#include "core/Math.h"
#include "engine/Behaviour.h"

// An outline drawn around the graphic on the same object (by a presenter). Lists switch many of
// these off while they scroll fast, since they are costly to draw; the scroller only toggles
// `enabled`.
class Outline : public engine::Behaviour {
public:
    core::Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    core::Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;

    static void Register();
};
