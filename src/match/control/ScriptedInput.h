#pragma once

#include <cstdint>

class SpwanScript;

// What a person does to move a hero, played as input: press on the hero (its press handler
// selects it), drag from there `amplitude` scene units at `angleDegrees` (counter-clockwise
// from +x), release. Runs the three frames of the gesture; true when the release launched the
// hero. Shared by the tests and the headless match's scripted players, who never give a match
// up: a press of theirs that reached their own core opens its surrender pop-up, which they
// close again (as the pop-up asks: the core pressed again) before they press anything else,
// so that no later press lands on its button.
namespace ScriptedInput {

bool ScriptedLaunch(int32_t heroId, float angleDegrees, float amplitude);

// What a person does to recall a hero: tap the hero (it stays selected), then tap the spawn
// point. Runs the four frames of the taps; true when the recall to that point is under way.
bool ScriptedRecall(int32_t heroId, SpwanScript& spawnPoint);

}  // namespace ScriptedInput
