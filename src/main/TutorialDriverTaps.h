#pragma once

#include <string>

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace core {
struct Vector3;
}  // namespace core
class HandHelper;

// The scripted tutorial player's finger: presses through the input queue as a person's finger
// gives them, on what would take the tap now.
namespace tutorialdriver {

// What the scripted player does, on the log.
void Did(const std::string& what);
// What stopped the last press: the object it aimed at was covered, hidden or out of reach.
std::string& PressProblem();
// A press as a person's finger gives it: a pointer down and up at the object's centre, through
// the input queue, once the UI driver has checked that the object (or a child of it) is what a
// pointer there hits. Something that covers it, as a lock over a tab, makes the press fail.
bool Press(engine::GameObject* object);
// An object that takes the finger itself (a shop entry buys on the finger's lift), or the
// button that holds it, is pressed where it stands on the screen.
bool Tap(engine::GameObject* object);
bool Tap(engine::Button* button);
// A tap on a point of the UI (the hand's position), where the first thing under it that is not
// the hand's own picture is what the finger meets.
bool TapAt(HandHelper& hand, const core::Vector3& point);

}  // namespace tutorialdriver
