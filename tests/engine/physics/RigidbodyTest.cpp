/*
 * Checks how Rigidbody2D moves, collides, sleeps and stays in line with the transforms around it.
 * Most tests set a velocity, run a fixed number of 0.02 s steps and compare the position with
 * speed times time, so the step length is built into the expected numbers. Others move, re-parent,
 * add or destroy objects between steps and check that body, collider and transform agree, in
 * several places before the next step has run. The write-back tests go the other way, from body to
 * transform, below parents that are moved, turned or spinning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Physics2D;
using engine::RigidbodyType2D;

class RigidbodyTest : public PhysicsFixture {
protected:
    // The radius of 50 is built into the limits and gaps that the tests expect. Drag is zero
    // unless given, so a free ball covers exactly speed times time.
    engine::GameObject* Ball(core::Vector2 at, float bounciness, float drag = 0.0f) {
        engine::GameObject* ball = Circle("Ball", at, 50.0f);
        ball->GetComponent<engine::CircleCollider2D>()->SetSharedMaterial(
            std::make_shared<engine::PhysicsMaterial2D>("ball", 0.0f, bounciness));
        Body(ball)->SetDrag(drag);
        return ball;
    }
    // A circle body of radius 50 under `holder` placed at `at`, its own depth 7 in front of it.
    static engine::GameObject* HeldHero(engine::GameObject*& holder, core::Vector3 at) {
        // The holder goes back through the reference and the hero through the return value. The
        // hero ends up at world depth at.z + 7.
        holder = engine::GameObject::Create("Holder");
        holder->transform()->SetPosition(at);
        engine::GameObject* hero = Circle("Hero", {at.x, at.y}, 50.0f);
        hero->transform()->SetParent(holder->transform());
        hero->transform()->SetLocalPosition({0.0f, 0.0f, 7.0f});
        return hero;
    }
};

struct BounceCase {
    float bounciness;
};

class BounceTest : public RigidbodyTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceTest, SpeedAfterTheWallFollowsTheMaterial) {
    // With the wall's face at 500 and a radius of 50, the ball's centre can get no further than
    // 450.
    Walls({500.0f, 300.0f});
    engine::GameObject* ball = Ball({0.0f, 0.0f}, GetParam().bounciness);
    Body(ball)->SetVelocity({2000.0f, 0.0f});
    // At 40 units a step the ball covers 800 in all. Even at full bounciness it is only back at
    // about x 100, so it has met just one wall when its speed is read.
    Steps(20);  // the wall face is 450 units away: met after about 11 steps
    const core::Vector2 v = Body(ball)->velocity();
    // At bounciness 0.5 the speed must be -1000, give or take 20.
    EXPECT_NEAR(v.x, -2000.0f * GetParam().bounciness, 2000.0f * 0.01f);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    EXPECT_LE(Pos(ball).x, 450.0f + 1.0f) << "the ball must not sink into the wall";
}

INSTANTIATE_TEST_SUITE_P(Materials, BounceTest,
                         ::testing::Values(BounceCase{0.0f}, BounceCase{0.5f}, BounceCase{1.0f}));

TEST_F(RigidbodyTest, LaunchedCircleBouncesInsideTheWallsAndComesToRestUnderDrag) {
    Walls({500.0f, 300.0f});
    engine::GameObject* ball = Ball({0.0f, 0.0f}, 0.8f, 1.0f);
    auto* logger = ball->AddComponent<EventLogger>();
    Body(ball)->SetVelocity({3000.0f, 1800.0f});
    // 1000 steps make 20 s, time for the drag and the lossy bounces to bring the ball to rest.
    for (int i = 0; i < 50 * 20; ++i) {
        Steps(1);
        const core::Vector2 p = Pos(ball);
        // The limits are the walls at 500 and 300 less the radius, plus 1 of slack. Checking after
        // each step catches a brief sinking in that the final position would hide.
        ASSERT_LE(std::fabs(p.x), 451.0f) << "step " << i;
        ASSERT_LE(std::fabs(p.y), 251.0f) << "step " << i;
    }
    EXPECT_GE(logger->Count("CollisionEnter"), 3) << "it should bounce off several walls";
    EXPECT_LT(Body(ball)->velocity().magnitude(), 1.0f);
    // Being slow is not enough: the body must also have been put to sleep.
    EXPECT_TRUE(Body(ball)->IsSleeping());
}

TEST_F(RigidbodyTest, SwitchingToKinematicMidMoveKeepsTheVelocityAndIgnoresDragAndPushes) {
    engine::GameObject* mover = Ball({0.0f, 0.0f}, 0.0f, 1.0f);
    engine::Rigidbody2D* rb = Body(mover);
    rb->SetVelocity({1000.0f, 0.0f});
    Steps(5);
    // The slowed speed is kept as the reference for the rest of the test, since its exact value
    // depends on how drag is applied.
    const float slowed = rb->velocity().x;
    EXPECT_LT(slowed, 1000.0f) << "drag slows a dynamic body";

    rb->SetIsKinematic(true);
    // Read before any step, so the switch itself must leave the velocity untouched, to the bit.
    EXPECT_EQ(rb->velocity().x, slowed) << "switching keeps the velocity";
    engine::GameObject* struck = Ball({400.0f, 0.0f}, 0.0f);
    Box("Wall", {700.0f, 0.0f}, {40.0f, 400.0f});
    const float x0 = Pos(mover).x;
    Steps(25);
    EXPECT_FLOAT_EQ(rb->velocity().x, slowed) << "no drag, no push back on a kinematic body";
    // 25 steps are 0.5 s, hence the factor: at constant speed the mover advances by half of its
    // speed per second.
    EXPECT_NEAR(Pos(mover).x, x0 + slowed * 0.5f, 0.5f) << "it went through the static wall";
    EXPECT_GT(Body(struck)->velocity().x, 0.0f) << "the dynamic ball in its way was pushed";

    rb->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_FALSE(rb->isKinematic());
    Steps(5);
    // The drag of 1 was still set while the body was kinematic, and it acts again without being
    // set anew.
    EXPECT_LT(rb->velocity().x, slowed) << "dynamic again: drag acts";
}

TEST_F(RigidbodyTest, StaticBodiesStopAndAreNotMovedByContacts) {
    engine::GameObject* rock = Ball({200.0f, 0.0f}, 0.0f);
    Body(rock)->SetVelocity({100.0f, 0.0f});
    // The velocity is set first so that the switch has something to clear; it must read zero at
    // once, with no step run.
    Body(rock)->SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(Body(rock)->velocity(), core::Vector2::zero());
    engine::GameObject* ball = Ball({0.0f, 0.0f}, 1.0f);
    Body(ball)->SetVelocity({1000.0f, 0.0f});
    // The surfaces are 100 apart and the ball covers 20 a step, so contact comes after about 5
    // steps and the rest show the rebound.
    Steps(20);
    EXPECT_EQ(Pos(rock), core::Vector2(200.0f, 0.0f));
    // The rock has bounciness 0 and the ball 1. Coming back at over 900 means the bouncier
    // material decides; an average of the two would give about 500.
    EXPECT_LT(Body(ball)->velocity().x, -900.0f);
}

TEST_F(RigidbodyTest, BodyFrozenEntirelyActsLikeAWallAndKeepsItsKind) {
    engine::GameObject* statue = Ball({200.0f, 0.0f}, 0.0f);
    Body(statue)->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    engine::GameObject* ball = Ball({0.0f, 0.0f}, 1.0f);
    Body(ball)->SetVelocity({1000.0f, 0.0f});
    Steps(20);
    EXPECT_EQ(Pos(statue), core::Vector2(200.0f, 0.0f));
    // The freeze must not be carried out by switching the type, because callers would then read a
    // kind they never set.
    EXPECT_EQ(Body(statue)->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_NEAR(Body(ball)->velocity().x, -1000.0f, 10.0f) << "bounced as off a wall";

    // The constraints have to go first, so that the new velocity is given to a body that is free
    // to take it.
    Body(statue)->SetConstraints(engine::RigidbodyConstraints2D::None);
    Body(statue)->SetVelocity({0.0f, 500.0f});
    Steps(5);
    EXPECT_GT(Pos(statue).y, 0.0f) << "free again";
}

TEST_F(RigidbodyTest, SingleAxisFreezeKeepsThatCoordinate) {
    engine::GameObject* slider = Ball({0.0f, 0.0f}, 0.0f);
    Body(slider)->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionY);
    Body(slider)->SetVelocity({300.0f, 300.0f});
    Steps(10);
    EXPECT_FLOAT_EQ(Pos(slider).y, 0.0f);
    // 300 units/s over 10 steps, or 0.2 s, gives 60: freezing y must not slow the movement along
    // x.
    EXPECT_NEAR(Pos(slider).x, 60.0f, 0.5f);
}

TEST_F(RigidbodyTest, FreezeRotationStopsSpin) {
    engine::GameObject* spinner = Ball({0.0f, 0.0f}, 0.0f);
    // Without angular drag, 90 degrees a second over 50 steps, or 1 s, is a turn of exactly 90
    // degrees.
    Body(spinner)->SetAngularDrag(0.0f);
    Body(spinner)->SetAngularVelocity(90.0f);
    Steps(50);
    EXPECT_NEAR(spinner->transform()->eulerAngles().z, 90.0f, 0.5f) << "rotation is written back";
    Body(spinner)->SetFreezeRotation(true);
    // Checked before the next step: the freeze clears the spin at once. Left running, it would add
    // 18 degrees in the 10 steps below.
    EXPECT_EQ(Body(spinner)->angularVelocity(), 0.0f);
    Steps(10);
    EXPECT_NEAR(spinner->transform()->eulerAngles().z, 90.0f, 0.5f);
}

TEST_F(RigidbodyTest, MassAtOrBelowZeroBecomesTinyAndImpulsesScaleWithMass) {
    engine::GameObject* ball = Ball({0.0f, 0.0f}, 0.0f);
    engine::Rigidbody2D* rb = Body(ball);
    rb->SetMass(0.0f);
    EXPECT_EQ(rb->mass(), engine::Rigidbody2D::kMinimumMass);
    rb->SetMass(-3.0f);
    EXPECT_EQ(rb->mass(), engine::Rigidbody2D::kMinimumMass);
    rb->SetMass(4.0f);
    // An impulse acts at once, without a step: 400 / 4 = 100.
    rb->AddForce({400.0f, 0.0f}, engine::ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 100.0f, 1e-3f);
    rb->SetVelocity({0.0f, 0.0f});
    // The default mode is a force acting over time, so one step gives 400 * 0.02 / 4 = 2. The
    // velocity was reset first so that this can be read by itself.
    rb->AddForce({400.0f, 0.0f});  // over one step of 0.02 s
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, RefusesNonFiniteValues) {
    engine::GameObject* ball = Ball({0.0f, 0.0f}, 0.0f);
    engine::Rigidbody2D* rb = Body(ball);
    rb->SetVelocity({10.0f, 0.0f});
    // The capture starts after the valid velocity is set, and the refused calls must leave that
    // value in place.
    core::LogCapture capture;
    rb->SetVelocity({NAN, 0.0f});
    // Infinite mass is refused and the old value kept, unlike zero or negative mass, which is
    // raised to kMinimumMass.
    rb->SetMass(INFINITY);
    rb->SetDrag(-1.0f);
    rb->SetPosition({0.0f, NAN});
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 4u);
    EXPECT_EQ(rb->velocity(), core::Vector2(10.0f, 0.0f));
    EXPECT_EQ(rb->mass(), 1.0f);
    EXPECT_EQ(rb->drag(), 0.0f);
    // A step is run to show that no NAN reached the simulation, where it would turn up in the
    // position.
    Steps(1);
    EXPECT_TRUE(std::isfinite(Pos(ball).y));
}

TEST_F(RigidbodyTest, MovePositionReachesTheTargetInOneStepAndKeepsTheVelocity) {
    engine::GameObject* paddle = Ball({0.0f, 0.0f}, 0.0f);
    Body(paddle)->SetIsKinematic(true);
    // The call only records a target; the body gets there in the next step, and the transform read
    // before that is unchanged.
    Body(paddle)->MovePosition({100.0f, 40.0f});
    EXPECT_EQ(Pos(paddle), core::Vector2(0.0f, 0.0f)) << "it moves during the step";
    Steps(1);
    EXPECT_NEAR(Pos(paddle).x, 100.0f, 1e-3f);
    EXPECT_NEAR(Pos(paddle).y, 40.0f, 1e-3f);
    // Covering 100 units in one step takes 5000 units/s for that step, and none of it may remain
    // as the body's velocity.
    EXPECT_EQ(Body(paddle)->velocity(), core::Vector2::zero());
    // The target counts for one step. If any speed were left over, these steps would carry the
    // paddle past it.
    Steps(3);
    EXPECT_NEAR(Pos(paddle).x, 100.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MovingTheObjectOrAnAncestorMovesTheBody) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* hero = Circle("Hero", {0.0f, 0.0f}, 50.0f);
    hero->transform()->SetParent(holder->transform());
    Steps(1);

    holder->transform()->SetPosition({300.0f, 0.0f, 0.0f});
    // No step has run since the holder moved, so the query has to carry the ancestor's move over
    // to the body.
    EXPECT_EQ(Physics2D::OverlapPoint({300.0f, 0.0f}), hero->GetComponent<engine::Collider2D>())
        << "queries see the moved body at once";
    Steps(1);
    EXPECT_NEAR(Body(hero)->position().x, 300.0f, 1e-3f);
    EXPECT_NEAR(Pos(hero).x, 300.0f, 1e-3f);

    holder->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    // The holder stands at (300, 0) turned by 90 degrees, so the local offset (100, 0) points up
    // and the hero lands at (300, 100).
    hero->transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(Body(hero)->position().x, 300.0f, 1e-2f);
    EXPECT_NEAR(Body(hero)->position().y, 100.0f, 1e-2f);
    EXPECT_NEAR(Body(hero)->rotation(), 90.0f, 1e-2f);

    engine::GameObject* other = engine::GameObject::Create("Other");
    other->transform()->SetPosition({-500.0f, 0.0f, 0.0f});
    // Keeping the local offset of (100, 0) under a parent at -500 puts the hero at -400.
    hero->transform()->SetParent(other->transform(), false);
    Steps(1);
    EXPECT_NEAR(Body(hero)->position().x, -400.0f, 1e-2f);
    EXPECT_NEAR(Body(hero)->position().y, 0.0f, 1e-2f);
}

TEST_F(RigidbodyTest, BodyCarriedByAMovingBodyFollowsIt) {
    engine::GameObject* cart = Circle("Cart", {0.0f, 0.0f}, 50.0f);
    // The rider is given no velocity, so any movement it shows comes from its parent.
    engine::GameObject* rider = Circle("Rider", {0.0f, 200.0f}, 20.0f, RigidbodyType2D::Kinematic);
    rider->transform()->SetParent(cart->transform());
    Body(cart)->SetVelocity({500.0f, 0.0f});
    // 500 units/s over 0.2 s is 100. The cart's transform is written back by the step, and the
    // rider's body must not lag one step behind it.
    Steps(10);
    EXPECT_NEAR(Pos(rider).x, 100.0f, 0.5f) << "the transform moved with its parent";
    EXPECT_NEAR(Body(rider)->position().x, 100.0f, 0.5f) << "the body follows in the same step";
    EXPECT_EQ(Physics2D::OverlapPoint({100.0f, 200.0f}), rider->GetComponent<engine::Collider2D>());
}

TEST_F(RigidbodyTest, CollidersBecomeStaticWithoutTheirBodyAndJoinANewOne) {
    engine::GameObject* crate = Circle("Crate", {0.0f, 0.0f}, 50.0f);
    auto* collider = crate->GetComponent<engine::Collider2D>();
    // Only the body is destroyed. The object and its collider live on, and the collider must stop
    // naming a body that is gone.
    engine::Object::DestroyImmediate(Body(crate));
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), collider)
        << "still there, as a static collider";
    engine::GameObject* ball = Circle("Ball", {-300.0f, 0.0f}, 50.0f);
    Body(ball)->SetVelocity({1000.0f, 0.0f});
    // The surfaces are 200 apart and the ball covers 20 a step, so it reaches the crate about
    // halfway through.
    Steps(20);
    EXPECT_EQ(Pos(crate), core::Vector2(0.0f, 0.0f)) << "a static collider is not pushed";

    auto* rb = crate->AddComponent<engine::Rigidbody2D>();
    // The existing collider joins the new body as soon as that is added, without a step. The
    // velocity set next then moves it by 400 * 0.1 = 40.
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    rb->SetVelocity({0.0f, 400.0f});
    Steps(5);
    EXPECT_NEAR(Pos(crate).y, 40.0f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 40.0f}), collider);
}

// Bodies come and go on a chain Outer > Middle > Leaf with a collider on the leaf, between two
// syncs with nothing moved: the collider always joins its nearest body, and one elsewhere in
// the scene keeps its own.
TEST_F(RigidbodyTest, ACollidersNearestBodyFollowsBodiesComingAndGoingAboveIt) {
    engine::GameObject* outer = engine::GameObject::Create("Outer");
    engine::GameObject* middle = engine::GameObject::Create("Middle", outer->transform());
    engine::GameObject* leaf = engine::GameObject::Create("Leaf", middle->transform());
    auto* collider = leaf->AddComponent<engine::CircleCollider2D>();
    engine::GameObject* elsewhere = Circle("Elsewhere", {500.0f, 0.0f}, 20.0f);
    auto* elsewhereCollider = elsewhere->GetComponent<engine::Collider2D>();
    auto* outerBody = outer->AddComponent<engine::Rigidbody2D>();
    Steps(1);
    ASSERT_EQ(collider->attachedRigidbody(), outerBody);

    // The lambdas below capture these by reference, so a pointer set by one case is what later
    // cases read and destroy.
    engine::Rigidbody2D* middleBody = nullptr;
    engine::Rigidbody2D* leafBody = nullptr;
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<engine::Rigidbody2D*()> expected;
    };
    // The cases run in this order and build on each other: the bodies destroyed later are the ones
    // that earlier rows created. Reordering or removing a row breaks those after it.
    const std::vector<Case> cases = {
        {"a nearer body comes", [&] { middleBody = middle->AddComponent<engine::Rigidbody2D>(); },
         [&] { return middleBody; }},
        {"a farther body goes", [&] { engine::Object::DestroyImmediate(outerBody); },
         [&] { return middleBody; }},
        {"a body on the collider's own object comes",
         [&] { leafBody = leaf->AddComponent<engine::Rigidbody2D>(); }, [&] { return leafBody; }},
        {"the nearest goes", [&] { engine::Object::DestroyImmediate(leafBody); },
         [&] { return middleBody; }},
        {"the last goes", [&] { engine::Object::DestroyImmediate(middleBody); },
         [] { return static_cast<engine::Rigidbody2D*>(nullptr); }},
        {"one comes at the top again",
         [&] { outerBody = outer->AddComponent<engine::Rigidbody2D>(); },
         [&] { return outerBody; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change has to run before expected() is called, since some changes assign the very
        // pointer that it returns.
        c.change();
        EXPECT_EQ(collider->attachedRigidbody(), c.expected());
        EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), collider);
        EXPECT_EQ(elsewhereCollider->attachedRigidbody(), Body(elsewhere));
        // The step comes last so that the next change again starts from a world that is in sync,
        // with nothing moved.
        Steps(1);
    }
}

TEST_F(RigidbodyTest, StepWritesThePlacementBackToTransformsUnderAParent) {
    engine::GameObject* holder = nullptr;
    engine::GameObject* hero = HeldHero(holder, {1000.0f, 0.0f, 5.0f});
    Body(hero)->SetVelocity({0.0f, 500.0f});
    Steps(10);
    // 500 units/s over 0.2 s is 100. The holder's x of 1000 must not show up in the local
    // position, so the world placement has to be converted on the way back.
    EXPECT_NEAR(hero->transform()->localPosition().y, 100.0f, 1e-2f);
    EXPECT_NEAR(hero->transform()->localPosition().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hero->transform()->localPosition().z, 7.0f) << "z is the object's own";
    EXPECT_NEAR(Body(hero)->velocity().y, 500.0f, 1e-3f)
        << "writing back does not teleport the body";
}

// The holder moved or turned between two steps: the write-back reads the moving body's
// placement afresh, so its own depth stays and its turn is still its body's.
TEST_F(RigidbodyTest, StepWritesBackAfterTheHolderMovedBetweenSteps) {
    engine::GameObject* holder = nullptr;
    engine::GameObject* hero = HeldHero(holder, {0.0f, 0.0f, 5.0f});
    Body(hero)->SetVelocity({300.0f, 200.0f});
    Body(hero)->SetAngularVelocity(90.0f);
    struct Change {
        float z;
        float turn;  // the holder's turn about z, degrees
    };
    // The first entry repeats the starting placement as a baseline; the others change the depth,
    // then the turn, then both at once.
    const Change changes[] = {{5.0f, 0.0f}, {9.0f, 0.0f}, {9.0f, 25.0f}, {-3.0f, -40.0f}};
    for (const Change& c : changes) {
        holder->transform()->SetPosition({0.0f, 0.0f, c.z});
        holder->transform()->SetRotation(core::Quaternion::Euler(0.0f, 0.0f, c.turn));
        Steps(1);
        EXPECT_FLOAT_EQ(hero->transform()->localPosition().z, 7.0f) << "holder at z " << c.z;
        // The world depth is the holder's plus the hero's own 7: for the last entry, -3 + 7 = 4.
        EXPECT_NEAR(hero->transform()->position().z, c.z + 7.0f, 1e-4f);
        const core::Quaternion expected =
            core::Quaternion::Euler(0.0f, 0.0f, Body(hero)->rotation());
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::fabs(core::Quaternion::Dot(hero->transform()->rotation(), expected)), 1.0f,
                    1e-5f)
            << "holder turned " << c.turn;
    }
}

// Spinning bodies side by side under one turned holder, one of them carrying a spinning body
// of its own, and one tilted about x: after every step each transform's world turn about z is
// its body's angle, whatever its parent did in the same write-back, and a tilt is kept.
TEST_F(RigidbodyTest, StepWritesTheTurnBackUnderTurnedAndTurningParents) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // The holder is turned before anything is put under it, so a write-back that mistook world
    // angles for local ones would be off by 30 degrees.
    holder->transform()->SetRotation(core::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    struct Spinner {
        const char* name;
        core::Vector2 at;
        float degreesPerSecond;
    };
    const Spinner spinners[] = {
        {"A", {-600.0f, 0.0f}, 90.0f},
        {"B", {-300.0f, 0.0f}, -200.0f},
        {"C", {0.0f, 0.0f}, 45.0f},
        {"D", {300.0f, 0.0f}, 400.0f},
    };
    std::vector<engine::GameObject*> bodies;
    for (const Spinner& s : spinners) {
        engine::GameObject* go = Circle(s.name, s.at, 20.0f);
        go->transform()->SetParent(holder->transform());
        Body(go)->SetAngularVelocity(s.degreesPerSecond);
        bodies.push_back(go);
    }
    engine::GameObject* rider = Circle("Rider", {0.0f, 300.0f}, 20.0f);
    // The rider hangs under C, which spins as well. Its local rotation has to be worked out
    // against the turn C gets in the same step.
    rider->transform()->SetParent(bodies[2]->transform());
    Body(rider)->SetAngularVelocity(-120.0f);
    bodies.push_back(rider);
    engine::GameObject* tilted = Circle("Tilted", {600.0f, 0.0f}, 20.0f);
    tilted->transform()->SetParent(holder->transform());
    // Set after parenting and as a world rotation, so the tilt is 40 degrees whatever the holder's
    // turn. The object stays out of the bodies list because its rotation is not a pure turn about
    // z.
    tilted->transform()->SetRotation(core::Quaternion::Euler(40.0f, 0.0f, 0.0f));
    Body(tilted)->SetAngularVelocity(60.0f);
    for (int step = 1; step <= 6; ++step) {
        Steps(1);
        for (engine::GameObject* go : bodies) {
            const core::Quaternion expected =
                core::Quaternion::Euler(0.0f, 0.0f, Body(go)->rotation());
            const core::Quaternion q = go->transform()->rotation();
            EXPECT_NEAR(std::fabs(core::Quaternion::Dot(q, expected)), 1.0f, 1e-5f)
                << go->name() << " after step " << step;
        }
        // Spinning about z leaves the z part of the forward vector alone, so it must stay at
        // cos(40°), about 0.766, however far the body has turned.
        EXPECT_NEAR(tilted->transform()->forward().z, std::cos(40.0f * 3.14159265f / 180.0f), 1e-5f)
            << "the tilt off the z axis is kept, step " << step;
    }
}

TEST_F(RigidbodyTest, ChildColliderMovesWithItsBody) {
    engine::GameObject* hero = Circle("Hero", {0.0f, 0.0f}, 50.0f);
    engine::GameObject* sensor = engine::GameObject::Create("Sensor", hero->transform());
    sensor->transform()->SetLocalPosition({200.0f, 0.0f, 0.0f});
    auto* ring = sensor->AddComponent<engine::CircleCollider2D>();
    ring->SetRadius(30.0f);
    // The sensor has no body of its own, so its collider joins the one on its parent. That makes
    // two colliders there, counting the hero's own circle.
    EXPECT_EQ(ring->attachedRigidbody(), Body(hero));
    EXPECT_EQ(Body(hero)->attachedColliderCount(), 2);
    Body(hero)->SetVelocity({0.0f, 1000.0f});
    Steps(10);
    // 1000 units/s over 0.2 s lifts the hero by 200, and the ring keeps its offset of 200 to the
    // side.
    EXPECT_EQ(Physics2D::OverlapPoint({200.0f, 200.0f}), ring);
    EXPECT_NEAR(ring->bounds().center.x, 200.0f, 0.1f);
}

TEST_F(RigidbodyTest, NotSimulatedOrDisabledBodiesLeaveTheWorld) {
    engine::GameObject* ball = Ball({0.0f, 0.0f}, 0.0f);
    Body(ball)->SetVelocity({100.0f, 0.0f});
    // The velocity is set before the body leaves the world, so that the test can tell whether it
    // survives.
    Body(ball)->SetSimulated(false);
    Steps(5);
    EXPECT_EQ(Pos(ball), core::Vector2(0.0f, 0.0f));
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    Body(ball)->SetSimulated(true);
    EXPECT_NE(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    Steps(5);
    // Only the 5 steps after the return count: 100 * 0.1 = 10. Time spent out of the simulation is
    // not made up for.
    EXPECT_NEAR(Pos(ball).x, 10.0f, 1e-3f);

    ball->SetActive(false);
    Steps(5);
    // Switching the whole object off and on follows the same rule: another 5 active steps bring x
    // to 20.
    ball->SetActive(true);
    Steps(5);
    EXPECT_NEAR(Pos(ball).x, 20.0f, 1e-3f) << "the velocity outlives a deactivation";
}

TEST_F(RigidbodyTest, SleepAndWake) {
    engine::GameObject* ball = Ball({0.0f, 0.0f}, 0.0f);
    engine::Rigidbody2D* rb = Body(ball);
    EXPECT_FALSE(rb->IsSleeping());
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->SetVelocity({10.0f, 0.0f});
    EXPECT_TRUE(rb->IsAwake()) << "a new velocity wakes the body";
    rb->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    rb->SetVelocity({0.0f, 0.0f});
    // 100 steps are 2 s at rest, and NeverSleep has to keep the body awake through all of them.
    Steps(100);
    EXPECT_TRUE(rb->IsAwake());
}

TEST_F(RigidbodyTest, FastBodiesDoNotTunnelThroughThinWalls) {
    // 6000 units / s is 120 units a step: more than the wall's thickness.
    Box("Thin", {500.0f, 0.0f}, {10.0f, 400.0f});
    // With steps of 120 the bullet's centre would go from 480 to 600, clear of the wall's 495 to
    // 505 at both ends. Looking for overlaps only where steps end would miss the wall.
    engine::GameObject* bullet = Circle("Bullet", {0.0f, 0.0f}, 5.0f);
    Body(bullet)->SetVelocity({6000.0f, 0.0f});
    Steps(30);
    EXPECT_LT(Pos(bullet).x, 500.0f);
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsFastBodiesPassingThroughEachOther) {
    struct Case {
        engine::CollisionDetectionMode2D mode;
        bool passThrough;
    };
    // The discrete case is the control: it shows that these speeds and distances really let the
    // bodies pass, so the continuous case is not met by accident.
    for (const Case& c : {Case{engine::CollisionDetectionMode2D::Discrete, true},
                          Case{engine::CollisionDetectionMode2D::Continuous, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Closing at 240 units a step, they skip from 250 apart to 10 past each other.
        engine::GameObject* a = Circle("A", {0.0f, 0.0f}, 5.0f);
        engine::GameObject* b = Circle("B", {370.0f, 0.0f}, 5.0f);
        Body(a)->SetCollisionDetectionMode(c.mode);
        Body(b)->SetCollisionDetectionMode(c.mode);
        Body(a)->SetVelocity({6000.0f, 0.0f});
        Body(b)->SetVelocity({-6000.0f, 0.0f});
        // Moving freely, the centres are 370 apart, then 130, then 110 past each other. At no step
        // end are they within 10, the sum of the radii.
        Steps(3);
        // A started to the left of B, so a larger x for A means that they have passed through each
        // other.
        EXPECT_EQ(Pos(a).x > Pos(b).x, c.passThrough);
        // Both must go before the next round, which places a new pair at the same starting points.
        engine::Object::DestroyImmediate(a);
        engine::Object::DestroyImmediate(b);
    }
}

}  // namespace
}  // namespace physicstest
