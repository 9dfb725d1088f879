#pragma once

#include <memory>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationCurve.h"
#include "ui/curves/TranslateAnimationClip.h"

// Drives a node's position from curves over the elapsed game time (scaled): the curve values
// are the position itself (local in Self space, world in World space), not offsets. It steps
// once before the first frame without advancing time, then every frame.
class TranslateAnimation : public engine::Behaviour {
public:
    engine::Transform* Target() const;
    void SetTarget(engine::Transform* target) { _target = target; }
    engine::Space SpaceMode() const { return _space; }
    void SetSpaceMode(engine::Space space) { _space = space; }
    engine::AnimationCurve& XCurve() { return _xCurve; }
    engine::AnimationCurve& YCurve() { return _yCurve; }
    engine::AnimationCurve& ZCurve() { return _zCurve; }
    const std::shared_ptr<TranslateAnimationClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<TranslateAnimationClip> clip) { _clip = std::move(clip); }
    float Elapsed() const { return _elapsed; }
    void SetElapsed(float value) { _elapsed = value; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void Animate();

    engine::Ref<engine::Transform> _target;  // none: the component's own node
    engine::Space _space = engine::Space::Self;
    bool _restoreOriginalTranslationWhenDisabled = false;
    bool _resetAnimationWhenEnabled = false;
    engine::AnimationCurve _xCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    engine::AnimationCurve _yCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    engine::AnimationCurve _zCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    std::shared_ptr<TranslateAnimationClip> _clip;
    float _elapsed = 0.0f;
    bool _originalTranslationStored = false;
    core::Vector3 _originalTranslation;

private:
    // The space the stored position was taken in, so it goes back where it came from.
    engine::Space storedSpace_ = engine::Space::Self;
};
