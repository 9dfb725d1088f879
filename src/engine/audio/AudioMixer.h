#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ReflectTraits.h"
#include "core/Value.h"
#include "engine/Object.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public Object {
public:
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    const std::string& parentName() const { return parent_; }
    // The mixer parameter that holds this group's volume (a linear gain, 0..1), or empty.
    const std::string& volumeParameter() const { return volume_; }
    // The gain of this group and every group above it, each volume clamped to 0..1; 1 without
    // a mixer.
    float gain() const;

private:
    friend class AudioMixer;
    std::weak_ptr<AudioMixer> mixer_;
    std::string parent_;
    std::string volume_;
};

// A stored set of parameter values. TransitionTo moves the mixer's parameters to them,
// linearly, over timeToReach seconds.
class AudioMixerSnapshot : public Object {
public:
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    const std::vector<std::pair<std::string, float>>& values() const { return values_; }
    void TransitionTo(float timeToReach);

private:
    friend class AudioMixer;
    std::weak_ptr<AudioMixer> mixer_;
    std::vector<std::pair<std::string, float>> values_;
};

enum class AudioMixerUpdateMode : int32_t { Normal = 0, UnscaledTime = 1 };

// Named float parameters (group volumes as linear gains, 0..1), some of them exposed to code,
// and snapshots of them. An exposed parameter set with SetFloat stays at that value, whatever
// the snapshots do, until ClearFloat hands it back to them. Transitions advance in
// Hook::Animators on scaled time (Normal) or unscaled time.
//
// Made with Create or FromValue (a mixer lives in a shared_ptr: its groups and snapshots point
// back at it). JSON:
//   {"groups": [{"name": "Master", "volume": "VolumeMaster"},
//               {"name": "Music", "parent": "Master", "volume": "VolumeMusic"}],
//    "parameters": {"VolumeMaster": 0, "VolumeMusic": 0},
//    "exposed": ["VolumeMaster", "VolumeMusic"],
//    "snapshots": {"Snapshot": {"VolumeMusic": 0}, "Music": {"VolumeMusic": -10}},
//    "startSnapshot": "Snapshot", "updateMode": "Normal"}
class AudioMixer : public Object {
public:
    static std::shared_ptr<AudioMixer> Create(std::string name);
    // Throws core::ReflectError naming the bad entry.
    static std::shared_ptr<AudioMixer> FromValue(const std::string& name, const core::Value& value);
    // "audio/mixers/<name>.json" under the assets folder, loaded once and shared.
    static std::shared_ptr<AudioMixer> Load(std::string_view name);

    // Building. A parameter added again keeps its place and takes the new value.
    void AddParameter(const std::string& name, float value, bool exposed);
    // `volume` names the parameter of the group's volume (added when missing, at 1).
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name,
                                              const std::string& parent = {},
                                              const std::string& volume = {});
    // Values for parameters the mixer does not have are refused (false, logged).
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(
        const std::string& name, std::vector<std::pair<std::string, float>> values);

    // Exposed parameters only: false when the name is not exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    bool ClearFloat(std::string_view name);
    std::vector<std::string> exposedParameters() const;

    // Any parameter's value now (tests, diagnostics); NaN when unknown.
    float GetParameter(std::string_view name) const;

    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name) const;
    // Groups whose path contains subPath ("Master/Music" contains "Music"); all for "".
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(
        std::string_view subPath) const;
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    // Blends the snapshots by weight (normalised) and moves there over timeToReach.
    void TransitionToSnapshots(const std::vector<std::shared_ptr<AudioMixerSnapshot>>& snapshots,
                               const std::vector<float>& weights, float timeToReach);
    bool inTransition() const {
        return transitionTime_ > 0.0f && transitionElapsed_ < transitionTime_;
    }
    // The last snapshot transitioned to (the start snapshot at first); null when none.
    std::shared_ptr<AudioMixerSnapshot> currentSnapshot() const { return current_.lock(); }

    AudioMixerUpdateMode updateMode = AudioMixerUpdateMode::Normal;

    // Advances a running transition (the frame hook calls it).
    void Advance(float seconds);

    static constexpr std::size_t kMaxParameters = 1024;

private:
    struct Parameter {
        std::string name;
        float value = 0.0f;  // the snapshot-driven value
        bool exposed = false;
        bool overridden = false;
        float overrideValue = 0.0f;
        float from = 0.0f;  // transition start
        float to = 0.0f;    // transition target
        bool moving = false;
    };
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    std::string GroupPath(const AudioMixerGroup& g) const;

    std::vector<Parameter> parameters_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> snapshots_;
    std::weak_ptr<AudioMixerSnapshot> current_;
    float transitionTime_ = 0.0f;
    float transitionElapsed_ = 0.0f;
};

}  // namespace engine

namespace core {
// Scene fields: an Object value; a mixer by name ("Master", under assets/audio/mixers);
// a snapshot or group as "<mixer>:<name>" ("Master:Music").
CORE_DECLARE_REFLECT_TRAITS(std::shared_ptr<engine::AudioMixer>);
CORE_DECLARE_REFLECT_TRAITS(std::shared_ptr<engine::AudioMixerSnapshot>);
CORE_DECLARE_REFLECT_TRAITS(std::shared_ptr<engine::AudioMixerGroup>);
}  // namespace core
