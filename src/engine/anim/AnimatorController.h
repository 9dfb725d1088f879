#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ReflectTraits.h"
#include "core/Value.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode : int32_t {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A transition out of a state (or out of "any state"). It fires when all its conditions hold
// and, with an exit time, once the source's normalised time has passed exitTime (every loop
// for exitTime < 1 on a looping state). Triggers in its conditions are consumed when it fires.
struct AnimatorStateTransition {
    std::string destinationState;  // ignored for an exit transition
    bool isExit = false;           // back to the layer's default state
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;
    float duration = 0.0f;            // cross-fade length
    bool hasFixedDuration = true;     // duration in seconds, else in source lengths
    float offset = 0.0f;              // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only
};

// A state machine behaviour attached to a state in data: its registered class name (a
// StateMachineBehaviour registered with core::Reflect) and field values.
struct StateBehaviourSpec {
    std::string type;
    core::Value fields;  // table of member -> value, or null
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<AnimationClip> motion;  // may be null (an empty state lasts one second)
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter multiplying speed, when set
    float cycleOffset = 0.0f;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<StateBehaviourSpec> behaviours;
};

struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorStateTransition> anyStateTransitions;
    float defaultWeight = 1.0f;

    // Index of the state named `name` ("Idle" or "Layer.Idle"); -1 when none.
    int32_t FindState(std::string_view name) const;
    int32_t defaultStateIndex() const;
};

// The state machines an Animator runs, as data. Loaded from JSON (see docs/media.md):
//   {"parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Speed", "type": "Float",
//                    "default": 1}],
//    "clips": {"Idle": {clip}, ...},
//    "layers": [{"name": "Base Layer", "defaultState": "Idle", "weight": 1,
//                "states": [{"name": "Idle", "clip": "Idle", "speed": 1, "tag": "",
//                            "speedParameter": "", "behaviours": [{"type": "PlayRandom"}],
//                            "transitions": [{"to": "Open", "exit": false,
//                                             "conditions": [{"parameter": "Open",
//                                                             "mode": "If", "threshold": 0}],
//                                             "hasExitTime": false, "exitTime": 0.75,
//                                             "duration": 0, "fixedDuration": true,
//                                             "offset": 0}]}],
//                "anyState": [transitions]}]}
// Load errors name the bad entry (AnimatorControllerError).
class AnimatorController : public Object {
public:
    AnimatorController() = default;

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
    std::vector<std::shared_ptr<AnimationClip>> animationClips;

    const AnimatorControllerParameter* FindParameter(std::string_view name) const;
    std::shared_ptr<AnimationClip> FindClip(std::string_view name) const;

    // Checks names, references and limits; throws AnimatorControllerError.
    void Validate() const;

    static std::shared_ptr<AnimatorController> FromValue(const std::string& name,
                                                         const core::Value& value);
    static std::shared_ptr<AnimatorController> FromJson(const std::string& name,
                                                        const std::string& json);
    // "animators/<name>.json" under the assets folder, loaded once and shared.
    static std::shared_ptr<AnimatorController> Load(std::string_view name);

    static constexpr std::size_t kMaxLayers = 32;
    static constexpr std::size_t kMaxStates = 1024;
    static constexpr std::size_t kMaxParameters = 256;
    static constexpr std::size_t kMaxTransitions = 256;
};

class AnimatorControllerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine

namespace core {
// Scene fields: an Object value, the text name of a controller under assets/animators, or the
// controller's JSON inline as a table.
CORE_DECLARE_REFLECT_TRAITS(std::shared_ptr<engine::AnimatorController>);
}  // namespace core
