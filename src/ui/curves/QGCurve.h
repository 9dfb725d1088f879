#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/Math.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// Bezier curves through De Casteljau's repeated interpolation: the curve of degree n - 1 over
// all n control points, from the first point to the last. The `degre` arguments are carried
// for callers and do not change the result. No control point gives (0, 0, 0).
//
// The forms over positions take t modulo 1.01 (sign kept), so a t slightly past 1 still reads
// the end; the forms over scene objects read the objects' present world positions with t as
// given. Control objects that are gone are left out.
class QGCurve {
public:
    using Controls = std::vector<engine::Ref<engine::GameObject>>;

    // m points at t = i / (m - 1): the first is the first control point, the last the last.
    // One point is the first control point; m <= 0 gives none.
    static std::vector<core::Vector3> GetQGSpline(std::span<const core::Vector3> controlPoints,
                                                  int32_t nbPointsToCreate, int32_t degre);
    static std::vector<core::Vector3> GetQGSpline(const Controls& controlPoints,
                                                  int32_t nbPointsToCreate, int32_t degre);
    // Fills every point of outPoints the same way and returns it.
    static std::vector<core::Vector3>& GetQGSpline(std::span<const core::Vector3> controlPoints,
                                                   std::vector<core::Vector3>& outPoints,
                                                   int32_t degre);
    static std::vector<core::Vector3>& GetQGSpline(const Controls& controlPoints,
                                                   std::vector<core::Vector3>& outPoints,
                                                   int32_t degre);

    static core::Vector3 GetQGSplinePoint(std::span<const core::Vector3> controlPoints,
                                          int32_t degre, float t);
    static core::Vector3 GetQGSplinePoint(const Controls& controlPoints, int32_t degre, float t);

    // The evaluation itself, with t as given.
    static core::Vector3 GetQGSplinePointRecursifPart(std::span<const core::Vector3> controlPoints,
                                                      float t);

    // The world positions of the objects that still exist, in order.
    static std::vector<core::Vector3> PositionsOf(const Controls& controls);
};
