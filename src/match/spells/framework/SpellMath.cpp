/*
 * Turns float spell amounts into integers by four roundings, which part ways on fractions and
 * negatives: -2.5 gives -3 by Floor and -2 by the other three.
 */
#include "match/spells/framework/SpellMath.h"

#include <cmath>

namespace SpellMath {

float Scaled(float ratio, int32_t attack, float base) {
    const float product = ratio * static_cast<float>(attack);
    return product + base;
}

int32_t Floor(float value) {
    return static_cast<int32_t>(std::floor(value));
}

int32_t Cut(float value) {
    return static_cast<int32_t>(std::trunc(value));
}

int32_t RoundUp(float value) {
    return static_cast<int32_t>(std::ceil(value));
}

int32_t RoundHalfEven(float value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace SpellMath
