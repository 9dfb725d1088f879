#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "engine/Ref.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One point of a contact, as the receiving side sees it: the normal points from the other
// collider towards this one, relativeVelocity is the other body's velocity minus this one's
// (scene units / s), impulses are in mass x units / s.
struct ContactPoint2D {
    core::Vector2 point;
    core::Vector2 normal;
    float separation = 0.0f;  // negative while overlapping
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
    core::Vector2 relativeVelocity;
    Ref<Collider2D> collider;         // the other collider
    Ref<Collider2D> otherCollider;    // this side's collider
    Ref<Rigidbody2D> rigidbody;       // the other collider's body (null when static)
    Ref<Rigidbody2D> otherRigidbody;  // this side's body
};

// A contact between two colliders as one side receives it. A plain value: it can be copied and
// read steps later; its handles read null once their objects are destroyed. Unity-style naming:
// collider() is the other one, otherCollider() this side's.
class Collision2D {
public:
    Collision2D() = default;

    Collider2D* collider() const;
    Collider2D* otherCollider() const;
    Rigidbody2D* rigidbody() const;
    Rigidbody2D* otherRigidbody() const;
    // The other side's object: that of its body when it has one, else its collider's.
    GameObject* gameObject() const;
    Transform* transform() const;

    core::Vector2 relativeVelocity() const { return relativeVelocity_; }
    bool enabled() const { return true; }

    int32_t contactCount() const { return static_cast<int32_t>(contacts_.size()); }
    // Throws std::out_of_range outside 0..contactCount()-1.
    const ContactPoint2D& GetContact(int32_t index) const;
    const std::vector<ContactPoint2D>& contacts() const { return contacts_; }
    // Copies the contacts into out (replacing its content); returns their number.
    int32_t GetContacts(std::vector<ContactPoint2D>& out) const;

    // Filled by the physics step.
    void Set(Ref<Collider2D> collider, Ref<Collider2D> otherCollider, Ref<Rigidbody2D> rigidbody,
             Ref<Rigidbody2D> otherRigidbody, Ref<GameObject> gameObject,
             core::Vector2 relativeVelocity, std::vector<ContactPoint2D> contacts);
    // The same, keeping the contact list's room: the step then writes the contacts into the
    // list returned (emptied), so that a recycled view allocates nothing.
    std::vector<ContactPoint2D>& Reset(Ref<Collider2D> collider, Ref<Collider2D> otherCollider,
                                       Ref<Rigidbody2D> rigidbody, Ref<Rigidbody2D> otherRigidbody,
                                       Ref<GameObject> gameObject, core::Vector2 relativeVelocity);

private:
    Ref<Collider2D> collider_;
    Ref<Collider2D> otherCollider_;
    Ref<Rigidbody2D> rigidbody_;
    Ref<Rigidbody2D> otherRigidbody_;
    Ref<GameObject> gameObject_;
    core::Vector2 relativeVelocity_;
    std::vector<ContactPoint2D> contacts_;
};

}  // namespace engine
