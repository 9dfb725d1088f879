/*
 * Measures a path made of linked points and converts between a distance along it and a place on
 * it. Each point stores its distance from the first one when it starts, and the manager's lookups
 * walk the next links comparing against those stored values. The total length, in contrast, is
 * measured from the positions at each call. The ends of the path come from the racePoints list, so
 * that list and the links must describe the same order.
 */
#include "economy/RaceManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

core::Vector3 RacePoint::Position() const {
    return transform()->position();
}

void RacePoint::Start() {
    // The points show only while the paths are laid out, not in the game.
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        renderer->SetEnabled(false);
    }
    if (auto* graphic = GetComponent<engine::Graphic>()) {
        graphic->SetEnabled(false);
    }
    // Computes the points before this one as well, so the result does not depend on which point
    // starts first.
    computeRaceDistance();
}

// Joins the two neighbours as when removing from a doubly linked list, so walks in both directions
// skip this point. Just the links change here; stored distances change when computeRaceDistance
// runs again.
void RacePoint::OnDestroy() {
    RacePoint* before = previous.get();
    RacePoint* after = next.get();
    if (before && after) {
        before->next = after;
        after->previous = before;
    } else if (before) {
        before->next = nullptr;
    } else if (after) {
        after->previous = nullptr;
    }
}

// Recursion goes back through the previous links and stops at a point without one, so the links
// must not form a ring. Points at x = 0, 3 and 7 get the distances 0, 3 and 7.
float RacePoint::computeRaceDistance() {
    RacePoint* before = previous.get();
    distance = before ? before->computeRaceDistance() +
                            core::Vector3::Distance(before->Position(), Position())
                      : 0.0f;
    return distance;
}

RacePoint* RaceManager::Last() const {
    return racePoints.empty() ? nullptr : racePoints.back().get();
}

// The size test comes first because size() is unsigned: subtracting 2 from a smaller size would
// wrap round to a huge index.
RacePoint* RaceManager::SecondToLast() const {
    return racePoints.size() < 2 ? nullptr : racePoints[racePoints.size() - 2].get();
}

float RaceManager::getRaceDistance() const {
    float total = 0.0f;
    for (RacePoint* p = startPoint.get(); p && p->next; p = p->next.get()) {
        total += core::Vector3::Distance(p->Position(), p->next->Position());
    }
    return total;
}

// Finds the last point whose stored distance is not above the one asked for, then interpolates to
// the next. With points at 0, 3 and 7, a distance of 5 stops at the point at 3, with a span of 4
// and t = 0.5, halfway along that segment. Without a start point the result is the zero vector.
core::Vector3 RaceManager::getRacePosition(float distance) const {
    RacePoint* point = startPoint.get();
    if (!point) {
        return {};
    }
    if (distance == 0.0f) {
        return point->Position();
    }
    RacePoint* last = Last();
    if (distance == getRaceDistance() && last) {
        return last->Position();
    }
    while (point->next && distance >= point->next->distance) {
        point = point->next.get();
    }
    if (RacePoint* next = point->next.get()) {
        const float span = next->distance - point->distance;
        // Two points at the same place give a span of 0, and t stays 0 instead of dividing by it.
        const float t = span > 0.0f ? (distance - point->distance) / span : 0.0f;
        return core::Vector3::Lerp(point->Position(), next->Position(), t);
    }
    return last ? last->Position() : point->Position();
}

core::Vector2 RaceManager::GetRaceDirection(float distance) const {
    auto direction = [](const RacePoint* from, const RacePoint* to) {
        // A missing end gives a zero vector, so a path of one point has no direction.
        if (!from || !to) {
            return core::Vector2{};
        }
        const core::Vector3 d = to->Position() - from->Position();
        return core::Vector2(d);
    };
    RacePoint* point = startPoint.get();
    if (!point) {
        return {};
    }
    if (distance == 0.0f) {
        return direction(point, point->next.get());
    }
    // At the exact end no segment follows, so the last one gives the direction; the same holds
    // past the end, below.
    if (distance == getRaceDistance()) {
        return direction(SecondToLast(), Last());
    }
    while (point->next && distance >= point->next->distance) {
        point = point->next.get();
    }
    if (point->next) {
        return direction(point, point->next.get());
    }
    return direction(SecondToLast(), Last());
}

// Checkpoint is read and written: the search starts there and the point reached is stored back, so
// the next call need not walk from the start. An empty checkpoint gives 0 and stays empty. On a
// segment of length 10 along x, a position 4 along it adds 4 and stops; one 14 along adds 10 and
// is projected again on the next segment.
float RaceManager::getDistanceInRace(const core::Vector3& position,
                                     engine::Ref<RacePoint>& checkpoint) const {
    RacePoint* point = checkpoint.get();
    if (!point) {
        return 0.0f;
    }
    float distance = point->distance;
    while (RacePoint* next = point->next.get()) {
        const core::Vector3 segment = next->Position() - point->Position();
        const core::Vector3 offset = position - point->Position();
        // A segment without length has no direction to project on; the zero vector avoids a
        // division by zero.
        const float lengthSq = core::Vector3::Dot(segment, segment);
        const core::Vector3 projection =
            lengthSq > 0.0f ? segment * (core::Vector3::Dot(offset, segment) / lengthSq)
                            : core::Vector3{};
        const float projected = core::Vector2{projection.x, projection.z}.magnitude();
        const float length = core::Vector2{segment.x, segment.z}.magnitude();
        if (projected <= length) {
            distance += projected;
            break;
        }
        distance += length;
        point = next;
    }
    // When the links run out, this is the last point and the distance is that of the path up to
    // it.
    checkpoint = point;
    return distance;
}

// The distance is not registered, since Start computes it from the links and positions.
void RacePoint::Register() {
    engine::ComponentRegistry::Register<RacePoint>("RacePoint")
        .Member("raceManager", &RacePoint::raceManager)
        .Member("previous", &RacePoint::previous)
        .Member("next", &RacePoint::next);
}

void RaceManager::Register() {
    engine::ComponentRegistry::Register<RaceManager>("RaceManager")
        .Member("startPoint", &RaceManager::startPoint)
        .Member("racePoints", &RaceManager::racePoints);
}
