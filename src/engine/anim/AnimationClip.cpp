/*
 * Builds clips from parsed data and plays them onto an object tree. FromValue checks each entry
 * and feeds it through SetCurve and AddEvent, so loaded clips keep the same rules as those built
 * in code: one curve for each target, events in time order. SampleAnimation wraps the time by the
 * clip's own mode, then lets each curve evaluate it and writes the result through a property
 * binding.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::length() const {
    // A negative length_ means none was set; an explicit 0 counts as set.
    if (length_ >= 0.0f)
        return length_;
    float end = 0.0f;
    for (const ClipCurve& c : curves_) {
        // Keys are sorted by time, so the last one ends the curve.
        if (c.curve.length() > 0)
            end = std::max(end, c.curve.keys().back().time);
    }
    for (const AnimationEvent& e : events_)
        end = std::max(end, e.time);
    return end;
}

void AnimationClip::SetCurve(const std::string& path, const std::string& component,
                             const std::string& property, AnimationCurve curve) {
    for (ClipCurve& c : curves_) {
        if (c.target.path == path && c.target.component == component &&
            c.target.property == property) {
            c.curve = std::move(curve);
            return;
        }
    }
    curves_.push_back(ClipCurve{PropertyPath{path, component, property}, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound puts an event after those of equal time, so they stay in the order they were
    // added.
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

// With length 2, Loop takes 5 to 1 and -0.5 to 1.5, and exactly 2 wraps to 0; PingPong takes 3 to
// 1, on the way back. The other modes hold the ends. A clip without length gives 0, which also
// keeps the divisions below from dividing by zero.
float AnimationClip::WrapTime(float seconds) const {
    const float len = length();
    if (len <= 0.0f)
        return 0.0f;
    if (wrapMode == WrapMode::Loop)
        return seconds - std::floor(seconds / len) * len;
    if (wrapMode == WrapMode::PingPong) {
        const float r = seconds - std::floor(seconds / (2.0f * len)) * 2.0f * len;
        return len - std::fabs(r - len);
    }
    return std::clamp(seconds, 0.0f, len);
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    const float t = WrapTime(time);
    for (const ClipCurve& c : curves_) {
        // The target is looked up again on each call, so changes to the tree between samples are
        // picked up, at the cost of one look-up per curve.
        PropertyBinding::Resolve(root, c.target).Set(c.curve.Evaluate(t));
    }
}

namespace {

// A missing or null entry reads as empty text; the caller decides whether that is allowed. Other
// kinds throw with the full path of the entry.
std::string Text(const core::Table& t, const char* key, const std::string& where) {
    const core::Value& v = t.Get(key);
    if (v.IsNull())
        return {};
    if (!v.IsText())
        throw core::ReflectError(where + "." + key + ": expected text");
    return v.AsText();
}

float Seconds(const core::Value& v, const std::string& where) {
    if (!v.IsNumber())
        throw core::ReflectError(where + ": expected a number");
    const auto f = static_cast<float>(v.ToDouble());
    // Checked after narrowing to float, so a double too large for float is refused as well.
    if (!std::isfinite(f) || f < 0.0f)
        throw core::ReflectError(where + ": expected a finite time of 0 or more");
    return f;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromValue(const std::string& name,
                                                        const core::Value& value) {
    const std::string where = "clip '" + name + "'";
    if (!value.IsTable())
        throw core::ReflectError(where + ": expected an object");
    const core::Table& t = *value.AsTable();
    auto clip = std::make_shared<AnimationClip>();
    clip->SetName(name);
    if (t.Contains("length"))
        clip->length_ = Seconds(t.Get("length"), where + ".length");
    if (const core::Value* loop = t.Find("loop"); loop && !loop->IsNull()) {
        if (!loop->IsBool())
            throw core::ReflectError(where + ".loop: expected true or false");
        clip->wrapMode = loop->AsBool() ? WrapMode::Loop : WrapMode::Once;
    }
    // Read after "loop", so wrapMode wins when both are given.
    if (const core::Value* w = t.Find("wrapMode"); w && !w->IsNull()) {
        try {
            clip->wrapMode = ParseWrapMode(*w);
        } catch (const core::ReflectError& e) {
            throw core::ReflectError(where + ".wrapMode: " + e.what());
        }
    }
    if (t.Contains("frameRate"))
        clip->frameRate = Seconds(t.Get("frameRate"), where + ".frameRate");
    if (const core::Value* curves = t.Find("curves"); curves && !curves->IsNull()) {
        if (!curves->IsList())
            throw core::ReflectError(where + ".curves: expected a list");
        // Checked before the loop, so an oversized list is refused before its entries are built.
        if (curves->AsList()->Count() > kMaxCurves)
            throw core::ReflectError(where + ".curves: too many curves");
        std::size_t i = 0;
        for (const core::Value& c : *curves->AsList()) {
            const std::string cw = where + ".curves[" + std::to_string(i++) + "]";
            if (!c.IsTable())
                throw core::ReflectError(cw + ": expected an object");
            const core::Table& ct = *c.AsTable();
            const std::string property = Text(ct, "property", cw);
            if (property.empty())
                throw core::ReflectError(cw + ": a curve needs a property");
            AnimationCurve curve;
            try {
                // The curve reads its keys, interpolation and wrap modes from this same table,
                // beside the target's names.
                curve = AnimationCurve::FromValue(c);
            } catch (const core::ReflectError& e) {
                throw core::ReflectError(cw + ": " + e.what());
            }
            // Two entries with the same target leave one curve, the later one.
            clip->SetCurve(Text(ct, "path", cw), Text(ct, "component", cw), property,
                           std::move(curve));
        }
    }
    if (const core::Value* events = t.Find("events"); events && !events->IsNull()) {
        if (!events->IsList())
            throw core::ReflectError(where + ".events: expected a list");
        if (events->AsList()->Count() > kMaxEvents)
            throw core::ReflectError(where + ".events: too many events");
        std::size_t i = 0;
        for (const core::Value& e : *events->AsList()) {
            const std::string ew = where + ".events[" + std::to_string(i++) + "]";
            if (!e.IsTable())
                throw core::ReflectError(ew + ": expected an object");
            const core::Table& et = *e.AsTable();
            AnimationEvent event;
            event.time = Seconds(et.Get("time"), ew + ".time");
            event.functionName = Text(et, "function", ew);
            if (event.functionName.empty())
                throw core::ReflectError(ew + ": an event needs a function");
            event.parameter = et.Get("parameter");
            // Events may be listed in any order, as AddEvent sorts them in.
            clip->AddEvent(std::move(event));
        }
    }
    return clip;
}

}  // namespace engine
