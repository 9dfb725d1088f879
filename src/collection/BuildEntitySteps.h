#pragma once

#include "core/Math.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

// Small steps on a card's scene objects, shared by the card's face, selection and placement;
// each does nothing (or answers nothing) when the scene left the reference unset.
namespace buildentity {

bool Shown(const engine::Ref<engine::GameObject>& go);
void SetAlpha(engine::Image* image, float alpha);
// The size of a rectangle on the screen; zero for a transform that is not one.
core::Vector2 SizeOf(const engine::Transform* t);

}  // namespace buildentity
