/*
 * Implements the Mathf functions too long for the header: wrapping, angles, easing, rounding and
 * powers of two. Repeat is the base of the cyclic ones, with PingPong and DeltaAngle built on it
 * and the angle functions on DeltaAngle. No state is kept here; SmoothDamp leaves its velocity
 * with the caller.
 */
#include "core/Mathf.h"

#include <algorithm>

namespace core {

float Mathf::Min(std::initializer_list<float> values) {
    // std::min needs at least one element, hence the test.
    return values.size() == 0 ? 0.0f : std::min(values);
}

float Mathf::Max(std::initializer_list<float> values) {
    return values.size() == 0 ? 0.0f : std::max(values);
}

float Mathf::InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Mathf::Repeat(float t, float length) {
    // floor rather than truncation makes negative input wrap upward: Repeat(-1, 3) is -1 + 3 = 2.
    // The clamp catches rounding that lands just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // PingPong(5, 3) wraps 5 within 6, then gives 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Picks the shorter way round: from 10 to 350 Repeat gives 340, which becomes -20.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // The result is not wrapped: from 350 towards 10 by at most 5 the goal is 370 and the result
    // 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x), the decay of a critically damped spring over this step.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step went past the real target; it then stops there instead of oscillating.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    // The second term keeps the tolerance above zero, or two zeros would fail the strict
    // comparison.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float v) {
    // Written out rather than left to the current rounding mode.
    const float lower = std::floor(v);
    const float diff = v - lower;  // exact for floats
    if (diff < 0.5f) {
        return lower;
    }
    if (diff > 0.5f) {
        return lower + 1.0f;
    }
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Mathf::NextPowerOfTwo(int v) {
    if (v <= 1) {
        return 1;
    }
    if (v > (1 << 30)) {
        return 1 << 30;  // the largest power of two an int holds
    }
    // Subtracting one first lets a power of two map to itself. The loop then fills the bits below
    // the highest: 5 becomes 4, then 7, and returns 8.
    unsigned u = static_cast<unsigned>(v) - 1u;
    for (unsigned shift = 1; shift < 32; shift <<= 1) {
        u |= u >> shift;
    }
    return static_cast<int>(u + 1u);
}

int Mathf::ClosestPowerOfTwo(int v) {
    if (v <= 1) {
        return 1;
    }
    const int next = NextPowerOfTwo(v);
    const int previous = next >> 1;
    // A tie goes up: 6 lies 2 from both 4 and 8 and gives 8.
    return (v - previous) < (next - v) ? previous : next;
}

}  // namespace core
