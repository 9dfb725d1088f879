/*
 * Passes shared scaling clips between the reflection layer and typed code. A clip goes out as an
 * object value, and reading one back is left to curveclips::FromValue.
 */
#include "ui/curves/ScalingAnimationClip.h"

#include "ui/curves/CurveClipAssets.h"

namespace core {

Value ReflectTraits<std::shared_ptr<ScalingAnimationClip>>::ToValue(
    const std::shared_ptr<ScalingAnimationClip>& v) {
    // A null clip becomes a default-constructed Value.
    return v ? Value(v) : Value();
}

std::shared_ptr<ScalingAnimationClip>
ReflectTraits<std::shared_ptr<ScalingAnimationClip>>::FromValue(const Value& v) {
    return curveclips::FromValue<ScalingAnimationClip>(v);
}

std::string ReflectTraits<std::shared_ptr<ScalingAnimationClip>>::TypeName() {
    return "ScalingAnimationClip";
}

}  // namespace core
