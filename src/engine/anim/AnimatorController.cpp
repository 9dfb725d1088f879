/*
 * Turns the JSON description of an animator controller into a checked AnimatorController and keeps
 * the ones loaded by name. Load reads the text, ParseController turns it into a value tree,
 * FromValue builds the object through the Read helpers, and Validate then resolves the names
 * inside it. Reading has to go parameters, clips, layers, because states look up their clips while
 * they are read, whereas transition targets and parameter names are resolved only in the final
 * pass. A problem found on the way is thrown as AnimatorControllerError with the path of the
 * offending entry. The reflection traits at the end let a field be filled from a name, an inline
 * object or an existing controller.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <map>

#include "core/Json.h"
#include "core/JsonCache.h"
#include "core/Reflect.h"
#include "core/Statics.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

using core::Table;
using core::Value;

// Being noreturn lets ParameterType and ConditionMode end in this call without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
    throw AnimatorControllerError(where + ": " + problem);
}

// Hands out a reference rather than a copy, so the caller has to keep v alive while it reads from
// the table.
const Table& AsTable(const Value& v, const std::string& where) {
    if (!v.IsTable())
        Fail(where, "expected an object");
    return *v.AsTable();
}

// A null entry reads as an empty list, so callers can loop without testing for the key. The cap is
// inclusive (exactly cap entries pass) and is tested before the caller walks the list, which
// bounds the work a huge list can cause.
const core::List& ListOf(const Table& t, const char* key, const std::string& where,
                         std::size_t cap) {
    // Static because the function returns a reference; a local list would be gone by the time the
    // caller loops over it.
    static const core::List empty;
    const Value& v = t.Get(key);
    if (v.IsNull())
        return empty;
    if (!v.IsList())
        Fail(where + "." + key, "expected a list");
    if (v.AsList()->Count() > cap)
        Fail(where + "." + key, "more than " + std::to_string(cap) + " entries");
    return *v.AsList();
}

// The fallback stands in for null only. An entry that is present but empty text comes back empty,
// so required names still need their own check in Validate.
std::string TextOf(const Table& t, const char* key, const std::string& where,
                   const std::string& fallback = {}) {
    const Value& v = t.Get(key);
    if (v.IsNull())
        return fallback;
    if (!v.IsText())
        Fail(where + "." + key, "expected text");
    return v.AsText();
}

float FloatOf(const Table& t, const char* key, const std::string& where, float fallback) {
    const Value& v = t.Get(key);
    if (v.IsNull())
        return fallback;
    if (!v.IsNumber())
        Fail(where + "." + key, "expected a number");
    // The finite test comes after narrowing on purpose: 1e39 is a finite double but becomes
    // infinity as a float, and is refused here. Later range checks rely on this, since a NaN would
    // slip past a test such as duration < 0.
    const auto f = static_cast<float>(v.ToDouble());
    if (!std::isfinite(f))
        Fail(where + "." + key, "not finite");
    return f;
}

// Numbers are not taken as flags: 0 or 1 fails just as text does.
bool BoolOf(const Table& t, const char* key, const std::string& where, bool fallback) {
    const Value& v = t.Get(key);
    if (v.IsNull())
        return fallback;
    if (!v.IsBool())
        Fail(where + "." + key, "expected true or false");
    return v.AsBool();
}

AnimatorControllerParameterType ParameterType(const std::string& s, const std::string& where) {
    if (s == "Float")
        return AnimatorControllerParameterType::Float;
    if (s == "Int")
        return AnimatorControllerParameterType::Int;
    if (s == "Bool")
        return AnimatorControllerParameterType::Bool;
    if (s == "Trigger")
        return AnimatorControllerParameterType::Trigger;
    Fail(where, "unknown parameter type '" + s + "' (Float, Int, Bool or Trigger)");
}

AnimatorConditionMode ConditionMode(const std::string& s, const std::string& where) {
    if (s == "If")
        return AnimatorConditionMode::If;
    if (s == "IfNot")
        return AnimatorConditionMode::IfNot;
    if (s == "Greater")
        return AnimatorConditionMode::Greater;
    if (s == "Less")
        return AnimatorConditionMode::Less;
    if (s == "Equals")
        return AnimatorConditionMode::Equals;
    if (s == "NotEqual")
        return AnimatorConditionMode::NotEqual;
    Fail(where, "unknown condition mode '" + s + "'");
}

// The type is settled first because it decides how "default" is read. Without a default the
// parameter keeps the initial values of its struct. Empty and repeated names are left to Validate,
// which sees the whole list.
AnimatorControllerParameter ReadParameter(const Value& v, const std::string& where) {
    const Table& t = AsTable(v, where);
    AnimatorControllerParameter p;
    p.name = TextOf(t, "name", where);
    p.type = ParameterType(TextOf(t, "type", where, "Float"), where + ".type");
    const Value& d = t.Get("default");
    if (!d.IsNull()) {
        switch (p.type) {
            case AnimatorControllerParameterType::Float:
                p.defaultFloat = FloatOf(t, "default", where, 0.0f);
                break;
            case AnimatorControllerParameterType::Int:
                // Accepts 3 and also 3.0, which a JSON writer may produce for a whole number; 3.5
                // equals neither its floor nor an integer and fails.
                if (!d.IsInteger() && !(d.IsNumber() && d.ToDouble() == std::floor(d.ToDouble())))
                    Fail(where + ".default", "expected a whole number");
                p.defaultInt = d.ToInt32();
                break;
            case AnimatorControllerParameterType::Bool:
            // A trigger shares the bool default, so a controller can start with a trigger already
            // set.
            case AnimatorControllerParameterType::Trigger:
                p.defaultBool = BoolOf(t, "default", where, false);
                break;
        }
    }
    return p;
}

// Destination and parameter names are stored as plain text, so a transition may point at a state
// that comes later in the file. ValidateTransition checks them once the controller is complete.
AnimatorStateTransition ReadTransition(const Value& v, const std::string& where) {
    const Table& t = AsTable(v, where);
    AnimatorStateTransition tr;
    tr.destinationState = TextOf(t, "to", where);
    tr.isExit = BoolOf(t, "exit", where, false);
    tr.hasExitTime = BoolOf(t, "hasExitTime", where, false);
    // Passes the member's own initial value as the fallback, so the default exit time is defined
    // in one place, the struct.
    tr.exitTime = FloatOf(t, "exitTime", where, tr.exitTime);
    tr.duration = FloatOf(t, "duration", where, 0.0f);
    tr.hasFixedDuration = BoolOf(t, "fixedDuration", where, true);
    tr.offset = FloatOf(t, "offset", where, 0.0f);
    tr.canTransitionToSelf = BoolOf(t, "canTransitionToSelf", where, true);
    // Zero is allowed for both values; only negatives are refused.
    if (tr.duration < 0.0f)
        Fail(where + ".duration", "negative");
    if (tr.exitTime < 0.0f)
        Fail(where + ".exitTime", "negative");
    std::size_t i = 0;
    for (const Value& c : ListOf(t, "conditions", where, 64)) {
        // The path grows at each level, so an error can read "controller
        // 'Hero'.layers[0].states[2].transitions[1].conditions[0]: expected an object". Indices
        // count from 0.
        const std::string cw = where + ".conditions[" + std::to_string(i++) + "]";
        const Table& ct = AsTable(c, cw);
        AnimatorCondition cond;
        cond.parameter = TextOf(ct, "parameter", cw);
        // A condition without a mode becomes If, which suits Bool and Trigger parameters only. One
        // on a Float or Int parameter must spell out its mode, or ValidateTransition rejects it.
        cond.mode = ConditionMode(TextOf(ct, "mode", cw, "If"), cw + ".mode");
        cond.threshold = FloatOf(ct, "threshold", cw, 0.0f);
        tr.conditions.push_back(std::move(cond));
    }
    return tr;
}

// The controller passed in must already hold its clips, since the clip name is resolved on the
// spot.
AnimatorState ReadState(const Value& v, const std::string& where,
                        const AnimatorController& controller) {
    const Table& t = AsTable(v, where);
    AnimatorState s;
    s.name = TextOf(t, "name", where);
    s.tag = TextOf(t, "tag", where);
    s.speed = FloatOf(t, "speed", where, 1.0f);
    s.speedParameter = TextOf(t, "speedParameter", where);
    s.cycleOffset = FloatOf(t, "cycleOffset", where, 0.0f);
    // A state may leave the clip out and then has no motion; naming a clip that does not exist is
    // an error.
    const std::string clip = TextOf(t, "clip", where);
    if (!clip.empty()) {
        s.motion = controller.FindClip(clip);
        if (!s.motion)
            Fail(where + ".clip", "no clip named '" + clip + "'");
    }
    std::size_t i = 0;
    for (const Value& tr : ListOf(t, "transitions", where, AnimatorController::kMaxTransitions)) {
        s.transitions.push_back(
            ReadTransition(tr, where + ".transitions[" + std::to_string(i++) + "]"));
    }
    i = 0;
    for (const Value& b : ListOf(t, "behaviours", where, 16)) {
        const std::string bw = where + ".behaviours[" + std::to_string(i++) + "]";
        const Table& bt = AsTable(b, bw);
        StateBehaviourSpec spec;
        spec.type = TextOf(bt, "type", bw);
        // The fields stay an unparsed value inside the spec. Only their outer shape is checked
        // here, not whether the behaviour class knows them.
        spec.fields = bt.Get("fields");
        if (!spec.fields.IsNull() && !spec.fields.IsTable())
            Fail(bw + ".fields", "expected an object");
        s.behaviours.push_back(std::move(spec));
    }
    return s;
}

// Serves both state transitions and any-state transitions. The target is looked up in the given
// layer alone, so a transition cannot lead into another layer.
void ValidateTransition(const AnimatorStateTransition& tr, const AnimatorControllerLayer& layer,
                        const AnimatorController& controller, const std::string& where) {
    // An exit transition has no target to resolve, so its destination text is ignored here.
    if (!tr.isExit && layer.FindState(tr.destinationState) < 0) {
        Fail(where, "no state named '" + tr.destinationState + "' in layer '" + layer.name + "'");
    }
    // With neither of the two, nothing would say when the transition is due.
    if (!tr.hasExitTime && tr.conditions.empty()) {
        Fail(where, "a transition needs a condition or an exit time");
    }
    for (const AnimatorCondition& c : tr.conditions) {
        const AnimatorControllerParameter* p = controller.FindParameter(c.parameter);
        if (p == nullptr)
            Fail(where, "no parameter named '" + c.parameter + "'");
        const bool boolean = p->type == AnimatorControllerParameterType::Bool ||
                             p->type == AnimatorControllerParameterType::Trigger;
        const bool flagMode =
            c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
        // The two flags must agree. Bool with Greater gives true against false and fails, Int with
        // If gives false against true and fails, Int with Equals gives false twice and passes.
        if (boolean != flagMode)
            Fail(where, "condition mode does not suit parameter '" + c.parameter + "'");
        // Rounding makes exact comparison of floats unreliable, so the two equality modes are left
        // to Int parameters.
        if (p->type == AnimatorControllerParameterType::Float &&
            (c.mode == AnimatorConditionMode::Equals ||
             c.mode == AnimatorConditionMode::NotEqual)) {
            Fail(where, "a float parameter is compared with Greater or Less only");
        }
    }
}

void ValidateBehaviour(const StateBehaviourSpec& spec, const std::string& where) {
    const core::ReflectClass* cls = core::Reflect::Find(spec.type);
    if (cls == nullptr)
        Fail(where, "no registered state behaviour '" + spec.type + "'");
    if (!cls->CanCreate())
        Fail(where, "state behaviour '" + spec.type + "' has no factory");
    // The base class can only be tested on a live object, so one is built and dropped again at the
    // end of the function. Constructors of state behaviours therefore run during validation as
    // well, before any animator plays the state, and without the fields from the spec applied.
    auto probe = cls->CreateUnique();
    if (dynamic_cast<StateMachineBehaviour*>(probe.get()) == nullptr) {
        Fail(where, "'" + spec.type + "' is not a state machine behaviour");
    }
}

}  // namespace

// Accepts the short name or the name prefixed with this layer's. For layer "Base Layer" (10
// characters), "Base Layer.Idle" has 15, more than 11, with the dot at index 10, so "Idle" is
// looked up. The length test comes first because it keeps the index in range. A prefix of another
// layer is not stripped.
int32_t AnimatorControllerLayer::FindState(std::string_view name) const {
    std::string_view shortName = name;
    if (name.size() > this->name.size() + 1 && name.substr(0, this->name.size()) == this->name &&
        name[this->name.size()] == '.') {
        shortName = name.substr(this->name.size() + 1);
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        // The untouched name is compared too, so a state whose own name contains the layer prefix
        // can still be found. The first match in list order wins.
        if (states[i].name == shortName || states[i].name == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Without a named default the first state is used. The result is -1 for a layer with no states or
// a default that matches none, which Validate relies on to reject the latter.
int32_t AnimatorControllerLayer::defaultStateIndex() const {
    if (states.empty())
        return -1;
    if (defaultState.empty())
        return 0;
    return FindState(defaultState);
}

// The pointer refers into the parameters vector, so adding or removing parameters can leave it
// dangling.
const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

// Null entries in the list are skipped, and the first clip with the name wins.
std::shared_ptr<AnimationClip> AnimatorController::FindClip(std::string_view name) const {
    for (const auto& c : animationClips) {
        if (c && c->name() == name)
            return c;
    }
    return nullptr;
}

// Works on the finished object instead of the JSON and stops at the first problem. The size limits
// are tested before the nested loops, which compare entries pairwise and would grow with the
// square of the count.
void AnimatorController::Validate() const {
    const std::string where = "controller '" + name() + "'";
    if (layers.empty())
        Fail(where, "has no layer");
    if (layers.size() > kMaxLayers)
        Fail(where, "too many layers");
    if (parameters.size() > kMaxParameters)
        Fail(where, "too many parameters");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.empty())
            Fail(where, "a parameter has no name");
        // Comparing with earlier entries only covers each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            if (parameters[j].name == parameters[i].name)
                Fail(where, "parameter '" + parameters[i].name + "' twice");
        }
    }
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const AnimatorControllerLayer& layer = layers[li];
        const std::string lw = where + " layer '" + layer.name + "'";
        if (layer.states.empty())
            Fail(lw, "has no state");
        if (layer.states.size() > kMaxStates)
            Fail(lw, "too many states");
        // An empty default passes here, because the layer is known to have a state by now and
        // index 0 is taken.
        if (layer.defaultStateIndex() < 0)
            Fail(lw, "default state '" + layer.defaultState + "' does not exist");
        for (std::size_t si = 0; si < layer.states.size(); ++si) {
            const AnimatorState& s = layer.states[si];
            const std::string sw = lw + " state '" + s.name + "'";
            if (s.name.empty())
                Fail(lw, "a state has no name");
            // FindState returns the first match, so a second state of the same name could not be
            // reached by it.
            for (std::size_t sj = 0; sj < si; ++sj) {
                if (layer.states[sj].name == s.name)
                    Fail(sw, "appears twice");
            }
            if (!s.speedParameter.empty()) {
                const auto* p = FindParameter(s.speedParameter);
                if (p == nullptr || p->type != AnimatorControllerParameterType::Float)
                    Fail(sw, "speed parameter '" + s.speedParameter + "' is not a float parameter");
            }
            for (std::size_t ti = 0; ti < s.transitions.size(); ++ti) {
                ValidateTransition(s.transitions[ti], layer, *this,
                                   sw + " transition " + std::to_string(ti));
            }
            for (std::size_t bi = 0; bi < s.behaviours.size(); ++bi) {
                ValidateBehaviour(s.behaviours[bi], sw + " behaviour " + std::to_string(bi));
            }
        }
        for (std::size_t ti = 0; ti < layer.anyStateTransitions.size(); ++ti) {
            ValidateTransition(layer.anyStateTransitions[ti], layer, *this,
                               lw + " any-state transition " + std::to_string(ti));
        }
    }
}

std::shared_ptr<AnimatorController> AnimatorController::FromValue(const std::string& name,
                                                                  const Value& value) {
    const std::string where = "controller '" + name + "'";
    const Table& t = AsTable(value, where);
    auto controller = std::make_shared<AnimatorController>();
    controller->SetName(name);
    std::size_t i = 0;
    for (const Value& p : ListOf(t, "parameters", where, kMaxParameters)) {
        controller->parameters.push_back(
            ReadParameter(p, where + ".parameters[" + std::to_string(i++) + "]"));
    }
    // Clips are an object keyed by clip name, unlike the lists around them, and the key becomes
    // the name of the clip.
    if (const Value& clips = t.Get("clips"); !clips.IsNull()) {
        const Table& ct = AsTable(clips, where + ".clips");
        if (ct.Count() > kMaxStates)
            Fail(where + ".clips", "too many clips");
        for (const auto& [key, clip] : ct) {
            if (!key.IsText())
                Fail(where + ".clips", "clip names must be text");
            // Clip parsing reports through ReflectError; translating it keeps callers to one
            // exception type and adds the controller's name.
            try {
                controller->animationClips.push_back(AnimationClip::FromValue(key.AsText(), clip));
            } catch (const core::ReflectError& e) {
                Fail(where, e.what());
            }
        }
    }
    i = 0;
    for (const Value& l : ListOf(t, "layers", where, kMaxLayers)) {
        const std::string lw = where + ".layers[" + std::to_string(i++) + "]";
        const Table& lt = AsTable(l, lw);
        AnimatorControllerLayer layer;
        // The index was already advanced when lw was built, so i is 1 for the first layer. It
        // defaults to "Base Layer", and the second, with i at 2, to "Layer 1".
        layer.name =
            TextOf(lt, "name", lw, i == 1 ? "Base Layer" : "Layer " + std::to_string(i - 1));
        layer.defaultState = TextOf(lt, "defaultState", lw);
        layer.defaultWeight = FloatOf(lt, "weight", lw, 1.0f);
        std::size_t si = 0;
        for (const Value& s : ListOf(lt, "states", lw, kMaxStates)) {
            layer.states.push_back(
                ReadState(s, lw + ".states[" + std::to_string(si++) + "]", *controller));
        }
        std::size_t ti = 0;
        for (const Value& tr : ListOf(lt, "anyState", lw, kMaxTransitions)) {
            layer.anyStateTransitions.push_back(
                ReadTransition(tr, lw + ".anyState[" + std::to_string(ti++) + "]"));
        }
        controller->layers.push_back(std::move(layer));
    }
    // Comes last because transitions may name states read after them. A controller that fails is
    // never returned.
    controller->Validate();
    return controller;
}

namespace {

// A controller's JSON; a syntax error names the controller. A shipped file, read at every start,
// goes through the JSON cache (by its file name), as the scenes do.
Value ParseController(const std::string& name, const std::string& json,
                      const std::string& cacheName) {
    try {
        // An empty cacheName bypasses the cache and parses the text directly.
        return cacheName.empty() ? core::ParseJson(json) : core::JsonCache::Parse(cacheName, json);
    } catch (const core::JsonError& e) {
        throw AnimatorControllerError("controller '" + name + "': JSON syntax error: " + e.what());
    }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& name,
                                                                 const std::string& json) {
    return FromValue(name, ParseController(name, json, ""));
}

namespace {

// The transparent comparator lets Load search by string_view without building a string. The second
// static exists for its initialiser, which runs once and registers a callback that empties the
// map; controllers still held elsewhere survive that through their shared_ptr.
std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>>& Loaded() {
    static std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> loaded;
    static const bool registered = [] {
        core::Statics::Register("engine::AnimatorController", [] { loaded.clear(); });
        return true;
    }();
    (void)registered;
    return loaded;
}

}  // namespace

// Repeated calls return the same object, so a change made to it is seen by all its holders. The
// map is searched before the name is checked, which is enough because only names that passed the
// check are ever stored.
std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view name) {
    auto& loaded = Loaded();
    if (auto it = loaded.find(name); it != loaded.end())
        return it->second;
    // The name becomes part of a file path below, so it has to be checked before that path is
    // built.
    if (!Assets::IsValidName(name))
        throw AnimatorControllerError("invalid controller name '" + std::string(name) + "'");
    const std::string key(name);
    const std::string file = "animators/" + key + ".json";
    std::string text;
    try {
        text = Assets::ReadText(file);
    } catch (const std::exception& e) {
        throw AnimatorControllerError("controller '" + key + "': " + e.what());
    }
    auto controller = FromValue(key, ParseController(key, text, file));
    // Reached only after parsing and validation succeed, so a failed load leaves no entry and the
    // next call tries again.
    loaded.emplace(key, controller);
    return controller;
}

}  // namespace engine

namespace core {

// Writes the object itself, not its name; a null pointer becomes a null value. FromValue takes
// both forms back.
Value ReflectTraits<std::shared_ptr<engine::AnimatorController>>::ToValue(
    const std::shared_ptr<engine::AnimatorController>& v) {
    return v ? Value(v) : Value();
}

std::shared_ptr<engine::AnimatorController>
ReflectTraits<std::shared_ptr<engine::AnimatorController>>::FromValue(const Value& v) {
    if (v.IsNull())
        return nullptr;
    // Text loads the shared controller of that name, while a table builds a new one on each call
    // and is not kept in the map. Errors are rethrown as ReflectError, the type used by the
    // reflection layer.
    try {
        if (v.IsText())
            return engine::AnimatorController::Load(v.AsText());
        if (v.IsTable())
            return engine::AnimatorController::FromValue("inline", v);
    } catch (const engine::AnimatorControllerError& e) {
        throw ReflectError(e.what());
    }
    // What is left must already be a controller object, which is passed on as it is, without being
    // validated again.
    auto typed = v.AsObjectOf<engine::AnimatorController>();
    if (!typed)
        detail::ThrowReflectValue(TypeName(), v);
    return typed;
}

std::string ReflectTraits<std::shared_ptr<engine::AnimatorController>>::TypeName() {
    return "AnimatorController";
}

}  // namespace core
