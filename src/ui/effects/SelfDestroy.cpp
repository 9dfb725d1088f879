/*
 * Counts a timer up to the delay and then destroys the object: in frame mode a delay of 5 ends on
 * the fifth Update, a delay of 0 or less on the first.
 */
#include "ui/effects/SelfDestroy.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

void SelfDestroy::Update() {
    delay = std::max(delay, 0.0f);
    timer += mode == SelfDestroyMode::Frames ? 1.0f : engine::Time::deltaTime();
    if (timer >= delay)
        engine::Destroy(gameObject());
}
