/*
 * Binds field names to getter and setter pairs for the physics material, the body and the five
 * collider types. The material goes straight to core::Reflect, the components through
 * ComponentRegistry, and both return a builder on which properties are chained. Collider builders
 * first pass through one shared helper for the fields of their base class, then add those of their
 * own shape.
 */
#include "engine/physics/PhysicsComponents.h"

#include "core/Reflect.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

// Adds the accessors named through Collider2D to the builder of a concrete collider T and returns
// that same builder, so the caller can go on chaining properties of T. The parameter is a
// non-const reference, which a temporary cannot bind to: callers therefore keep the builder in a
// named variable.
template <class T>
core::ClassBuilder<T>& ColliderFields(core::ClassBuilder<T>& b) {
    return b.Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
        .Property("offset", &Collider2D::offset, &Collider2D::SetOffset)
        .Property("sharedMaterial", &Collider2D::sharedMaterial, &Collider2D::SetSharedMaterial);
}

}  // namespace

// The quoted names are the keys of the scene fields: changing one changes which data is
// recognised, while renaming a C++ accessor only needs its pointer updated here.
void RegisterPhysicsComponents() {
    core::Reflect::Register<PhysicsMaterial2D>("PhysicsMaterial2D")
        .Property("name", &PhysicsMaterial2D::name, &PhysicsMaterial2D::SetName)
        .Property("friction", &PhysicsMaterial2D::friction, &PhysicsMaterial2D::SetFriction)
        .Property("bounciness", &PhysicsMaterial2D::bounciness, &PhysicsMaterial2D::SetBounciness);

    // bodyType first: the other fields may depend on it when a copy is made field by field.
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D")
        .Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
        .Property("drag", &Rigidbody2D::drag, &Rigidbody2D::SetDrag)
        .Property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag)
        .Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .Property("constraints", &Rigidbody2D::constraints, &Rigidbody2D::SetConstraints)
        .Property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::SetSimulated)
        .Property("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode,
                  &Rigidbody2D::SetCollisionDetectionMode)
        .Property("sleepMode", &Rigidbody2D::sleepMode, &Rigidbody2D::SetSleepMode)
        .Property("sharedMaterial", &Rigidbody2D::sharedMaterial, &Rigidbody2D::SetSharedMaterial)
        .Property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity)
        .Property("angularVelocity", &Rigidbody2D::angularVelocity,
                  &Rigidbody2D::SetAngularVelocity);

    auto circle = ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ColliderFields(circle).Property("radius", &CircleCollider2D::radius,
                                    &CircleCollider2D::SetRadius);

    auto box = ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ColliderFields(box).Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);

    // A field added to ColliderFields reaches this type and the other four at once; one added
    // below stays with the capsule.
    auto capsule = ComponentRegistry::Register<CapsuleCollider2D>("CapsuleCollider2D");
    ColliderFields(capsule)
        .Property("size", &CapsuleCollider2D::size, &CapsuleCollider2D::SetSize)
        .Property("direction", &CapsuleCollider2D::direction, &CapsuleCollider2D::SetDirection);

    // The "points" key appears here and on the edge collider, each bound to its own class's
    // accessors, so it cannot come from the shared helper.
    auto polygon = ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
    ColliderFields(polygon).Property("points", &PolygonCollider2D::points,
                                     &PolygonCollider2D::SetPoints);

    auto edge = ComponentRegistry::Register<EdgeCollider2D>("EdgeCollider2D");
    ColliderFields(edge)
        .Property("points", &EdgeCollider2D::points, &EdgeCollider2D::SetPoints)
        .Property("edgeRadius", &EdgeCollider2D::edgeRadius, &EdgeCollider2D::SetEdgeRadius);
}

}  // namespace engine
