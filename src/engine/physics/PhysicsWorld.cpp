/*
 * Owns the Box2D world of the running runtime and carries each fixed step from scene to simulation
 * and back. Current makes the world and hooks it into the frame; Step then syncs the scene into
 * Box2D, prepares velocities, simulates, writes moved bodies to their transforms and gathers
 * contact and trigger events, which DispatchEvents delivers in a separate hook. Bodies and
 * colliders are held as raw pointers, with their state in the binding each component carries, so a
 * component must be removed before it is freed. Dirty flags and placement generations left here
 * tell the next Sync what it can skip.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {
namespace {

struct WorldSlot {
    std::shared_ptr<PhysicsWorld> world;
    // Outlives ResetStatics, which drops only the world, so the reset callback is registered once
    // however many worlds come and go.
    bool registered = false;
};

WorldSlot& Slot() {
    static WorldSlot slot;
    return slot;
}

// Counts ancestors: 0 for a root, 2 for a grandchild of one. WriteBack sorts by it; t must not be
// null.
int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p != nullptr; p = p->parent())
        ++depth;
    return depth;
}

// World rotations read and written below one parent at a time: the parent's own world rotation
// (and its inverse) is worked out once and kept while neither the parent nor an ancestor has
// changed, instead of walking the chain again for every child. The products are the ones
// Transform::rotation and Transform::SetRotation form, so they read and write the same bits.
class ParentRotation {
public:
    // What t->rotation() answers.
    core::Quaternion WorldOf(const Transform& t) {
        const Transform* parent = t.parent();
        return parent != nullptr ? Of(*parent) * t.localRotation() : t.localRotation();
    }
    // What t->SetRotation(world) does.
    void Set(Transform& t, const core::Quaternion& world) {
        // A world rotation is the parent's times the local one, so the local one is
        // inverse(parent) * world: under a parent turned 30 degrees about z, a world turn of 90 is
        // stored as 60.
        const Transform* parent = t.parent();
        if (parent == nullptr) {
            t.SetLocalRotation(world);
            return;
        }
        // Called for its side effect: it brings inverse_ up to date for this parent before the
        // next line uses it.
        Of(*parent);
        t.SetLocalRotation(inverse_ * world);
    }

private:
    // Holds one parent at a time, so it pays off only when children of the same parent follow each
    // other. The returned reference is to the member and changes with the next call for another
    // parent. Writing to the parent or an ancestor makes PlacementHeldSince fail, which forces a
    // fresh read.
    const core::Quaternion& Of(const Transform& parent) {
        if (&parent != parent_ || !parent.PlacementHeldSince(generation_)) {
            parent_ = &parent;
            generation_ = Transform::PlacementGeneration();
            rotation_ = parent.rotation();
            inverse_ = core::Quaternion::Inverse(rotation_);
        }
        return rotation_;
    }

    const Transform* parent_ = nullptr;
    uint64_t generation_ = 0;
    core::Quaternion rotation_;
    core::Quaternion inverse_;
};

}  // namespace

std::shared_ptr<PhysicsWorld> PhysicsWorld::Current() {
    WorldSlot& slot = Slot();
    if (!slot.registered) {
        core::Statics::Register("engine.Physics2D.world", [] { PhysicsWorld::ResetStatics(); });
        slot.registered = true;
    }
    // A world belongs to one runtime: once that runtime is gone (its hooks with it), a fresh
    // runtime gets a fresh world.
    if (!slot.world || slot.world->runtimeToken_.expired()) {
        slot.world = std::make_shared<PhysicsWorld>();
        // Hooking is a separate call because weak_from_this yields an empty pointer until a
        // shared_ptr owns the world, which is not yet so in the constructor.
        slot.world->Hook();
    }
    return slot.world;
}

// Unlike Current, makes nothing and registers nothing, so asking cannot bring a world into being.
std::shared_ptr<PhysicsWorld> PhysicsWorld::Existing() {
    WorldSlot& slot = Slot();
    if (slot.world && !slot.world->runtimeToken_.expired()) {
        return slot.world;
    }
    return nullptr;
}

// Hooks of the dropped world may remain in the runtime; they hold it weakly and do nothing once it
// is freed.
void PhysicsWorld::ResetStatics() {
    Slot().world.reset();
}

// Gravity starts at zero because Step sets it from the settings before each simulation.
PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, 0.0f)) {
    world_.SetContactFilter(&contacts_);
    world_.SetContactListener(&contacts_);
}

PhysicsWorld::~PhysicsWorld() {
    world_.SetContactListener(nullptr);
    world_.SetContactFilter(nullptr);
    // Box2D frees every body with the world: whoever still holds one must forget it.
    for (Rigidbody2D* rb : bodies_) {
        BodyBinding& b = rb->physicsBinding();
        b.body = nullptr;
        b.colliders.clear();
        b.world.reset();
    }
    for (Collider2D* c : colliders_) {
        ColliderBinding& b = c->physicsBinding();
        b.fixtures.clear();
        b.ownBody = nullptr;
        b.body = nullptr;
        b.attached = false;
        b.listedLayer = -1;
        b.world.reset();
    }
}

void PhysicsWorld::Hook() {
    Runtime& rt = Runtime::Get();
    // The token tells whether the runtime still lives. The two hook lambdas own it and the world
    // keeps only a weak reference, so it expires when the runtime lets go of both hooks, and
    // Current then makes a new world. Storing it strongly in the world would keep an outdated
    // world in use.
    auto token = std::make_shared<int>(0);
    runtimeToken_ = token;
    std::weak_ptr<PhysicsWorld> weak = weak_from_this();
    rt.AddHook(
        Hook::PhysicsStep,
        [weak, token] {
            if (auto w = weak.lock())
                w->Step(Time::fixedDeltaTime());
        },
        HookOrder::kPhysics);
    rt.AddHook(
        Hook::PhysicsCallbacks,
        [weak, token] {
            if (auto w = weak.lock())
                w->DispatchEvents();
        },
        HookOrder::kPhysics);
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    BodyBinding& b = rb.physicsBinding();
    if (!b.world.expired()) {
        return;
    }
    b.world = weak_from_this();
    bodies_.push_back(&rb);
    rb.transform()->WatchPlacement();
    rb.CreateBody(*this);
    b.bodyPosition = b.body->GetPosition();
    b.bodyAngle = b.body->GetAngle();
    // Only the colliders at or below the new body can have it as their nearest one.
    for (Collider2D* c : rb.gameObject()->GetComponentsInChildren<Collider2D>(true)) {
        ColliderBinding& cb = c->physicsBinding();
        if (cb.world.lock().get() == this) {
            cb.recheckBody = true;
        }
    }
    attachDirty_ = true;
}

// Fixtures go first, while each collider still points at this body and the Box2D body still
// exists; destroying the body would free them and leave the collider's list dangling. Clearing
// attached makes the next Sync look for another body further up, or give the collider a static
// body of its own.
void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    BodyBinding& b = rb.physicsBinding();
    for (Collider2D* c : b.colliders) {
        DropFixtures(*c);
        ColliderBinding& cb = c->physicsBinding();
        cb.body = nullptr;
        cb.attached = false;
    }
    b.colliders.clear();
    rb.DestroyBody();
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
    b.world.reset();
    attachDirty_ = true;
}

// Only lists the collider; its attachment and fixtures wait for the next Sync. The layer indexes
// byLayer_, so it must lie in 0 to 31.
void PhysicsWorld::AddCollider(Collider2D& c) {
    ColliderBinding& b = c.physicsBinding();
    if (!b.world.expired()) {
        return;
    }
    b.world = weak_from_this();
    b.attached = false;
    b.shapeDirty = true;
    b.chain.clear();
    b.layer = c.gameObject()->layer();
    colliders_.push_back(&c);
    List(c, b.layer);
    membershipDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool notify) {
    ColliderBinding& b = c.physicsBinding();
    // The exits owed are collected before the fixtures are destroyed, because Box2D reports the
    // end of a contact when one of its fixtures goes.
    std::vector<OwedExit> collisions = contacts_.Forget(c);
    std::vector<OwedExit> triggers = triggers_.Forget(c);
    DropFixtures(c);
    if (b.ownBody != nullptr) {
        world_.DestroyBody(b.ownBody);
        b.ownBody = nullptr;
    }
    if (b.body != nullptr) {
        auto& list = b.body->physicsBinding().colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        b.body = nullptr;
    }
    b.attached = false;
    b.chain.clear();
    Unlist(c);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    b.world.reset();
    membershipDirty_ = true;
    // Delivery comes last, once the collider is out of every list and its binding is cleared, so
    // the callbacks meet a consistent world. Owed exits whose receiver is among those Cancel
    // returned are removed first and not delivered.
    if (notify) {
        const std::vector<const Collider2D*> unheard = events_.Cancel(c);
        auto drop = [&unheard](std::vector<OwedExit>& owed) {
            owed.erase(std::remove_if(owed.begin(), owed.end(),
                                      [&unheard](const OwedExit& e) {
                                          return std::find(unheard.begin(), unheard.end(),
                                                           e.receiver.get()) != unheard.end();
                                      }),
                       owed.end());
        };
        drop(collisions);
        drop(triggers);
        events_.DeliverOwed(collisions, triggers);
    } else {
        events_.Cancel(c);
    }
}

void PhysicsWorld::DropFixtures(Collider2D& c) {
    ColliderBinding& b = c.physicsBinding();
    for (b2Fixture* f : b.fixtures) {
        f->GetBody()->DestroyFixture(f);
    }
    // Box2D recomputes a body's mass when a fixture is destroyed, so the flag has the next Sync
    // apply the set mass again. With no fixtures nothing was reset.
    if (!b.fixtures.empty() && b.body != nullptr) {
        b.body->physicsBinding().massDirty = true;
    }
    // The layer's total must drop before the list is cleared, while the count is still known. A
    // later Unlist then subtracts zero.
    if (b.listedLayer >= 0) {
        byLayer_[static_cast<size_t>(b.listedLayer)].fixtures -=
            static_cast<int32_t>(b.fixtures.size());
    }
    b.fixtures.clear();
    b.shapeDirty = true;
}

void PhysicsWorld::List(Collider2D& c, int32_t layer) {
    ColliderBinding& b = c.physicsBinding();
    LayerList& list = byLayer_[static_cast<size_t>(layer)];
    b.listedLayer = layer;
    b.listedSlot = static_cast<uint32_t>(list.colliders.size());
    list.colliders.push_back(&c);
    // Any fixtures the collider already has count towards the new layer: one with 3 fixtures going
    // from layer 0 to layer 8 takes 3 off the first total in Unlist and adds 3 to the second here.
    list.fixtures += static_cast<int32_t>(b.fixtures.size());
}

void PhysicsWorld::Unlist(Collider2D& c) {
    ColliderBinding& b = c.physicsBinding();
    if (b.listedLayer < 0) {
        return;
    }
    LayerList& list = byLayer_[static_cast<size_t>(b.listedLayer)];
    list.fixtures -= static_cast<int32_t>(b.fixtures.size());
    // The last one takes the freed slot: the lists keep no order.
    Collider2D* last = list.colliders.back();
    // Unlisting A from [A, B, C] gives [C, B], with C's slot now 0. If the collider is itself the
    // last one, it is written over itself and then popped.
    list.colliders[b.listedSlot] = last;
    last->physicsBinding().listedSlot = b.listedSlot;
    list.colliders.pop_back();
    b.listedLayer = -1;
}

int32_t PhysicsWorld::FixturesOnLayers(uint32_t mask) const {
    int32_t n = 0;
    // Each pass takes the lowest set bit and clears it: mask 0b101 adds layer 0, becomes 0b100,
    // adds layer 2 and ends. An empty mask gives 0.
    for (uint32_t bits = mask; bits != 0; bits &= bits - 1) {
        n += byLayer_[static_cast<size_t>(std::countr_zero(bits))].fixtures;
    }
    return n;
}

// Weighs the fixtures to test one by one against the proxies in the whole tree: 12 against 300
// goes by layers, while a tie walks the tree.
bool PhysicsWorld::QueryByLayers(uint32_t mask) const {
    return queriesByLayers_ &&
           FixturesOnLayers(mask) < world_.GetContactManager().m_broadPhase.GetProxyCount();
}

void PhysicsWorld::PreStep(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        BodyBinding& b = rb->physicsBinding();
        b2Body* body = b.body;
        // A disabled body keeps its pending move, which is carried out in the first step that
        // finds it enabled.
        if (body == nullptr || !body->IsEnabled()) {
            continue;
        }
        // A pending move becomes the velocity that covers the distance in one step, so the body
        // can meet contacts on its way: from 5 m to 6 m with dt 0.02 is 50 m/s. The real
        // velocities are saved for PostStep to put back. A static body has no velocity to use and
        // is placed directly.
        if (b.movePending || b.rotatePending) {
            b.savedVelocity = body->GetLinearVelocity();
            b.savedAngularVelocity = body->GetAngularVelocity();
            b.restoreVelocity = true;
            if (body->GetType() == b2_staticBody) {
                body->SetTransform(b.movePending ? ToMeters(b.moveTarget) : body->GetPosition(),
                                   b.rotatePending ? b.rotateTarget : body->GetAngle());
            } else {
                if (b.movePending) {
                    const b2Vec2 target = ToMeters(b.moveTarget);
                    body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
                    // Lets a move along a frozen axis still arrive: the velocity on that axis is
                    // zeroed below, but PostStep puts the body at frozenPosition.
                    b.frozenPosition = target;
                }
                if (b.rotatePending) {
                    // The difference is not wrapped, so a target more than a full turn away spins
                    // the body through all of it.
                    body->SetAngularVelocity((b.rotateTarget - body->GetAngle()) / dt);
                }
                body->SetAwake(true);
            }
            b.movePending = false;
            b.rotatePending = false;
        }
        if (body->GetType() == b2_dynamicBody) {
            b2Vec2 v = body->GetLinearVelocity();
            if (HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePositionX))
                v.x = 0.0f;
            if (HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePositionY))
                v.y = 0.0f;
            body->SetLinearVelocity(v);
        }
    }
}

void PhysicsWorld::PostStep() {
    for (Rigidbody2D* rb : bodies_) {
        BodyBinding& b = rb->physicsBinding();
        b2Body* body = b.body;
        if (body == nullptr) {
            continue;
        }
        // Restored before the freezes are applied, since the saved velocity may have a part along
        // a frozen axis that has to be cleared again.
        if (b.restoreVelocity) {
            body->SetLinearVelocity(b.savedVelocity);
            body->SetAngularVelocity(b.savedAngularVelocity);
            b.restoreVelocity = false;
        }
        if (body->GetType() != b2_dynamicBody) {
            continue;
        }
        const bool fx = HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePositionX);
        const bool fy = HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePositionY);
        // Contacts and gravity can still push along a frozen axis during the step, so the
        // coordinate is put back to the held one and its velocity cleared; the free axis keeps its
        // result.
        if (fx || fy) {
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            if (fx) {
                p.x = b.frozenPosition.x;
                v.x = 0.0f;
            }
            if (fy) {
                p.y = b.frozenPosition.y;
                v.y = 0.0f;
            }
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
            movedAfterStep_.push_back(body);
        }
    }
}

void PhysicsWorld::WriteBack() {
    // Parents first, so that a body below a moving body is placed after its parent moved.
    std::vector<std::pair<int, Rigidbody2D*>>& order = writeOrder_;
    order.clear();
    for (Rigidbody2D* rb : bodies_) {
        order.emplace_back(Depth(rb->transform()), rb);
    }
    // Stable by depth (std::stable_sort would take a buffer each step): nearly always already
    // in order, so an insertion sort does next to nothing.
    for (size_t i = 1; i < order.size(); ++i) {
        for (size_t j = i; j > 0 && order[j].first < order[j - 1].first; --j) {
            std::swap(order[j], order[j - 1]);
        }
    }
    std::vector<Rigidbody2D*>& written = written_;
    written.clear();
    // Bodies under one parent (the bullets under their container) come one after another.
    ParentRotation rotations;
    for (auto& [depth, rb] : order) {
        (void)depth;
        BodyBinding& b = rb->physicsBinding();
        b2Body* body = b.body;
        if (body == nullptr || body->GetType() == b2_staticBody) {
            continue;
        }
        const b2Vec2 p = body->GetPosition();
        const float angle = body->GetAngle();
        // Compared exactly with the placement last exchanged with the transform. Resting bodies
        // are skipped here, so their transforms are not touched and count as held.
        if (p.x == b.bodyPosition.x && p.y == b.bodyPosition.y && angle == b.bodyAngle) {
            continue;
        }
        Transform* t = rb->transform();
        // Untouched since the last write-back read it (a bullet between two steps), the
        // transform reads the seen placement: no walk up the chain to read it again.
        const bool held = b.seenValid && b.seenReadAt != 0 && t->PlacementHeldSince(b.seenReadAt);
        if (p.x != b.bodyPosition.x || p.y != b.bodyPosition.y) {
            const core::Vector2 u = ToUnits(p);
            t->SetPosition(core::Vector3(u.x, u.y, held ? b.seenPosition.z : t->position().z));
        }
        if (angle != b.bodyAngle) {
            // (Writing the position above changed no rotation.)
            const core::Quaternion q = held ? b.seenRotation : rotations.WorldOf(*t);
            if (std::fabs(q.x) < 1.0e-6f && std::fabs(q.y) < 1.0e-6f) {
                // Without tilt the rotation is rebuilt from the body's angle, so no error builds
                // up from adding turns. With tilt only the change is applied: from 0.5 to 0.6 rad
                // is a turn of about 5.7 degrees.
                rotations.Set(*t, core::Quaternion::Euler(0.0f, 0.0f, angle * kRadToDeg));
            } else {
                // Keep a tilt about x or y: turn about the world z axis only.
                rotations.Set(*t, core::Quaternion::AngleAxis((angle - b.bodyAngle) * kRadToDeg,
                                                              core::Vector3::forward()) *
                                      q);
            }
        }
        b.bodyPosition = p;
        b.bodyAngle = angle;
        b.writtenStep = stepCount_;
        written.push_back(rb);
    }
    // What the written transforms read now is what the next sync compares against.
    for (Rigidbody2D* rb : written) {
        BodyBinding& b = rb->physicsBinding();
        const Transform* t = rb->transform();
        b.seenPosition = t->position();
        b.seenRotation = rotations.WorldOf(*t);
        b.seenValid = true;
        b.seenReadAt = Transform::PlacementGeneration();
    }
    // A body that did not move itself but sits below one that did was carried along: it follows
    // now, before the trigger overlaps are taken.
    for (Rigidbody2D* rb : bodies_) {
        // stepCount_ is at least 1 here, so the initial writtenStep of 0 cannot pass for a body
        // written in this step. PushTransform compares with syncedGeneration_, which must still be
        // the value from before the step; moved forward earlier, it would make carried bodies look
        // unmoved.
        if (rb->physicsBinding().writtenStep != stepCount_ && PushTransform(*rb)) {
            movedAfterStep_.push_back(rb->physicsBinding().body);
        }
    }
}

void PhysicsWorld::Step(float dt) {
    // Also turns away NaN. PreStep divides by dt, so zero must not get through.
    if (!std::isfinite(dt) || dt <= 0.0f) {
        return;
    }
    Sync();
    const PhysicsSettings& settings = PhysicsSettings::Get();
    ++stepCount_;
    contacts_.BeginStep(stepCount_);
    world_.SetGravity(ToMeters(settings.gravity));
    PreStep(dt);
    world_.Step(dt, settings.velocityIterations, settings.positionIterations);
    // Cleared before PostStep because both PostStep and WriteBack add to it; the trigger pass
    // below reads the bodies from both.
    movedAfterStep_.clear();
    PostStep();
    WriteBack();
    // The transforms just written, and the ones carried along, are where their bodies are:
    // Box2D holds the scene's placements as the sync before the step left them.
    syncedGeneration_ = Transform::PlacementGeneration();
    contacts_.Gather(events_);
    triggers_.Gather(*this, bodies_, movedAfterStep_, events_);
}

void PhysicsWorld::DispatchEvents() {
    events_.Deliver();
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return contacts_.IsTouching(a, b) || triggers_.IsTouching(a, b);
}

bool PhysicsWorld::IsTouchingLayers(const Collider2D& c, int32_t mask) const {
    return contacts_.IsTouchingLayers(c, mask) || triggers_.IsTouchingLayers(c, mask);
}

bool PhysicsWorld::IsMoving(const Collider2D& c) {
    const Rigidbody2D* rb = c.physicsBinding().body;
    return rb != nullptr && rb->bodyType() != RigidbodyType2D::Static;
}

// A collider without a Rigidbody2D sits on its own static body and reports zero, as does one whose
// Box2D body is gone.
b2Vec2 PhysicsWorld::BodyVelocity(const Collider2D& c) {
    const Rigidbody2D* rb = c.physicsBinding().body;
    if (rb == nullptr || rb->physicsBinding().body == nullptr) {
        return b2Vec2_zero;
    }
    return rb->physicsBinding().body->GetLinearVelocity();
}

}  // namespace engine::detail
