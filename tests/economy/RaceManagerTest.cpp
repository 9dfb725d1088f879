/*
 * Lays out a small race path of linked points and checks that RaceManager turns a distance along
 * it into a position and a direction. The fixture links the points both ways, registers them with
 * the manager and runs one frame before a test measures anything. One test reads the untouched
 * path, the other destroys a point and checks how the links and the total length follow.
 */
#include "economy/RaceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

// A path (0,0) -> (3,4) -> (3,10) -> (0,10): segments of 5, 6 and 3.
class RaceManagerTest : public testsupport::EngineFixture {
protected:
    // The points must be linked, listed and given a start before the frame at the end runs,
    // because the tests rely on what that frame works out.
    void SetUp() override {
        EngineFixture::SetUp();
        race = engine::GameObject::Create("Race")->AddComponent<RaceManager>();
        const std::vector<core::Vector3> at = {{0, 0, 0}, {3, 4, 0}, {3, 10, 0}, {0, 10, 0}};
        for (const core::Vector3& p : at) {
            engine::GameObject* go = engine::GameObject::Create("Point");
            go->transform()->SetPosition(p);
            marks.push_back(go->AddComponent<engine::Image>());
            RacePoint* point = go->AddComponent<RacePoint>();
            point->raceManager = race;
            // Links both directions at once; the first point is left without a previous one and
            // the last without a next one, which marks the ends of the path.
            if (!points.empty()) {
                point->previous = points.back();
                points.back()->next = point;
            }
            points.push_back(point);
            race->racePoints.emplace_back(point);
        }
        race->startPoint = points.front();
        Frames(1);
    }
    RaceManager* race = nullptr;
    std::vector<RacePoint*> points;
    std::vector<engine::Image*> marks;  // what shows the points while laying out the path
};

// The direction is the whole vector of the segment, not a unit vector: on the first segment it is
// (3,4), with length 5.
TEST_F(RaceManagerTest, PositionsAndDirectionsFollowTheDistanceAlongThePath) {
    for (const engine::Image* mark : marks) {
        EXPECT_FALSE(mark->enabled());  // hidden in the game
    }
    // The total is 5 + 6 + 3 = 14, and the third point lies 5 + 6 = 11 from the start.
    EXPECT_FLOAT_EQ(race->getRaceDistance(), 14.0f);
    EXPECT_FLOAT_EQ(points[2]->getRaceDistance(), 11.0f);
    struct Case {
        float distance;
        core::Vector3 position;
        core::Vector2 direction;
    };
    const std::vector<Case> cases = {
        {0.0f, {0, 0, 0}, {3, 4}},     // the first point
        {2.5f, {1.5f, 2, 0}, {3, 4}},  // halfway along the first segment
        {5.0f, {3, 4, 0}, {0, 6}},     // an inner point: the segment that starts there
        {14.0f, {0, 10, 0}, {-3, 0}},  // the exact length: the last point
        {20.0f, {0, 10, 0}, {-3, 0}},  // past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const core::Vector3 p = race->getRacePosition(c.distance);
        EXPECT_NEAR(p.x, c.position.x, 1e-5f);
        EXPECT_NEAR(p.y, c.position.y, 1e-5f);
        const core::Vector2 d = race->GetRaceDirection(c.distance);
        EXPECT_FLOAT_EQ(d.x, c.direction.x);
        EXPECT_FLOAT_EQ(d.y, c.direction.y);
    }
}

TEST_F(RaceManagerTest, RemovingAnInnerPointJoinsItsNeighboursAndKeepsStoredDistances) {
    // Destroys at once rather than later in the frame, since the links are checked on the very
    // next lines.
    engine::Object::DestroyImmediate(points[1]->gameObject());
    EXPECT_EQ(points[0]->next.get(), points[2]);
    EXPECT_EQ(points[2]->previous.get(), points[0]);
    // (0,0) -> (3,10) is sqrt(109), then 3 more.
    EXPECT_NEAR(race->getRaceDistance(), std::sqrt(109.0f) + 3.0f, 1e-4f);
    // The total is now about 13.44, but the last point still reports the 14 measured on the full
    // path: stored distances aren't worked out again.
    EXPECT_FLOAT_EQ(points[3]->getRaceDistance(), 14.0f);
}

}  // namespace
