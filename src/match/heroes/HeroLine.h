#pragma once

#include "core/Vector.h"

namespace engine {
class BoxCollider2D;
class RectTransform;
}  // namespace engine

// A line stretched between two heroes (a rope, a chain, a bandage): its picture is as wide as
// the heroes are apart, turned along them and centred between them; its box trigger is
// shortened by a hero's reach so that the two end heroes do not touch it.
struct HeroLine {
    // Scene units taken off the distance for the box trigger, and the box's height.
    static constexpr float kBoxShortening = 50.0f;
    static constexpr float kBoxHeight = 10.0f;

    core::Vector2 midpoint;
    // Degrees about the forward axis: atan2 of the vector from hero2 to hero1.
    float angle = 0.0f;
    // Scene units between the two heroes.
    float width = 0.0f;
    // (width - kBoxShortening, kBoxHeight).
    core::Vector2 boxSize;

    static HeroLine Measure(core::Vector2 hero1, core::Vector2 hero2);

    // Places the line object: its world position at the midpoint, its z rotation, its width
    // (height kept) and, when given, its box trigger's size.
    void ApplyTo(engine::RectTransform& rect, engine::BoxCollider2D* box) const;
};
