#pragma once

namespace engine {
class GameObject;
}

class VisionCollider;

// The gameplay parts of the spells' pooled objects are added in code: the shipped templates
// carry only their pictures (the pool's templates are built without the match's components).
// Each helper adds what the object lacks and leaves what it has.
namespace SpellObjectParts {

// A circle (radius in scene units, trigger or solid) on the object itself.
void EnsureCircle(engine::GameObject& object, float radius, bool trigger);
// The child "pref_VisionCollider" with its VisionCollider and its trigger circle, switched off
// until the spell switches it on, and the child "FOGRevealer".
VisionCollider* EnsureVision(engine::GameObject& object, float radius);

}  // namespace SpellObjectParts
