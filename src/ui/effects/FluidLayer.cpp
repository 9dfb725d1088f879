/*
 * Attaches spawned fluid objects to the layer's simulation and passes gradient changes on to it.
 * AddFluid places an object and rebinds its emitters, using LookRotation for the pose. A recolour
 * stores the gradient first and then raises the update flag through a coroutine.
 */
#include "ui/effects/FluidLayer.h"

#include <cmath>

#include "engine/Transform.h"

core::Quaternion FluidLayer::LookRotation(const core::Vector3& forward, const core::Vector3& up) {
    const core::Vector3 z = forward.normalized();
    if (z.sqrMagnitude() == 0.0f)
        return core::Quaternion::Identity();
    // A zero cross product means that up is parallel to forward and gives no sideways axis, so the
    // shortest turn from +z is used instead.
    const core::Vector3 x = core::Vector3::Cross(up, z).normalized();
    if (x.sqrMagnitude() == 0.0f)
        return core::Quaternion::FromToRotation({0.0f, 0.0f, 1.0f}, z);
    const core::Vector3 y = core::Vector3::Cross(z, x);
    // Rotation matrix with columns x, y, z to a quaternion.
    const float trace = x.x + y.y + z.z;
    core::Quaternion q;
    // Each branch divides by s, taken from a quaternion component that is large enough, to avoid
    // dividing by almost zero. No rotation has trace 3, so s = 4 and w = 1; a half turn about x
    // has trace -1, so the x branch gives s = 4 and x = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    } else if (x.x > y.y && x.x > z.z) {
        const float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        const float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        const float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q.normalized();
}

void FluidLayer::AddFluid(engine::GameObject* fluidObject, bool parentObject) {
    if (fluidObject == nullptr)
        return;
    engine::Transform* t = fluidObject->transform();
    if (parentObject) {
        const core::Vector3 world = t->position();
        t->SetParent(transform(), true);
        t->SetPosition(world);
        const core::Vector3 local = t->localPosition();
        // Only the local height is replaced, so the object keeps its place across the layer.
        t->SetLocalPosition({local.x, kLayerHeight, local.z});
        // Forward is kept; only the roll changes, with up leaning towards world -z.
        t->SetRotation(LookRotation(t->forward(), {0.0f, 0.0f, -1.0f}));
    }
    // This also runs for objects that are not reparented.
    for (FluidParticleEmitter* e : fluidObject->GetComponentsInChildren<FluidParticleEmitter>())
        e->simulation = fluidSimulator;
    for (FluidVelocityEmitter* e : fluidObject->GetComponentsInChildren<FluidVelocityEmitter>())
        e->fluid = fluidSimulator;
}

void FluidLayer::ChangePlaneColorGradiant(const engine::Gradient& colorGradiant) {
    if (FluidSimulation2D* plane = FluidPlane())
        plane->colorGradient = colorGradiant;
    RefreshFluidPlaneGradiant();
}

void FluidLayer::RefreshFluidPlaneGradiant() {
    StartCoroutine(RefreshGradient());
}

engine::Routine FluidLayer::RefreshGradient() {
    if (FluidSimulation2D* plane = FluidPlane())
        plane->updateGradient = true;
    co_await engine::NextFrame();
    // The simulation is looked up again because it may have gone during the wait.
    if (FluidSimulation2D* plane = FluidPlane())
        plane->updateGradient = false;
}

const engine::MethodTable& FluidLayer::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("RefreshFluidPlaneGradiant", &FluidLayer::RefreshFluidPlaneGradiant);
    return table;
}
