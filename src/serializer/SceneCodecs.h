#pragma once

#include <cstdint>
#include <functional>

#include "core/Reflectable.h"
#include "core/Value.h"
#include "serializer/ByteIO.h"

namespace Ostrel {

class Serializer;

// Tags of the scene-object kinds, always filed as table entries.
enum class SceneKind : uint8_t {
    Sprite = 0,  // entry of a 0 byte and the sprite's bytes: readers see null
    Mesh = 22,
    Texture2D = 23,
    PhysicsMaterial = 24,
    GameObject = 25,
    Material = 26,
    TerrainData = 27,
};

// The codec of one scene kind. accepts() picks the objects it writes; encode returns the payload
// without the tag; decode reads from just after the tag and advances the position.
struct SceneCodec {
    std::function<bool(const core::Reflectable&)> accepts;
    std::function<core::Bytes(const core::Value&, Serializer&)> encode;
    std::function<core::Value(ByteView, size_t&, Serializer&)> decode;
};

// The component codec files a component as an entry of its own (tag 199, class name, payload)
// through Serializer::AddResource and returns the five reference bytes that stand for it.
struct ComponentCodec {
    std::function<bool(const core::Reflectable&)> accepts;
    std::function<core::Bytes(const core::Value&, Serializer&)> encode;
};

// Hook points through which the scene layer plugs its codecs into the Serializer. All empty
// until that layer fills them: a scene tag then reads as an unknown tag, and scene objects are
// written as plain objects.
class SceneCodecs {
public:
    static void Set(SceneKind kind, SceneCodec codec);
    static void SetComponentCodec(ComponentCodec codec);
    // Objects that report themselves equal to null (destroyed scene objects) encode as null.
    static void SetNullTest(std::function<bool(const core::Reflectable&)> isNull);
    // A transform at the top of a message is replaced by its owner; return the value unchanged
    // for anything else.
    static void SetTransformOwner(std::function<core::Value(const core::Value&)> owner);
    static void Clear();

    // For the Serializer.
    static const SceneCodec* ForObject(const core::Reflectable& object, SceneKind& kind);
    static const SceneCodec* ForTag(uint8_t tag);
    // The reader of sprite entries (a 0 byte and the sprite's bytes), when one is set.
    static const SceneCodec* ForSpriteEntry();
    static const ComponentCodec* ForComponent(const core::Reflectable& object);
    static bool ReportsNull(const core::Reflectable& object);
    static core::Value TopValue(const core::Value& value);
};

}  // namespace Ostrel
