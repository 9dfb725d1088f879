/*
 * Holds keys sorted by time and evaluates them as cubic segments with a slope on each side of a
 * key. Evaluate first maps the time into the key range by the wrap modes, then finds the segment
 * and blends its two keys; an infinite slope turns a segment into a step. SetKeys and AddKey keep
 * the order that the searches depend on. FromValue and ToValue carry curves to and from plain
 * data, and FromValue derives the slopes when the data gives none.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Mathf.h"

namespace engine {

namespace {

// Either sign of infinity marks a step.
bool IsStep(float tangent) {
    return std::isinf(tangent);
}

// Uses floor rather than a truncating remainder so that negative times wrap forward: Repeat(-1, 4)
// is 3.
float Repeat(float t, float length) {
    return t - std::floor(t / length) * length;
}

// Folds a doubled period back on itself: with length 4, 5 gives 3 and -1 gives 1.
float PingPong(float t, float length) {
    const float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stable, so keys of equal time keep their given order, which makes a jump: the earlier one
    // ends the segment before it and the later one starts the next.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

// Needs at least one key. With keys from 1 to 3 and Loop after the end, 3.5 becomes 1 +
// Repeat(2.5, 2) = 1.5. A time exactly on the last key is not wrapped. When all keys share one
// time the span is 0, and the nearer end is used instead of dividing by it.
float AnimationCurve::WrapTime(float time) const {
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float span = last - first;
    if (time < first) {
        if (span > 0.0f && preWrapMode == WrapMode::Loop)
            return first + Repeat(time - first, span);
        if (span > 0.0f && preWrapMode == WrapMode::PingPong)
            return first + PingPong(time - first, span);
        return first;
    }
    if (time > last) {
        if (span > 0.0f && postWrapMode == WrapMode::Loop)
            return first + Repeat(time - first, span);
        if (span > 0.0f && postWrapMode == WrapMode::PingPong)
            return first + PingPong(time - first, span);
        return last;
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // A NaN compares false with every key, so the segment search would run past the last one; the
    // first value is given instead.
    if (keys_.size() == 1 || std::isnan(time)) {
        return keys_.front().value;
    }
    return EvaluateInside(WrapTime(time));
}

float AnimationCurve::EvaluateInside(float time) const {
    // These two returns leave a time strictly between the ends, so the search below finds a key
    // that has another before it.
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    // The segment whose end key is the first one after `time`.
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(after - 1);
    const Keyframe& k1 = *after;
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f)
        return k1.value;
    // The earlier value holds until the time of the next key. Returning here also keeps infinity
    // out of the sum, where zero times infinity would give NaN.
    if (IsStep(k0.outTangent) || IsStep(k1.inTangent))
        return k0.value;
    // Cubic Hermite weights over s from 0 to 1. Slopes are value per unit of time, hence the
    // factor dt. At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125, so values 0 and 10 with
    // flat slopes give 5.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int32_t AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    // A second key at exactly the same time is refused with -1, unlike in SetKeys, which accepts
    // equal times.
    if (at != keys_.end() && at->time == key.time) {
        return -1;
    }
    const auto index = static_cast<int32_t>(at - keys_.begin());
    keys_.insert(at, key);
    return index;
}

int32_t AnimationCurve::AddKey(float time, float value) {
    const int32_t index = AddKey(Keyframe(time, value));
    if (index >= 0) {
        // Only the new key gets its slopes from its neighbours; theirs stay as they were.
        SmoothTangents(index, 0.0f);
    }
    return index;
}

// Looks for a clash with the other keys before erasing, since a refusal by AddKey afterwards would
// lose the key. The returned index can differ from the one passed when the key moves past a
// neighbour.
int32_t AnimationCurve::MoveKey(int32_t index, const Keyframe& key) {
    if (index < 0 || index >= length())
        return -1;
    for (int32_t i = 0; i < length(); ++i) {
        if (i != index && keys_[static_cast<std::size_t>(i)].time == key.time)
            return -1;
    }
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int32_t index) {
    if (index >= 0 && index < length()) {
        keys_.erase(keys_.begin() + index);
    }
}

// Gives both sides the slope of the line between the two neighbours: with (0, 0), (1, 5) and (2,
// 4) the middle key gets (4 - 0) / (2 - 0) = 2. An end key stands in for its missing neighbour, so
// the first gets 5. A lone key, or neighbours at one time, get 0.
void AnimationCurve::SmoothTangents(int32_t index, float weight) {
    if (index < 0 || index >= length())
        return;
    (void)weight;  // unweighted keys: the weight does not change the slope
    auto& k = keys_[static_cast<std::size_t>(index)];
    float slope = 0.0f;
    if (length() > 1) {
        const Keyframe& prev = keys_[static_cast<std::size_t>(std::max(index - 1, 0))];
        const Keyframe& next = keys_[static_cast<std::size_t>(std::min(index + 1, length() - 1))];
        if (next.time > prev.time)
            slope = (next.value - prev.value) / (next.time - prev.time);
    }
    k.inTangent = slope;
    k.outTangent = slope;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // One key avoids dividing by zero; valueEnd is then dropped.
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    // When both facing slopes equal the slope of the line, the cubic is that straight line: from
    // (0, 0) to (2, 10) both are 5.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope),
                          Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    // Flat slopes at both ends: from 0 to 10, a quarter of the way along gives about 1.56 and the
    // middle gives 5.
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f),
                          Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{Keyframe(timeStart, value, 0.0f, 0.0f),
                          Keyframe(timeEnd, value, 0.0f, 0.0f)};
}

WrapMode ParseWrapMode(const core::Value& v) {
    // Numbers are accepted because ToValue writes the modes as integers.
    if (v.IsNumber()) {
        const int32_t n = v.ToInt32();
        for (WrapMode m : {WrapMode::Default, WrapMode::Once, WrapMode::Loop, WrapMode::PingPong,
                           WrapMode::ClampForever}) {
            if (static_cast<int32_t>(m) == n)
                return m;
        }
        throw core::ReflectError("unknown wrap mode " + std::to_string(n));
    }
    if (!v.IsText())
        throw core::ReflectError("wrap mode: expected a name");
    // Names must match exactly, including case.
    const std::string& s = v.AsText();
    if (s == "Default")
        return WrapMode::Default;
    if (s == "Once")
        return WrapMode::Once;
    if (s == "Clamp")
        return WrapMode::Clamp;
    if (s == "Loop")
        return WrapMode::Loop;
    if (s == "PingPong")
        return WrapMode::PingPong;
    if (s == "ClampForever")
        return WrapMode::ClampForever;
    throw core::ReflectError("unknown wrap mode '" + s + "'");
}

namespace {

float Number(const core::Value& v, const std::string& what) {
    if (!v.IsNumber())
        throw core::ReflectError(what + ": expected a number");
    return static_cast<float>(v.ToDouble());
}

// JSON has no infinity, so step tangents travel as the text "inf" / "-inf".
float TangentValue(const core::Value& v, const std::string& what) {
    // Text other than these two falls through to Number, which refuses it.
    if (v.IsText() && (v.AsText() == "inf" || v.AsText() == "-inf")) {
        return v.AsText() == "inf" ? std::numeric_limits<float>::infinity()
                                   : -std::numeric_limits<float>::infinity();
    }
    const float f = Number(v, what);
    if (std::isnan(f))
        throw core::ReflectError(what + ": not a number");
    return f;
}

core::Value TangentText(float t) {
    if (std::isinf(t))
        return core::Value(t > 0 ? "inf" : "-inf");
    return core::Value(t);
}

}  // namespace

// Takes either a bare list of keys or a table that holds "keys" beside its settings; a bare list
// is treated as linear.
AnimationCurve AnimationCurve::FromValue(const core::Value& value) {
    if (value.IsObject()) {
        throw core::ReflectError("AnimationCurve: expected keys, got an object");
    }
    core::Value keyList = value;
    std::string interpolation = "linear";
    AnimationCurve curve;
    if (value.IsTable()) {
        const core::Table& t = *value.AsTable();
        keyList = t.Get("keys");
        if (const core::Value* i = t.Find("interpolation"); i && i->IsText())
            interpolation = i->AsText();
        if (const core::Value* w = t.Find("preWrapMode"); w && !w->IsNull())
            curve.preWrapMode = ParseWrapMode(*w);
        if (const core::Value* w = t.Find("postWrapMode"); w && !w->IsNull())
            curve.postWrapMode = ParseWrapMode(*w);
    }
    // No keys is allowed: the curve keeps the wrap modes read above and evaluates to 0.
    if (keyList.IsNull())
        return curve;
    if (!keyList.IsList())
        throw core::ReflectError("AnimationCurve: expected a list of keys");
    if (interpolation != "linear" && interpolation != "smooth" && interpolation != "constant") {
        throw core::ReflectError("AnimationCurve: unknown interpolation '" + interpolation + "'");
    }
    const core::List& list = *keyList.AsList();
    if (list.Count() > kMaxKeys)
        throw core::ReflectError("AnimationCurve: too many keys");
    std::vector<Keyframe> keys;
    bool explicitTangents = false;
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const core::Value& k = list[i];
        const std::string where = "AnimationCurve key " + std::to_string(i);
        Keyframe key;
        if (k.IsList()) {
            const core::List& pair = *k.AsList();
            // Two numbers are time and value; four add the incoming and outgoing slope.
            if (pair.Count() != 2 && pair.Count() != 4)
                throw core::ReflectError(where + ": expected [time, value]");
            key.time = Number(pair[0], where);
            key.value = Number(pair[1], where);
            if (pair.Count() == 4) {
                key.inTangent = TangentValue(pair[2], where);
                key.outTangent = TangentValue(pair[3], where);
                explicitTangents = true;
            }
        } else if (k.IsTable()) {
            const core::Table& t = *k.AsTable();
            key.time = Number(t.Get("time"), where + " time");
            key.value = Number(t.Get("value"), where + " value");
            if (t.Contains("inTangent"))
                key.inTangent = TangentValue(t.Get("inTangent"), where + " inTangent");
            if (t.Contains("outTangent"))
                key.outTangent = TangentValue(t.Get("outTangent"), where + " outTangent");
            // One key with a slope turns off the derivation for the whole curve; keys without one
            // then keep the defaults of Keyframe.
            explicitTangents =
                explicitTangents || t.Contains("inTangent") || t.Contains("outTangent");
        } else {
            throw core::ReflectError(where + ": expected [time, value] or an object");
        }
        if (!std::isfinite(key.time) || !std::isfinite(key.value))
            throw core::ReflectError(where + ": not finite");
        keys.push_back(key);
    }
    // Must come before the slopes are derived, since they are taken from neighbours in time order
    // and the data may list keys in any order.
    curve.SetKeys(std::move(keys));
    if (!explicitTangents) {
        const int32_t n = curve.length();
        for (int32_t i = 0; i < n; ++i) {
            auto& k = curve.keys_[static_cast<std::size_t>(i)];
            if (interpolation == "constant") {
                // An infinite slope makes each segment hold its first value.
                k.inTangent = k.outTangent = std::numeric_limits<float>::infinity();
            } else if (interpolation == "smooth") {
                curve.SmoothTangents(i, 0.0f);
            } else {
                const auto slope = [&](int32_t a, int32_t b) {
                    const Keyframe& ka = curve.keys_[static_cast<std::size_t>(a)];
                    const Keyframe& kb = curve.keys_[static_cast<std::size_t>(b)];
                    return kb.time > ka.time ? (kb.value - ka.value) / (kb.time - ka.time) : 0.0f;
                };
                // Each side follows its own segment, so the curve is straight between keys and may
                // bend at them: (0, 0), (1, 4), (3, 0) give the middle key 4 coming in and -2
                // going out. The outer sides of the end keys get 0.
                k.inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
                k.outTangent = i + 1 < n ? slope(i, i + 1) : 0.0f;
            }
        }
    }
    return curve;
}

core::Value AnimationCurve::ToValue() const {
    auto list = core::List::Make();
    for (const Keyframe& k : keys_) {
        // Both slopes are written for each key, so FromValue takes them as given and does not
        // derive new ones.
        list->Add(core::Value::Table({{"time", k.time},
                                      {"value", k.value},
                                      {"inTangent", TangentText(k.inTangent)},
                                      {"outTangent", TangentText(k.outTangent)}}));
    }
    return core::Value::Table({{"keys", core::Value(list)},
                               {"preWrapMode", static_cast<int32_t>(preWrapMode)},
                               {"postWrapMode", static_cast<int32_t>(postWrapMode)}});
}

}  // namespace engine

namespace core {

Value ReflectTraits<engine::AnimationCurve>::ToValue(const engine::AnimationCurve& v) {
    return v.ToValue();
}
engine::AnimationCurve ReflectTraits<engine::AnimationCurve>::FromValue(const Value& v) {
    return engine::AnimationCurve::FromValue(v);
}
std::string ReflectTraits<engine::AnimationCurve>::TypeName() {
    return "AnimationCurve";
}

}  // namespace core
