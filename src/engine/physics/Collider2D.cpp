/*
 * Ties a collider's settings to its presence in the physics world. Enabling adds it to the current
 * world, and the binding then holds a weak link to that world along with the fixtures and body.
 * Setters only record a change, while geometric queries call Sync first so that they see pending
 * edits. Once the world is gone, queries fall back to a plain answer.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsEdits.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::Collider2D() : binding_(std::make_unique<detail::ColliderBinding>()) {}

Collider2D::~Collider2D() {
    // Only the binding's world: during runtime teardown no new world may be made.
    if (auto world = binding_->world.lock()) {
        world->RemoveCollider(*this, false);
    }
}

void Collider2D::OnEnable() {
    detail::PhysicsWorld::Current()->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (auto world = binding_->world.lock()) {
        world->RemoveCollider(*this, true);
    }
}

void Collider2D::OnDestroy() {
    OnDisable();
}

// Nothing is rebuilt here: the shape is marked and the edit noted, so several setters can run in a
// row before the next step or query.
void Collider2D::ShapeChanged() {
    binding_->shapeDirty = true;
    detail::NotePhysicsEdit();
}

void Collider2D::SetIsTrigger(bool value) {
    if (isTrigger_ != value) {
        isTrigger_ = value;
        ShapeChanged();
    }
}

void Collider2D::SetOffset(core::Vector2 offset) {
    if (!detail::Finite(offset)) {
        core::Log::Error("physics", "collider offset must be finite ('" + name() + "')");
        return;
    }
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    sharedMaterial_ = std::move(material);
    // Even a material that material() returned earlier counts as shared once it is set here, so
    // the next material() call makes a new copy.
    ownsMaterial_ = false;
    detail::NotePhysicsEdit();
}

std::shared_ptr<PhysicsMaterial2D> Collider2D::material() {
    if (!ownsMaterial_) {
        // friction() and bounciness() run before sharedMaterial_ is replaced, so the copy takes
        // the values in effect. With no shared material and a body friction of 0.1, the result is
        // "Instance" with 0.1, and the body's material no longer counts for this collider.
        auto own = std::make_shared<PhysicsMaterial2D>(
            sharedMaterial_ ? sharedMaterial_->name() + " (Instance)" : std::string("Instance"),
            friction(), bounciness());
        sharedMaterial_ = std::move(own);
        ownsMaterial_ = true;
        detail::NotePhysicsEdit();
    }
    return sharedMaterial_;
}

float Collider2D::friction() const {
    if (sharedMaterial_)
        return sharedMaterial_->friction();
    // Looking up the body can sync the world, so this getter may do more than read a field.
    Rigidbody2D* rb = attachedRigidbody();
    if (rb != nullptr && rb->sharedMaterial())
        return rb->sharedMaterial()->friction();
    return PhysicsMaterial2D::kDefaultFriction;
}

float Collider2D::bounciness() const {
    if (sharedMaterial_)
        return sharedMaterial_->bounciness();
    Rigidbody2D* rb = attachedRigidbody();
    if (rb != nullptr && rb->sharedMaterial())
        return rb->sharedMaterial()->bounciness();
    return PhysicsMaterial2D::kDefaultBounciness;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (auto world = binding_->world.lock()) {
        // binding_->body is current only after pending edits are applied; without a world the
        // object hierarchy is searched instead.
        world->Sync();
        return binding_->body;
    }
    return GetComponentInParent<Rigidbody2D>(true);
}

core::Bounds Collider2D::bounds() const {
    core::Bounds box(transform()->position(), core::Vector3::zero());
    auto world = binding_->world.lock();
    if (!world) {
        return box;
    }
    world->Sync();
    bool first = true;
    for (const b2Fixture* f : binding_->fixtures) {
        b2AABB aabb;
        f->GetShape()->ComputeAABB(&aabb, f->GetBody()->GetTransform(), 0);
        // Only polygons are shrunk: a circle's m_radius is its true radius and must stay in the
        // box.
        if (f->GetType() == b2Shape::e_polygon) {
            // Box2D's skin around polygons is a contact margin, not part of the authored shape.
            const float skin = f->GetShape()->m_radius;
            aabb.lowerBound += b2Vec2(skin, skin);
            aabb.upperBound -= b2Vec2(skin, skin);
        }
        const core::Vector2 lo = detail::ToUnits(aabb.lowerBound);
        const core::Vector2 hi = detail::ToUnits(aabb.upperBound);
        core::Bounds piece;
        piece.SetMinMax(core::Vector3(lo.x, lo.y, 0.0f), core::Vector3(hi.x, hi.y, 0.0f));
        // The first piece replaces the starting box instead of growing it; otherwise a shape
        // spanning 10..20 on an object at 0 would report 0..20.
        if (first) {
            box = piece;
            first = false;
        } else {
            box.Encapsulate(piece);
        }
    }
    return box;
}

bool Collider2D::OverlapPoint(core::Vector2 point) const {
    auto world = binding_->world.lock();
    if (!world || !detail::Finite(point)) {
        return false;
    }
    world->Sync();
    const b2Vec2 p = detail::ToMeters(point);
    // One hit is enough, since a collider such as a capsule may consist of several fixtures.
    return std::any_of(binding_->fixtures.begin(), binding_->fixtures.end(),
                       [&p](const b2Fixture* f) { return f->TestPoint(p); });
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    auto world = binding_->world.lock();
    return world && other != nullptr && world->IsTouching(*this, *other);
}

bool Collider2D::IsTouchingLayers(int32_t layerMask) const {
    auto world = binding_->world.lock();
    return world && world->IsTouchingLayers(*this, layerMask);
}

int32_t Collider2D::shapeCount() const {
    if (auto world = binding_->world.lock()) {
        world->Sync();
    }
    return static_cast<int32_t>(binding_->fixtures.size());
}

}  // namespace engine
