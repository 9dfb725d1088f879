/*
 * Loads, stores and samples colour ramps whose colour and alpha come from two independent key
 * lists. Data enters through FromValue, which checks it and hands the keys to SetKeys. SetKeys
 * clamps and sorts them, and Evaluate relies on that order for its binary search. ToValue writes
 * back the shape that FromValue reads, and the ReflectTraits conversions at the end forward to
 * these two, so the format is defined in one place.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Mathf.h"

namespace engine {

namespace {

// The key value at t under the mode; keys sorted, at least one.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get) {
    // The two end checks also ensure that the search below lands strictly inside the list, so both
    // the key it finds and the one before it exist.
    if (t <= keys.front().time)
        return get(keys.front());
    if (t >= keys.back().time)
        return get(keys.back());
    const auto after = std::lower_bound(keys.begin(), keys.end(), t,
                                        [](const Key& k, float v) { return k.time < v; });
    // Inside the ramp, an exact hit on a time shared by several keys reads the first of them, in
    // either mode.
    if (mode == GradientMode::Fixed || after->time == t)
        return get(*after);
    const Key& k0 = *(after - 1);
    const Key& k1 = *after;
    // Here k0.time < t < k1.time, so the divisor is above zero even when other keys share a time.
    // Keys at 0.2 and 0.6 sampled at 0.3 give s = 0.25.
    const float s = (t - k0.time) / (k1.time - k0.time);
    return get(k0) + (get(k1) - get(k0)) * s;
}

// Finiteness is tested after narrowing to float, so a double too large for a float is rejected as
// well.
float ReadNumber(const core::Value& v, const std::string& what) {
    if (!v.IsNumber())
        throw core::ReflectError("Gradient " + what + ": expected a number");
    const auto f = static_cast<float>(v.ToDouble());
    if (!std::isfinite(f))
        throw core::ReflectError("Gradient " + what + ": not finite");
    return f;
}

// A null list counts as no keys. The result is a reference, which is why the empty list is static.
// A list of 64 entries passes and one of 65 throws.
const core::List& ReadList(const core::Table& t, const char* key) {
    static const core::List empty;
    const core::Value& v = t.Get(key);
    if (v.IsNull())
        return empty;
    if (!v.IsList())
        throw core::ReflectError(std::string("Gradient ") + key + ": expected a list");
    if (v.AsList()->Count() > Gradient::kMaxKeys)
        throw core::ReflectError(std::string("Gradient ") + key + ": too many keys");
    return *v.AsList();
}

}  // namespace

core::Color Gradient::Evaluate(float time) const {
    const float t = core::Mathf::Clamp01(time);
    core::Color out = core::Color::white();
    if (!colorKeys_.empty()) {
        const core::Color c = Sample(colorKeys_, t, mode, [](const GradientColorKey& k) {
            // The zero alpha is never used: only r, g and b are copied out below, and opacity
            // comes from the alpha keys or stays at white's.
            return core::Color(k.color.r, k.color.g, k.color.b, 0.0f);
        });
        out.r = c.r;
        out.g = c.g;
        out.b = c.b;
    }
    if (!alphaKeys_.empty()) {
        out.a = Sample(alphaKeys_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; });
    }
    return out;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    for (auto& k : colorKeys)
        k.time = core::Mathf::Clamp01(k.time);
    for (auto& k : alphaKeys)
        k.time = core::Mathf::Clamp01(k.time);
    // Sample needs sorted keys. The sort is stable so that keys sharing a time keep their given
    // order: red then blue at 0.5 reads red at 0.5 and blends onward from blue just after it, a
    // hard step.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Gradient Gradient::FromValue(const core::Value& value) {
    if (!value.IsTable())
        throw core::ReflectError("Gradient: expected an object with colorKeys and alphaKeys");
    const core::Table& t = *value.AsTable();
    Gradient g;
    // An absent or null mode keeps the Blend default, while any other unknown value throws.
    if (const core::Value* m = t.Find("mode"); m && !m->IsNull()) {
        if (m->IsText() && m->AsText() == "Blend")
            g.mode = GradientMode::Blend;
        else if (m->IsText() && m->AsText() == "Fixed")
            g.mode = GradientMode::Fixed;
        else
            throw core::ReflectError("Gradient mode: expected \"Blend\" or \"Fixed\"");
    }
    std::vector<GradientColorKey> colors;
    for (const core::Value& k : ReadList(t, "colorKeys")) {
        if (!k.IsTable())
            throw core::ReflectError("Gradient colorKeys: expected objects");
        GradientColorKey key;
        key.color = core::ReflectTraits<core::Color>::FromValue(k.AsTable()->Get("color"));
        key.time = ReadNumber(k.AsTable()->Get("time"), "colorKeys time");
        colors.push_back(key);
    }
    std::vector<GradientAlphaKey> alphas;
    for (const core::Value& k : ReadList(t, "alphaKeys")) {
        if (!k.IsTable())
            throw core::ReflectError("Gradient alphaKeys: expected objects");
        GradientAlphaKey key;
        key.alpha = ReadNumber(k.AsTable()->Get("alpha"), "alphaKeys alpha");
        key.time = ReadNumber(k.AsTable()->Get("time"), "alphaKeys time");
        alphas.push_back(key);
    }
    // Going through SetKeys lets the data list its keys in any order and with times outside the
    // range.
    g.SetKeys(std::move(colors), std::move(alphas));
    return g;
}

core::Value Gradient::ToValue() const {
    auto colors = core::List::Make();
    for (const auto& k : colorKeys_)
        colors->Add(core::Value::Table({{"color", k.color}, {"time", k.time}}));
    auto alphas = core::List::Make();
    for (const auto& k : alphaKeys_)
        alphas->Add(core::Value::Table({{"alpha", k.alpha}, {"time", k.time}}));
    return core::Value::Table({{"mode", mode == GradientMode::Fixed ? "Fixed" : "Blend"},
                               {"colorKeys", core::Value(colors)},
                               {"alphaKeys", core::Value(alphas)}});
}

}  // namespace engine

namespace core {

Value ReflectTraits<engine::Gradient>::ToValue(const engine::Gradient& v) {
    return v.ToValue();
}
engine::Gradient ReflectTraits<engine::Gradient>::FromValue(const Value& v) {
    return engine::Gradient::FromValue(v);
}
std::string ReflectTraits<engine::Gradient>::TypeName() {
    return "Gradient";
}

}  // namespace core
