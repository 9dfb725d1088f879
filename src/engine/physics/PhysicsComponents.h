#pragma once

// One include for the physics layer, and its registration for scene files.

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Registers Rigidbody2D, the colliders and PhysicsMaterial2D with their scene fields:
//   Rigidbody2D: bodyType, mass, drag, angularDrag, gravityScale, constraints, simulated,
//     collisionDetectionMode, sleepMode, sharedMaterial, velocity, angularVelocity
//   every collider: isTrigger, offset, sharedMaterial; then CircleCollider2D: radius;
//     BoxCollider2D: size; CapsuleCollider2D: size, direction; PolygonCollider2D: points;
//     EdgeCollider2D: points, edgeRadius
// Enums take their number or name ("Kinematic"); materials see PhysicsMaterial2D.h. Safe to
// call more than once.
void RegisterPhysicsComponents();

}  // namespace engine
