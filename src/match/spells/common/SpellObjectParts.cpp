/*
 * Completes pooled spell objects with colliders and vision children. Both public helpers look
 * before they add, so calling them again on a reused object creates no duplicates.
 */
#include "match/spells/common/SpellObjectParts.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/arena/VisionCollider.h"

namespace SpellObjectParts {

namespace {

engine::GameObject& Child(engine::GameObject& object, const char* name) {
    if (engine::Transform* found = object.transform()->Find(name)) {
        return *found->gameObject();
    }
    engine::GameObject* child = engine::GameObject::Create(name);
    // False keeps the child's local placement, so a new child follows its parent instead of
    // holding its world position.
    child->transform()->SetParent(object.transform(), false);
    return *child;
}

}  // namespace

void EnsureCircle(engine::GameObject& object, float radius, bool trigger) {
    if (object.GetComponent<engine::CircleCollider2D>() != nullptr) {
        return;
    }
    auto* circle = object.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(radius);
    circle->SetIsTrigger(trigger);
}

VisionCollider* EnsureVision(engine::GameObject& object, float radius) {
    Child(object, "FOGRevealer");
    engine::GameObject& child = Child(object, "pref_VisionCollider");
    auto* vision = child.GetComponent<VisionCollider>();
    // The VisionCollider's presence stands for the whole set: when it exists, its circle is left
    // alone and the radius argument has no effect.
    if (vision == nullptr) {
        auto* circle = child.AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetIsTrigger(true);
        // Disabled before the VisionCollider is added; FlagVision::ActivateAfterDelay can enable
        // it later.
        circle->SetEnabled(false);
        vision = child.AddComponent<VisionCollider>();
    }
    return vision;
}

}  // namespace SpellObjectParts
