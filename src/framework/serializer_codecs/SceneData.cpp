/*
 * Rebuilds vertex normals by summing the face normals of the triangles around a vertex and then
 * normalizing the sums.
 */
#include "framework/serializer_codecs/SceneData.h"

namespace Ostrel {

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), core::Vector3{0, 0, 0});
    // An incomplete triple at the end is ignored: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        const auto n = vertices.size();
        if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n ||
            static_cast<size_t>(c) >= n) {
            continue;  // an index outside the mesh adds nothing
        }
        const core::Vector3 u = vertices[static_cast<size_t>(b)] - vertices[static_cast<size_t>(a)];
        const core::Vector3 v = vertices[static_cast<size_t>(c)] - vertices[static_cast<size_t>(a)];
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // larger triangles weigh more.
        const core::Vector3 face{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z,
                                 u.x * v.y - u.y * v.x};
        for (int32_t i : {a, b, c}) {
            normals[static_cast<size_t>(i)] = normals[static_cast<size_t>(i)] + face;
        }
    }
    for (core::Vector3& normal : normals) {
        normal = normal.normalized();
    }
}

}  // namespace Ostrel
