#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Matrix4x4.h"
#include "core/Value.h"
#include "core/Vector.h"
#include "engine/Object.h"

namespace Ostrel {

// Kinds of scene data that our engine keeps but does not draw: they travel and round-trip as
// data only (the engine has no mesh renderer, no 3D physics materials and no terrain).

class Mesh : public engine::Object {
public:
    std::vector<core::Vector3> vertices;
    std::vector<core::Vector2> uv;
    std::vector<int32_t> triangles;
    std::vector<core::Vector3> normals;
    // Kept for skinned meshes; nothing reads them.
    std::vector<core::Vector4> tangents;
    std::vector<core::Vector2> uv2;
    std::vector<core::Color> colors;
    std::vector<core::Value> boneWeights;  // BoneWeight values
    std::vector<core::Matrix4x4> bindposes;

    // Flat normals of the triangles, averaged per vertex (what a reader makes of a mesh,
    // since the sender's normals do not travel).
    void RecalculateNormals();
};

// The platform's friction combine modes, stored raw.
enum class PhysicMaterialCombine : int32_t { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

class PhysicsMaterial : public engine::Object {
public:
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    int32_t frictionCombine = 0;
    int32_t bounceCombine = 0;
};

class TerrainData : public engine::Object {
public:
    int32_t heightmapResolution = 33;
    core::Vector3 heightmapScale{1.0f, 1.0f, 1.0f};
};

}  // namespace Ostrel
