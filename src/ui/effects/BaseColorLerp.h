#pragma once

#include "engine/Behaviour.h"
#include "engine/Routine.h"

// A pulsing tint on its image: white to mid grey and back, 0.7 s each way, until the object
// stops. Started by InitBaseColorLerp (a scene event may call it); starting again restarts
// the pulse rather than running two.
class BaseColorLerp : public engine::Behaviour {
public:
    static constexpr float kLegSeconds = 0.7f;

    void InitBaseColorLerp();

    const engine::MethodTable& Methods() const override;

private:
    engine::Routine Pulse();

    engine::Coroutine pulse_;
};
