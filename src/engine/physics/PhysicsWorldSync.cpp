// The world's sync: Box2D brought in line with the scene before each step and query.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsEdits.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {
namespace {

const PhysicsMaterial2D* EffectiveMaterial(const Collider2D& c) {
    if (c.sharedMaterial())
        return c.sharedMaterial().get();
    const Rigidbody2D* rb = c.physicsBinding().body;
    return rb != nullptr ? rb->sharedMaterial().get() : nullptr;
}

float FrictionOf(const PhysicsMaterial2D* m) {
    return m != nullptr ? m->friction() : PhysicsMaterial2D::kDefaultFriction;
}
float BouncinessOf(const PhysicsMaterial2D* m) {
    return m != nullptr ? m->bounciness() : PhysicsMaterial2D::kDefaultBounciness;
}

// Exactly the same numbers (the engine's == on vectors and rotations is approximate).
bool SamePlacement(const core::Vector3& p, const core::Quaternion& q, const core::Vector3& p0,
                   const core::Quaternion& q0) {
    return p.x == p0.x && p.y == p0.y && q.x == q0.x && q.y == q0.y && q.z == q0.z && q.w == q0.w;
}

ColliderBinding::Local LocalOf(const Transform& t) {
    const core::Vector3& p = t.localPosition();
    const core::Quaternion& q = t.localRotation();
    const core::Vector3& s = t.localScale();
    return {{p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}};
}

// The same bits: whatever was worked out from them comes out the same again.
bool SameLocal(const ColliderBinding::Local& a, const ColliderBinding::Local& b) {
    return std::memcmp(a.values, b.values, sizeof a.values) == 0;
}

// A changed layer asks for new filtering, a changed trigger flag for new fixtures. True when
// the fixtures must be refiltered.
bool NoteLayerAndTrigger(Collider2D& c, bool refilter) {
    ColliderBinding& b = c.physicsBinding();
    const int32_t layer = c.gameObject()->layer();
    if (layer != b.layer) {
        b.layer = layer;
        refilter = true;
    }
    if (c.isTrigger() != b.builtTrigger) {
        b.shapeDirty = true;
    }
    return refilter;
}

}  // namespace

void PhysicsWorld::Sync() {
    PhysicsSettings& settings = PhysicsSettings::Get();
    const bool refilter = settings.version != settingsVersion_;
    settingsVersion_ = settings.version;
    const uint64_t generation = Transform::PlacementGeneration();
    // With no watched transform changed (the chains above the bodies and colliders are
    // watched) and no body or collider come or gone, every body and every shape's placement
    // is where the last sync left it: only what is set on the components themselves (layers,
    // triggers, shapes, materials, masses) can have changed.
    const bool unmoved = Transform::WatchedPlacementGeneration() <= syncedGeneration_;
    const bool placementsHeld = unmoved && !attachDirty_ && !membershipDirty_;
    const uint64_t edits = PhysicsEditCount();
    const uint64_t layers = GameObject::LayerGeneration();
    const bool componentsHeld = !refilter && edits == syncedEdits_ && layers == syncedLayers_;
    if (placementsHeld && componentsHeld) {
        // Nor has anything set on the components: Box2D holds the scene as it stands.
        syncedGeneration_ = generation;
        return;
    }
    syncedEdits_ = edits;
    syncedLayers_ = layers;
    if (placementsHeld) {
        for (Collider2D* c : colliders_) {
            SyncColliderInPlace(*c, refilter);
        }
    } else if (unmoved && componentsHeld) {
        // Only bodies or colliders came or went (a shot fired, a bullet put away): the new
        // bodies are placed, and the colliders that are new, lost their body or may have a
        // new one are brought in, in the order of the full sync; the others stand as they were.
        for (Rigidbody2D* rb : bodies_) {
            PushTransform(*rb);
        }
        for (Collider2D* c : colliders_) {
            const ColliderBinding& b = c->physicsBinding();
            if (!b.attached || !b.placed || b.recheckBody || b.shapeDirty) {
                SyncCollider(*c, false);
            }
        }
    } else {
        for (Rigidbody2D* rb : bodies_) {
            PushTransform(*rb);
        }
        for (Collider2D* c : colliders_) {
            SyncCollider(*c, refilter);
        }
    }
    attachDirty_ = false;
    membershipDirty_ = false;
    for (Rigidbody2D* rb : bodies_) {
        if (rb->physicsBinding().massDirty) {
            ApplyMass(*rb);
        }
    }
    // Building fixtures touches no transform: the generation read above still holds.
    syncedGeneration_ = generation;
}

bool PhysicsWorld::PushTransform(Rigidbody2D& rb) {
    BodyBinding& b = rb.physicsBinding();
    if (b.body == nullptr) {
        return false;
    }
    const Transform* t = rb.transform();
    if (b.seenValid && t->PlacementHeldSince(syncedGeneration_)) {
        return false;  // the transform reads what it read when the body last followed it
    }
    const core::Vector3 p = t->position();
    const core::Quaternion q = t->rotation();
    if (b.seenValid && SamePlacement(p, q, b.seenPosition, b.seenRotation)) {
        return false;
    }
    const float angle = ZAngle(q);
    if (!Finite(core::Vector2(p)) || !std::isfinite(angle)) {
        return false;  // Box2D would assert on it; the body stays where it was
    }
    b.body->SetTransform(ToMeters(core::Vector2(p)), angle);
    if (b.body->GetType() != b2_staticBody) {
        b.body->SetAwake(true);
    }
    b.seenPosition = p;
    b.seenRotation = q;
    b.seenValid = true;
    b.bodyPosition = b.body->GetPosition();
    b.bodyAngle = b.body->GetAngle();
    b.frozenPosition = b.bodyPosition;
    return true;
}

void PhysicsWorld::SyncCollider(Collider2D& c, bool refilter) {
    ColliderBinding& b = c.physicsBinding();
    const Transform* self = c.transform();
    // Nothing up the chain has moved or been re-parented since the last sync.
    if (!b.recheckBody && b.attached && b.placed && b.placedBody == b.body &&
        self->PlacementHeldSince(syncedGeneration_)) {
        FinishSync(c, NoteLayerAndTrigger(c, refilter));
        return;
    }
    // Re-parenting shows as a changed chain of ancestors, a move as a changed local
    // placement on it.
    bool chainChanged = false;
    bool moved = false;
    size_t i = 0;
    for (const Transform* t = self; t != nullptr; t = t->parent(), ++i) {
        if (i >= b.chain.size() || b.chain[i] != t) {
            chainChanged = true;
            break;
        }
        if (!moved && (i >= b.chainLocals.size() || !SameLocal(b.chainLocals[i], LocalOf(*t)))) {
            moved = true;
        }
    }
    if (chainChanged || i != b.chain.size()) {
        b.chain.clear();
        for (const Transform* t = self; t != nullptr; t = t->parent())
            b.chain.push_back(t);
        chainChanged = true;
        self->WatchPlacement();
    }
    if (b.recheckBody || chainChanged || !b.attached) {
        b.recheckBody = false;
        Rigidbody2D* found = nullptr;
        for (const Transform* t : b.chain) {
            Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
            if (rb != nullptr && rb->physicsBinding().body != nullptr &&
                rb->physicsBinding().world.lock().get() == this) {
                found = rb;
                break;
            }
        }
        if (!b.attached || found != b.body) {
            Attach(c, found);
        }
    }

    bool refilterThis = NoteLayerAndTrigger(c, refilter);

    // Nothing up the chain has changed since the placement was worked out for this body:
    // working it out again would give the same bits (most colliders never move).
    if (b.placed && !chainChanged && !moved && b.placedBody == b.body) {
        FinishSync(c, refilterThis);
        return;
    }
    // Where the shapes sit on their body: the body object's world scale, then the local
    // placements from below the body object down to the collider's object (the chain holds
    // them from the collider up).
    const Transform* bodyTransform = b.body != nullptr ? b.body->transform() : self;
    const core::Vector3 bodyScale = bodyTransform->lossyScale();
    Affine2 placement = Affine2::Scale(bodyScale.x, bodyScale.y);
    size_t depth = 0;
    while (depth < b.chain.size() && b.chain[depth] != bodyTransform)
        ++depth;
    for (size_t k = depth; k-- > 0;) {
        const Transform* t = b.chain[k];
        placement =
            placement * Affine2::TRS(core::Vector2(t->localPosition()), ZAngle(t->localRotation()),
                                     core::Vector2(t->localScale()));
    }
    const core::Vector3 scale = self == bodyTransform ? bodyScale : self->lossyScale();
    const float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (!(placement == b.placement) || radiusScale != b.radiusScale) {
        b.placement = placement;
        b.radiusScale = radiusScale;
        b.shapeDirty = true;
    }

    if (b.body == nullptr && b.ownBody != nullptr) {
        const core::Vector3 p = self->position();
        const core::Quaternion q = self->rotation();
        if (!SamePlacement(p, q, b.ownPosition, b.ownRotation)) {
            const float angle = ZAngle(q);
            if (Finite(core::Vector2(p)) && std::isfinite(angle)) {
                b.ownBody->SetTransform(ToMeters(core::Vector2(p)), angle);
                b.ownPosition = p;
                b.ownRotation = q;
            }
        }
    }
    b.chainLocals.resize(b.chain.size());
    for (size_t k = 0; k < b.chain.size(); ++k) {
        b.chainLocals[k] = LocalOf(*b.chain[k]);
    }
    b.placedBody = b.body;
    b.placed = true;
    FinishSync(c, refilterThis);
}

void PhysicsWorld::SyncColliderInPlace(Collider2D& c, bool refilter) {
    if (!c.physicsBinding().attached || !c.physicsBinding().placed) {
        SyncCollider(c, refilter);
        return;
    }
    FinishSync(c, NoteLayerAndTrigger(c, refilter));
}

void PhysicsWorld::FinishSync(Collider2D& c, bool refilterThis) {
    ColliderBinding& b = c.physicsBinding();
    if (b.layer != b.listedLayer) {
        Unlist(c);
        List(c, b.layer);
    }
    if (b.shapeDirty) {
        BuildFixtures(c);
    } else if (refilterThis) {
        const float threshold = ToMeters(PhysicsSettings::Get().velocityThreshold);
        for (b2Fixture* f : b.fixtures) {
            f->SetRestitutionThreshold(threshold);
            f->Refilter();
        }
    }
    UpdateMaterial(c);
}

void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* rb) {
    ColliderBinding& b = c.physicsBinding();
    DropFixtures(c);
    if (b.body != nullptr) {
        auto& list = b.body->physicsBinding().colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        b.body->physicsBinding().massDirty = true;
    }
    b.body = rb;
    if (rb != nullptr) {
        if (b.ownBody != nullptr) {
            world_.DestroyBody(b.ownBody);
            b.ownBody = nullptr;
        }
        rb->physicsBinding().colliders.push_back(&c);
    } else if (b.ownBody == nullptr) {
        const core::Vector3 p = c.transform()->position();
        const core::Quaternion q = c.transform()->rotation();
        const float angle = ZAngle(q);
        b2BodyDef def;
        def.type = b2_staticBody;
        if (Finite(core::Vector2(p)) && std::isfinite(angle)) {
            def.position = ToMeters(core::Vector2(p));
            def.angle = angle;
        }
        b.ownBody = world_.CreateBody(&def);
        b.ownPosition = p;
        b.ownRotation = q;
    }
    b.attached = true;
    b.shapeDirty = true;
    b.placed = false;
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    ColliderBinding& b = c.physicsBinding();
    DropFixtures(c);
    b2Body* target = b.body != nullptr ? b.body->physicsBinding().body : b.ownBody;
    b.shapeDirty = false;
    b.builtTrigger = c.isTrigger();
    if (target == nullptr) {
        return;
    }
    const ShapeFrame frame{b.placement, b.radiusScale};
    ShapeSink sink;
    c.BuildShapes(frame, sink);
    const PhysicsMaterial2D* material = EffectiveMaterial(c);
    b.materialVersion = material != nullptr ? material->version() : 0;
    for (const auto& shape : sink.shapes()) {
        b2FixtureDef def;
        def.shape = shape.get();
        def.density = 0.0f;  // the mass is set on the body, never derived
        def.friction = FrictionOf(material);
        def.restitution = BouncinessOf(material);
        def.restitutionThreshold = ToMeters(PhysicsSettings::Get().velocityThreshold);
        def.isSensor = c.isTrigger();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        b.fixtures.push_back(target->CreateFixture(&def));
    }
    if (b.listedLayer >= 0) {
        byLayer_[static_cast<size_t>(b.listedLayer)].fixtures +=
            static_cast<int32_t>(b.fixtures.size());
    }
    if (b.body != nullptr) {
        b.body->physicsBinding().massDirty = true;
    }
    if (target->GetType() != b2_staticBody) {
        target->SetAwake(true);
    }
}

void PhysicsWorld::UpdateMaterial(Collider2D& c) {
    ColliderBinding& b = c.physicsBinding();
    const PhysicsMaterial2D* material = EffectiveMaterial(c);
    const uint64_t version = material != nullptr ? material->version() : 0;
    if (version == b.materialVersion) {
        return;
    }
    b.materialVersion = version;
    for (b2Fixture* f : b.fixtures) {
        f->SetFriction(FrictionOf(material));
        f->SetRestitution(BouncinessOf(material));
        // Contacts mix the two materials when they begin: touching ones mix again.
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e != nullptr; e = e->next) {
            b2Contact* contact = e->contact;
            if (contact->GetFixtureA() == f || contact->GetFixtureB() == f) {
                contact->ResetFriction();
                contact->ResetRestitution();
            }
        }
    }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    BodyBinding& bb = rb.physicsBinding();
    bb.massDirty = false;
    b2Body* body = bb.body;
    if (body == nullptr || body->GetType() != b2_dynamicBody) {
        return;
    }
    // Centre and inertia from the solid shapes at unit density, scaled to the set mass.
    double area = 0.0, cx = 0.0, cy = 0.0, inertiaAtOrigin = 0.0;
    for (const Collider2D* c : bb.colliders) {
        for (const b2Fixture* f : c->physicsBinding().fixtures) {
            if (f->IsSensor())
                continue;
            b2MassData md;
            f->GetShape()->ComputeMass(&md, 1.0f);
            area += md.mass;
            cx += static_cast<double>(md.mass) * md.center.x;
            cy += static_cast<double>(md.mass) * md.center.y;
            inertiaAtOrigin += md.I;
        }
    }
    const double mass = rb.mass();
    b2MassData out;
    out.mass = static_cast<float>(mass);
    out.center = b2Vec2_zero;
    out.I = 0.0f;
    if (area > 1.0e-12) {
        cx /= area;
        cy /= area;
        const double d2 = cx * cx + cy * cy;
        const double inertiaAtCentre = (inertiaAtOrigin - area * d2) * (mass / area);
        out.center.Set(static_cast<float>(cx), static_cast<float>(cy));
        // Box2D asserts on an inertia that float rounding could not tell from zero.
        if (inertiaAtCentre > 1.0e-4 * mass * d2 && inertiaAtCentre > 1.0e-12) {
            out.I = static_cast<float>(inertiaAtCentre + mass * d2);
        }
    }
    body->SetMassData(&out);
}

}  // namespace engine::detail
