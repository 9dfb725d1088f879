#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/PropertyBinding.h"

namespace engine {

// A named method called on the animated object when a clip's time passes `time`
// (GameObject::SendMessage: every behaviour with that name in its method table).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    core::Value parameter;  // passed to methods that take one argument
};

struct ClipCurve {
    PropertyPath target;
    AnimationCurve curve;
};

// Keyed curves on properties of an object tree plus events. Shared between animators (it is
// data: playing a clip never changes it).
class AnimationClip : public Object {
public:
    AnimationClip() = default;

    // The explicit length when set, else the time of the last key or event.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    WrapMode wrapMode = WrapMode::Once;
    float frameRate = 60.0f;

    const std::vector<ClipCurve>& curves() const { return curves_; }
    // Replaces the curve of the same target, or adds it.
    void SetCurve(const std::string& path, const std::string& component,
                  const std::string& property, AnimationCurve curve);
    const std::vector<AnimationEvent>& events() const { return events_; }
    void AddEvent(AnimationEvent event);  // kept sorted by time

    // Writes every curve at `time` (clip seconds, wrapped by wrapMode) onto the tree under
    // root, without events. Missing objects or channels are skipped.
    void SampleAnimation(GameObject* root, float time) const;
    // Clip time for a state time in seconds under the clip's wrap mode.
    float WrapTime(float seconds) const;

    // {"length": s, "loop": bool | "wrapMode": name, "frameRate": n,
    //  "curves": [{"path": "a/b", "component": "Image", "property": "color.a", "keys": [...],
    //              "interpolation": "linear"}],
    //  "events": [{"time": s, "function": "Name", "parameter": v}]}
    // Throws core::ReflectError naming the bad entry.
    static std::shared_ptr<AnimationClip> FromValue(const std::string& name,
                                                    const core::Value& value);

    static constexpr std::size_t kMaxCurves = 1024;
    static constexpr std::size_t kMaxEvents = 1024;

private:
    float length_ = -1.0f;
    std::vector<ClipCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
