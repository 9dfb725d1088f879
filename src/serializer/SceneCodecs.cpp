/*
 * Holds the scene layer's hooks in one lazily created state and answers the Serializer's questions
 * from it. Setters store a hook and raise a shared flag; lookups test that flag first and fall
 * back to null, false or the unchanged value. Writers are chosen by asking codecs whether they
 * accept an object, readers by tag.
 */
#include "serializer/SceneCodecs.h"

#include <array>
#include <utility>

#include "core/Statics.h"

namespace Ostrel {

namespace {

// Position here is the slot in Hooks::codecs, and also the order in which ForObject asks the
// codecs.
constexpr std::array<SceneKind, 7> kKinds{
    SceneKind::Sprite,     SceneKind::Mesh,     SceneKind::Texture2D,  SceneKind::PhysicsMaterial,
    SceneKind::GameObject, SceneKind::Material, SceneKind::TerrainData};

struct Hooks {
    std::array<SceneCodec, 7> codecs;  // in kKinds order
    ComponentCodec component;
    std::function<bool(const core::Reflectable&)> isNull;
    std::function<core::Value(const core::Value&)> transformOwner;
    // Raised by every setter, even for an empty hook, and lowered only by Clear.
    bool any = false;
};

Hooks& State() {
    // The initialiser runs on the first use of the hooks, so the reset function is registered
    // once.
    static Hooks hooks = [] {
        core::Statics::Register("Ostrel::SceneCodecs", [] { SceneCodecs::Clear(); });
        return Hooks{};
    }();
    return hooks;
}

// Maps a kind to its position, not its tag: GameObject, tag 25, gives slot 4.
size_t Slot(SceneKind kind) {
    for (size_t i = 0; i < kKinds.size(); ++i) {
        if (kKinds[i] == kind) {
            return i;
        }
    }
    return 0;
}

}  // namespace

void SceneCodecs::Set(SceneKind kind, SceneCodec codec) {
    State().codecs[Slot(kind)] = std::move(codec);
    State().any = true;
}

void SceneCodecs::SetComponentCodec(ComponentCodec codec) {
    State().component = std::move(codec);
    State().any = true;
}

void SceneCodecs::SetNullTest(std::function<bool(const core::Reflectable&)> isNull) {
    State().isNull = std::move(isNull);
    State().any = true;
}

void SceneCodecs::SetTransformOwner(std::function<core::Value(const core::Value&)> owner) {
    State().transformOwner = std::move(owner);
    State().any = true;
}

void SceneCodecs::Clear() {
    State() = Hooks{};
}

const SceneCodec* SceneCodecs::ForObject(const core::Reflectable& object, SceneKind& kind) {
    Hooks& h = State();
    if (!h.any) {
        return nullptr;
    }
    for (size_t i = 0; i < kKinds.size(); ++i) {
        const SceneCodec& c = h.codecs[i];
        // The first codec that accepts wins, and one without an encoder is passed over. When none
        // matches, kind is left as the caller set it.
        if (c.accepts && c.encode && c.accepts(object)) {
            kind = kKinds[i];
            // Points into the shared state, so a later Set or Clear changes what the caller sees.
            return &c;
        }
    }
    return nullptr;
}

const SceneCodec* SceneCodecs::ForTag(uint8_t tag) {
    Hooks& h = State();
    // The range check keeps Slot to tags it knows; the sprite's 0 is excluded and has its own
    // lookup in ForSpriteEntry.
    if (!h.any || tag < 22 || tag > 27) {
        return nullptr;
    }
    const SceneCodec& c = h.codecs[Slot(static_cast<SceneKind>(tag))];
    return c.decode ? &c : nullptr;
}

const SceneCodec* SceneCodecs::ForSpriteEntry() {
    Hooks& h = State();
    const SceneCodec& c = h.codecs[Slot(SceneKind::Sprite)];
    return h.any && c.decode ? &c : nullptr;
}

const ComponentCodec* SceneCodecs::ForComponent(const core::Reflectable& object) {
    Hooks& h = State();
    if (!h.any || !h.component.accepts || !h.component.encode || !h.component.accepts(object)) {
        return nullptr;
    }
    return &h.component;
}

bool SceneCodecs::ReportsNull(const core::Reflectable& object) {
    Hooks& h = State();
    return h.any && h.isNull && h.isNull(object);
}

core::Value SceneCodecs::TopValue(const core::Value& value) {
    Hooks& h = State();
    return h.any && h.transformOwner ? h.transformOwner(value) : value;
}

}  // namespace Ostrel
