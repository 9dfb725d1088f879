/*
 * Drives pairs of colliders into, through and out of contact and checks which collision callbacks
 * each side hears, in what order and with what data. Logging behaviours on the objects record the
 * events, the fixture's Steps() or Frames() advances the world, and the tests then compare the
 * logs. Two parameterized suites cover the combinations of body types and the ways a callback can
 * destroy or disable part of its own pair. The remaining tests cover the collision data, child
 * colliders, disabled or inactive receivers and the layer matrix.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::RigidbodyType2D;
using Log = std::vector<std::string>;

class ContactEventsTest : public PhysicsFixture {};

// Both sides log into one list, so that the order across objects shows too.
class SharedLogger : public engine::Behaviour {
public:
    // Must be set before the first step, as Note() uses it unchecked. The list belongs to the test
    // and has to outlive the behaviour.
    Log* out = nullptr;
    void OnCollisionEnter2D(engine::Collision2D& c) override { Note("Enter", c.collider()); }
    void OnCollisionStay2D(engine::Collision2D& c) override { Note("Stay", c.collider()); }
    void OnCollisionExit2D(engine::Collision2D& c) override { Note("Exit", c.collider()); }

private:
    // Writes receiver, event and other side, so "A<-Enter:B" means that A heard Enter about B. A
    // collider that is already gone is written as "null".
    void Note(const char* kind, engine::Collider2D* other) {
        out->push_back(name() + "<-" + kind + ":" + (other ? other->name() : "null"));
    }
};

// One pair of body types. With collides false the pair must stay silent, even when A moves away.
struct KindsCase {
    const char* label;
    RigidbodyType2D a;
    bool bHasBody;
    RigidbodyType2D b;
    bool collides;
};

class CollisionKindsTest : public ContactEventsTest,
                           public ::testing::WithParamInterface<KindsCase> {};

TEST_P(CollisionKindsTest, EnterStayExitCountsAndOrder) {
    const KindsCase& k = GetParam();
    // Overlapping by 2 units: Box2D keeps them touching while they rest.
    engine::GameObject* a = Circle("A", {0.0f, 0.0f}, 50.0f, k.a);
    engine::GameObject* b = Circle("B", {98.0f, 0.0f}, 50.0f, k.b, k.bHasBody);
    Log log;
    a->AddComponent<SharedLogger>()->out = &log;
    b->AddComponent<SharedLogger>()->out = &log;
    // The first step gives Enter and the other three give Stay.
    Steps(4);
    if (Body(a))
        Body(a)->SetPosition({-1000.0f, 0.0f});
    // The first step after the move gives Exit; the second shows that nothing follows it.
    Steps(2);
    if (!k.collides) {
        EXPECT_TRUE(log.empty());
        return;
    }
    // One Enter, three Stays and one Exit, each heard by A and then by B, make ten entries.
    // Comparing the whole list checks counts and order together.
    const Log expected{"A<-Enter:B", "B<-Enter:A", "A<-Stay:B", "B<-Stay:A", "A<-Stay:B",
                       "B<-Stay:A",  "A<-Stay:B",  "B<-Stay:A", "A<-Exit:B", "B<-Exit:A"};
    EXPECT_EQ(log, expected);
}

// Each row that collides has a dynamic A. The two rows with no dynamic side expect an empty log
// although the circles overlap.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CollisionKindsTest,
    ::testing::Values(
        KindsCase{"DynamicStatic", RigidbodyType2D::Dynamic, false, RigidbodyType2D::Static, true},
        KindsCase{"DynamicStaticBody", RigidbodyType2D::Dynamic, true, RigidbodyType2D::Static,
                  true},
        KindsCase{"DynamicKinematic", RigidbodyType2D::Dynamic, true, RigidbodyType2D::Kinematic,
                  true},
        KindsCase{"DynamicDynamic", RigidbodyType2D::Dynamic, true, RigidbodyType2D::Dynamic, true},
        KindsCase{"KinematicStatic", RigidbodyType2D::Kinematic, false, RigidbodyType2D::Static,
                  false},
        KindsCase{"KinematicKinematic", RigidbodyType2D::Kinematic, true,
                  RigidbodyType2D::Kinematic, false}),
    [](const ::testing::TestParamInfo<KindsCase>& info) { return std::string(info.param.label); });

TEST_F(ContactEventsTest, CollisionCarriesContactNormalImpulseAndRelativeVelocityForEachSide) {
    engine::GameObject* ball = Circle("Ball", {0.0f, 0.0f}, 50.0f);
    Body(ball)->SetMass(2.0f);
    // No friction and full bounciness, so the impulse checked below has to both stop the ball and
    // send it back at the same speed.
    ball->GetComponent<engine::Collider2D>()->SetSharedMaterial(
        std::make_shared<engine::PhysicsMaterial2D>("elastic", 0.0f, 1.0f));
    // The wall is 100 wide around x = 300, so its near face is at 250, where the contact point is
    // expected.
    engine::GameObject* wall = Box("Wall", {300.0f, 0.0f}, {100.0f, 400.0f});
    auto* ballLog = ball->AddComponent<EventLogger>();
    auto* wallLog = wall->AddComponent<EventLogger>();
    Body(ball)->SetVelocity({1000.0f, 0.0f});
    Steps(12);  // the faces meet after 0.15 s

    // Asserted, because front() on an empty list is undefined.
    ASSERT_EQ(ballLog->Count("CollisionEnter"), 1);
    const engine::Collision2D& hit = ballLog->collisions.front();
    // collider() is the other side's and otherCollider() the receiver's own; the rigidbody pair
    // below follows the same rule.
    EXPECT_EQ(hit.collider(), wall->GetComponent<engine::Collider2D>());
    EXPECT_EQ(hit.otherCollider(), ball->GetComponent<engine::Collider2D>());
    EXPECT_EQ(hit.rigidbody(), nullptr) << "the wall has no body";
    EXPECT_EQ(hit.otherRigidbody(), Body(ball));
    EXPECT_EQ(hit.gameObject(), wall);
    // This is the approach velocity, 0 - 1000 = -1000. Taken after the bounce it would have the
    // opposite sign.
    EXPECT_NEAR(hit.relativeVelocity().x, -1000.0f, 1.0f)
        << "the other's velocity minus this one's";
    ASSERT_GE(hit.contactCount(), 1);
    const engine::ContactPoint2D& p = hit.GetContact(0);
    EXPECT_NEAR(p.normal.x, -1.0f, 1e-4f) << "from the wall towards the ball";
    EXPECT_NEAR(p.point.x, 250.0f, 1.0f);
    EXPECT_NEAR(p.point.y, 0.0f, 1.0f);
    EXPECT_NEAR(p.normalImpulse, 2.0f * 2.0f * 1000.0f, 40.0f) << "mass x (1 + bounciness) x speed";
    // Valid indices run from 0 to contactCount() - 1, so the count itself is the first one out of
    // range.
    EXPECT_THROW(hit.GetContact(hit.contactCount()), std::out_of_range);

    ASSERT_EQ(wallLog->Count("CollisionEnter"), 1);
    // The wall gets the same hit seen from its side: the colliders swap roles, and the normal and
    // relative velocity change sign.
    const engine::Collision2D& seen = wallLog->collisions.front();
    EXPECT_EQ(seen.collider(), ball->GetComponent<engine::Collider2D>());
    EXPECT_EQ(seen.gameObject(), ball);
    EXPECT_NEAR(seen.GetContact(0).normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(seen.relativeVelocity().x, 1000.0f, 1.0f);
}

TEST_F(ContactEventsTest, CopiedCollisionIsReadableStepsLaterEvenAfterTheOtherIsGone) {
    engine::GameObject* ball = Circle("Ball", {0.0f, 0.0f}, 50.0f);
    engine::GameObject* wall = Box("Wall", {300.0f, 0.0f}, {100.0f, 400.0f});
    auto* log = ball->AddComponent<EventLogger>();
    Body(ball)->SetVelocity({1000.0f, 0.0f});
    Steps(12);
    ASSERT_EQ(log->Count("CollisionEnter"), 1);
    // Held by value, so it doesn't depend on the logger's list.
    const engine::Collision2D kept = log->collisions.front();
    // Saved to show that later steps don't change the impulse held in the copy.
    const float impulse = kept.GetContact(0).normalImpulse;
    Steps(2);
    EXPECT_EQ(kept.collider(), wall->GetComponent<engine::Collider2D>());
    EXPECT_EQ(kept.GetContact(0).normalImpulse, impulse);
    // From here on wall must not be dereferenced; the checks below only expect the copy's
    // references to read as null.
    engine::Object::Destroy(wall);
    Steps(1);
    EXPECT_EQ(kept.collider(), nullptr);
    EXPECT_EQ(kept.gameObject(), nullptr);
    EXPECT_EQ(kept.GetContact(0).collider, nullptr);
    EXPECT_NEAR(kept.GetContact(0).point.x, 250.0f, 1.0f) << "the values stay";
}

TEST_F(ContactEventsTest, EventsReachTheBodyObjectForAChildCollider) {
    engine::GameObject* hero = engine::GameObject::Create("Hero");
    hero->AddComponent<engine::Rigidbody2D>();
    engine::GameObject* shell = engine::GameObject::Create("Shell", hero->transform());
    shell->AddComponent<engine::CircleCollider2D>()->SetRadius(50.0f);
    auto* onBody = hero->AddComponent<EventLogger>();
    auto* onCollider = shell->AddComponent<EventLogger>();
    // The near face is at 98 - 50 = 48, inside the shell's radius of 50, so the contact begins on
    // the first step.
    Box("Wall", {98.0f, 0.0f}, {100.0f, 400.0f});
    Steps(1);
    EXPECT_EQ(onBody->log, std::vector<std::string>{"CollisionEnter:Wall"});
    EXPECT_EQ(onCollider->log, std::vector<std::string>{"CollisionEnter:Wall"});
}

TEST_F(ContactEventsTest, DisabledBehavioursHearCollisionsInactiveObjectsDoNot) {
    engine::GameObject* ball = Circle("Ball", {0.0f, 0.0f}, 50.0f);
    auto* log = ball->AddComponent<EventLogger>();
    log->SetEnabled(false);
    Box("Wall", {98.0f, 0.0f}, {100.0f, 400.0f});
    Steps(1);
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
    // Enabled again, so that the silence below can only come from the inactive object and not from
    // the behaviour's own flag.
    log->SetEnabled(true);
    log->log.clear();
    ball->SetActive(false);
    Steps(2);
    EXPECT_TRUE(log->log.empty()) << "no exit either: its collider left with the object";
}

// What a behaviour does to the pair when it hears the first contact.
enum class Reaction { DestroySelf, DestroyOther, DestroyOtherNow, DisableOwnCollider };

// Counts every collision callback it hears and applies its reaction on Enter. The counter is
// reached through a pointer because the behaviour may be destroyed before the test reads the
// total.
class DestroyInCallback : public engine::Behaviour {
public:
    Reaction reaction = Reaction::DestroySelf;
    int* calls = nullptr;  // outlives the behaviour
    void OnCollisionEnter2D(engine::Collision2D& c) override {
        ++*calls;
        switch (reaction) {
            case Reaction::DestroySelf:
                engine::Object::Destroy(gameObject());
                break;
            case Reaction::DestroyOther:
                engine::Object::Destroy(c.gameObject());
                break;
            case Reaction::DestroyOtherNow:
                // Ends the contact while this callback is still running, so OnCollisionExit2D is
                // entered from inside it and adds to the same counter.
                engine::Object::DestroyImmediate(c.gameObject());
                break;
            case Reaction::DisableOwnCollider:
                GetComponent<engine::Collider2D>()->SetEnabled(false);
                break;
        }
    }
    void OnCollisionStay2D(engine::Collision2D&) override { ++*calls; }
    void OnCollisionExit2D(engine::Collision2D&) override { ++*calls; }
};

struct DestroyCase {
    const char* label;
    Reaction reaction;
    int actorCalls;         // callbacks the reacting side hears in all
    const char* victimLog;  // what the other side hears (folded)
};

class DestroyInCallbackTest : public ContactEventsTest,
                              public ::testing::WithParamInterface<DestroyCase> {};

// Destroy() leaves the collider in the world until the frame ends, but the marked object hears
// nothing more. With DestroyOther the actor counts Enter, two Stays and Exit, which makes 4, while
// the victim is marked before its own Enter and logs nothing.
TEST_P(DestroyInCallbackTest, NoSecondCallbackAndNoCrash) {
    const DestroyCase& d = GetParam();
    runtime().SetStepSize(0.06);  // three fixed steps per frame: the pair stays in one frame
    // The actor is made first: it hears each event before the victim does.
    engine::GameObject* actor = Circle("Actor", {0.0f, 0.0f}, 50.0f);
    engine::GameObject* victim = Circle("Victim", {98.0f, 0.0f}, 50.0f);
    int calls = 0;
    auto* reacting = actor->AddComponent<DestroyInCallback>();
    reacting->reaction = d.reaction;
    reacting->calls = &calls;
    Log heard;  // outlives the victim
    victim->AddComponent<SharedLogger>()->out = &heard;
    // The pair is broken up in the first frame; the other two would show any late callback.
    Frames(3);
    EXPECT_EQ(calls, d.actorCalls);
    std::string folded;
    // Fold() merges repeated entries, so two Stays in a row read "Victim<-Stay:Actor x2".
    for (const std::string& s : EventLogger::Fold(heard))
        folded += (folded.empty() ? "" : ", ") + s;
    EXPECT_EQ(folded, d.victimLog);
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, DestroyInCallbackTest,
    ::testing::Values(
        // Destroyed at the frame's end: the victim hears the two later steps, then the exit.
        DestroyCase{"DestroySelf", Reaction::DestroySelf, 1,
                    "Victim<-Enter:Actor, Victim<-Stay:Actor x2, Victim<-Exit:Actor"},
        // The actor hears the pair out: two more steps, then the exit when the victim goes.
        DestroyCase{"DestroyOther", Reaction::DestroyOther, 4, ""},
        // The victim goes at once: the actor hears its exit inside its enter callback.
        DestroyCase{"DestroyOtherNow", Reaction::DestroyOtherNow, 2, ""},
        // The collider leaves at once, before the victim heard the enter: the victim hears
        // nothing of the pair, the actor nothing more.
        DestroyCase{"DisableOwnCollider", Reaction::DisableOwnCollider, 1, ""}),
    [](const ::testing::TestParamInfo<DestroyCase>& info) {
        // The label becomes part of the test name, so it may hold only letters, digits and
        // underscores.
        return std::string(info.param.label);
    });

TEST_F(ContactEventsTest, LayerMatrixBlocksContactsAndFollowsRunTimeChanges) {
    engine::Physics2D::IgnoreLayerCollision(8, 9);
    engine::GameObject* ghost = Circle("Ghost", {0.0f, 0.0f}, 50.0f);
    ghost->SetLayer(8);
    engine::GameObject* wall = Box("Wall", {300.0f, 0.0f}, {100.0f, 400.0f});
    wall->SetLayer(9);
    auto* log = ghost->AddComponent<EventLogger>();
    Body(ghost)->SetVelocity({1000.0f, 0.0f});
    // 25 steps at 20 units each cover 500. The wall ends at 350, so a centre beyond 400 puts the
    // whole ghost, radius 50, past it.
    Steps(25);
    EXPECT_GT(Pos(ghost).x, 400.0f) << "passed through the wall";
    EXPECT_TRUE(log->log.empty());
    // A query masked with what layer 8 meets does not see the wall either.
    EXPECT_FALSE(engine::Physics2D::Raycast({0.0f, 150.0f}, {1.0f, 0.0f}, 1000.0f,
                                            engine::Physics2D::GetLayerCollisionMask(8)));
    // The control for the check above: the same ray hits once the mask comes from a layer that
    // still meets layer 9.
    EXPECT_TRUE(engine::Physics2D::Raycast({0.0f, 150.0f}, {1.0f, 0.0f}, 1000.0f,
                                           engine::Physics2D::GetLayerCollisionMask(10)));

    // Back in front of the wall, on a layer that meets it.
    Body(ghost)->SetPosition({0.0f, 0.0f});
    // The velocity isn't set again: the ghost keeps what it had from the first pass, and that
    // carries it into the wall.
    ghost->SetLayer(10);
    Steps(25);
    EXPECT_LT(Pos(ghost).x, 250.0f);
    EXPECT_EQ(log->Count("CollisionEnter"), 1);

    // Ignoring the pair while they touch ends the contact.
    Body(ghost)->SetPosition({201.0f, 0.0f});
    // At x = 201 the ghost's edge is at 251, one unit into the wall, and without speed it stays in
    // contact until the layers are ignored.
    Body(ghost)->SetVelocity({0.0f, 0.0f});
    Steps(2);
    engine::Physics2D::IgnoreLayerCollision(10, 9);
    Steps(1);
    EXPECT_EQ(log->log.back(), "CollisionExit:Wall");
}

}  // namespace
}  // namespace physicstest
