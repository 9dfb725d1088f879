/*
 * Installs the scene codecs into SceneCodecs and defines the static tables of SceneSerializer.
 * Register wraps the Encode and Decode methods in small lambdas: a value is matched by its type,
 * cast to that type and passed on, while decoding works on a byte view and a position taken by
 * reference. Component records have a codec of their own, and two further hooks recognise
 * destroyed objects and find the owner of a transform. The tables start from the Default
 * functions, and Reset, handed to core::Statics during start-up, puts the same values back.
 */
#include "framework/serializer_codecs/SceneSerializer.h"

#include "framework/serializer_codecs/SceneComponents.h"

#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "serializer/SceneCodecs.h"
#include "serializer/Serializer.h"

namespace Ostrel {

namespace {

// Both the static table and Reset call this, so a default added here holds at start-up and after a
// reset. The order of insertion is the order of the table.
std::vector<std::pair<std::string, std::string>> DefaultShaderPropertys() {
    std::vector<std::pair<std::string, std::string>> table;
    for (const char* name : {"_MainColor", "_Color", "_SpecColor", "_Emission", "_SpecularColor",
                             "_HighlightColor", "_ReflectColor"}) {
        table.emplace_back(name, "Color");
    }
    table.emplace_back("_Shininess", "Float");
    for (const char* name :
         {"_MainTex", "_ShadowTex", "_FalloffTex", "_BumpMap", "_LightMap", "_FrontTex", "_BackTex",
          "_LeftTex", "_RightTex", "_UpTex", "_DownTex"}) {
        table.emplace_back(name, "Texture");
    }
    return table;
}

std::set<std::string> DefaultShaders() {
    return {"Default", "Diffuse", "Sprites/Default", "UI/Default"};
}

std::set<std::string> DefaultIgnored() {
    return {"AudioSource", "AudioListener", "GUILayer", "FlareLayer", "Behaviour"};
}

// Runs during static initialisation, before the tables defined further down are filled, because
// the dynamic initialisers of one source file run in order of definition. The reset passed here
// must therefore not run until start-up is over.
const bool kRegistered = [] {
    core::Statics::Register("Ostrel::SceneSerializer", [] { SceneSerializer::Reset(); });
    return true;
}();

template <class T>
const T* As(const core::Reflectable& o) {
    return dynamic_cast<const T*>(&o);
}

template <class T>
const T& Object(const core::Value& v) {
    // The cast result is used directly, so v must hold a T. Call this only for an object that the
    // accepts test of the same codec has matched.
    return *dynamic_cast<const T*>(v.AsObject().get());
}

template <class T>
SceneCodec Codec(std::function<core::Bytes(const core::Value&, Serializer&)> encode,
                 std::function<core::Value(ByteView, size_t&, Serializer&)> decode) {
    SceneCodec codec;
    // typeid on a polymorphic reference gives the most derived class, so an object of a class
    // derived from T is not accepted.
    codec.accepts = [](const core::Reflectable& o) { return typeid(o) == typeid(T); };
    codec.encode = std::move(encode);
    codec.decode = std::move(decode);
    return codec;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> SceneSerializer::ShaderPropertys =
    DefaultShaderPropertys();
std::set<std::string> SceneSerializer::Shaders = DefaultShaders();
int32_t SceneSerializer::_nameKey = 2;
std::set<std::string> SceneSerializer::IgnoreComponents = DefaultIgnored();

// The first kind given to a name wins: adding "_Color" as "Float" leaves the default "Color" entry
// alone. To change a kind, remove the name first; the new entry then goes to the end of the table.
void SceneSerializer::AddShaderProperty(const std::string& name, const std::string& kind) {
    for (const auto& [n, k] : ShaderPropertys) {
        if (n == name) {
            return;
        }
    }
    ShaderPropertys.emplace_back(name, kind);
}

void SceneSerializer::RemoveShaderProperty(const std::string& name) {
    std::erase_if(ShaderPropertys, [&](const auto& p) { return p.first == name; });
}

void SceneSerializer::Register() {
    (void)kRegistered;
    RegisterSceneComponents();
    SceneCodecs::Set(
        SceneKind::Mesh,
        Codec<Mesh>(
            [](const core::Value& v, Serializer&) { return EncodeMesh(Object<Mesh>(v)); },
            [](ByteView b, size_t& p, Serializer&) { return core::Value(DecodeMesh(b, p)); }));
    SceneCodecs::Set(SceneKind::Texture2D,
                     Codec<engine::Texture2D>(
                         [](const core::Value& v, Serializer&) {
                             return EncodeImageTexture(Object<engine::Texture2D>(v));
                         },
                         [](ByteView b, size_t& p, Serializer&) {
                             return core::Value(DecodeImageTexture(b, p));
                         }));
    SceneCodecs::Set(SceneKind::PhysicsMaterial,
                     Codec<PhysicsMaterial>(
                         [](const core::Value& v, Serializer&) {
                             return EncodeFrictionMaterial(Object<PhysicsMaterial>(v));
                         },
                         [](ByteView b, size_t& p, Serializer&) {
                             return core::Value(DecodeFrictionMaterial(b, p));
                         }));
    // Scene objects and materials pass the serializer on to their methods; the other kinds
    // registered here need only the bytes and drop that argument.
    SceneCodecs::Set(
        SceneKind::GameObject,
        Codec<engine::GameObject>(
            [](const core::Value& v, Serializer& s) {
                return EncodeSceneObject(Object<engine::GameObject>(v), s);
            },
            [](ByteView b, size_t& p, Serializer& s) { return DecodeSceneObject(b, p, s); }));
    SceneCodecs::Set(
        SceneKind::Material,
        Codec<engine::Material>(
            [](const core::Value& v, Serializer& s) {
                return EncodeMaterial(Object<engine::Material>(v), s);
            },
            [](ByteView b, size_t& p, Serializer& s) { return DecodeMaterial(b, p, s); }));
    SceneCodecs::Set(SceneKind::TerrainData,
                     Codec<TerrainData>(
                         [](const core::Value& v, Serializer&) {
                             return EncodeHeightfieldData(Object<TerrainData>(v));
                         },
                         [](ByteView b, size_t& p, Serializer&) {
                             return core::Value(DecodeHeightfieldData(b, p));
                         }));
    SceneCodecs::Set(SceneKind::Sprite,
                     Codec<engine::Sprite>(
                         [](const core::Value& v, Serializer&) {
                             return EncodeSprite(Object<engine::Sprite>(v));
                         },
                         [](ByteView b, size_t& p, Serializer&) { return DecodeSprite(b, p); }));
    ComponentCodec component;
    // Unlike the exact match in Codec, this cast also accepts derived classes, so one codec covers
    // every engine::Component.
    component.accepts = [](const core::Reflectable& o) {
        return As<engine::Component>(o) != nullptr;
    };
    component.encode = [](const core::Value& v, Serializer& s) { return EncodeComponent(v, s); };
    SceneCodecs::SetComponentCodec(std::move(component));
    // A destroyed engine object can still be held by a pointer; this test makes it count as null.
    // Objects that are not engine::Object never do.
    SceneCodecs::SetNullTest([](const core::Reflectable& o) {
        const auto* object = As<engine::Object>(o);
        return object && object->IsDestroyed();
    });
    // Replaces a transform by the scene object that owns it. Other values, and a transform without
    // an owner, come back unchanged. shared_from_this needs an owner that is already held by a
    // shared_ptr.
    SceneCodecs::SetTransformOwner([](const core::Value& v) {
        if (auto transform = v.AsObjectOf<engine::Transform>()) {
            if (engine::GameObject* owner = transform->gameObject()) {
                return core::Value(owner->shared_from_this());
            }
        }
        return v;
    });
}

// Drops entries added at run time and brings back removed defaults. A new static table needs a
// line here too, or its changes outlive a reset.
void SceneSerializer::Reset() {
    ShaderPropertys = DefaultShaderPropertys();
    Shaders = DefaultShaders();
    _nameKey = 2;
    IgnoreComponents = DefaultIgnored();
}

}  // namespace Ostrel
