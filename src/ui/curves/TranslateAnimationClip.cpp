/*
 * Passes shared translation clips between the reflection layer and typed code. A clip goes out as
 * an object value, and reading one back is left to curveclips::FromValue.
 */
#include "ui/curves/TranslateAnimationClip.h"

#include "ui/curves/CurveClipAssets.h"

namespace core {

Value ReflectTraits<std::shared_ptr<TranslateAnimationClip>>::ToValue(
    const std::shared_ptr<TranslateAnimationClip>& v) {
    // A null clip becomes a default-constructed Value.
    return v ? Value(v) : Value();
}

std::shared_ptr<TranslateAnimationClip>
ReflectTraits<std::shared_ptr<TranslateAnimationClip>>::FromValue(const Value& v) {
    return curveclips::FromValue<TranslateAnimationClip>(v);
}

std::string ReflectTraits<std::shared_ptr<TranslateAnimationClip>>::TypeName() {
    return "TranslateAnimationClip";
}

}  // namespace core
