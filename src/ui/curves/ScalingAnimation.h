#pragma once

#include <memory>
#include <stdexcept>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationCurve.h"
#include "ui/curves/ScalingAnimationClip.h"

// Drives a node's local scale from curves over the elapsed game time (scaled), by itself once
// placed on an object: one curve per axis or one for all three, its own or a shared clip's.
// It steps once before the first frame without advancing time, then every frame.
class ScalingAnimation : public engine::Behaviour {
public:
    engine::Transform* Target() const;
    void SetTarget(engine::Transform* target) { _target = target; }
    ScalingAnimationMode Mode() const { return _mode; }
    void SetMode(ScalingAnimationMode mode) { _mode = mode; }
    engine::AnimationCurve& XCurve() { return _xCurve; }
    engine::AnimationCurve& YCurve() { return _yCurve; }
    engine::AnimationCurve& ZCurve() { return _zCurve; }
    engine::AnimationCurve& UnifiedCurve() { return _unifiedCurve; }
    float Elapsed() const { return _elapsed; }
    void SetElapsed(float value) { _elapsed = value; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Applies the curves at the elapsed time. Throws std::out_of_range("Unexpected mode") for
    // a mode outside the enumeration.
    void Animate();

    engine::Ref<engine::Transform> _target;  // none: the component's own node
    bool _useOriginalScaleOnAnimation = false;
    bool _restoreOriginalScaleWhenDisabled = false;
    bool _resetAnimationWhenEnabled = false;
    ScalingAnimationMode _mode = ScalingAnimationMode::MultipleCurve;
    engine::AnimationCurve _xCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::AnimationCurve _yCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::AnimationCurve _zCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::AnimationCurve _unifiedCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    std::shared_ptr<ScalingAnimationClip> _clip;
    float _elapsed = 0.0f;
    bool _originalScaleStored = false;
    core::Vector3 _originalScale;
};
