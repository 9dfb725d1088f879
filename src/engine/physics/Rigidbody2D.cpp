/*
 * Keeps the settings of a 2D body in fields and mirrors them into a Box2D body while one exists.
 * Numeric setters check their input, store it and push it on; the Apply helpers do nothing without
 * a body, and CreateBody later reads the same fields. A live body owns the current velocity, so
 * the getters ask it first and DestroyBody copies it back. The binding, shared with the physics
 * world, carries the body pointer, requested moves and last recorded placement. Callers use scene
 * units and degrees, Box2D gets metres and radians.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsEdits.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::ToMeters;
using detail::ToUnits;

namespace {

// A false result has already been logged, and the caller must return before changing any state.
// NaN or infinity inside Box2D would spread from one body to others through contacts.
bool CheckFinite(float v, const char* what, const Rigidbody2D& rb) {
    if (!std::isfinite(v)) {
        core::Log::Error("physics", std::string(what) + " must be finite ('" + rb.name() + "')");
        return false;
    }
    return true;
}

// The test stops at x, so a vector with two bad components logs one error, not two.
bool CheckFinite(core::Vector2 v, const char* what, const Rigidbody2D& rb) {
    return CheckFinite(v.x, what, rb) && CheckFinite(v.y, what, rb);
}

// Zero passes and means no damping. A negative value would speed the body up instead of slowing
// it.
bool CheckDamping(float v, const char* what, const Rigidbody2D& rb) {
    if (!std::isfinite(v) || v < 0.0f) {
        core::Log::Error("physics",
                         std::string(what) + " must be a finite value >= 0 ('" + rb.name() + "')");
        return false;
    }
    return true;
}

}  // namespace

// The binding exists from construction on, which is why the methods dereference it without a null
// check; only its body and world can be absent.
Rigidbody2D::Rigidbody2D() : binding_(std::make_unique<detail::BodyBinding>()) {}

Rigidbody2D::~Rigidbody2D() {
    // Only the binding's world: during runtime teardown no new world may be made.
    if (auto world = binding_->world.lock()) {
        world->RemoveBody(*this);
    }
}

void Rigidbody2D::Awake() {
    detail::PhysicsWorld::Current()->AddBody(*this);
}

// The live flag is one of two switches, the other being simulated_. If there is no body yet, the
// flag waits in the binding until CreateBody reads it.
void Rigidbody2D::OnEnable() {
    binding_->live = true;
    ApplyEnabled();
}

void Rigidbody2D::OnDisable() {
    binding_->live = false;
    ApplyEnabled();
}

void Rigidbody2D::OnDestroy() {
    if (auto world = binding_->world.lock()) {
        world->RemoveBody(*this);
    }
}

// Static is tested first, so constraints never turn a static body into a kinematic one. A fully
// frozen dynamic body runs as kinematic because contacts and forces do not move that type, while
// type_ still says Dynamic and takes effect again once a constraint is lifted.
int32_t Rigidbody2D::InternalBodyType() const {
    if (type_ == RigidbodyType2D::Static)
        return b2_staticBody;
    if (type_ == RigidbodyType2D::Kinematic || FrozenEntirely())
        return b2_kinematicBody;
    return b2_dynamicBody;
}

bool Rigidbody2D::FrozenEntirely() const {
    return type_ == RigidbodyType2D::Dynamic &&
           HasFlag(constraints_, RigidbodyConstraints2D::FreezeAll);
}

// Builds the body from the stored fields and the current transform. Calling it again while a body
// exists does nothing.
void Rigidbody2D::CreateBody(detail::PhysicsWorld& world) {
    if (binding_->body != nullptr) {
        return;
    }
    const core::Vector3 p = transform()->position();
    const float angle = detail::ZAngle(transform()->rotation());
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(InternalBodyType());
    def.position = ToMeters(core::Vector2(p));
    def.angle = angle;
    // The definition's velocities default to zero, so static and fully frozen bodies start at rest
    // whatever the fields hold.
    if (def.type != b2_staticBody && !FrozenEntirely()) {
        def.linearVelocity = ToMeters(velocity_);
        def.angularVelocity = angularVelocity_ * detail::kDegToRad;
    }
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation();
    def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
    def.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.enabled = simulated_ && binding_->live;
    // Lets code that meets the b2Body find this component again. The raw address means the body
    // must be gone before the component is freed.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    binding_->body = world.world().CreateBody(&def);
    // Records the placement the body was built from, so that a later move of the transform can be
    // told apart from it.
    binding_->seenPosition = p;
    binding_->seenRotation = transform()->rotation();
    binding_->seenValid = true;
    binding_->frozenPosition = def.position;
    // A b2BodyDef has no mass field, so the mass can only be applied once the body exists.
    world.ApplyMass(*this);
}

void Rigidbody2D::DestroyBody() {
    b2Body* body = binding_->body;
    if (body == nullptr) {
        return;
    }
    // Must come before the body is destroyed: the velocities saved here are what the getters
    // return without a body and what the next CreateBody starts from.
    SyncFromBody();
    // The pointer is cleared first because destroying a body ends its contacts, and a contact
    // listener called from there must not reach the dying body through the binding.
    binding_->body = nullptr;
    body->GetWorld()->DestroyBody(body);
}

void Rigidbody2D::SyncFromBody() {
    if (b2Body* body = binding_->body) {
        velocity_ = ToUnits(body->GetLinearVelocity());
        angularVelocity_ = body->GetAngularVelocity() * detail::kRadToDeg;
    }
}

// The body takes part only if simulated_ and live both hold, so setting simulated to true on a
// disabled component does not bring it back.
void Rigidbody2D::ApplyEnabled() {
    if (b2Body* body = binding_->body) {
        const bool want = simulated_ && binding_->live;
        if (body->IsEnabled() != want) {
            body->SetEnabled(want);
        }
    }
}

void Rigidbody2D::ApplyType() {
    b2Body* body = binding_->body;
    if (body == nullptr) {
        return;
    }
    const auto wanted = static_cast<b2BodyType>(InternalBodyType());
    if (body->GetType() != wanted) {
        // SetType recomputes the mass data from the fixtures, which would lose the mass set by the
        // user; ApplyMass below puts it back.
        body->SetType(wanted);
        // A kinematic body keeps moving at whatever velocity it has, so a frozen one would drift
        // on unless both velocities are zeroed.
        if (FrozenEntirely()) {
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetAngularVelocity(0.0f);
        }
        if (auto world = binding_->world.lock()) {
            world->ApplyMass(*this);
        }
    }
    // Box2D stops a body that becomes static; the fields are cleared too, so the old speed does
    // not return later.
    if (wanted == b2_staticBody) {
        velocity_ = core::Vector2::zero();
        angularVelocity_ = 0.0f;
    }
}

// Pushes the settings that can change on a live body. StartAwake and StartAsleep matter only in
// CreateBody; here the sleep mode just decides whether sleeping is allowed.
void Rigidbody2D::ApplyFlags() {
    b2Body* body = binding_->body;
    if (body == nullptr) {
        return;
    }
    // Compared first, so that changing the bullet or sleep setting alone does not disturb the mass
    // data.
    if (body->IsFixedRotation() != freezeRotation()) {
        body->SetFixedRotation(freezeRotation());  // resets the mass data
        if (auto world = binding_->world.lock()) {
            world->ApplyMass(*this);
        }
    }
    body->SetBullet(detection_ == CollisionDetectionMode2D::Continuous);
    body->SetSleepingAllowed(sleepMode_ != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::ApplyDamping() {
    if (b2Body* body = binding_->body) {
        body->SetLinearDamping(drag_);
        body->SetAngularDamping(angularDrag_);
        body->SetGravityScale(gravityScale_);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // An enum can hold any number after a cast; such a value is refused and the old type stays.
    if (type != RigidbodyType2D::Dynamic && type != RigidbodyType2D::Kinematic &&
        type != RigidbodyType2D::Static) {
        core::Log::Error("physics", "unknown body type ('" + name() + "')");
        return;
    }
    type_ = type;
    ApplyType();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// The simulation changes the body's velocity without touching velocity_, so the field is used only
// when there is no body.
core::Vector2 Rigidbody2D::velocity() const {
    if (b2Body* body = binding_->body) {
        return ToUnits(body->GetLinearVelocity());
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(core::Vector2 v) {
    if (!CheckFinite(v, "velocity", *this)) {
        return;
    }
    // Frozen axes lose their part of the request: with FreezePositionX, (3, 4) is stored and
    // applied as (0, 4).
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX))
        v.x = 0.0f;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY))
        v.y = 0.0f;
    if (type_ == RigidbodyType2D::Static)
        v = core::Vector2::zero();
    velocity_ = v;
    // The type in effect is checked on the body itself; the field has been updated either way.
    if (b2Body* body = binding_->body; body != nullptr && body->GetType() != b2_staticBody) {
        body->SetLinearVelocity(ToMeters(v));
    }
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* body = binding_->body) {
        return body->GetAngularVelocity() * detail::kRadToDeg;
    }
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!CheckFinite(degreesPerSecond, "angular velocity", *this)) {
        return;
    }
    // A request that cannot turn the body is stored as zero rather than refused, so no stale spin
    // is left in the field.
    if (freezeRotation() || type_ == RigidbodyType2D::Static)
        degreesPerSecond = 0.0f;
    angularVelocity_ = degreesPerSecond;
    if (b2Body* body = binding_->body; body != nullptr && body->GetType() != b2_staticBody) {
        body->SetAngularVelocity(degreesPerSecond * detail::kDegToRad);
    }
}

void Rigidbody2D::SetMass(float mass) {
    if (!CheckFinite(mass, "mass", *this)) {
        return;
    }
    // Zero and negative masses are raised to the minimum: -5 becomes 0.0001. A dynamic body needs
    // a positive mass, since Box2D divides by it.
    mass_ = mass > kMinimumMass ? mass : kMinimumMass;
    if (auto world = binding_->world.lock()) {
        world->ApplyMass(*this);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    if (CheckDamping(drag, "drag", *this)) {
        drag_ = drag;
        ApplyDamping();
    }
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (CheckDamping(drag, "angular drag", *this)) {
        angularDrag_ = drag;
        ApplyDamping();
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (CheckFinite(scale, "gravity scale", *this)) {
        gravityScale_ = scale;
        ApplyDamping();
    }
}

float Rigidbody2D::inertia() const {
    if (b2Body* body = binding_->body; body != nullptr && body->GetType() == b2_dynamicBody) {
        // Box2D works in mass x metres^2, so the length factor is applied twice. The value is
        // taken about the body's origin, not its centre of mass.
        return body->GetInertia() * detail::kUnitsPerMeter * detail::kUnitsPerMeter;
    }
    return 0.0f;
}

core::Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (b2Body* body = binding_->body) {
        return ToUnits(body->GetWorldCenter());
    }
    return position();
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    // The mask drops bits that are no known constraint.
    constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
    if (b2Body* body = binding_->body) {
        // Axes are held where the body is now, so this must be taken again whenever the
        // constraints change.
        binding_->frozenPosition = body->GetPosition();
        b2Vec2 v = body->GetLinearVelocity();
        if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX))
            v.x = 0.0f;
        if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY))
            v.y = 0.0f;
        body->SetLinearVelocity(v);
    }
    ApplyFlags();
    ApplyType();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    // Only the rotation bit is set or cleared; position axes that are already frozen stay frozen.
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                          : static_cast<RigidbodyConstraints2D>(
                                static_cast<int32_t>(constraints_) &
                                ~static_cast<int32_t>(RigidbodyConstraints2D::FreezeRotation)));
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    ApplyEnabled();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    ApplyFlags();
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    ApplyFlags();
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    sharedMaterial_ = std::move(material);
    detail::NotePhysicsEdit();
}

core::Vector2 Rigidbody2D::position() const {
    if (b2Body* body = binding_->body) {
        return ToUnits(body->GetPosition());
    }
    return core::Vector2(transform()->position());
}

void Rigidbody2D::SetPosition(core::Vector2 position) {
    if (!CheckFinite(position, "position", *this)) {
        return;
    }
    Transform* t = transform();
    // The 2D position replaces x and y only; z keeps its value.
    t->SetPosition(core::Vector3(position.x, position.y, t->position().z));
    if (b2Body* body = binding_->body) {
        body->SetTransform(ToMeters(position), body->GetAngle());
        // Moves the hold point along with the body, so that a frozen axis keeps the new place and
        // not the old one. The other two records bring the binding in line with what was just
        // written to body and transform.
        binding_->frozenPosition = body->GetPosition();
        binding_->bodyPosition = body->GetPosition();
        binding_->seenPosition = t->position();
    }
}

float Rigidbody2D::rotation() const {
    if (b2Body* body = binding_->body) {
        return body->GetAngle() * detail::kRadToDeg;
    }
    return detail::ZAngle(transform()->rotation()) * detail::kRadToDeg;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!CheckFinite(degrees, "rotation", *this)) {
        return;
    }
    Transform* t = transform();
    // The rotation is rebuilt from the z angle alone, so any tilt about x or y is lost.
    t->SetRotation(core::Quaternion::Euler(0.0f, 0.0f, degrees));
    if (b2Body* body = binding_->body) {
        body->SetTransform(body->GetPosition(), degrees * detail::kDegToRad);
        binding_->bodyAngle = body->GetAngle();
        binding_->seenRotation = t->rotation();
    }
}

// With a body this only stores the target, and a second call before it is used replaces the first.
// Without a body there is no step to wait for, so the object is placed at once.
void Rigidbody2D::MovePosition(core::Vector2 position) {
    if (!CheckFinite(position, "MovePosition target", *this)) {
        return;
    }
    if (binding_->body == nullptr) {
        SetPosition(position);
        return;
    }
    binding_->movePending = true;
    binding_->moveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!CheckFinite(degrees, "MoveRotation target", *this)) {
        return;
    }
    if (binding_->body == nullptr) {
        SetRotation(degrees);
        return;
    }
    binding_->rotatePending = true;
    // Kept in radians, unlike moveTarget, which stays in scene units.
    binding_->rotateTarget = degrees * detail::kDegToRad;
}

// Ignored without a log entry when there is no dynamic body, which includes a fully frozen one. A
// force acts over the next step, an impulse changes the velocity at once; both wake the body.
void Rigidbody2D::AddForce(core::Vector2 force, ForceMode2D mode) {
    b2Body* body = binding_->body;
    if (!CheckFinite(force, "force", *this) || body == nullptr ||
        body->GetType() != b2_dynamicBody) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(ToMeters(force), true);
    } else {
        body->ApplyForceToCenter(ToMeters(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(core::Vector2 force, core::Vector2 position,
                                     ForceMode2D mode) {
    b2Body* body = binding_->body;
    if (!CheckFinite(force, "force", *this) || !CheckFinite(position, "force position", *this) ||
        body == nullptr || body->GetType() != b2_dynamicBody) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        // The position is a world point; away from the centre of mass the push also turns the
        // body.
        body->ApplyLinearImpulse(ToMeters(force), ToMeters(position), true);
    } else {
        body->ApplyForce(ToMeters(force), ToMeters(position), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = binding_->body;
    if (!CheckFinite(torque, "torque", *this) || body == nullptr ||
        body->GetType() != b2_dynamicBody) {
        return;
    }
    // Torque is force times lever arm and both contain a length, so the conversion to metres
    // divides twice.
    const float inside = torque / (detail::kUnitsPerMeter * detail::kUnitsPerMeter);
    if (mode == ForceMode2D::Impulse) {
        body->ApplyAngularImpulse(inside, true);
    } else {
        body->ApplyTorque(inside, true);
    }
}

// Without a body the answer is false, so IsAwake reports true then.
bool Rigidbody2D::IsSleeping() const {
    b2Body* body = binding_->body;
    return body != nullptr && !body->IsAwake();
}

void Rigidbody2D::Sleep() {
    if (b2Body* body = binding_->body)
        body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = binding_->body)
        body->SetAwake(true);
}

int32_t Rigidbody2D::attachedColliderCount() const {
    return static_cast<int32_t>(GetAttachedColliders().size());
}

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    if (auto world = binding_->world.lock()) {
        // Brings the world up to date before the collider list is read. The list is returned as a
        // copy, so callers can loop over it even if the binding's own list changes meanwhile.
        world->Sync();
    }
    return binding_->colliders;
}

bool Rigidbody2D::IsTouching(const Collider2D* other) const {
    for (Collider2D* c : GetAttachedColliders()) {
        if (c->IsTouching(other))
            return true;
    }
    return false;
}

bool Rigidbody2D::IsTouchingLayers(int32_t layerMask) const {
    for (Collider2D* c : GetAttachedColliders()) {
        if (c->IsTouchingLayers(layerMask))
            return true;
    }
    return false;
}

}  // namespace engine
