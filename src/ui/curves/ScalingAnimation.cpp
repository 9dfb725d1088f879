/*
 * Sets a transform's local scale each frame from curves read at a running time. Update adds the
 * frame time and calls Animate, which takes mode and curves from the shared clip if there is one
 * and from the component otherwise. OnEnable stores the scale before the animation writes to it,
 * if an option needs it; OnDisable puts it back when asked and forgets it, so that each enabling
 * captures it afresh.
 */
#include "ui/curves/ScalingAnimation.h"

#include "engine/Time.h"

namespace {

core::Vector3 Evaluate(ScalingAnimationMode mode, const engine::AnimationCurve& x,
                       const engine::AnimationCurve& y, const engine::AnimationCurve& z,
                       const engine::AnimationCurve& unified, float t) {
    switch (mode) {
        case ScalingAnimationMode::Unified: {
            const float s = unified.Evaluate(t);
            return {s, s, s};
        }
        case ScalingAnimationMode::MultipleCurve:
            return {x.Evaluate(t), y.Evaluate(t), z.Evaluate(t)};
    }
    throw std::out_of_range("Unexpected mode");
}

}  // namespace

engine::Transform* ScalingAnimation::Target() const {
    engine::Transform* t = _target.get();
    return t != nullptr ? t : transform();
}

void ScalingAnimation::OnEnable() {
    if (_restoreOriginalScaleWhenDisabled || _useOriginalScaleOnAnimation) {
        _originalScale = Target()->localScale();
        _originalScaleStored = true;
    }
    // Without the reset, the animation goes on from the elapsed time it had before.
    if (_resetAnimationWhenEnabled)
        _elapsed = 0.0f;
}

void ScalingAnimation::Start() {
    Animate();
}

void ScalingAnimation::Update() {
    _elapsed += engine::Time::deltaTime();
    Animate();
}

void ScalingAnimation::Animate() {
    core::Vector3 scale = _clip
                              ? Evaluate(_clip->_mode, _clip->_xCurve, _clip->_yCurve,
                                         _clip->_zCurve, _clip->_unifiedCurve, _elapsed)
                              : Evaluate(_mode, _xCurve, _yCurve, _zCurve, _unifiedCurve, _elapsed);
    // The stored scale is added, not multiplied: a curve value of 0.5 on an original scale of 2
    // gives 2.5. Using the stored scale and not the present one keeps the sum from growing every
    // frame.
    if (_useOriginalScaleOnAnimation && _originalScaleStored)
        scale = scale + _originalScale;
    Target()->SetLocalScale(scale);
}

void ScalingAnimation::OnDisable() {
    if (_restoreOriginalScaleWhenDisabled && _originalScaleStored)
        Target()->SetLocalScale(_originalScale);
    // Dropping the flag keeps a later disable from restoring a scale captured during an earlier
    // enabling.
    _originalScaleStored = false;
}
