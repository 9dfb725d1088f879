/*
 * Runs a layered state machine over a shared controller and writes the resulting clip values to
 * the object's properties. Setters and play requests only store data; Update does the work in two
 * passes, first stepping the layers (pending request or default state, clocks, events, behaviour
 * hooks, fades, transitions), then sampling them in index order. The built flag ties the per-layer
 * state and parameter slots to the current controller, and clearing it makes the next use rebuild
 * them. Hooks and events run user code that may disable the animator or swap its controller, so
 * the stepping code tests Alive() and built_ after such calls and unwinds when either fails.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Reflect.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/ActiveSet.h"
#include "engine/render/MediaSystems.h"

namespace engine {

namespace {

constexpr int kMaxLoopsPerStep = 64;  // events of a looping clip fired per step, at most

bool SamePath(const PropertyPath& a, const PropertyPath& b) {
    return a.path == b.path && a.component == b.component && a.property == b.property;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Swaps the controller and leaves the rebuild to the next EnsureBuilt, so parameter values, layer
// weights and pending plays of the old one are dropped.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    built_ = false;
    // During a step, callers up the stack still hold references into layers_ and are walking its
    // behaviour lists, so the containers stay until the next Build.
    if (!stepping_) {
        layers_.clear();
        params_.clear();
    }
}

// Tested after user code has run: a hook or event may have destroyed the object, marked it for
// destruction or disabled it, and the step must then stop.
bool Animator::Alive() const {
    return !IsDestroyed() && !IsDestroyPending() && isActiveAndEnabled();
}

// Builds on first need. While a step is running it never builds, so after a hook swaps the
// controller or calls Rebind this returns false until that step has unwound.
bool Animator::EnsureBuilt() {
    if (!controller_)
        return false;
    if (!built_ && !stepping_)
        Build();
    return built_;
}

// Recreates the runtime state from the controller: parameters at their defaults, empty slots,
// unresolved bindings and new behaviour objects. The containers are parallel to the controller's
// own lists, so a parameter, layer or state index is valid in both.
void Animator::Build() {
    params_.clear();
    for (const auto& p : controller_->parameters) {
        params_.push_back(ParameterValue{p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    layers_.clear();
    layers_.resize(controller_->layers.size());
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const AnimatorControllerLayer& layer = controller_->layers[li];
        LayerState& L = layers_[li];
        // The first layer starts at full weight whatever its default says; Sample ignores its
        // stored weight as well.
        L.weight = li == 0 ? 1.0f : layer.defaultWeight;
        L.behaviours.resize(layer.states.size());
        L.bindings.resize(layer.states.size());
        L.resolved.assign(layer.states.size(), false);
        for (std::size_t si = 0; si < layer.states.size(); ++si) {
            for (const StateBehaviourSpec& spec : layer.states[si].behaviours) {
                // One behaviour that cannot be made, or has a field that cannot be set, is logged
                // and left out; the remaining behaviours and states are still built.
                try {
                    std::unique_ptr<core::Reflectable> made =
                        core::Reflect::CreateUnique(spec.type);
                    auto* behaviour = dynamic_cast<StateMachineBehaviour*>(made.get());
                    if (behaviour == nullptr)
                        throw core::ReflectError("'" + spec.type + "' is not a state behaviour");
                    if (spec.fields.IsTable()) {
                        for (const auto& [member, value] : *spec.fields.AsTable()) {
                            core::Reflect::Set(*behaviour, member.IsText() ? member.AsText() : "",
                                               value);
                        }
                    }
                    // Ownership moves to the list only after the fields are set, so an exception
                    // thrown by Set still destroys the half-configured object through the
                    // unique_ptr.
                    made.release();
                    L.behaviours[si].emplace_back(behaviour);
                } catch (const std::exception& e) {
                    core::Log::Error("anim", "animator '" + name() + "' state '" +
                                                 layer.states[si].name +
                                                 "': behaviour not made: " + e.what());
                }
            }
        }
    }
    built_ = true;
}

// ---- parameters ----

const AnimatorControllerParameter* Animator::Parameter(std::string_view pname,
                                                       AnimatorControllerParameterType type,
                                                       const char* op) const {
    if (!controller_) {
        core::Log::Warning("anim",
                           std::string(op) + ": animator '" + name() + "' has no controller");
        return nullptr;
    }
    const AnimatorControllerParameter* p = controller_->FindParameter(pname);
    if (p == nullptr) {
        core::Log::Warning("anim", std::string(op) + ": parameter '" + std::string(pname) +
                                       "' does not exist on '" + name() + "'");
        return nullptr;
    }
    // Bool reads and writes also reach triggers, as in the usual engine.
    const bool boolOnTrigger = type == AnimatorControllerParameterType::Bool &&
                               p->type == AnimatorControllerParameterType::Trigger;
    if (p->type != type && !boolOnTrigger) {
        core::Log::Warning("anim", std::string(op) + ": parameter '" + std::string(pname) +
                                       "' is of another type");
        return nullptr;
    }
    return p;
}

// Finds the storage of a named parameter, building the animator if needed. Null means no
// controller, an unknown name, a type mismatch or a step that is unwinding; the setters then do
// nothing and the getters return false or zero.
Animator::ParameterValue* Animator::ParameterSlot(std::string_view pname,
                                                  AnimatorControllerParameterType type,
                                                  const char* op) {
    const AnimatorControllerParameter* p = Parameter(pname, type, op);
    if (p == nullptr || !EnsureBuilt())
        return nullptr;
    // The distance of the definition from the start of the controller's list is its index, and
    // params_ was filled in that same order.
    return &params_[static_cast<std::size_t>(p - controller_->parameters.data())];
}

const Animator::ParameterValue* Animator::ParameterSlot(std::string_view pname,
                                                        AnimatorControllerParameterType type,
                                                        const char* op) const {
    // Reading builds the animator as writing does, so that defaults are there to read.
    return const_cast<Animator*>(this)->ParameterSlot(pname, type, op);
}

using PT = AnimatorControllerParameterType;

// A trigger is a bool that stays set until ResetTrigger, a rebuild, or StartTransition taking a
// transition that has a condition on it.
void Animator::SetTrigger(std::string_view n) {
    if (auto* v = ParameterSlot(n, PT::Trigger, "SetTrigger"))
        v->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (auto* v = ParameterSlot(n, PT::Trigger, "ResetTrigger"))
        v->b = false;
}
void Animator::SetBool(std::string_view n, bool value) {
    if (auto* v = ParameterSlot(n, PT::Bool, "SetBool"))
        v->b = value;
}
bool Animator::GetBool(std::string_view n) const {
    const auto* v = ParameterSlot(n, PT::Bool, "GetBool");
    return v != nullptr && v->b;
}
void Animator::SetInteger(std::string_view n, int32_t value) {
    if (auto* v = ParameterSlot(n, PT::Int, "SetInteger"))
        v->i = value;
}
int32_t Animator::GetInteger(std::string_view n) const {
    const auto* v = ParameterSlot(n, PT::Int, "GetInteger");
    return v != nullptr ? v->i : 0;
}
void Animator::SetFloat(std::string_view n, float value) {
    if (auto* v = ParameterSlot(n, PT::Float, "SetFloat"))
        v->f = value;
}
float Animator::GetFloat(std::string_view n) const {
    const auto* v = ParameterSlot(n, PT::Float, "GetFloat");
    return v != nullptr ? v->f : 0.0f;
}

bool Animator::HasParameter(std::string_view pname) const {
    return controller_ && controller_->FindParameter(pname) != nullptr;
}

int32_t Animator::parameterCount() const {
    return controller_ ? static_cast<int32_t>(controller_->parameters.size()) : 0;
}

// ---- play requests ----

void Animator::Request(std::string_view stateName, int32_t layer, PendingPlay request,
                       const char* op) {
    // Building comes before storing, since a later Build would clear the layers and lose the
    // request.
    if (!EnsureBuilt()) {
        core::Log::Warning("anim",
                           std::string(op) + ": animator '" + name() + "' has no controller");
        return;
    }
    bool found = false;
    for (int32_t li = 0; li < layerCount(); ++li) {
        // A negative layer means every layer that has a state of this name; otherwise only the
        // given one is tried.
        if (layer >= 0 && li != layer)
            continue;
        const int32_t s = controller_->layers[static_cast<std::size_t>(li)].FindState(stateName);
        if (s < 0)
            continue;
        // The state index is set afresh for each layer because the same name can sit at different
        // positions. A newer request replaces one not yet applied.
        request.state = s;
        layers_[static_cast<std::size_t>(li)].pending = request;
        found = true;
    }
    if (!found) {
        const std::string where = layer >= 0 ? " in layer " + std::to_string(layer) : "";
        core::Log::Warning("anim", std::string(op) + ": state '" + std::string(stateName) +
                                       "' not found" + where + " on '" + name() + "'");
    }
}

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
    Request(stateName, layer, PendingPlay{-1, normalizedTime, false, 0.0f, false}, "Play");
}

void Animator::PlayInFixedTime(std::string_view stateName, int32_t layer, float fixedTime) {
    Request(stateName, layer, PendingPlay{-1, fixedTime, true, 0.0f, false}, "PlayInFixedTime");
}

// The duration is a fraction of the length of the state being left, and the offset a fraction of
// the target's length. Negative durations become zero, which ApplyPending treats as a plain Play.
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int32_t layer,
                         float normalizedOffset) {
    Request(stateName, layer,
            PendingPlay{-1, normalizedOffset, false, std::max(normalizedDuration, 0.0f), false},
            "CrossFade");
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedDuration, int32_t layer,
                                    float normalizedOffset) {
    Request(stateName, layer,
            PendingPlay{-1, normalizedOffset, false, std::max(fixedDuration, 0.0f), true},
            "CrossFadeInFixedTime");
}

// ---- reading ----

float Animator::StateLength(const AnimatorState& s) const {
    // A state with no motion, or one of zero length, counts as one second long, so that dividing
    // by the length is always possible and its normalized time still advances.
    const float len = s.motion ? s.motion->length() : 0.0f;
    return len > 0.0f ? len : 1.0f;
}

// The state's own speed times the float slot of its speed parameter. With no parameter named, or
// one the controller lacks, the factor is 1.
float Animator::StateSpeed(const AnimatorState& s) const {
    float multiplier = 1.0f;
    if (!s.speedParameter.empty()) {
        if (const auto* p = controller_->FindParameter(s.speedParameter)) {
            multiplier = params_[static_cast<std::size_t>(p - controller_->parameters.data())].f;
        }
    }
    return s.speed * multiplier;
}

AnimatorStateInfo Animator::InfoOf(int32_t li, const Slot& slot) const {
    AnimatorStateInfo info;
    if (!built_ || slot.state < 0)
        return info;
    const AnimatorControllerLayer& layer = controller_->layers[static_cast<std::size_t>(li)];
    const AnimatorState& s = layer.states[static_cast<std::size_t>(slot.state)];
    info.name = s.name;
    info.fullPath = layer.name + "." + s.name;
    info.tag = s.tag;
    info.length = StateLength(s);
    // Slot time is never wrapped, so this grows past 1: 5 seconds into a 2 second clip gives 2.5,
    // two full loops and a half.
    info.normalizedTime = slot.time / info.length;
    info.speed = s.speed;
    // A state speed of zero would divide by zero here, so the multiplier is reported as 1 in that
    // case.
    info.speedMultiplier = s.speed != 0.0f ? StateSpeed(s) / s.speed : 1.0f;
    info.loop = s.motion && s.motion->isLooping();
    return info;
}

// Does not build: before the first build, or for a layer out of range, the result is a default
// info.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
    if (!built_ || layer < 0 || layer >= layerCount())
        return {};
    return InfoOf(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t layer) const {
    if (!built_ || layer < 0 || layer >= layerCount())
        return {};
    return InfoOf(layer, layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int32_t layer) const {
    return built_ && layer >= 0 && layer < layerCount() &&
           layers_[static_cast<std::size_t>(layer)].next.state >= 0;
}

bool Animator::HasState(int32_t layer, std::string_view stateName) const {
    return controller_ && layer >= 0 && layer < static_cast<int32_t>(controller_->layers.size()) &&
           controller_->layers[static_cast<std::size_t>(layer)].FindState(stateName) >= 0;
}

int32_t Animator::layerCount() const {
    return controller_ ? static_cast<int32_t>(controller_->layers.size()) : 0;
}

std::string Animator::GetLayerName(int32_t layer) const {
    if (layer < 0 || layer >= layerCount())
        return {};
    return controller_->layers[static_cast<std::size_t>(layer)].name;
}

int32_t Animator::GetLayerIndex(std::string_view lname) const {
    for (int32_t i = 0; i < layerCount(); ++i) {
        if (controller_->layers[static_cast<std::size_t>(i)].name == lname)
            return i;
    }
    return -1;
}

// Unlike SetLayerWeight this does not build, so it returns 0 until something else has built the
// animator.
float Animator::GetLayerWeight(int32_t layer) const {
    if (!built_ || layer < 0 || layer >= layerCount())
        return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int32_t layer, float weight) {
    if (!EnsureBuilt() || layer < 0 || layer >= layerCount())
        return;
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- stepping ----

void Animator::OnEnable() {
    MediaSystems::EnsureHooks();
    ActiveSet<Animator>::Add(this);
}

void Animator::OnDisable() {
    ActiveSet<Animator>::Remove(this);
    if (!keepAnimatorStateOnDisable)
        built_ = false;  // rebuilt (default states) on the next step
}

// Only marks the state as stale. The next build resets parameters, weights and states and resolves
// the property bindings again; called from a hook, it also ends the running step.
void Animator::Rebind() {
    built_ = false;
}

void Animator::StepFrame() {
    if (!isActiveAndEnabled())
        return;
    Update(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                          : Time::deltaTime());
}

// Advances and samples once. A nested call from a hook or event returns at once, because the outer
// step is still using the layer state.
void Animator::Update(float deltaTime) {
    if (stepping_ || !EnsureBuilt())
        return;
    const std::shared_ptr<AnimatorController> keep = controller_;  // callbacks may replace it
    stepping_ = true;
    const float dt = deltaTime * speed;
    for (int32_t li = 0; li < static_cast<int32_t>(layers_.size()) && Alive() && built_; ++li) {
        StepLayer(li, dt);
    }
    // Sampling waits until all layers have stepped, so property writes come after this step's
    // hooks and events. Ascending order lets a higher layer blend over what the lower ones have
    // just written.
    for (int32_t li = 0; li < static_cast<int32_t>(layers_.size()) && Alive() && built_; ++li) {
        Sample(li);
    }
    stepping_ = false;
}

// Tells the state's behaviours that it was entered. Callers must have stored the new slot already,
// since the info is read from it; the next slot is preferred because a fade enters its target
// there.
void Animator::Enter(int32_t li, int32_t state) {
    if (state < 0)
        return;
    LayerState& L = layers_[static_cast<std::size_t>(li)];
    const Slot& slot = L.next.state == state ? L.next : L.current;
    const AnimatorStateInfo info = InfoOf(li, slot);
    for (auto& b : L.behaviours[static_cast<std::size_t>(state)]) {
        b->OnStateEnter(*this, info, li);
        if (!Alive() || !built_)
            return;
    }
}

void Animator::Exit(int32_t li, int32_t state) {
    if (state < 0)
        return;
    LayerState& L = layers_[static_cast<std::size_t>(li)];
    const Slot& slot = L.current.state == state ? L.current : L.next;
    const AnimatorStateInfo info = InfoOf(li, slot);
    for (auto& b : L.behaviours[static_cast<std::size_t>(state)]) {
        b->OnStateExit(*this, info, li);
        if (!Alive() || !built_)
            return;
    }
}

// Applies a stored play request, either as a fade into the next slot or as an immediate switch.
void Animator::ApplyPending(int32_t li) {
    LayerState& L = layers_[static_cast<std::size_t>(li)];
    if (!L.pending)
        return;
    // The request is copied and cleared before any hook runs, so a Play made inside a hook is kept
    // for the following step instead of being wiped.
    const PendingPlay p = *L.pending;
    L.pending.reset();
    const AnimatorState& target =
        controller_->layers[static_cast<std::size_t>(li)].states[static_cast<std::size_t>(p.state)];
    const float len = StateLength(target);
    if (p.fadeDuration > 0.0f && L.current.state >= 0) {
        const int32_t interrupted = L.next.state;
        L.next = Slot{};
        Exit(li, interrupted);
        if (!Alive() || !built_)
            return;
        const AnimatorState& source = controller_->layers[static_cast<std::size_t>(li)]
                                          .states[static_cast<std::size_t>(L.current.state)];
        // A normalized duration scales with the state being left: 0.25 out of a 2 second state
        // fades for 0.5 seconds. A fixed one is already in seconds.
        L.fadeDuration = p.fadeFixed ? p.fadeDuration : p.fadeDuration * StateLength(source);
        L.fadeElapsed = 0.0f;
        L.next = Slot{p.state, p.normalizedTime * len, true};
        Enter(li, p.state);
        return;
    }
    float time = 0.0f;
    // The keep-time marker leaves a state alone if it is already current and not fading out; any
    // other target starts at time 0.
    if (p.normalizedTime == kKeepTime) {
        if (L.current.state == p.state && L.next.state < 0)
            return;
    } else {
        time = p.fixedTime ? p.normalizedTime : p.normalizedTime * len;
    }
    const int32_t oldNext = L.next.state;
    const int32_t oldCurrent = L.current.state;
    // Both exits run before the slots are overwritten, the fading-in state first, so their hooks
    // still get the info of the states being left.
    Exit(li, oldNext);
    if (!Alive() || !built_)
        return;
    Exit(li, oldCurrent);
    if (!Alive() || !built_)
        return;
    L.current = Slot{p.state, time, true};
    L.next = Slot{};
    L.fadeElapsed = L.fadeDuration = 0.0f;
    Enter(li, p.state);
}

// Moves one layer forward by dt, already scaled by the animator's speed. The order is fixed: enter
// or switch state, advance clocks and fire events, run update hooks, then finish a fade or look
// for a transition.
void Animator::StepLayer(int32_t li, float dt) {
    LayerState& L = layers_[static_cast<std::size_t>(li)];
    const AnimatorControllerLayer& layer = controller_->layers[static_cast<std::size_t>(li)];
    if (L.current.state < 0 && !L.pending) {
        // First step: the default state. A Play asked for by its enter hooks waits for the
        // next step, as any request made during a step does.
        const int32_t def = layer.defaultStateIndex();
        const AnimatorState& s = layer.states[static_cast<std::size_t>(def)];
        L.current = Slot{def, s.cycleOffset * StateLength(s), true};
        Enter(li, def);
        if (!Alive() || !built_)
            return;
    } else {
        ApplyPending(li);
    }
    if (!Alive() || !built_ || L.current.state < 0)
        return;

    const AnimatorState& cs = layer.states[static_cast<std::size_t>(L.current.state)];
    const float len = StateLength(cs);
    const float from = L.current.time;
    L.current.time += dt * StateSpeed(cs);
    FireEvents(li, L.current, from, L.current.time);
    if (!Alive() || !built_)
        return;
    if (L.next.state >= 0) {
        const AnimatorState& ns = layer.states[static_cast<std::size_t>(L.next.state)];
        const float nfrom = L.next.time;
        L.next.time += dt * StateSpeed(ns);
        FireEvents(li, L.next, nfrom, L.next.time);
        if (!Alive() || !built_)
            return;
    }
    // The list copies both state indices up front. During a fade the outgoing state is updated
    // before the incoming one.
    for (const int32_t s : {L.current.state, L.next.state}) {
        if (s < 0)
            continue;
        const AnimatorStateInfo info = InfoOf(li, s == L.current.state ? L.current : L.next);
        for (auto& b : L.behaviours[static_cast<std::size_t>(s)]) {
            b->OnStateUpdate(*this, info, li);
            if (!Alive() || !built_)
                return;
        }
    }
    if (L.pending)
        return;  // a behaviour asked for another state: that wins next step
    if (L.next.state >= 0) {
        L.fadeElapsed += dt;
        // When the fade is over the incoming slot becomes current with its clock intact. Only an
        // exit is sent, as its enter hook ran when the fade began.
        if (L.fadeElapsed >= L.fadeDuration) {
            const int32_t leaving = L.current.state;
            Exit(li, leaving);
            if (!Alive() || !built_)
                return;
            L.current = L.next;
            L.next = Slot{};
            L.fadeElapsed = L.fadeDuration = 0.0f;
        }
        // Transitions are not looked for while fading or on the step that ends the fade; only a
        // play request can interrupt.
        return;
    }
    TryTransitions(li, from / len, L.current.time / len);
}

// All conditions must hold, and a transition with none passes. A condition on a parameter the
// controller lacks fails, which blocks the whole transition.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorControllerParameter* p = controller_->FindParameter(c.parameter);
        if (p == nullptr)
            return false;
        const ParameterValue& v =
            params_[static_cast<std::size_t>(p - controller_->parameters.data())];
        const bool isInt = p->type == AnimatorControllerParameterType::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Equality is tested on integers, with the float threshold rounded to the nearest
                // one, so no exact float comparison is involved.
                ok = v.i == static_cast<int32_t>(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.i != static_cast<int32_t>(std::lround(c.threshold));
                break;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, float prev,
                               float now) const {
    if (!t.hasExitTime)
        return true;
    const bool loops = s.motion && s.motion->isLooping();
    if (t.exitTime < 1.0f && loops) {
        // Once per loop: the step crossed k + exitTime for some whole k.
        const float point = std::floor(now - t.exitTime) + t.exitTime;
        // With exitTime 0.75, a step from 1.6 to 1.8 gives point 1.75, which was crossed. A step
        // from 1.8 to 2.1 also gives 1.75, already behind, so it waits for 2.75. Standing still or
        // running backwards never passes.
        return now > prev && point > prev && point <= now;
    }
    // Here the test stays true once reached, so a condition that turns true later still lets the
    // transition go.
    return now >= t.exitTime;
}

// Takes the first transition that passes, trying the any-state list before the current state's
// own, so list order is priority.
bool Animator::TryTransitions(int32_t li, float prevNormalized, float newNormalized) {
    const AnimatorControllerLayer& layer = controller_->layers[static_cast<std::size_t>(li)];
    const int32_t cur = layers_[static_cast<std::size_t>(li)].current.state;
    const AnimatorState& cs = layer.states[static_cast<std::size_t>(cur)];
    for (const AnimatorStateTransition& t : layer.anyStateTransitions) {
        const int32_t dest =
            t.isExit ? layer.defaultStateIndex() : layer.FindState(t.destinationState);
        if (dest == cur && !t.canTransitionToSelf)
            continue;
        // For any-state transitions, too, the exit time is measured on the state now playing.
        if (ConditionsHold(t) && ExitTimeReached(t, cs, prevNormalized, newNormalized)) {
            StartTransition(li, t);
            return true;
        }
    }
    for (const AnimatorStateTransition& t : cs.transitions) {
        if (ConditionsHold(t) && ExitTimeReached(t, cs, prevNormalized, newNormalized)) {
            StartTransition(li, t);
            return true;
        }
    }
    return false;
}

void Animator::StartTransition(int32_t li, const AnimatorStateTransition& t) {
    // Only the transition actually taken uses up its triggers. They are cleared before the exit
    // and enter hooks, so a trigger set inside a hook survives for a later step.
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorControllerParameter* p = controller_->FindParameter(c.parameter);
        if (p != nullptr && p->type == AnimatorControllerParameterType::Trigger) {
            params_[static_cast<std::size_t>(p - controller_->parameters.data())].b = false;
        }
    }
    LayerState& L = layers_[static_cast<std::size_t>(li)];
    const AnimatorControllerLayer& layer = controller_->layers[static_cast<std::size_t>(li)];
    const int32_t dest = t.isExit ? layer.defaultStateIndex() : layer.FindState(t.destinationState);
    const AnimatorState& source = layer.states[static_cast<std::size_t>(L.current.state)];
    const AnimatorState& target = layer.states[static_cast<std::size_t>(dest)];
    const float duration = t.hasFixedDuration ? t.duration : t.duration * StateLength(source);
    const Slot slot{dest, t.offset * StateLength(target), true};
    // Without a duration the switch happens now and the next slot stays unused. The new state's
    // clock first moves on the following step.
    if (duration <= 0.0f) {
        Exit(li, L.current.state);
        if (!Alive() || !built_)
            return;
        L.current = slot;
        Enter(li, dest);
        return;
    }
    L.next = slot;
    L.fadeElapsed = 0.0f;
    L.fadeDuration = duration;
    Enter(li, dest);
}

// Sends the clip events passed between two slot times. Nothing fires when time runs backwards, yet
// the fresh mark is still used up.
void Animator::FireEvents(int32_t li, Slot& slot, float from, float to) {
    const bool fresh = slot.fresh;
    slot.fresh = false;
    if (!fireEvents || to < from)
        return;
    const AnimatorState& s = controller_->layers[static_cast<std::size_t>(li)]
                                 .states[static_cast<std::size_t>(slot.state)];
    const std::shared_ptr<AnimationClip> clip = s.motion;  // kept alive while methods run
    if (!clip || clip->events().empty())
        return;
    const float len = clip->length();
    const bool loops = clip->isLooping() && len > 0.0f;
    // The range excludes its start, so an event at 0.1 fires in the step 0 to 0.1 and not again in
    // 0.1 to 0.2. The first step of a slot includes the start; otherwise an event at time 0 would
    // be missed on entry.
    auto due = [&](float at) { return (fresh ? at >= from : at > from) && at <= to; };
    auto fire = [&](const AnimationEvent& e) {
        if (e.parameter.IsNull()) {
            gameObject()->SendMessage(e.functionName);
        } else {
            gameObject()->SendMessage(e.functionName, e.parameter);
        }
        return Alive() && built_;
    };
    if (!loops) {
        for (const AnimationEvent& e : clip->events()) {
            if (e.time <= std::max(len, 0.0f) && due(e.time) && !fire(e))
                return;
        }
        return;
    }
    // Slot time is unwrapped, so each loop shifts the events by whole lengths. For a 2 second clip
    // going from 1.9 to 2.1, loops 0 and 1 are checked, and an event at 0 fires as time 2.0.
    const auto firstLoop = static_cast<int64_t>(std::floor(from / len));
    const auto lastLoop =
        std::min(static_cast<int64_t>(std::floor(to / len)), firstLoop + kMaxLoopsPerStep);
    for (int64_t k = firstLoop; k <= lastLoop; ++k) {
        for (const AnimationEvent& e : clip->events()) {
            if (due(static_cast<float>(k) * len + e.time) && !fire(e))
                return;
        }
    }
}

// Resolves a state's curve targets when it is first sampled and keeps them until the next build.
// There is one entry per curve, unbound ones included, so both lists share an index.
std::vector<PropertyBinding>& Animator::BindingsOf(int32_t li, int32_t state) {
    LayerState& L = layers_[static_cast<std::size_t>(li)];
    const auto si = static_cast<std::size_t>(state);
    if (!L.resolved[si]) {
        L.bindings[si].clear();
        const AnimatorState& s = controller_->layers[static_cast<std::size_t>(li)].states[si];
        if (s.motion) {
            for (const ClipCurve& c : s.motion->curves()) {
                L.bindings[si].push_back(PropertyBinding::Resolve(gameObject(), c.target));
            }
        }
        L.resolved[si] = true;
    }
    return L.bindings[si];
}

// Gathers one value per property from the current and incoming states, then writes them out with
// the layer's weight.
void Animator::Sample(int32_t li) {
    LayerState& L = layers_[static_cast<std::size_t>(li)];
    if (L.current.state < 0)
        return;
    const float layerWeight = li == 0 ? 1.0f : L.weight;
    if (layerWeight <= 0.0f)
        return;
    const AnimatorControllerLayer& layer = controller_->layers[static_cast<std::size_t>(li)];

    struct Sampled {
        const PropertyPath* path;
        const PropertyBinding* binding;
        float value;
    };
    std::vector<Sampled> values;
    auto collect = [&](const Slot& slot, float blend) {
        const AnimatorState& s = layer.states[static_cast<std::size_t>(slot.state)];
        if (!s.motion)
            return;
        const float t = s.motion->WrapTime(slot.time);
        // Pointers into this list stay valid while the other state is collected, since that fills
        // a separate inner list and a resolved one is not touched again.
        const std::vector<PropertyBinding>& bindings = BindingsOf(li, slot.state);
        const auto& curves = s.motion->curves();
        for (std::size_t i = 0; i < curves.size() && i < bindings.size(); ++i) {
            if (!bindings[i].IsBound())
                continue;
            const float v = curves[i].curve.Evaluate(t);
            auto same = std::find_if(values.begin(), values.end(), [&](const Sampled& x) {
                return SamePath(*x.path, curves[i].target);
            });
            if (same == values.end()) {
                values.push_back(Sampled{&curves[i].target, &bindings[i], v});
            } else if (bindings[i].IsDiscrete()) {
                // Discrete properties cannot be mixed, so they switch to the incoming value
                // halfway through the fade.
                if (blend >= 0.5f)
                    same->value = v;
            } else {
                // Linear mix of the two states: 2 fading to 6 at blend 0.25 gives 3.
                same->value += (v - same->value) * blend;
            }
        }
    };
    collect(L.current, 1.0f);
    if (L.next.state >= 0) {
        collect(L.next, L.fadeDuration > 0.0f
                            ? std::clamp(L.fadeElapsed / L.fadeDuration, 0.0f, 1.0f)
                            : 1.0f);
    }
    for (const Sampled& s : values) {
        float v = s.value;
        if (layerWeight < 1.0f) {
            float current = 0.0f;
            if (s.binding->Get(current)) {
                // A partial weight mixes with what the property holds now: 10 there and 20 sampled
                // at weight 0.25 writes 12.5. Discrete ones change over at half weight. If the
                // property cannot be read, the sampled value is written in full.
                v = s.binding->IsDiscrete() ? (layerWeight >= 0.5f ? v : current)
                                            : current + (v - current) * layerWeight;
            }
        }
        s.binding->Set(v);
    }
}

}  // namespace engine
