#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "engine/Component.h"
#include "framework/serializer_codecs/SceneData.h"
#include "serializer/BoneWeight.h"
#include "serializer/ByteIO.h"

namespace engine {
class GameObject;
class Material;
class Sprite;
class Texture2D;
class Transform;
class RectTransform;
class Camera;
}  // namespace engine

namespace Ostrel {

class Serializer;
class MeshHolder;
class MeshDrawer;
class RigidBody3D;
class Projector;
class Collider3D;
class Terrain;
class ParticleEmitter;
class SkinnedMeshDrawer;

// A light as scene data carries it. Our renderer draws 2D lights only, so this one is kept and
// round-trips, and nothing draws it.
class Light : public engine::Component {
public:
    int32_t type = 1;  // directional 1, point 2, spot 0, as the data numbers them
    core::Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    int32_t shadows = 0;
    float shadowStrength = 1.0f;
    float shadowBias = 0.05f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    int32_t renderMode = 0;
    int32_t cullingMask = -1;
    std::shared_ptr<engine::Texture2D> cookie;
};

// The codecs of the scene kinds behind the Serializer's scene hooks: meshes (22), textures
// (23), physics materials (24), scene objects (25), materials (26), terrain data (27), sprites
// (entries of tag 0) and component records (199). Bodies are little-endian and exactly sized;
// every read is bounded, so a short body fails with a DecodeError.
class SceneSerializer {
public:
    // Fills the Serializer's scene hooks. Reading scene data stays off for every serializer
    // that does not opt in (Serializer::AllowSceneKinds).
    static void Register();

    static core::Bytes EncodeMesh(const Mesh& mesh);
    static std::shared_ptr<Mesh> DecodeMesh(ByteView bytes, size_t& pos);
    static core::Bytes EncodeImageTexture(const engine::Texture2D& texture);
    static std::shared_ptr<engine::Texture2D> DecodeImageTexture(ByteView bytes, size_t& pos);
    static core::Bytes EncodeSkinWeight(const BoneWeight& weight);
    static core::Value DecodeSkinWeight(ByteView bytes, size_t& pos);
    static core::Bytes EncodeTexture(const engine::Texture2D& texture, Serializer& serializer);

    static core::Bytes EncodeSceneObject(const engine::GameObject& go, Serializer& serializer);
    static core::Value DecodeSceneObject(ByteView bytes, size_t& pos, Serializer& serializer);
    static core::Bytes EncodeMaterial(const engine::Material& material, Serializer& serializer);
    static core::Value DecodeMaterial(ByteView bytes, size_t& pos, Serializer& serializer);
    static core::Bytes EncodeFrictionMaterial(const PhysicsMaterial& material);
    static std::shared_ptr<PhysicsMaterial> DecodeFrictionMaterial(ByteView bytes, size_t& pos);
    static core::Bytes EncodeHeightfieldData(const TerrainData& data);
    static std::shared_ptr<TerrainData> DecodeHeightfieldData(ByteView bytes, size_t& pos);
    static core::Bytes EncodeSprite(const engine::Sprite& sprite);
    static core::Value DecodeSprite(ByteView bytes, size_t& pos);

    // Shader properties by name: "Color", "Float" or "Texture", in table order.
    static std::vector<std::pair<std::string, std::string>> ShaderPropertys;
    static void AddShaderProperty(const std::string& name, const std::string& kind);
    static void RemoveShaderProperty(const std::string& name);
    // Shaders a read material may name; any other falls back to "Diffuse".
    static std::set<std::string> Shaders;
    // Renames duplicate child names while a scene object is written (on the copy written).
    static int32_t _nameKey;
    // Components a scene object's body leaves out, by record name.
    static std::set<std::string> IgnoreComponents;

    // Component records.
    static core::Bytes EncodeComponent(const core::Value& component, Serializer& serializer);
    static core::Bytes EncodingComponent(const engine::Component& component,
                                         const core::Value& value, Serializer& serializer);
    static core::Bytes EncodeTransform(const engine::Transform& transform);
    static core::Bytes EncodeLayoutRect(const engine::RectTransform& rect);
    static core::Bytes EncodeLight(const Light& light, Serializer& serializer);
    static core::Bytes EncodeCamera(const engine::Camera& camera);
    static core::Bytes EncodeUnknowComponent(const engine::Component& component,
                                             Serializer& serializer);
    static core::Bytes EncodeMeshHolder(const MeshHolder& holder, Serializer& serializer);
    static core::Bytes EncodeMeshDrawer(const MeshDrawer& drawer, Serializer& serializer);
    static core::Bytes EncodePhysicsBody(const RigidBody3D& body);
    static core::Bytes EncodeProjector(const Projector& projector, Serializer& serializer);
    static core::Bytes EncodeColliders(const Collider3D& collider, Serializer& serializer);
    static core::Bytes EncodeTerrain(const Terrain& terrain, Serializer& serializer);
    static core::Bytes EncodeParticleSource(const ParticleEmitter& emitter, Serializer& serializer);
    static core::Bytes EncodeSkinnedMeshDrawer(const SkinnedMeshDrawer& drawer,
                                               Serializer& serializer);
    static core::Value DecodeSkinnedMeshDrawer(ByteView entry, size_t& pos, engine::GameObject& go,
                                               Serializer& serializer);
    static inline const std::initializer_list<const char*> ParticleEmitterMembers = {
        "emit",
        "minSize",
        "maxSize",
        "minEnergy",
        "maxEnergy",
        "minEmission",
        "maxEmission",
        "emitterVelocityScale",
        "worldVelocity",
        "localVelocity",
        "rndVelocity",
        "useWorldSpace",
        "rndRotation",
        "angularVelocity",
        "rndAngularVelocity",
        "enabled"};
    // Reads one component reference at pos and applies its record to the scene object.
    static core::Value SetComponent(ByteView bytes, size_t& pos, engine::GameObject& go,
                                    Serializer& serializer);
    static core::Value SetTransform(ByteView entry, size_t& pos, engine::GameObject& go);
    static core::Value SetLayoutRect(ByteView entry, size_t& pos, engine::GameObject& go);
    static core::Value SetLight(ByteView entry, size_t& pos, engine::GameObject& go,
                                Serializer& serializer);
    static core::Value SetCamera(ByteView entry, size_t& pos, engine::GameObject& go);
    static core::Value SetMeshHolder(ByteView entry, size_t& pos, engine::GameObject& go,
                                     Serializer& serializer);
    static core::Value SetMeshDrawer(ByteView entry, size_t& pos, engine::GameObject& go,
                                     Serializer& serializer);
    static core::Value SetPhysicsBody(ByteView entry, size_t& pos, engine::GameObject& go);
    static core::Value SetProjector(ByteView entry, size_t& pos, engine::GameObject& go,
                                    Serializer& serializer);
    static core::Value SetCollider(ByteView entry, size_t& pos, engine::GameObject& go,
                                   Serializer& serializer);
    // The table-bodied records of terrains and particle emitters.
    static core::Value SetTable(ByteView entry, size_t& pos, engine::GameObject& go,
                                Serializer& serializer, const std::string& recordName);
    static core::Value SetUnknowComponent(ByteView entry, size_t& pos, engine::GameObject& go,
                                          Serializer& serializer);
    // The record name of a component's class ("Transform", "Camera", or its registered name).
    static std::string RecordName(const engine::Component& component);

    static void Reset();
};

}  // namespace Ostrel
