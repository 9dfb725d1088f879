#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "core/ReflectTraits.h"
#include "core/Reflectable.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/curves/QGCurveInstance.h"

// Geometry generated along a curve (vertices and triangle indices).
struct QGCurveMeshData {
    std::vector<core::Vector3> vertices;
    std::vector<int32_t> triangles;

    void Clear() {
        vertices.clear();
        triangles.clear();
    }
};

// Makes a mesh along a curve. The shapes a stroke should take are not designed yet, so the
// generators produce no geometry; the frame lets scenes carry their settings already.
class QGCurveMesh : public core::Reflectable {
public:
    // Fills mesh and returns it.
    virtual std::shared_ptr<QGCurveMeshData> GenerateMesh(
        const QGCurveInstance* curve, std::shared_ptr<QGCurveMeshData> mesh) = 0;
    // A new mesh.
    virtual std::shared_ptr<QGCurveMeshData> GenerateMesh(const QGCurveInstance* curve) = 0;
};

class QGCurveMeshStroke : public QGCurveMesh {
public:
    int32_t precision = 0;

    // Empties the mesh (a new one when null) and returns it.
    std::shared_ptr<QGCurveMeshData> GenerateMesh(const QGCurveInstance* curve,
                                                  std::shared_ptr<QGCurveMeshData> mesh) override;
    std::shared_ptr<QGCurveMeshData> GenerateMesh(const QGCurveInstance* curve) override;
};

// A curve's mesh in the scene; updating it does nothing yet (see QGCurveMesh).
class QGCurveMeshInstance : public engine::Behaviour {
public:
    int32_t precision() const { return _precision; }
    void SetPrecision(int32_t value) { _precision = value; }

    engine::Ref<QGCurveInstance> curve;
    std::shared_ptr<QGCurveMesh> meshGenerator;

    void UpdateMesh() {}

    int32_t _precision = 0;
};

namespace core {
// Scene fields: {"type": "QGCurveMeshStroke", <its members>}, a registered class derived from
// QGCurveMesh; null for none.
CORE_DECLARE_REFLECT_TRAITS(std::shared_ptr<QGCurveMesh>);
}  // namespace core
