#pragma once

#include <vector>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class RaceManager;

// One point of a chest-map path, linked to its neighbours; `distance` is the path length from
// the first point to it (scene units), computed when the point starts.
class RacePoint : public engine::Behaviour {
public:
    engine::Ref<RaceManager> raceManager;
    engine::Ref<RacePoint> previous;
    engine::Ref<RacePoint> next;
    float distance = 0.0f;

    void Start() override;
    void OnDestroy() override;

    // 0 without a previous point, else the previous point's distance (computed again, all the
    // way back) plus the straight distance to it. Stored and returned.
    float computeRaceDistance();
    RaceManager* getRaceManager() const { return raceManager.get(); }
    void setRaceManager(RaceManager* manager) { raceManager = manager; }
    float getRaceDistance() const { return distance; }
    core::Vector3 Position() const;
};

// A path of linked points on the chest map, measured by distance along it: the runners and the
// trail dots of the map slots are placed with it. A path needs at least two points.
class RaceManager : public engine::Behaviour {
public:
    engine::Ref<RacePoint> startPoint;
    std::vector<engine::Ref<RacePoint>> racePoints;  // in path order, for the end of the path

    // The sum of the segments from the start along the links, measured at each call.
    float getRaceDistance() const;
    // The position at that distance along the path; the last point past its end.
    core::Vector3 getRacePosition(float distance) const;
    // The direction (x, y, not normalised) of the segment at that distance.
    core::Vector2 GetRaceDirection(float distance) const;
    // The distance along the path of a position's projection, searching from the checkpoint
    // and moving it forward (segments measured in the x-z plane).
    float getDistanceInRace(const core::Vector3& position,
                            engine::Ref<RacePoint>& checkpoint) const;

private:
    RacePoint* Last() const;
    RacePoint* SecondToLast() const;
};
