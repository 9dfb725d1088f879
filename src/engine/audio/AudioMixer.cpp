/*
 * Holds named parameters, groups and snapshots, and works out from them how loud a group is. A
 * parameter has a base value, which snapshots move, and an optional override set by SetFloat,
 * which hides the base value until it is cleared. Timed transitions put the mixer on a list that
 * StepMixers works through each frame, while untimed ones apply at once. Groups and snapshots
 * point back to their mixer weakly, so the mixer must be held elsewhere, as the cache behind Load
 * does. The rest builds mixers from JSON and resolves references to them in scene values.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "core/Json.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/Time.h"
#include "engine/render/MediaSystems.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace detail {

// Mixers with a transition under way, stepped by the audio hook.
std::vector<std::weak_ptr<AudioMixer>>& MovingMixers() {
    // Weak pointers, so that a running transition does not keep its mixer alive.
    static std::vector<std::weak_ptr<AudioMixer>> moving;
    static const bool registered = [] {
        core::Statics::Register("engine::AudioMixer.moving", [] { moving.clear(); });
        return true;
    }();
    (void)registered;
    return moving;
}

void StepMixers() {
    auto& moving = MovingMixers();
    // Works on a copy, so the loop stays valid even if the list changes while a mixer is stepped.
    const std::vector<std::weak_ptr<AudioMixer>> copy = moving;
    for (const auto& weak : copy) {
        if (auto mixer = weak.lock()) {
            // With UnscaledTime a fade goes on at normal speed while the game's time is slowed or
            // stopped.
            mixer->Advance(mixer->updateMode == AudioMixerUpdateMode::UnscaledTime
                               ? Time::unscaledDeltaTime()
                               : Time::deltaTime());
        }
    }
    // Drops mixers that are gone as well as those that have arrived. A mixer that starts another
    // transition later adds itself again.
    moving.erase(std::remove_if(moving.begin(), moving.end(),
                                [](const std::weak_ptr<AudioMixer>& w) {
                                    auto m = w.lock();
                                    return !m || !m->inTransition();
                                }),
                 moving.end());
}

}  // namespace detail

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    // Without its mixer a snapshot has nothing to move, so the call does nothing.
    if (auto mixer = mixer_.lock()) {
        mixer->TransitionToSnapshots(
            {std::static_pointer_cast<AudioMixerSnapshot>(shared_from_this())}, {1.0f},
            timeToReach);
    }
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->SetName(std::move(name));
    return mixer;
}

// The pointer leads into the parameters_ vector, so it must not be kept across an AddParameter
// call, which may reallocate the vector.
AudioMixer::Parameter* AudioMixer::Find(std::string_view name) {
    for (auto& p : parameters_) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
    // Casting const away is harmless here because the other overload only searches.
    return const_cast<AudioMixer*>(this)->Find(name);
}

void AudioMixer::AddParameter(const std::string& name, float value, bool exposed) {
    // Names stay unique: a second add replaces the base value, can expose the parameter but never
    // hide it, and leaves an override in place.
    if (Parameter* p = Find(name)) {
        p->value = value;
        p->exposed = p->exposed || exposed;
        return;
    }
    Parameter p;
    p.name = name;
    p.value = value;
    p.exposed = exposed;
    parameters_.push_back(std::move(p));
}

// Multiplies the group's own volume with those of its parents. A group at 0.5 under a parent at
// 0.8 gives 0.4. Overrides count, since GetParameter returns them first. A group whose mixer is
// gone plays at full gain.
float AudioMixerGroup::gain() const {
    const auto mixer = mixer_.lock();
    if (!mixer)
        return 1.0f;
    float gain = 1.0f;
    const AudioMixerGroup* group = this;
    // Parents are linked by name, so groups added in code could form a ring; the depth limit ends
    // the walk after 64 groups.
    for (int depth = 0; group != nullptr && depth < 64; ++depth) {
        if (!group->volume_.empty()) {
            const float v = mixer->GetParameter(group->volume_);
            // GetParameter gives NaN for an unknown name, and that or any other value that is not
            // finite counts as 1, leaving the gain as it is.
            gain *= std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
        }
        // The raw pointer outlives the temporary shared_ptr because the mixer, locked above, owns
        // its groups.
        group = group->parent_.empty() ? nullptr : mixer->FindGroup(group->parent_).get();
    }
    return gain;
}

// The parent is stored as a name and looked up only when needed, so it is not checked here. The
// mixer must already be owned by a shared_ptr, or shared_from_this throws.
std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name,
                                                      const std::string& parent,
                                                      const std::string& volume) {
    auto group = std::make_shared<AudioMixerGroup>();
    group->SetName(name);
    group->parent_ = parent;
    group->volume_ = volume;
    // A volume parameter that does not exist yet starts at 1, so a new group does not change the
    // sound. It is not exposed, so SetFloat refuses it.
    if (!volume.empty() && Find(volume) == nullptr)
        AddParameter(volume, 1.0f, false);
    group->mixer_ = std::static_pointer_cast<AudioMixer>(shared_from_this());
    groups_.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(
    const std::string& name, std::vector<std::pair<std::string, float>> values) {
    // Every name is checked before anything is stored, so a bad snapshot is logged and leaves the
    // mixer unchanged.
    for (const auto& [param, value] : values) {
        (void)value;
        if (Find(param) == nullptr) {
            core::Log::Error("audio", "mixer '" + this->name() + "' snapshot '" + name +
                                          "': no parameter '" + param + "'");
            return nullptr;
        }
    }
    auto snapshot = std::make_shared<AudioMixerSnapshot>();
    snapshot->SetName(name);
    snapshot->values_ = std::move(values);
    snapshot->mixer_ = std::static_pointer_cast<AudioMixer>(shared_from_this());
    snapshots_.push_back(snapshot);
    return snapshot;
}

// Sets the override and not the base value, so snapshots go on moving the base value underneath.
// With a base of 0.3 and an override of 0.9, readers get 0.9 until ClearFloat, then whatever the
// base value has become. An unknown or hidden name returns false.
bool AudioMixer::SetFloat(std::string_view name, float value) {
    Parameter* p = Find(name);
    if (p == nullptr || !p->exposed)
        return false;
    p->overridden = true;
    p->overrideValue = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* p = Find(name);
    // On failure the caller's variable is left untouched.
    if (p == nullptr || !p->exposed)
        return false;
    value = p->overridden ? p->overrideValue : p->value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    Parameter* p = Find(name);
    if (p == nullptr || !p->exposed)
        return false;
    // The base value shows again at once, without a fade.
    p->overridden = false;
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> names;
    for (const auto& p : parameters_) {
        if (p.exposed)
            names.push_back(p.name);
    }
    return names;
}

// Unlike GetFloat this reads hidden parameters too, as gain() needs, and reports an unknown name
// as NaN.
float AudioMixer::GetParameter(std::string_view name) const {
    const Parameter* p = Find(name);
    if (p == nullptr)
        return std::numeric_limits<float>::quiet_NaN();
    return p->overridden ? p->overrideValue : p->value;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& s : snapshots_) {
        if (s->name() == name)
            return s;
    }
    return nullptr;
}

// Builds the path from the group upwards: "Music" under "Master" becomes "Master/Music". A parent
// that does not exist still appears in the path, which then ends there. The depth limit guards
// against a ring of parents, as in gain().
std::string AudioMixer::GroupPath(const AudioMixerGroup& g) const {
    std::string path = g.name();
    std::string parent = g.parentName();
    for (int depth = 0; !parent.empty() && depth < 64; ++depth) {
        path = parent + "/" + path;
        const auto it = std::find_if(groups_.begin(), groups_.end(),
                                     [&](const auto& x) { return x->name() == parent; });
        parent = it == groups_.end() ? std::string() : (*it)->parentName();
    }
    return path;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& g : groups_) {
        // The text may match anywhere in the path, so "Music" also finds the children of that
        // group, and an empty text finds every group.
        if (GroupPath(*g).find(subPath) != std::string::npos)
            found.push_back(g);
    }
    return found;
}

// With duplicate names the group added first wins; parent links resolve through this too.
std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_) {
        if (g->name() == name)
            return g;
    }
    return nullptr;
}

void AudioMixer::TransitionToSnapshots(
    const std::vector<std::shared_ptr<AudioMixerSnapshot>>& snapshots,
    const std::vector<float>& weights, float timeToReach) {
    // Target of each parameter: the weighted mean over the snapshots that hold it.
    std::vector<double> sum(parameters_.size(), 0.0);
    std::vector<double> weight(parameters_.size(), 0.0);
    std::shared_ptr<AudioMixerSnapshot> heaviest;
    float heaviestWeight = -1.0f;
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        const auto& s = snapshots[i];
        const float w = i < weights.size() ? weights[i] : 0.0f;
        // Skips null entries, snapshots of another mixer and weights that are missing, zero or
        // negative. Written as a negated comparison so that NaN is skipped as well.
        if (!s || s->audioMixer().get() != this || !(w > 0.0f))
            continue;
        // Strictly greater, so of equal weights the earlier snapshot becomes the current one.
        if (w > heaviestWeight) {
            heaviestWeight = w;
            heaviest = s;
        }
        for (const auto& [name, value] : s->values()) {
            // A named copy: clang before 16 takes no structured binding into a lambda.
            const auto& key = name;
            const auto it = std::find_if(parameters_.begin(), parameters_.end(),
                                         [&](const auto& p) { return p.name == key; });
            if (it == parameters_.end())
                continue;
            const auto index = static_cast<std::size_t>(it - parameters_.begin());
            // Only snapshots that hold the parameter share in its mean. Values 0 and 1 with
            // weights 1 and 3 give 0.75, but a parameter held by one snapshot alone goes to that
            // value in full.
            sum[index] += static_cast<double>(value) * w;
            weight[index] += w;
        }
    }
    // With nothing usable the mixer stays as it was, including a transition already under way.
    if (!heaviest)
        return;
    // The current snapshot changes at the start of the transition, not when it arrives.
    current_ = heaviest;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        Parameter& p = parameters_[i];
        // A parameter that no given snapshot holds stops where it is, even halfway through an
        // earlier transition.
        p.moving = weight[i] > 0.0;
        if (!p.moving)
            continue;
        // Starts from the present base value, so a transition that interrupts another does not
        // jump.
        p.from = p.value;
        p.to = static_cast<float>(sum[i] / weight[i]);
    }
    transitionElapsed_ = 0.0f;
    // A time that is negative or not finite becomes 0, which means at once.
    transitionTime_ = std::isfinite(timeToReach) ? std::max(timeToReach, 0.0f) : 0.0f;
    if (transitionTime_ <= 0.0f) {
        // With a transition time of 0, Advance puts every target in place whatever step it is
        // given.
        Advance(0.0f);
        return;
    }
    // From here on the frame hook has to carry the transition, through StepMixers.
    MediaSystems::EnsureHooks();
    auto& moving = detail::MovingMixers();
    const auto self = std::static_pointer_cast<AudioMixer>(shared_from_this());
    // A mixer listed twice would be stepped twice a frame and arrive in half the time.
    if (std::none_of(moving.begin(), moving.end(),
                     [&](const auto& w) { return w.lock() == self; })) {
        moving.push_back(self);
    }
}

void AudioMixer::Advance(float seconds) {
    if (transitionTime_ <= 0.0f) {
        for (Parameter& p : parameters_) {
            if (p.moving)
                p.value = p.to;
            p.moving = false;
        }
        return;
    }
    // Negative steps count as 0 and the sum stops at the transition time, so k stays within 0 to
    // 1.
    transitionElapsed_ = std::min(transitionElapsed_ + std::max(seconds, 0.0f), transitionTime_);
    const float k = transitionElapsed_ / transitionTime_;
    for (Parameter& p : parameters_) {
        if (!p.moving)
            continue;
        // Linear: from 0.2 to 1.0 over 2 s, after 0.5 s k is 0.25 and the value 0.4. At the end
        // the target is assigned directly, so no rounding error remains.
        p.value = k >= 1.0f ? p.to : p.from + (p.to - p.from) * k;
        if (k >= 1.0f)
            p.moving = false;
    }
}

// ---- loading ----

namespace {

float Number(const core::Value& v, const std::string& where) {
    if (!v.IsNumber())
        throw core::ReflectError(where + ": expected a number");
    const auto f = static_cast<float>(v.ToDouble());
    // Checked after narrowing, because the float is what gets stored.
    if (!std::isfinite(f))
        throw core::ReflectError(where + ": not finite");
    return f;
}

// The reference points into the value's own table, so the value must outlive it.
const core::Table& TableOf(const core::Value& v, const std::string& where) {
    if (!v.IsTable())
        throw core::ReflectError(where + ": expected an object");
    return *v.AsTable();
}

std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>>& Loaded() {
    // Owns the loaded mixers, which keeps them alive until the statics are reset. The transparent
    // comparison lets Load search by string_view without making a string.
    static std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>> loaded;
    static const bool registered = [] {
        core::Statics::Register("engine::AudioMixer.loaded", [] { loaded.clear(); });
        return true;
    }();
    (void)registered;
    return loaded;
}

}  // namespace

// The sections are read in an order that matters: parameters first, then what exposes them, the
// groups that use them as volumes and the snapshots that set them. An error throws ReflectError
// and the half-built mixer is dropped.
std::shared_ptr<AudioMixer> AudioMixer::FromValue(const std::string& name,
                                                  const core::Value& value) {
    const std::string where = "mixer '" + name + "'";
    const core::Table& t = TableOf(value, where);
    auto mixer = Create(name);
    if (const core::Value& params = t.Get("parameters"); !params.IsNull()) {
        const core::Table& pt = TableOf(params, where + ".parameters");
        if (pt.Count() > kMaxParameters)
            throw core::ReflectError(where + ".parameters: too many");
        for (const auto& [key, v] : pt) {
            if (!key.IsText())
                throw core::ReflectError(where + ".parameters: names must be text");
            mixer->AddParameter(key.AsText(), Number(v, where + ".parameters." + key.AsText()),
                                false);
        }
    }
    if (const core::Value& exposed = t.Get("exposed"); !exposed.IsNull()) {
        if (!exposed.IsList())
            throw core::ReflectError(where + ".exposed: expected a list of names");
        for (const core::Value& n : *exposed.AsList()) {
            if (!n.IsText())
                throw core::ReflectError(where + ".exposed: expected names");
            Parameter* p = mixer->Find(n.AsText());
            if (p == nullptr) {
                if (mixer->parameters_.size() >= kMaxParameters)
                    throw core::ReflectError(where + ".exposed: too many");
                // Exposing an unknown name creates it with the value 0, whereas a group's unknown
                // volume is created at 1.
                mixer->AddParameter(n.AsText(), 0.0f, true);
            } else {
                p->exposed = true;
            }
        }
    }
    if (const core::Value& groups = t.Get("groups"); !groups.IsNull()) {
        if (!groups.IsList() || groups.AsList()->Count() > 256)
            throw core::ReflectError(where + ".groups: expected a list");
        for (const core::Value& g : *groups.AsList()) {
            const core::Table& gt = TableOf(g, where + ".groups[]");
            const std::string gname = core::ReflectTraits<std::string>::FromValue(gt.Get("name"));
            const std::string parent =
                core::ReflectTraits<std::string>::FromValue(gt.Get("parent"));
            const std::string volume =
                core::ReflectTraits<std::string>::FromValue(gt.Get("volume"));
            if (gname.empty())
                throw core::ReflectError(where + ".groups: a group needs a name");
            // Since a parent must come earlier in the list, a group cannot be its own ancestor and
            // every parent chain read here ends.
            if (!parent.empty() && !mixer->FindGroup(parent))
                throw core::ReflectError(where + ".groups: parent '" + parent +
                                         "' must come before '" + gname + "'");
            // AddGroup creates a missing volume parameter without a limit of its own, so the limit
            // is enforced here. A volume that already exists takes no new place.
            if (!volume.empty() && mixer->Find(volume) == nullptr &&
                mixer->parameters_.size() >= kMaxParameters)
                throw core::ReflectError(where + ".groups: too many parameters");
            mixer->AddGroup(gname, parent, volume);
        }
    }
    if (const core::Value& snaps = t.Get("snapshots"); !snaps.IsNull()) {
        const core::Table& st = TableOf(snaps, where + ".snapshots");
        if (st.Count() > 256)
            throw core::ReflectError(where + ".snapshots: too many");
        for (const auto& [key, v] : st) {
            if (!key.IsText())
                throw core::ReflectError(where + ".snapshots: names must be text");
            const std::string sw = where + ".snapshots." + key.AsText();
            std::vector<std::pair<std::string, float>> values;
            for (const auto& [pk, pv] : TableOf(v, sw)) {
                // AddSnapshot would only log an unknown parameter and return null; checking here
                // makes it a load error.
                if (!pk.IsText() || mixer->Find(pk.AsText()) == nullptr)
                    throw core::ReflectError(sw + ": no parameter '" + core::ToJson(pk) + "'");
                values.emplace_back(pk.AsText(), Number(pv, sw + "." + pk.AsText()));
            }
            mixer->AddSnapshot(key.AsText(), std::move(values));
        }
    }
    if (const core::Value& mode = t.Get("updateMode"); !mode.IsNull()) {
        if (mode.IsText() && mode.AsText() == "Normal")
            mixer->updateMode = AudioMixerUpdateMode::Normal;
        else if (mode.IsText() && mode.AsText() == "UnscaledTime")
            mixer->updateMode = AudioMixerUpdateMode::UnscaledTime;
        else
            throw core::ReflectError(where +
                                     ".updateMode: expected \"Normal\" or \"UnscaledTime\"");
    }
    const std::string start = core::ReflectTraits<std::string>::FromValue(t.Get("startSnapshot"));
    if (!start.empty()) {
        auto snapshot = mixer->FindSnapshot(start);
        if (!snapshot)
            throw core::ReflectError(where + ".startSnapshot: no snapshot '" + start + "'");
        // A time of 0 applies the snapshot's values before the mixer is handed out.
        mixer->TransitionToSnapshots({snapshot}, {1.0f}, 0.0f);
    } else if (!mixer->snapshots_.empty()) {
        // Only names the first snapshot as current; the parameters keep the values read above.
        mixer->current_ = mixer->snapshots_.front();
    }
    return mixer;
}

// The file is read once per name, and later calls share the same mixer, with its overrides and
// transitions.
std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view name) {
    auto& loaded = Loaded();
    if (auto it = loaded.find(name); it != loaded.end())
        return it->second;
    // The name becomes part of a path below, so it is checked before any file is read.
    if (!Assets::IsValidName(name))
        throw core::ReflectError("invalid mixer name '" + std::string(name) + "'");
    const std::string key(name);
    core::Value value;
    try {
        value = core::ParseJson(Assets::ReadText("audio/mixers/" + key + ".json"));
    } catch (const std::exception& e) {
        throw core::ReflectError("mixer '" + key + "': " + e.what());
    }
    auto mixer = FromValue(key, value);
    // Reached only on success, so a mixer that failed to load is tried again on the next call.
    loaded.emplace(key, mixer);
    return mixer;
}

}  // namespace engine

namespace core {

namespace {

// "Master:Music" -> the mixer "Master" and the name "Music".
std::pair<std::shared_ptr<engine::AudioMixer>, std::string> MixerAndName(const std::string& text,
                                                                         const char* what) {
    // Splits at the last colon, so "A:B:Music" means the mixer "A:B" and the name "Music". An
    // empty part on either side is refused, as in ":Music" or "Master:".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
        throw ReflectError(std::string(what) + ": expected \"<mixer>:<name>\", got '" + text + "'");
    }
    return {engine::AudioMixer::Load(text.substr(0, colon)), text.substr(colon + 1)};
}

}  // namespace

Value ReflectTraits<std::shared_ptr<engine::AudioMixer>>::ToValue(
    const std::shared_ptr<engine::AudioMixer>& v) {
    return v ? Value(v) : Value();
}
std::shared_ptr<engine::AudioMixer> ReflectTraits<std::shared_ptr<engine::AudioMixer>>::FromValue(
    const Value& v) {
    if (v.IsNull())
        return nullptr;
    // Text names a shared mixer from the cache, while a table builds a separate one each time,
    // called "inline" and not cached.
    if (v.IsText())
        return engine::AudioMixer::Load(v.AsText());
    if (v.IsTable())
        return engine::AudioMixer::FromValue("inline", v);
    auto typed = v.AsObjectOf<engine::AudioMixer>();
    if (!typed)
        detail::ThrowReflectValue(TypeName(), v);
    return typed;
}
std::string ReflectTraits<std::shared_ptr<engine::AudioMixer>>::TypeName() {
    return "AudioMixer";
}

Value ReflectTraits<std::shared_ptr<engine::AudioMixerSnapshot>>::ToValue(
    const std::shared_ptr<engine::AudioMixerSnapshot>& v) {
    return v ? Value(v) : Value();
}
std::shared_ptr<engine::AudioMixerSnapshot>
ReflectTraits<std::shared_ptr<engine::AudioMixerSnapshot>>::FromValue(const Value& v) {
    if (v.IsNull())
        return nullptr;
    if (v.IsText()) {
        // May load the mixer's file. The snapshot holds its mixer only weakly, but the cache keeps
        // the mixer after the local pointer goes.
        auto [mixer, name] = MixerAndName(v.AsText(), "AudioMixerSnapshot");
        auto snapshot = mixer->FindSnapshot(name);
        if (!snapshot)
            throw ReflectError("mixer '" + mixer->name() + "' has no snapshot '" + name + "'");
        return snapshot;
    }
    auto typed = v.AsObjectOf<engine::AudioMixerSnapshot>();
    if (!typed)
        detail::ThrowReflectValue(TypeName(), v);
    return typed;
}
std::string ReflectTraits<std::shared_ptr<engine::AudioMixerSnapshot>>::TypeName() {
    return "AudioMixerSnapshot";
}

Value ReflectTraits<std::shared_ptr<engine::AudioMixerGroup>>::ToValue(
    const std::shared_ptr<engine::AudioMixerGroup>& v) {
    return v ? Value(v) : Value();
}
std::shared_ptr<engine::AudioMixerGroup>
ReflectTraits<std::shared_ptr<engine::AudioMixerGroup>>::FromValue(const Value& v) {
    if (v.IsNull())
        return nullptr;
    if (v.IsText()) {
        // Resolved as for snapshots: without the cache the mixer would go away here and the
        // group's gain would always read 1.
        auto [mixer, name] = MixerAndName(v.AsText(), "AudioMixerGroup");
        auto group = mixer->FindGroup(name);
        if (!group)
            throw ReflectError("mixer '" + mixer->name() + "' has no group '" + name + "'");
        return group;
    }
    // A value that is neither null nor text must already hold a group object.
    auto typed = v.AsObjectOf<engine::AudioMixerGroup>();
    if (!typed)
        detail::ThrowReflectValue(TypeName(), v);
    return typed;
}
std::string ReflectTraits<std::shared_ptr<engine::AudioMixerGroup>>::TypeName() {
    return "AudioMixerGroup";
}

}  // namespace core
