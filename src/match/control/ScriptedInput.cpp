#include "match/control/ScriptedInput.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/Input.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"

namespace ScriptedInput {

bool ScriptedLaunch(int32_t heroId, float angleDegrees, float amplitude) {
    PlayerControl* control = PlayerControl::Instance();
    HeroScript* hero = control->hero(heroId);
    engine::Runtime& runtime = engine::Runtime::Get();
    // The game canvas sits at the world's origin without a camera: a screen point is the world
    // point under it.
    const core::Vector3 at = hero->transform()->position();
    const core::Vector2 start{at.x, at.y};
    const float radians = angleDegrees * 3.14159265f / 180.0f;
    const core::Vector2 end{start.x + amplitude * std::cos(radians),
                            start.y + amplitude * std::sin(radians)};
    const int32_t playedBefore = hero->movesPlayed;

    hero->OnPointerDown();
    engine::Input::QueuePointerDown(-1, start);
    runtime.Frames(1);
    engine::Input::QueuePointerMove(-1, end);
    runtime.Frames(1);
    engine::Input::QueuePointerUp(-1, end);
    runtime.Frames(1);
    return hero->movesPlayed > playedBefore;
}

}  // namespace ScriptedInput
