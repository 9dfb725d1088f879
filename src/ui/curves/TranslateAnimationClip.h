#pragma once

#include <memory>

#include "core/ReflectTraits.h"
#include "core/Reflectable.h"
#include "engine/anim/AnimationCurve.h"

// A motion shared by many objects (see TranslateAnimation): absolute positions over time.
class TranslateAnimationClip : public core::Reflectable {
public:
    const engine::AnimationCurve& XCurve() const { return _xCurve; }
    const engine::AnimationCurve& YCurve() const { return _yCurve; }
    const engine::AnimationCurve& ZCurve() const { return _zCurve; }

    engine::AnimationCurve _xCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    engine::AnimationCurve _yCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    engine::AnimationCurve _zCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
};

namespace core {
// A clip name (assets/curveclips/<name>.json), an inline table of the fields, or the object.
CORE_DECLARE_REFLECT_TRAITS(std::shared_ptr<TranslateAnimationClip>);
}  // namespace core
