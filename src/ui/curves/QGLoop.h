#pragma once

#include <cstdint>
#include <span>

#include "core/Reflectable.h"

// Arithmetic on a circular range [0, length): positions wrap, distances go the shorter way
// round. Several helpers compare with 1 rather than the length, as the carousel's loops all
// have length 1.
class QGLoop : public core::Reflectable {
public:
    QGLoop() = default;
    explicit QGLoop(float length) : length(length) {}

    float GetLength() const { return length; }
    void SetLength(float value) { length = value; }

    // position wrapped into [0, length).
    float GetNormalizedPosition(float position) const;
    // The shorter way round between the two wrapped positions.
    float GetDistance(float position1, float position2) const;
    float GetTranslatedPosition(float currentPosition, float delta) const;
    // Moves by delta, backwards when 1 - (distance to target) is below that distance.
    float GetTranslatedPosition(float currentPosition, float targetPosition, float delta) const;
    // The one of the two nearer to reference (the second on a tie).
    float GetShortestPosition(float reference, float firstPosition, float secondPosition) const;
    // Whether the first is strictly nearer to reference.
    bool IsShortestPosition(float reference, float firstPosition, float secondPosition) const;
    // +1 or -1: the direction of the shorter way from reference to target on a loop of 1.
    float GetDeltaDirection(float reference, float targetPosition) const;
    // Index of the largest wrapped position below the wrapped reference, else of the largest
    // (wrapping round); -1 for none.
    int32_t GetPreviousPositionIndex(float reference, std::span<const float> positions) const;
    // Index of the smallest wrapped position above the wrapped reference, else of the
    // smallest; -1 for none.
    int32_t GetNextPositionIndex(float reference, std::span<const float> positions) const;

    float length = 1.0f;  // 0, negative or not finite: every position reads 0
};
