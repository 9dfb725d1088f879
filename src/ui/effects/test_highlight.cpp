/*
 * Colours an obstacle when a tagged arrow enters or leaves it and reports the contact to the
 * arrow's list. Start reads the arc once into angle, which decides how an entry is judged: at 0
 * each arrow counts, otherwise its direction is tested first.
 */
#include "ui/effects/test_highlight.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

void test_highlight::Start() {
    const auto* platform = GetComponent<OneWayPlatformArc>();
    angle = platform != nullptr ? platform->SurfaceArc() : 0.0f;
}

// A Graphic takes precedence over a sprite; with neither, nothing is painted.
void test_highlight::Paint(const core::Color& color) {
    if (auto* graphic = GetComponent<engine::Graphic>())
        graphic->color = color;
    else if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->color = color;
}

ArrowContactList* test_highlight::ListOf(engine::Collider2D* arrow) {
    return arrow->gameObject()->GetComponent<ArrowContactList>();
}

void test_highlight::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag(kArrowTag))
        return;
    // A one-way platform whose arc is 0 is handled as a plain obstacle too.
    if (angle == 0.0f) {
        Paint(core::Color::red());
    } else {
        const core::Vector3 up = transform()->up();
        const core::Vector3 toArrow = other->transform()->position() - transform()->position();
        // The arc is centred on the obstacle's up direction, half to each side: with an arc of
        // 180, an arrow at 80 degrees counts and one at 100 does not.
        const float between = core::Vector2::Angle(core::Vector2(up), core::Vector2(toArrow));
        // A refused arrow leaves colour and list as they were, and is not tested again until it
        // next enters.
        if (std::fabs(between) > angle * 0.5f)
            return;
        Paint(core::Color::blue());
    }
    if (ArrowContactList* list = ListOf(other))
        list->AddContact(GetComponent<engine::Collider2D>());
}

void test_highlight::OnTriggerExit2D(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag(kArrowTag))
        return;
    Paint(core::Color::white());
    // Runs after a refused entry too, so a list must expect the removal of a collider it was never
    // given.
    if (ArrowContactList* list = ListOf(other))
        list->RemoveContact(GetComponent<engine::Collider2D>());
}
