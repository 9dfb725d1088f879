#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PropertyBinding.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

// What GetCurrentAnimatorStateInfo reports. normalizedTime counts whole loops (1.5 is half-way
// through the second loop) and keeps growing past 1 on a state that does not loop.
struct AnimatorStateInfo {
    std::string name;      // short name ("Idle"); empty when the layer plays nothing
    std::string fullPath;  // "Base Layer.Idle"
    std::string tag;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one loop
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    bool IsName(std::string_view n) const { return !name.empty() && (n == name || n == fullPath); }
    bool IsTag(std::string_view t) const { return t == tag; }
};

enum class AnimatorUpdateMode : int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

// Runs an AnimatorController on its object: per layer one playing state (or a cross-fade of
// two), parameters, transitions, clip sampling onto the object tree, animation events and state
// behaviours. Animators step in Hook::Animators, after the frame's Update and routines, with the
// scaled frame time (the unscaled one in UnscaledTime mode; AnimatePhysics steps like Normal).
//
// Play and CrossFade requests take effect at the animator's next step, as in the usual engine:
// the state info changes then. Disabling the animator (or its object) forgets states and
// parameters unless keepAnimatorStateOnDisable is set.
class Animator : public Behaviour {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;
    bool fireEvents = true;

    // Parameters. An unknown name or one of another type logs a warning and does nothing
    // (getters read 0 / false).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int32_t value);
    int32_t GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    int32_t parameterCount() const;

    // Starts `stateName` ("Idle" or "Layer.Idle") on a layer (-1: every layer that has it) at
    // a normalised time; kKeepTime leaves a state that already plays alone and starts any other
    // from 0. An unknown state logs a warning.
    void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = kKeepTime);
    void PlayInFixedTime(std::string_view stateName, int32_t layer = -1,
                         float fixedTime = kKeepTime);
    // Cross-fades into the state over normalizedDuration source lengths (or fixed seconds).
    void CrossFade(std::string_view stateName, float normalizedDuration, int32_t layer = -1,
                   float normalizedOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedDuration, int32_t layer = -1,
                              float normalizedOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layer) const;  // empty outside a cross-fade
    bool IsInTransition(int32_t layer) const;
    bool HasState(int32_t layer, std::string_view stateName) const;

    int32_t layerCount() const;
    std::string GetLayerName(int32_t layer) const;
    int32_t GetLayerIndex(std::string_view name) const;  // -1 when none
    float GetLayerWeight(int32_t layer) const;
    void SetLayerWeight(int32_t layer, float weight);

    // Steps the animator now by deltaTime seconds (already including nothing of `speed`: it is
    // applied here). The frame hook calls it.
    void Update(float deltaTime);
    // Back to the default states and parameter defaults.
    void Rebind();

    // The state behaviours of type T on the playing state of a layer (first one).
    template <class T>
    T* GetBehaviour(int32_t layer = 0) const;

    void OnEnable() override;
    void OnDisable() override;

    // Called by the frame hook.
    void StepFrame();

private:
    struct ParameterValue {
        float f = 0.0f;
        int32_t i = 0;
        bool b = false;
    };

    struct Slot {  // one playing state of a layer
        int32_t state = -1;
        float time = 0.0f;  // seconds played, state speed included
        bool fresh = true;  // events at exactly `time` still due
    };

    struct PendingPlay {
        int32_t state = -1;
        float normalizedTime = 0.0f;  // kKeepTime: keep a state already playing
        bool fixedTime = false;       // normalizedTime holds seconds
        float fadeDuration = 0.0f;    // > 0: cross-fade
        bool fadeFixed = false;
    };

    struct LayerState {
        Slot current;
        Slot next;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
        std::optional<PendingPlay> pending;
        // Per state: its behaviours and the bindings of its clip's curves (resolved lazily).
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;
        std::vector<std::vector<PropertyBinding>> bindings;
        std::vector<bool> resolved;
    };

    void Build();
    bool EnsureBuilt();
    const AnimatorControllerParameter* Parameter(std::string_view name,
                                                 AnimatorControllerParameterType type,
                                                 const char* op) const;
    ParameterValue* ParameterSlot(std::string_view name, AnimatorControllerParameterType type,
                                  const char* op);
    const ParameterValue* ParameterSlot(std::string_view name, AnimatorControllerParameterType type,
                                        const char* op) const;
    void Request(std::string_view stateName, int32_t layer, PendingPlay request, const char* op);

    void StepLayer(int32_t li, float dt);
    void ApplyPending(int32_t li);
    bool TryTransitions(int32_t li, float prevNormalized, float newNormalized);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, float prev,
                         float now) const;
    void StartTransition(int32_t li, const AnimatorStateTransition& t);
    void Enter(int32_t li, int32_t state);
    void Exit(int32_t li, int32_t state);
    void FireEvents(int32_t li, Slot& slot, float from, float to);
    void Sample(int32_t li);
    std::vector<PropertyBinding>& BindingsOf(int32_t li, int32_t state);

    float StateLength(const AnimatorState& s) const;
    float StateSpeed(const AnimatorState& s) const;
    AnimatorStateInfo InfoOf(int32_t li, const Slot& slot) const;
    bool Alive() const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<ParameterValue> params_;
    std::vector<LayerState> layers_;
    bool built_ = false;
    bool stepping_ = false;
};

template <class T>
T* Animator::GetBehaviour(int32_t layer) const {
    if (layer < 0 || layer >= static_cast<int32_t>(layers_.size()))
        return nullptr;
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    if (l.current.state < 0)
        return nullptr;
    for (const auto& b : l.behaviours[static_cast<std::size_t>(l.current.state)]) {
        if (auto* t = dynamic_cast<T*>(b.get()))
            return t;
    }
    return nullptr;
}

}  // namespace engine
