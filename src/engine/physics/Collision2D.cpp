/*
 * Holds one side's view of a contact: handles to the objects involved, the relative velocity and a
 * list of points. Reset fills in the handles and empties the list for the caller to write into,
 * and Set builds on it by moving a finished list in. The accessors resolve the handles at each
 * call, so a result can be null later even if it was not before.
 */
#include "engine/physics/Collision2D.h"

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D* Collision2D::collider() const {
    return collider_.get();
}
Collider2D* Collision2D::otherCollider() const {
    return otherCollider_.get();
}
Rigidbody2D* Collision2D::rigidbody() const {
    return rigidbody_.get();
}
Rigidbody2D* Collision2D::otherRigidbody() const {
    return otherRigidbody_.get();
}
GameObject* Collision2D::gameObject() const {
    return gameObject_.get();
}

Transform* Collision2D::transform() const {
    GameObject* go = gameObject_.get();
    return go != nullptr ? go->transform() : nullptr;
}

// The reference points into contacts_, so it must not be kept across a later Set or Reset. With 2
// contacts, index 2 throws "contact 2 of 2".
const ContactPoint2D& Collision2D::GetContact(int32_t index) const {
    if (index < 0 || index >= contactCount()) {
        throw std::out_of_range("contact " + std::to_string(index) + " of " +
                                std::to_string(contactCount()));
    }
    return contacts_[static_cast<size_t>(index)];
}

int32_t Collision2D::GetContacts(std::vector<ContactPoint2D>& out) const {
    out = contacts_;
    return contactCount();
}

void Collision2D::Set(Ref<Collider2D> collider, Ref<Collider2D> otherCollider,
                      Ref<Rigidbody2D> rigidbody, Ref<Rigidbody2D> otherRigidbody,
                      Ref<GameObject> gameObject, core::Vector2 relativeVelocity,
                      std::vector<ContactPoint2D> contacts) {
    // Reset returns contacts_ itself, so the assignment lands in the member.
    Reset(std::move(collider), std::move(otherCollider), std::move(rigidbody),
          std::move(otherRigidbody), std::move(gameObject), relativeVelocity) = std::move(contacts);
}

std::vector<ContactPoint2D>& Collision2D::Reset(
    Ref<Collider2D> collider, Ref<Collider2D> otherCollider, Ref<Rigidbody2D> rigidbody,
    Ref<Rigidbody2D> otherRigidbody, Ref<GameObject> gameObject, core::Vector2 relativeVelocity) {
    collider_ = std::move(collider);
    otherCollider_ = std::move(otherCollider);
    rigidbody_ = std::move(rigidbody);
    otherRigidbody_ = std::move(otherRigidbody);
    gameObject_ = std::move(gameObject);
    relativeVelocity_ = relativeVelocity;
    // clear() keeps the vector's capacity, which is what lets a reused object take new points
    // without allocating.
    contacts_.clear();
    return contacts_;
}

}  // namespace engine
