/*
 * Offers the physics settings and manual stepping as static calls over two shared objects: the one
 * PhysicsSettings and the current PhysicsWorld. Setters that check their input log a refused value
 * and leave the old one standing. Changes to the velocity threshold or the layer matrix also raise
 * the settings' version, which lets a holder of an older number notice them.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>
#include <string>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace detail {

PhysicsSettings& PhysicsSettings::Get() {
    static PhysicsSettings settings = [] {
        core::Statics::Register("engine.Physics2D.settings", [] {
            // The version is carried over and raised, not put back to its default; otherwise a
            // reset could land on a number that was already seen and pass unnoticed.
            const uint32_t version = Get().version;
            Get() = PhysicsSettings{};
            Get().version = version + 1;
        });
        return PhysicsSettings{};
    }();
    return settings;
}

}  // namespace detail

namespace {

detail::PhysicsSettings& S() {
    return detail::PhysicsSettings::Get();
}

bool ValidLayer(int32_t layer, const char* what) {
    if (layer < 0 || layer > 31) {
        core::Log::Error(
            "physics", std::string(what) + ": layer " + std::to_string(layer) + " is out of 0..31");
        return false;
    }
    return true;
}

bool ValidIterations(int32_t n, const char* what) {
    if (n < 1 || n > 100) {
        core::Log::Error("physics", std::string(what) + " must be within 1..100");
        return false;
    }
    return true;
}

}  // namespace

// Null when the hit holds no collider, so a miss can be asked without a check first.
Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.get();
    return c != nullptr ? c->transform() : nullptr;
}

core::Vector2 Physics2D::gravity() {
    return S().gravity;
}

void Physics2D::SetGravity(core::Vector2 g) {
    if (!detail::Finite(g)) {
        core::Log::Error("physics", "gravity must be finite");
        return;
    }
    S().gravity = g;
}

int32_t Physics2D::velocityIterations() {
    return S().velocityIterations;
}
void Physics2D::SetVelocityIterations(int32_t n) {
    if (ValidIterations(n, "velocity iterations"))
        S().velocityIterations = n;
}
int32_t Physics2D::positionIterations() {
    return S().positionIterations;
}
void Physics2D::SetPositionIterations(int32_t n) {
    if (ValidIterations(n, "position iterations"))
        S().positionIterations = n;
}
bool Physics2D::queriesHitTriggers() {
    return S().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool value) {
    S().queriesHitTriggers = value;
}
bool Physics2D::queriesStartInColliders() {
    return S().queriesStartInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool value) {
    S().queriesStartInColliders = value;
}
float Physics2D::velocityThreshold() {
    return S().velocityThreshold;
}

void Physics2D::SetVelocityThreshold(float unitsPerSecond) {
    // The finite test is needed besides the range test: NaN < 0 is false, so NaN would otherwise
    // get through.
    if (!std::isfinite(unitsPerSecond) || unitsPerSecond < 0.0f) {
        core::Log::Error("physics", "the velocity threshold must be a finite value >= 0");
        return;
    }
    S().velocityThreshold = unitsPerSecond;
    ++S().version;
}

// Both layers' masks are changed so that either side gives the same answer. Ignoring 3 and 5
// clears bit 5 in mask 3 and bit 3 in mask 5; with equal layers both lines act on the same bit.
// The version rises even if the bits were already so.
void Physics2D::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    if (!ValidLayer(layer1, "IgnoreLayerCollision") ||
        !ValidLayer(layer2, "IgnoreLayerCollision")) {
        return;
    }
    auto& m = S().layerMasks;
    const uint32_t bit1 = 1u << static_cast<uint32_t>(layer1);
    const uint32_t bit2 = 1u << static_cast<uint32_t>(layer2);
    if (ignore) {
        m[static_cast<size_t>(layer1)] &= ~bit2;
        m[static_cast<size_t>(layer2)] &= ~bit1;
    } else {
        m[static_cast<size_t>(layer1)] |= bit2;
        m[static_cast<size_t>(layer2)] |= bit1;
    }
    ++S().version;
}

// A layer out of range gives false, the same answer as for two layers that do collide.
bool Physics2D::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
    if (!ValidLayer(layer1, "GetIgnoreLayerCollision") ||
        !ValidLayer(layer2, "GetIgnoreLayerCollision")) {
        return false;
    }
    return !S().Collides(layer1, layer2);
}

int32_t Physics2D::GetLayerCollisionMask(int32_t layer) {
    if (!ValidLayer(layer, "GetLayerCollisionMask")) {
        return 0;
    }
    // The mask comes back signed: a layer that meets all 32 reads as -1.
    return static_cast<int32_t>(S().layerMasks[static_cast<size_t>(layer)]);
}

// Replaces the layer's whole row: layers missing from mask stop colliding with it. Mask 5 (bits 0
// and 2) leaves it meeting layers 0 and 2 and ignoring the other 30.
void Physics2D::SetLayerCollisionMask(int32_t layer, int32_t mask) {
    if (!ValidLayer(layer, "SetLayerCollisionMask")) {
        return;
    }
    // Kept symmetric: layer meets j exactly when j meets layer.
    for (int32_t j = 0; j < 32; ++j) {
        const bool meet = (static_cast<uint32_t>(mask) >> static_cast<uint32_t>(j)) & 1u;
        // Going through IgnoreLayerCollision updates row j as well, and raises the version once
        // per layer, so 32 times per call.
        IgnoreLayerCollision(layer, j, !meet);
    }
}

void Physics2D::SyncTransforms() {
    detail::PhysicsWorld::Current()->Sync();
}

// Runs one step of dt at once, then delivers its events. Dispatch comes after Step has returned,
// so the handlers it calls see the finished step. A zero, negative or non-finite dt is logged and
// nothing moves.
void Physics2D::Simulate(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) {
        core::Log::Error("physics", "Simulate needs a positive step");
        return;
    }
    auto world = detail::PhysicsWorld::Current();
    world->Step(dt);
    world->DispatchEvents();
}

}  // namespace engine
