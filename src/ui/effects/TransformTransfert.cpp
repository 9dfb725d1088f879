/*
 * Carries the chosen axes from source to target in Start and again in each Update, and passes its
 * own enabling and disabling on to the target's object. The component's own transform plays no
 * part.
 */
#include "ui/effects/TransformTransfert.h"

#include "engine/GameObject.h"

namespace {

core::Vector3 Pick(const core::Vector3& own, const core::Vector3& other, bool x, bool y, bool z) {
    return {x ? other.x : own.x, y ? other.y : own.y, z ? other.z : own.z};
}

}  // namespace

void TransformTransfert::OnEnable() {
    // Needs just the target: the switching works without a source as well.
    if (engine::Transform* t = target.get(); t != nullptr && eventEnable)
        t->gameObject()->SetActive(true);
}

void TransformTransfert::OnDisable() {
    if (engine::Transform* t = target.get(); t != nullptr && eventDisable)
        t->gameObject()->SetActive(false);
}

void TransformTransfert::Start() {
    Transfer();
}

void TransformTransfert::Update() {
    Transfer();
}

// Each step starts from the target's present values, so an axis that is not chosen is written back
// as it was read. Nothing is written unless both references are set.
void TransformTransfert::Transfer() {
    const engine::Transform* from = source.get();
    engine::Transform* to = target.get();
    if (from == nullptr || to == nullptr)
        return;
    to->SetPosition(Pick(to->position(), from->position(), positionX, positionY, positionZ));
    // Axes are picked from Euler angles, as the components of a quaternion do not stand for single
    // axes; the rotation is then rebuilt from all three angles.
    to->SetRotation(core::Quaternion::Euler(
        Pick(to->eulerAngles(), from->eulerAngles(), rotationX, rotationY, rotationZ)));
    to->SetLocalScale(Pick(to->localScale(), from->localScale(), scaleX, scaleY, scaleZ));
}
