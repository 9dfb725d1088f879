/*
 * Does the wrap-round arithmetic the carousel relies on. Distances and index searches first wrap
 * their positions with GetNormalizedPosition and then compare them, whereas GetDeltaDirection
 * takes its two values as they come. The choice between two positions builds on GetDistance, and
 * each index search makes one pass over a list that need not be sorted. These methods read the
 * length and change nothing.
 */
#include "ui/curves/QGLoop.h"

#include <cmath>

// The test is written as !(length > 0) because it then also catches a length that is not a number,
// for which length <= 0 would be false.
float QGLoop::GetNormalizedPosition(float position) const {
    // A loop without length (bad data) has one position.
    if (!(length > 0.0f) || !std::isfinite(position))
        return 0.0f;
    // Rounding down works for both signs: on a loop of 1, 2.25 gives 0.25 and -0.25 gives -0.25 +
    // 1 = 0.75.
    float p = position - std::floor(position / length) * length;
    // Rounding can land a tiny negative position on the length itself.
    if (p >= length || p < 0.0f)
        p = 0.0f;
    return p;
}

float QGLoop::GetDistance(float position1, float position2) const {
    // On a loop of 1, positions 0.9 and 0.1 differ by 0.8, while the way through the end is 0.2,
    // which is the result.
    const float d = std::fabs(GetNormalizedPosition(position1) - GetNormalizedPosition(position2));
    // Never below 0, whatever the length.
    return std::fmax(0.0f, std::fmin(d, length - d));
}

float QGLoop::GetTranslatedPosition(float currentPosition, float delta) const {
    return GetNormalizedPosition(currentPosition + delta);
}

float QGLoop::GetTranslatedPosition(float currentPosition, float targetPosition,
                                    float delta) const {
    const float dist = GetDistance(currentPosition, targetPosition);
    return GetNormalizedPosition(currentPosition + (1.0f - dist < dist ? -delta : delta));
}

float QGLoop::GetShortestPosition(float reference, float firstPosition,
                                  float secondPosition) const {
    return IsShortestPosition(reference, firstPosition, secondPosition) ? firstPosition
                                                                        : secondPosition;
}

bool QGLoop::IsShortestPosition(float reference, float firstPosition, float secondPosition) const {
    return GetDistance(reference, firstPosition) < GetDistance(reference, secondPosition);
}

// Expects both positions already wrapped. From 0.9 to 0.1 diff is -0.8, and as 1 - 0.8 is less
// than 0.8 the sign flips to +1. Equal positions give +1, and at exactly half a turn the sign of
// diff is kept.
float QGLoop::GetDeltaDirection(float reference, float targetPosition) const {
    const float diff = targetPosition - reference;
    const float s = diff >= 0.0f ? 1.0f : -1.0f;
    const float a = std::fabs(diff);
    return 1.0f - a < a ? -s : s;
}

int32_t QGLoop::GetPreviousPositionIndex(float reference, std::span<const float> positions) const {
    const float ref = GetNormalizedPosition(reference);
    int32_t below = -1;
    int32_t largest = -1;
    float belowValue = 0.0f;
    float largestValue = 0.0f;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float p = GetNormalizedPosition(positions[i]);
        const auto index = static_cast<int32_t>(i);
        // The strict comparisons mean that a position equal to the reference is not its own
        // predecessor and that the first of equal values wins. For positions 0.1, 0.4, 0.8 a
        // reference of 0.4 gives index 0, and 0.05 finds nothing below and wraps to index 2.
        if (p < ref && (below < 0 || p > belowValue)) {
            below = index;
            belowValue = p;
        }
        if (largest < 0 || p > largestValue) {
            largest = index;
            largestValue = p;
        }
    }
    // The fallback is -1 only for an empty list, as the first position always sets it.
    return below >= 0 ? below : largest;
}

int32_t QGLoop::GetNextPositionIndex(float reference, std::span<const float> positions) const {
    const float ref = GetNormalizedPosition(reference);
    int32_t above = -1;
    int32_t smallest = -1;
    float aboveValue = 0.0f;
    float smallestValue = 0.0f;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float p = GetNormalizedPosition(positions[i]);
        const auto index = static_cast<int32_t>(i);
        // Mirrors the search for the previous index: for positions 0.1, 0.4, 0.8 a reference of
        // 0.4 gives index 2, and 0.9 wraps to index 0.
        if (p > ref && (above < 0 || p < aboveValue)) {
            above = index;
            aboveValue = p;
        }
        if (smallest < 0 || p < smallestValue) {
            smallest = index;
            smallestValue = p;
        }
    }
    return above >= 0 ? above : smallest;
}
