#pragma once

#include "core/Vector.h"

namespace engine {
class RectTransform;
}

// Where the pointer is on the arena. The window shows the arena through the scene's main
// camera, so a screen pixel maps to the arena through that camera (and back); without a camera
// a screen point is the world point of the same x and y. The match's pointer reading, the
// scripted players' gestures and the press on arena objects all go through these.
namespace MatchPointer {

// The world point under a screen point, on the plane z = planeZ.
core::Vector2 ScreenToWorld(core::Vector2 screen, float planeZ = 0.0f);
// The screen point of a world point.
core::Vector2 WorldToScreen(const core::Vector3& world);
// The screen point in the rectangle's local coordinates (through its plane).
core::Vector2 ScreenToLocal(engine::RectTransform& rect, core::Vector2 screen);

// Lets presses reach arena objects: the scene raycaster of the event system answers the
// non-trigger colliders under the screen point, nearest first, so a press on a hero, a tower
// or a core runs its mouse hooks. Remove puts back no raycaster.
void InstallSceneRaycaster();
void RemoveSceneRaycaster();

}  // namespace MatchPointer
