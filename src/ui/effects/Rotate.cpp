/*
 * Measures how far the object has moved since the previous Update, turns it about the axis across
 * that movement and sets the glow's alpha from the distance. oldPos carries the position from
 * frame to frame, and Start seeds it so that the first Update does not take the starting position
 * for a move.
 */
#include "ui/effects/Rotate.h"

#include "core/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"

namespace {

// Moves shorter than this (0.1 units) count as standing still.
constexpr float kMinSqrMove = 0.01f;
constexpr float kFullGlowDistance = 10.0f;

}  // namespace

void Rotate::Awake() {
    if (auto* renderer = GetComponent<engine::Renderer>())
        renderer->sortingOrder = 3;
}

void Rotate::Start() {
    oldPos = transform()->position();
}

void Rotate::Update() {
    engine::Transform* t = transform();
    const core::Vector3 pos = t->position();
    const core::Vector3 d = pos - oldPos;
    auto* renderer = GetComponent<engine::Renderer>();
    if (d.sqrMagnitude() > kMinSqrMove) {
        const float distance = d.magnitude();
        // The axis a ball rolling along d turns about.
        const core::Vector3 axis =
            (core::Vector3::Cross(d, core::Vector3(0.0f, 0.0f, 1.0f)) * -1.0f).normalized();
        // The angle grows with both the frame time and the distance: a speedFactor of 100 and 5
        // units in 0.02 s give 10, and the glow's alpha is then 0.5.
        const float angle = engine::Time::deltaTime() * speedFactor * distance;
        // Multiplied from the left, so the axis is a world one, whatever way the object has
        // already turned.
        t->SetRotation(core::Quaternion::AngleAxis(angle, axis) * t->rotation());
        if (renderer != nullptr)
            renderer->material()->SetColor(
                core::Color(240.0f / 255.0f, 200.0f / 255.0f, 60.0f / 255.0f,
                            core::Mathf::Clamp01(distance / kFullGlowDistance)));
    } else if (renderer != nullptr) {
        renderer->material()->SetColor(core::Color::clear());
    }
    // Stored in still frames too, so a slow drift does not add up to a move.
    oldPos = pos;
}
