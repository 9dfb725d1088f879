/*
 * Runs an endless tint pulse on the object's Graphic as a coroutine. InitBaseColorLerp whitens the
 * picture and starts Pulse, and keeps the handle so that a later call can stop the running loop
 * first.
 */
#include "ui/effects/BaseColorLerp.h"

#include <utility>

#include "engine/Time.h"
#include "engine/ui/Graphic.h"

void BaseColorLerp::InitBaseColorLerp() {
    auto* image = GetComponent<engine::Graphic>();
    if (image == nullptr)
        return;
    image->color = core::Color::white();
    if (pulse_)
        StopCoroutine(pulse_);
    pulse_ = StartCoroutine(Pulse());
}

engine::Routine BaseColorLerp::Pulse() {
    core::Color start = core::Color::white();
    core::Color end(0.5f, 0.5f, 0.5f, 1.0f);
    for (;;) {
        float t = 0.0f;
        // Halfway through a leg, t = 0.35 gives 0.35 / 0.7 = 0.5, so the first leg shows 0.75
        // grey. The Graphic is fetched anew each frame, so losing it only skips the write.
        while (t < kLegSeconds) {
            if (auto* image = GetComponent<engine::Graphic>())
                image->color = core::Color::Lerp(start, end, t / kLegSeconds);
            t += engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
        // The loop ends without drawing t = 0.7; the next leg's t = 0 step shows that end colour
        // exactly.
        std::swap(start, end);
        co_await engine::NextFrame();
    }
}

const engine::MethodTable& BaseColorLerp::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("InitBaseColorLerp", &BaseColorLerp::InitBaseColorLerp);
    return table;
}
