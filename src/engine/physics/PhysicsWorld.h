#pragma once

// Physics-internal: the one Box2D world of the running runtime, the bookkeeping that ties
// bodies and colliders to Box2D, and the step (sync, simulate, write back, gather events).

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {
class Collider2D;
class PhysicsMaterial2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace engine::detail {

class PhysicsWorld;

// What the world keeps for one Rigidbody2D.
struct BodyBinding {
    std::weak_ptr<PhysicsWorld> world;
    b2Body* body = nullptr;
    bool live = false;                   // the component is enabled on an active object
    std::vector<Collider2D*> colliders;  // attached, in attachment order
    // The transform placement last pushed to or read back from the body: a transform that
    // differs has been moved by code and the body must follow.
    core::Vector3 seenPosition;
    core::Quaternion seenRotation;
    bool seenValid = false;
    // The placement generation at which the write-back last read the seen placement off the
    // transform (0: never): while the transform's chain has held since, it still reads that.
    uint64_t seenReadAt = 0;
    // MovePosition / MoveRotation targets for the next step.
    bool movePending = false;
    core::Vector2 moveTarget;
    bool rotatePending = false;
    float rotateTarget = 0.0f;  // radians
    b2Vec2 savedVelocity;
    float savedAngularVelocity = 0.0f;
    bool restoreVelocity = false;
    b2Vec2 frozenPosition;  // for single-axis freezes
    // The Box2D placement last written to (or pushed from) the transform.
    b2Vec2 bodyPosition;
    float bodyAngle = 0.0f;
    bool massDirty = false;
    uint64_t writtenStep = 0;  // the step whose write-back last moved the transform
};

// What the world keeps for one Collider2D.
struct ColliderBinding {
    std::weak_ptr<PhysicsWorld> world;
    std::vector<b2Fixture*> fixtures;
    b2Body* ownBody = nullptr;    // the static body of a collider without a Rigidbody2D
    Rigidbody2D* body = nullptr;  // attached body
    bool attached = false;        // attachment resolved (body or own static body)
    bool recheckBody = false;     // a body came at or above it: its nearest body may be another
    std::vector<const Transform*> chain;  // own transform and ancestors, to notice re-parenting
    // The chain's local placements when the placement below was worked out, and the body it
    // was worked out for: while they hold bit for bit, the placement, the radius scale and the
    // own static body's placement are what they were.
    struct Local {
        float values[10];
    };
    std::vector<Local> chainLocals;
    const Rigidbody2D* placedBody = nullptr;
    bool placed = false;
    int32_t layer = -1;
    uint64_t materialVersion = 0;  // of the material the fixtures carry (0: none)
    bool builtTrigger = false;
    bool shapeDirty = true;
    Affine2 placement;
    float radiusScale = 1.0f;
    core::Vector3 ownPosition;  // the placement the own static body was put at
    core::Quaternion ownRotation;
    // Where the world's lists by layer hold the collider (-1: in none).
    int32_t listedLayer = -1;
    uint32_t listedSlot = 0;
};

class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
public:
    // The world of the current runtime, made (and hooked into its frame) on first use.
    static std::shared_ptr<PhysicsWorld> Current();
    // Null when none has been made for the current runtime.
    static std::shared_ptr<PhysicsWorld> Existing();
    static void ResetStatics();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& world() { return world_; }

    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    // With notify, the colliders it touched hear their exits now (not while the collider is
    // being freed without callbacks).
    void RemoveCollider(Collider2D& c, bool notify);
    // Drops the fixtures of a collider (it is rebuilt at the next sync).
    void DropFixtures(Collider2D& c);

    // Brings Box2D in line with the scene: attachments, moved transforms, shapes, layers,
    // materials. Runs before every step and every query.
    void Sync();
    // One fixed step of dt seconds; the events it raised wait for DispatchEvents.
    void Step(float dt);
    void DispatchEvents();

    // Re-applies mass, centre and inertia after Box2D reset them.
    void ApplyMass(Rigidbody2D& rb);

    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& c, int32_t mask) const;

    // The colliders of the world by the layer the last sync saw on their objects, in no
    // particular order, and how many fixtures they hold between them.
    const std::vector<Collider2D*>& CollidersOnLayer(int32_t layer) const {
        return byLayer_[static_cast<size_t>(layer)].colliders;
    }
    int32_t FixturesOnLayers(uint32_t mask) const;
    // True when a query that sees only the layers of mask is better served by testing the
    // fixtures on those layers one by one than by walking Box2D's tree of all of them.
    bool QueryByLayers(uint32_t mask) const;
    // Off, every query walks the tree (a reference to hold the lists to).
    void SetQueriesByLayers(bool on) { queriesByLayers_ = on; }

    int32_t bodyCount() const { return static_cast<int32_t>(bodies_.size()); }
    int32_t colliderCount() const { return static_cast<int32_t>(colliders_.size()); }
    uint64_t stepCount() const { return stepCount_; }

    static Collider2D* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    // True for colliders that can move (attached to a dynamic or kinematic body).
    static bool IsMoving(const Collider2D& c);
    static b2Vec2 BodyVelocity(const Collider2D& c);  // metres / s, zero when static

private:
    void Hook();
    void SyncCollider(Collider2D& c, bool refilter);
    // What SyncCollider does when no placement can have changed: layer, trigger, shape, material.
    void SyncColliderInPlace(Collider2D& c, bool refilter);
    // The shapes, filters and materials once the placement is known.
    void FinishSync(Collider2D& c, bool refilterThis);
    void Attach(Collider2D& c, Rigidbody2D* rb);
    void List(Collider2D& c, int32_t layer);
    void Unlist(Collider2D& c);
    void BuildFixtures(Collider2D& c);
    void UpdateMaterial(Collider2D& c);
    // True when the body was placed anew.
    bool PushTransform(Rigidbody2D& rb);
    void PreStep(float dt);
    void PostStep();
    void WriteBack();

    ContactTracker contacts_;  // before world_: Box2D holds it as filter and listener
    b2World world_;
    TriggerTracker triggers_;
    EventQueue events_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    struct LayerList {
        std::vector<Collider2D*> colliders;
        int32_t fixtures = 0;
    };
    std::array<LayerList, 32> byLayer_;
    bool queriesByLayers_ = true;
    // WriteBack's working lists, kept so that a step allocates nothing.
    std::vector<std::pair<int, Rigidbody2D*>> writeOrder_;
    std::vector<Rigidbody2D*> written_;
    // Bodies placed after Box2D's step, since when it has not looked for their new pairs.
    std::vector<const b2Body*> movedAfterStep_;
    // A body came or went since the last sync (its colliders, or those below it, are marked).
    bool attachDirty_ = false;
    // A collider came or went since the last sync.
    bool membershipDirty_ = true;
    // Transform::PlacementGeneration() when Box2D last held every placement of the scene.
    uint64_t syncedGeneration_ = 0;
    // PhysicsEditCount() and GameObject::LayerGeneration() at the last sync.
    uint64_t syncedEdits_ = 0;
    uint64_t syncedLayers_ = 0;
    uint32_t settingsVersion_ = 0;
    uint64_t stepCount_ = 0;
    std::weak_ptr<int> runtimeToken_;
};

}  // namespace engine::detail
