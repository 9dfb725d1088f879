#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Quaternion.h"
#include "core/Vector.h"
#include "engine/Component.h"
#include "engine/render/Material.h"
#include "framework/serializer_codecs/SceneData.h"

namespace Ostrel {

// Components of 3D scenes that our 2D engine has no class for. Scene data that holds them is
// kept in these records so that it round-trips; nothing draws or simulates them.

class MeshHolder : public engine::Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
};

class MeshDrawer : public engine::Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;
    std::vector<std::shared_ptr<engine::Material>> sharedMaterials;
};

class RigidBody3D : public engine::Component {
public:
    core::Vector3 velocity;
    core::Vector3 angularVelocity;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    int32_t collisionDetectionMode = 0;
    core::Vector3 centerOfMass;
    core::Quaternion inertiaTensorRotation = core::Quaternion::Identity();
    core::Vector3 inertiaTensor{1, 1, 1};
    bool detectCollisions = true;
    bool useConeFriction = false;
    core::Vector3 position;
    core::Quaternion rotation = core::Quaternion::Identity();
    int32_t interpolation = 0;
    int32_t solverIterations = 6;
    float sleepVelocity = 0.005f;
    float sleepAngularVelocity = 0.0083f;
    float maxAngularVelocity = 7.0f;
    float mass = 1.0f;
    bool useGravity = true;
    bool freezeRotation = false;
    int32_t constraints = 0;
};

class Projector : public engine::Component {
public:
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;
    int32_t ignoreLayers = 0;
    std::shared_ptr<engine::Material> material;
};

// The 3D colliders: their records carry the name "Collider" and a table of their properties.
class Collider3D : public engine::Component {
public:
    bool isTrigger = false;
    std::shared_ptr<PhysicsMaterial> sharedMaterial;
};

class BoxCollider : public Collider3D {
public:
    core::Vector3 center;
    core::Vector3 size{1, 1, 1};
};

class SphereCollider : public Collider3D {
public:
    float radius = 0.5f;
    core::Vector3 center;
};

class CapsuleCollider : public Collider3D {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int32_t direction = 1;
    core::Vector3 center;
};

class MeshCollider : public Collider3D {
public:
    bool smoothSphereCollisions = false;
    bool convex = false;
    std::shared_ptr<Mesh> sharedMesh;
};

class Terrain : public engine::Component {
public:
    bool castShadows = true;
    int32_t lightmapIndex = -1;
    float basemapDistance = 1000.0f;
    int32_t heightmapMaximumLOD = 0;
    float heightmapPixelError = 5.0f;
    float detailObjectDensity = 1.0f;
    float detailObjectDistance = 80.0f;
    int32_t treeMaximumFullLODCount = 50;
    float treeCrossFadeLength = 5.0f;
    float treeBillboardDistance = 50.0f;
    float treeDistance = 5000.0f;
};

// A particle emitter of the older kind, with the sixteen settings its record carries.
class ParticleEmitter : public engine::Component {
public:
    std::string shape;  // "Ellipsoid" or "MeshParticle": the record's "class"
    bool emit = true;
    float minSize = 0.1f;
    float maxSize = 0.1f;
    float minEnergy = 3.0f;
    float maxEnergy = 3.0f;
    float minEmission = 50.0f;
    float maxEmission = 50.0f;
    float emitterVelocityScale = 0.05f;
    core::Vector3 worldVelocity;
    core::Vector3 localVelocity;
    core::Vector3 rndVelocity;
    bool useWorldSpace = true;
    bool rndRotation = false;
    float angularVelocity = 0.0f;
    float rndAngularVelocity = 0.0f;
    bool enabled = true;
};

// A skinned mesh: its own mesh, the transforms of its bones and its materials.
class SkinnedMeshDrawer : public engine::Component {
public:
    bool enabled = true;
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<core::Value> bones;  // transforms
    std::vector<std::shared_ptr<engine::Material>> materials;
};

// Registers the record classes with the component registry (their names are those the
// records carry), so that data can name them and the generic reader can fill them.
void RegisterSceneComponents();

}  // namespace Ostrel
