#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/PhysicsWorld.h"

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
    using namespace engine::detail;
    engine::GameObject* go = Circle("Hero", {0.0f, 0.0f}, 10.0f);
    EXPECT_EQ(go->physicsHooksHeard(), 0) << "a collider and a body listen to nothing";
    struct Case {
        std::function<engine::Behaviour*()> add;
        bool enter, stay, exit, collision;
        uint16_t objectHears;  // the object's hooks once the behaviour is on it
    };
    const Case cases[] = {
        {[&] { return go->AddComponent<EnterOnly>(); }, true, false, false, false,
         kTriggerEnterHook},
        {[&] { return go->AddComponent<EnterOnlyChild>(); }, true, false, false, false,
         kTriggerEnterHook},
        {[&] { return go->AddComponent<AllTriggers>(); }, true, true, true, true, kAllPhysicsHooks},
    };
    for (const Case& c : cases) {
        engine::Behaviour* b = c.add();
        EXPECT_EQ(b->Hears(kTriggerEnterHook), c.enter);
        EXPECT_EQ(b->Hears(kTriggerStayHook), c.stay);
        EXPECT_EQ(b->Hears(kTriggerExitHook), c.exit);
        EXPECT_EQ(b->Hears(kCollisionStayHook), c.collision);
        EXPECT_EQ(go->physicsHooksHeard(), c.objectHears);
    }
}

// A listener put on an object in the middle of an overlap, from outside or from another
// object's hook during the delivery, hears the very next event about it.
class AddsLoggerToPartner : public engine::Behaviour {
public:
    void OnTriggerStay2D(engine::Collider2D* other) override {
        if (other != nullptr && other->gameObject()->GetComponent<EventLogger>() == nullptr) {
            other->gameObject()->AddComponent<EventLogger>();
        }
    }
};

TEST_F(TriggerEventsTest, ListenerAddedDuringAnOverlapHearsTheNextEvent) {
    engine::GameObject* zone = Zone("Zone", {0.0f, 0.0f}, 100.0f, nullptr);
    engine::GameObject* hero = Circle("Hero", {-40.0f, 0.0f}, 10.0f);
    engine::GameObject* late = Circle("Late", {40.0f, 0.0f}, 10.0f);
    Steps(2);
    auto* heroLog = hero->AddComponent<EventLogger>();
    Steps(1);
    EXPECT_EQ(heroLog->log, std::vector<std::string>{"TriggerStay:Zone"});
    // The zone's stays come in pair order (Zone and Hero, then Zone and Late): Late's logger
    // is added while the zone hears its stay with Late, before Late's own side is delivered.
    zone->AddComponent<AddsLoggerToPartner>();
    Steps(1);
    auto* lateLog = late->GetComponent<EventLogger>();
    ASSERT_NE(lateLog, nullptr);
    EXPECT_EQ(lateLog->log, std::vector<std::string>{"TriggerStay:Zone"});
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

// Logs the trigger entries it hears under its label; the first one may act on the others.
class EnterReceiver : public engine::Behaviour {
public:
    std::string label;
    std::vector<std::string>* out = nullptr;
    std::function<void()> react;
    void OnTriggerEnter2D(engine::Collider2D*) override {
        out->push_back(label);
        if (react) {
            std::function<void()> once = std::move(react);
            react = nullptr;
            once();
        }
    }
};

struct ReceiverCase {
    const char* label;
    // What A does when it hears the entry: given B (on A's object), the body object above and
    // the collider's object.
    std::function<void(engine::Behaviour* b, engine::GameObject* bodyObject,
                       engine::GameObject* colliderObject)>
        react;
    std::vector<std::string> heard;  // in the step of the entry
};

class ReceiverReactionTest : public TriggerEventsTest,
                             public ::testing::WithParamInterface<ReceiverCase> {};

// A collider on a child of its body's object: A and B on the collider's object, then C on the
// body's object hear the entry, in that order, unless A's reaction took them away first.
TEST_P(ReceiverReactionTest, LaterReceiversHearOnlyWhileTheyAreStillThere) {
    const ReceiverCase& k = GetParam();
    Zone("Zone", {0.0f, 0.0f}, 100.0f, nullptr);
    engine::GameObject* bodyObject = engine::GameObject::Create("Hero");
    bodyObject->transform()->SetPosition({500.0f, 0.0f, 0.0f});
    bodyObject->AddComponent<engine::Rigidbody2D>();
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    hand->transform()->SetParent(bodyObject->transform());
    hand->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    hand->AddComponent<engine::CircleCollider2D>()->SetRadius(10.0f);
    std::vector<std::string> heard;
    auto receiver = [&heard](engine::GameObject* go, const char* label) {
        auto* r = go->AddComponent<EnterReceiver>();
        r->label = label;
        r->out = &heard;
        return r;
    };
    EnterReceiver* a = receiver(hand, "A");
    EnterReceiver* b = receiver(hand, "B");
    receiver(bodyObject, "C");
    a->react = [&] { k.react(b, bodyObject, hand); };
    Steps(1);
    ASSERT_TRUE(heard.empty());
    bodyObject->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(heard, k.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, ReceiverReactionTest,
    ::testing::Values(
        ReceiverCase{"Nothing", [](auto*, auto*, auto*) {}, {"A", "B", "C"}},
        ReceiverCase{
            "DestroyNextNow",
            [](engine::Behaviour* b, auto*, auto*) { engine::Object::DestroyImmediate(b); },
            {"A", "C"}},
        ReceiverCase{"DestroyNextLater",
                     [](engine::Behaviour* b, auto*, auto*) { engine::Object::Destroy(b); },
                     {"A", "C"}},
        ReceiverCase{
            "DestroyBodyObjectNow",
            [](auto*, engine::GameObject* body, auto*) { engine::Object::DestroyImmediate(body); },
            {"A"}},
        ReceiverCase{"DestroyBodyObjectLater",
                     [](auto*, engine::GameObject* body, auto*) { engine::Object::Destroy(body); },
                     {"A"}},
        // The hand is inactive now: B hears nothing, the body's object still does.
        ReceiverCase{"DeactivateColliderObject",
                     [](auto*, auto*, engine::GameObject* hand) { hand->SetActive(false); },
                     {"A", "C"}},
        // A receiver added meanwhile waits for the next event.
        ReceiverCase{
            "AddReceiver",
            [](auto*, auto*, engine::GameObject* hand) { hand->AddComponent<EnterReceiver>(); },
            {"A", "B", "C"}}),
    [](const ::testing::TestParamInfo<ReceiverCase>& info) {
        return std::string(info.param.label);
    });

// Whether a and b should be reported touching now, tried on every two of their shapes as the
// trigger pairs are defined: the trigger's shape first (each trigger's when both are).
bool ShouldTouch(engine::Collider2D& a, engine::Collider2D& b) {
    if (!a.isTrigger() && !b.isTrigger()) {
        return false;
    }
    for (b2Fixture* fa : a.physicsBinding().fixtures) {
        for (b2Fixture* fb : b.physicsBinding().fixtures) {
            if (!engine::detail::TriggerTracker::MayPair(a, fa, b, fb)) {
                continue;
            }
            auto overlap = [](b2Fixture* trigger, b2Fixture* other) {
                return b2TestOverlap(trigger->GetShape(), 0, other->GetShape(), 0,
                                     trigger->GetBody()->GetTransform(),
                                     other->GetBody()->GetTransform());
            };
            if ((fa->IsSensor() && overlap(fa, fb)) || (fb->IsSensor() && overlap(fb, fa))) {
                return true;
            }
        }
    }
    return false;
}

// Every kind of trigger pair in one moving scene, compared after each step with the pairs
// worked out shape against shape: still triggers met by dynamic and kinematic movers, moving
// triggers of each kind, a body frozen entirely (run as kinematic) teleported around, a body
// held on one axis, a body carried along by its moving parent, a layer switched off and on and
// a trigger switched off and on.
TEST_F(TriggerEventsTest, TriggerPairsMatchShapeAgainstShapeEveryStep) {
    using engine::RigidbodyConstraints2D;
    Walls({400.0f, 400.0f});
    std::vector<engine::GameObject*> all;
    auto trigger = [&](engine::GameObject* go) {
        go->GetComponent<engine::Collider2D>()->SetIsTrigger(true);
        return go;
    };
    auto moving = [&](engine::GameObject* go, core::Vector2 v) {
        Body(go)->SetVelocity(v);
        all.push_back(go);
        return go;
    };
    // Still triggers: circles and boxes without a body, one on a static body.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const core::Vector2 at{-300.0f + 200.0f * i, -300.0f + 200.0f * j};
            all.push_back(trigger((i + j) % 2 == 0 ? Circle("Zone", at, 60.0f, {}, false)
                                                   : Box("Zone", at, {90.0f, 120.0f})));
        }
    }
    all.push_back(trigger(Circle("StaticBodyZone", {0.0f, 0.0f}, 70.0f, RigidbodyType2D::Static)));
    for (int i = 0; i < 6; ++i) {
        moving(Circle("Ball", {-250.0f + 100.0f * i, 40.0f * i - 200.0f}, 15.0f),
               {300.0f + 40.0f * i, 170.0f - 60.0f * i});
    }
    moving(trigger(Circle("DynamicShot", {-100.0f, 250.0f}, 25.0f)), {-350.0f, -280.0f});
    moving(trigger(Circle("DynamicShot", {150.0f, -250.0f}, 25.0f)), {260.0f, 330.0f});
    moving(trigger(Circle("KinematicShot", {-380.0f, -100.0f}, 30.0f, RigidbodyType2D::Kinematic)),
           {180.0f, 40.0f});
    moving(Circle("KinematicBall", {380.0f, 100.0f}, 20.0f, RigidbodyType2D::Kinematic),
           {-200.0f, -30.0f});
    engine::GameObject* frozen = Circle("Frozen", {-300.0f, -300.0f}, 20.0f);
    Body(frozen)->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    all.push_back(frozen);
    engine::GameObject* rail = moving(Circle("Rail", {-320.0f, 300.0f}, 20.0f), {250.0f, -400.0f});
    Body(rail)->SetConstraints(RigidbodyConstraints2D::FreezePositionY);
    engine::GameObject* carrier =
        moving(Circle("Carrier", {-330.0f, 120.0f}, 10.0f), {1500.0f, 0.0f});
    engine::GameObject* carried = Circle("Carried", {-270.0f, 120.0f}, 15.0f);
    carried->transform()->SetParent(carrier->transform());
    all.push_back(carried);

    std::vector<engine::Collider2D*> colliders;
    for (engine::GameObject* go : all) {
        colliders.push_back(go->GetComponent<engine::Collider2D>());
    }
    int touching = 0;
    int carriedTouching = 0;
    for (int step = 0; step < 150; ++step) {
        if (step % 10 == 5) {
            frozen->transform()->SetPosition(
                {-300.0f + 40.0f * static_cast<float>(step % 15), -300.0f + 6.0f * step, 0.0f});
        }
        if (step == 40) {
            all[17]->SetLayer(4);
            engine::Physics2D::IgnoreLayerCollision(4, 0);
        }
        if (step == 60) {
            all[17]->SetLayer(0);
        }
        colliders[5]->SetEnabled(step < 70 || step > 90);
        // The carrier runs to and fro faster than Box2D's margin around a shape in its tree,
        // so that the carried body keeps meeting triggers Box2D has no contact with yet.
        const float x = carrier->transform()->position().x;
        if (x > 250.0f || x < -250.0f || step == 0) {
            Body(carrier)->SetVelocity({x > 0.0f ? -1500.0f : 1500.0f, 0.0f});
        }
        Steps(1);
        for (size_t i = 0; i < colliders.size(); ++i) {
            for (size_t j = i + 1; j < colliders.size(); ++j) {
                if (!colliders[i]->isTrigger() && !colliders[j]->isTrigger()) {
                    continue;  // solid contacts are not the question here
                }
                const bool expected = colliders[i]->enabled() && colliders[j]->enabled() &&
                                      ShouldTouch(*colliders[i], *colliders[j]);
                ASSERT_EQ(colliders[i]->IsTouching(colliders[j]), expected)
                    << "step " << step << ": " << all[i]->name() << " " << i << " and "
                    << all[j]->name() << " " << j;
                touching += expected ? 1 : 0;
                if (expected && all[j] == carried) {
                    ++carriedTouching;
                }
            }
        }
    }
    EXPECT_GT(touching, 300) << "the scene should keep its triggers busy";
    EXPECT_GT(carriedTouching, 10);
}

}  // namespace
}  // namespace physicstest
