/*
 * Holds one scaling motion as data: a mode, a curve per axis and one unified curve. The clip never
 * evaluates a curve or acts on its mode; whoever holds it reads both and combines them.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "core/ReflectTraits.h"
#include "core/Reflectable.h"
#include "engine/anim/AnimationCurve.h"

enum class ScalingAnimationMode : int32_t { MultipleCurve = 0, Unified = 1 };

// A scaling motion shared by many objects (see ScalingAnimation).
class ScalingAnimationClip : public core::Reflectable {
public:
    // The getters ignore the mode: UnifiedCurve() returns its curve even under MultipleCurve.
    ScalingAnimationMode Mode() const { return _mode; }
    void SetMode(ScalingAnimationMode mode) { _mode = mode; }
    const engine::AnimationCurve& XCurve() const { return _xCurve; }
    const engine::AnimationCurve& YCurve() const { return _yCurve; }
    const engine::AnimationCurve& ZCurve() const { return _zCurve; }
    const engine::AnimationCurve& UnifiedCurve() const { return _unifiedCurve; }

    ScalingAnimationMode _mode = ScalingAnimationMode::MultipleCurve;
    // All four curves are built from the same Constant arguments, so a fresh clip treats the axes
    // alike in either mode.
    engine::AnimationCurve _xCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::AnimationCurve _yCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::AnimationCurve _zCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::AnimationCurve _unifiedCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
};

namespace core {
// A clip name (assets/curveclips/<name>.json), an inline table of the fields, or the object.
CORE_DECLARE_REFLECT_TRAITS(std::shared_ptr<ScalingAnimationClip>);
}  // namespace core
