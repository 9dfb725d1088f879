#pragma once

#include <cstdint>

// What a person does to move a hero, played as input: press on the hero (its press handler
// selects it), drag from there `amplitude` scene units at `angleDegrees` (counter-clockwise
// from +x), release. Runs the three frames of the gesture; true when the release launched the
// hero. Shared by the tests and the headless match's scripted players.
namespace ScriptedInput {

bool ScriptedLaunch(int32_t heroId, float angleDegrees, float amplitude);

}  // namespace ScriptedInput
