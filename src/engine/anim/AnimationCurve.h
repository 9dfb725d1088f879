#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "core/ReflectTraits.h"
#include "core/Value.h"

namespace engine {

// How a curve or clip behaves outside its keys. Once and Clamp are one value (as in the usual
// engine); for curve evaluation Once, Clamp, ClampForever and Default all hold the end key.
enum class WrapMode : int32_t {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving it; an infinite tangent makes the segment a step

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

// Cubic Hermite keys evaluated the way the usual engine does: between keys k0 and k1,
// with dt = k1.time - k0.time, s = (t - k0.time) / dt,
//   v = h00(s) v0 + h10(s) dt k0.out + h01(s) v1 + h11(s) dt k1.in;
// a step (the earlier key's value) when either of those tangents is infinite. Outside the keys
// the wrap modes apply: Loop repeats [first, last], PingPong goes back and forth, the others
// hold the end keys.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;

    // Keys stay sorted by time. AddKey returns the new key's index, or -1 when a key already
    // sits at that time. The (time, value) form gives the key smooth tangents from its
    // neighbours.
    int32_t AddKey(float time, float value);
    int32_t AddKey(const Keyframe& key);
    // Replaces key `index` (re-sorting); returns its new index, -1 when the index is out of
    // range or another key holds that time.
    int32_t MoveKey(int32_t index, const Keyframe& key);
    void RemoveKey(int32_t index);  // out of range is ignored
    // Tangents of key `index` from its neighbours (weight 0: Catmull-Rom-like slope).
    void SmoothTangents(int32_t index, float weight);

    int32_t length() const { return static_cast<int32_t>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    const Keyframe& operator[](int32_t index) const {
        return keys_.at(static_cast<std::size_t>(index));
    }

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // Reads keys as [[t, v], ...] (tangents from `interpolation`: "linear" (default),
    // "smooth" or "constant") or [{"time", "value", "inTangent", "outTangent"}, ...], plus
    // optional "preWrapMode" / "postWrapMode" ("Loop", "PingPong", "Clamp", ...). Accepts a
    // table {"keys": [...], "interpolation": ..., "preWrapMode": ..., "postWrapMode": ...} or
    // a bare key list. Throws core::ReflectError naming the bad key.
    static AnimationCurve FromValue(const core::Value& value);
    core::Value ToValue() const;

    // Cap on keys read from files.
    static constexpr std::size_t kMaxKeys = 4096;

private:
    float EvaluateInside(float time) const;
    float WrapTime(float time) const;

    std::vector<Keyframe> keys_;
};

// Text names of wrap modes ("Loop"); throws core::ReflectError on an unknown name.
WrapMode ParseWrapMode(const core::Value& value);

}  // namespace engine

namespace core {
CORE_DECLARE_REFLECT_TRAITS(engine::AnimationCurve);
}  // namespace core
