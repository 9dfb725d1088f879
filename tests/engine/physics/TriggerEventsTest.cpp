#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::RigidbodyType2D;

class TriggerEventsTest : public PhysicsFixture {
protected:
    // A circle trigger; kind: null for a collider without a body.
    static engine::GameObject* Zone(const std::string& name, core::Vector2 at, float radius,
                                    const RigidbodyType2D* kind) {
        engine::GameObject* go =
            Circle(name, at, radius, kind ? *kind : RigidbodyType2D::Static, kind != nullptr);
        go->GetComponent<engine::Collider2D>()->SetIsTrigger(true);
        return go;
    }
};

struct TriggerCase {
    const char* label;
    bool zoneHasBody;
    RigidbodyType2D zone;
    bool otherHasBody;
    RigidbodyType2D other;
    bool reports;
};

class TriggerKindsTest : public TriggerEventsTest,
                         public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerKindsTest, EnterStayExitOnBothSides) {
    const TriggerCase& k = GetParam();
    engine::GameObject* zone =
        Zone("Zone", {0.0f, 0.0f}, 100.0f, k.zoneHasBody ? &k.zone : nullptr);
    engine::GameObject* other = Circle("Other", {50.0f, 0.0f}, 20.0f, k.other, k.otherHasBody);
    auto* zoneLog = zone->AddComponent<EventLogger>();
    auto* otherLog = other->AddComponent<EventLogger>();
    Steps(3);
    EXPECT_EQ(Pos(other), core::Vector2(50.0f, 0.0f)) << "a trigger pushes nothing";
    other->transform()->SetPosition({500.0f, 0.0f, 0.0f});
    Steps(2);
    if (!k.reports) {
        EXPECT_TRUE(zoneLog->log.empty());
        EXPECT_TRUE(otherLog->log.empty());
        return;
    }
    EXPECT_EQ(zoneLog->Folded(),
              (std::vector<std::string>{"TriggerEnter:Other", "TriggerStay:Other x2",
                                        "TriggerExit:Other"}));
    EXPECT_EQ(
        otherLog->Folded(),
        (std::vector<std::string>{"TriggerEnter:Zone", "TriggerStay:Zone x2", "TriggerExit:Zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerKindsTest,
    ::testing::Values(TriggerCase{"StaticZoneDynamic", false, RigidbodyType2D::Static, true,
                                  RigidbodyType2D::Dynamic, true},
                      TriggerCase{"StaticZoneKinematic", false, RigidbodyType2D::Static, true,
                                  RigidbodyType2D::Kinematic, true},
                      TriggerCase{"KinematicZoneStatic", true, RigidbodyType2D::Kinematic, false,
                                  RigidbodyType2D::Static, true},
                      TriggerCase{"KinematicZoneKinematic", true, RigidbodyType2D::Kinematic, true,
                                  RigidbodyType2D::Kinematic, true},
                      TriggerCase{"DynamicZoneDynamic", true, RigidbodyType2D::Dynamic, true,
                                  RigidbodyType2D::Dynamic, true},
                      TriggerCase{"StaticZoneStaticBody", false, RigidbodyType2D::Static, true,
                                  RigidbodyType2D::Static, false},
                      TriggerCase{"StaticZoneStatic", false, RigidbodyType2D::Static, false,
                                  RigidbodyType2D::Static, false}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) {
        return std::string(info.param.label);
    });

TEST_F(TriggerEventsTest, TriggerEnabledAroundARestingBodyReportsEnter) {
    engine::GameObject* hero = Circle("Hero", {0.0f, 0.0f}, 50.0f);
    Steps(60);
    ASSERT_TRUE(Body(hero)->IsSleeping());
    auto* heroLog = hero->AddComponent<EventLogger>();
    engine::GameObject* zone = Zone("Zone", {30.0f, 0.0f}, 100.0f, nullptr);
    auto* zoneCollider = zone->GetComponent<engine::Collider2D>();
    zoneCollider->SetEnabled(false);
    Steps(2);
    EXPECT_TRUE(heroLog->log.empty());
    zoneCollider->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(heroLog->log, std::vector<std::string>{"TriggerEnter:Zone"});
}

TEST_F(TriggerEventsTest, LeavingColliderOwesItsPartnersAnExitAtOnce) {
    RigidbodyType2D kinematic = RigidbodyType2D::Kinematic;
    engine::GameObject* zone = Zone("Zone", {0.0f, 0.0f}, 100.0f, &kinematic);
    engine::GameObject* a = Circle("A", {20.0f, 0.0f}, 10.0f);
    engine::GameObject* b = Circle("B", {-20.0f, 0.0f}, 10.0f);
    auto* zoneLog = zone->AddComponent<EventLogger>();
    auto* aLog = a->AddComponent<EventLogger>();
    Steps(1);
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 2);

    // Disabling the zone's collider: A hears the exit now, naming the zone.
    zone->GetComponent<engine::Collider2D>()->SetEnabled(false);
    EXPECT_EQ(aLog->log.back(), "TriggerExit:Zone");
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 0) << "the leaving side hears nothing";
    zone->GetComponent<engine::Collider2D>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(aLog->log.back(), "TriggerEnter:Zone");

    // Destroying B: the zone hears its exit when B goes, with B still readable.
    zoneLog->log.clear();
    engine::Object::Destroy(b);
    Steps(1);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 1);
    EXPECT_EQ(zoneLog->log.back(), "TriggerExit:B");
    Steps(1);
    EXPECT_EQ(zoneLog->log.back(), "TriggerStay:A");
}

TEST_F(TriggerEventsTest, LayerMatrixFiltersTriggersAndQueriesMayIgnoreThem) {
    engine::GameObject* zone = Zone("Zone", {0.0f, 0.0f}, 100.0f, nullptr);
    zone->SetLayer(12);
    engine::GameObject* hero = Circle("Hero", {0.0f, 0.0f}, 10.0f);
    hero->SetLayer(13);
    auto* log = hero->AddComponent<EventLogger>();
    engine::Physics2D::IgnoreLayerCollision(12, 13);
    Steps(2);
    EXPECT_TRUE(log->log.empty());
    engine::Physics2D::IgnoreLayerCollision(12, 13, false);
    Steps(1);
    EXPECT_EQ(log->log, std::vector<std::string>{"TriggerEnter:Zone"});

    const engine::Collider2D* zoneCollider = zone->GetComponent<engine::Collider2D>();
    EXPECT_EQ(engine::Physics2D::OverlapPointAll({50.0f, 0.0f}).size(), 1u);
    EXPECT_TRUE(engine::Physics2D::OverlapPointAll({50.0f, 0.0f}, -1, engine::QueryTriggers::Ignore)
                    .empty());
    engine::Physics2D::SetQueriesHitTriggers(false);
    EXPECT_TRUE(engine::Physics2D::OverlapPointAll({50.0f, 0.0f}).empty());
    EXPECT_EQ(engine::Physics2D::OverlapPoint({50.0f, 0.0f}, -1, engine::QueryTriggers::Collide),
              zoneCollider);
}

TEST_F(TriggerEventsTest, AStillTriggerMeetsAMovingTriggerOnce) {
    engine::GameObject* zone = Zone("Zone", {0.0f, 0.0f}, 100.0f, nullptr);
    const RigidbodyType2D kinematic = RigidbodyType2D::Kinematic;
    engine::GameObject* shot = Zone("Shot", {500.0f, 0.0f}, 10.0f, &kinematic);
    auto* zoneLog = zone->AddComponent<EventLogger>();
    auto* shotLog = shot->AddComponent<EventLogger>();
    Steps(1);
    EXPECT_TRUE(zoneLog->log.empty());
    shot->transform()->SetPosition({60.0f, 0.0f, 0.0f});
    Steps(2);
    shot->transform()->SetPosition({-500.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(zoneLog->Folded(), (std::vector<std::string>{"TriggerEnter:Shot", "TriggerStay:Shot",
                                                           "TriggerExit:Shot"}));
    EXPECT_EQ(shotLog->Folded(), (std::vector<std::string>{"TriggerEnter:Zone", "TriggerStay:Zone",
                                                           "TriggerExit:Zone"}));
}

// Listens to entries only: the stays and exits it never overrode are not its business.
class EnterOnly : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override { (void)other; }
};
class EnterOnlyChild : public EnterOnly {};
class AllTriggers : public EventLogger {};

TEST_F(TriggerEventsTest, BehavioursHearOnlyThePhysicsCallbacksTheirClassOverrides) {
    engine::GameObject* go = Circle("Hero", {0.0f, 0.0f}, 10.0f);
    struct Case {
        engine::Behaviour* behaviour;
        bool enter, stay, exit, collision;
    };
    const Case cases[] = {
        {go->AddComponent<EnterOnly>(), true, false, false, false},
        {go->AddComponent<EnterOnlyChild>(), true, false, false, false},
        {go->AddComponent<AllTriggers>(), true, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.behaviour->Hears(engine::detail::kTriggerEnterHook), c.enter);
        EXPECT_EQ(c.behaviour->Hears(engine::detail::kTriggerStayHook), c.stay);
        EXPECT_EQ(c.behaviour->Hears(engine::detail::kTriggerExitHook), c.exit);
        EXPECT_EQ(c.behaviour->Hears(engine::detail::kCollisionStayHook), c.collision);
    }
}

TEST_F(TriggerEventsTest, TriggersAreTouchingWhileTheyOverlap) {
    engine::GameObject* zone = Zone("Zone", {0.0f, 0.0f}, 100.0f, nullptr);
    engine::GameObject* hero = Circle("Hero", {0.0f, 0.0f}, 10.0f);
    hero->SetLayer(3);
    const auto* zc = zone->GetComponent<engine::Collider2D>();
    const auto* hc = hero->GetComponent<engine::Collider2D>();
    Steps(1);
    EXPECT_TRUE(zc->IsTouching(hc));
    EXPECT_TRUE(Body(hero)->IsTouching(zc));
    EXPECT_TRUE(zc->IsTouchingLayers(1 << 3));
    EXPECT_FALSE(zc->IsTouchingLayers(1 << 4));
    hero->transform()->SetPosition({400.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_FALSE(zc->IsTouching(hc));
}

}  // namespace
}  // namespace physicstest
