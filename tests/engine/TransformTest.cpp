/*
 * Checks transforms: how local placement composes into world placement, and how the hierarchy is
 * searched, ordered and changed. The first tests use small numbers that can be followed by hand.
 * Two larger ones compare results bit for bit with the same arithmetic written out in the test, so
 * that a shortcut or remembered value in the engine cannot alter even a sign of zero. The rest
 * cover sibling order, refused operations, and replacing a transform by a RectTransform while
 * parent, children and placement are kept.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Math.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using core::Quaternion;
using core::Vector2;
using core::Vector3;
using engine::GameObject;
using engine::Transform;

class TransformTest : public testsupport::EngineFixture {
protected:
    // Compares by component with a tolerance of 1e-4, as rotations by sine and cosine do not give
    // exact values. `what` names the check in a failure.
    static void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
        EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
    }

    // Names in sibling order, so a test can compare the whole order at once.
    static std::vector<std::string> ChildNames(const Transform* t) {
        std::vector<std::string> names;
        for (int i = 0; i < t->childCount(); ++i) {
            names.push_back(t->GetChild(i)->name());
        }
        return names;
    }
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParentChain) {
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 1});
    Transform* child = GameObject::Create("C", parent)->transform();
    child->SetLocalPosition({1, 0, 0});

    // Scaled by 2, turned 90 degrees about z, moved by 10 on x.
    ExpectNear(child->position(), {10, 2, 0}, "position");
    EXPECT_NEAR(child->eulerAngles().z, 90.0f, 1e-3f);
    ExpectNear(child->lossyScale(), {2, 2, 1}, "lossyScale");
    // (0, 1) is scaled to (0, 2), turned to (-2, 0) and moved to (8, 0); the inverse undoes these
    // in reverse order.
    ExpectNear(parent->TransformPoint({0, 1, 0}), {8, 0, 0}, "TransformPoint");
    ExpectNear(parent->InverseTransformPoint({8, 0, 0}), {0, 1, 0}, "InverseTransformPoint");
    // A direction is only turned, so its length stays 1. A vector is turned and scaled but not
    // moved, so it comes out with length 2.
    ExpectNear(parent->TransformDirection({1, 0, 0}), {0, 1, 0}, "TransformDirection");
    ExpectNear(parent->TransformVector({1, 0, 0}), {0, 2, 0}, "TransformVector");
    ExpectNear(parent->InverseTransformVector({0, 2, 0}), {1, 0, 0}, "InverseTransformVector");

    // The world point is taken back through the parent: (10, 4) - (10, 0) = (0, 4), turned back to
    // (4, 0), divided by 2 to give (2, 0).
    child->SetPosition({10, 4, 0});
    ExpectNear(child->localPosition(), {2, 0, 0}, "SetPosition goes through the parent");
    // World 180 less the parent's 90 leaves a local angle of 90.
    child->SetRotation(Quaternion::Euler(0, 0, 180));
    EXPECT_NEAR(child->localEulerAngles().z, 90.0f, 1e-3f);
}

// A world position and a world rotation are remembered between reads: each change anywhere up
// the chain is seen by the next read, which gives the very bits the chain works out.
TEST_F(TransformTest, AWorldPlacementReadAgainFollowsEveryChangeUpTheChain) {
    Transform* top = GameObject::Create("Top")->transform();
    Transform* other = GameObject::Create("Other")->transform();
    other->SetLocalPosition({-5, 7, 1});
    // Held as the object, not its transform, because a step below replaces the transform and a
    // pointer to the old one would dangle.
    GameObject* middle = GameObject::Create("Middle", top);
    Transform* leaf = GameObject::Create("Leaf", middle->transform())->transform();
    top->SetLocalPosition({10, 0, 0});
    middle->transform()->SetLocalPosition({0, 3, 0});
    leaf->SetLocalPosition({1, 2, 0});
    // Works the position out from the parent's TransformPoint, without calling position() on the
    // transform under test, so a stale remembered value cannot agree with itself.
    const auto fresh = [](const Transform* t) {
        return t->parent() != nullptr ? t->parent()->TransformPoint(t->localPosition())
                                      : t->localPosition();
    };
    const auto same = [](const Vector3& a, const Vector3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    // The chain's product worked out from the local rotations alone, as rotation() does.
    std::function<Quaternion(const Transform*)> freshTurn = [&](const Transform* t) {
        return t->parent() != nullptr ? freshTurn(t->parent()) * t->localRotation()
                                      : t->localRotation();
    };
    // Compares bytes, so a zero of the other sign counts as a difference, which == would miss.
    const auto sameTurn = [](const Quaternion& a, const Quaternion& b) {
        return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The steps build on one another in this order; none is undone. Each starts from values that
    // the previous round has read and so may have been remembered.
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"the top moves",
         [&] {
             top->SetLocalPosition({11, -2, 0});
         }},
        {"the top turns", [&] { top->SetLocalRotation(Quaternion::Euler(0, 0, 37)); }},
        {"the top grows",
         [&] {
             top->SetLocalScale({2, 3, 1});
         }},
        {"the middle moves",
         [&] {
             middle->transform()->SetLocalPosition({4, 3, 0});
         }},
        {"the middle turns",
         [&] {
             middle->transform()->Rotate({0, 0, 15});
         }},
        {"the leaf moves",
         [&] {
             leaf->SetLocalPosition({0, 9, 0});
         }},
        {"the leaf turns (no move)", [&] { leaf->SetLocalRotation(Quaternion::Euler(0, 0, 5)); }},
        {"the middle changes parent, world kept",
         [&] { middle->transform()->SetParent(other, true); }},
        {"the middle changes parent, local kept",
         [&] { middle->transform()->SetParent(top, false); }},
        {"the middle becomes a rectangle", [&] { middle->AddComponent<engine::RectTransform>(); }},
        {"the new middle moves",
         [&] {
             middle->transform()->SetLocalPosition({-1, -1, 0});
         }},
    };
    for (const Change& c : changes) {
        c.make();
        // The first read after the change must match the fresh result, and the second read, which
        // may come from memory, must match the first.
        const Vector3 first = leaf->position();
        EXPECT_TRUE(same(first, fresh(leaf))) << c.what;
        EXPECT_TRUE(same(leaf->position(), first)) << c.what;
        // The middle read first, so that the leaf's read goes through a remembered parent.
        EXPECT_TRUE(sameTurn(middle->transform()->rotation(), freshTurn(middle->transform())))
            << c.what;
        // The leaf's rotation is read twice for the same reason as its position.
        const Quaternion turn = leaf->rotation();
        EXPECT_TRUE(sameTurn(turn, freshTurn(leaf))) << c.what;
        EXPECT_TRUE(sameTurn(leaf->rotation(), turn)) << c.what;
    }
    // Many transforms read in turn, some sharing a remembered slot, then their parent moves;
    // and transforms made where others were destroyed.
    std::vector<Transform*> many;
    // Even indices go under `top` and odd ones under `other`, so moving `top` changes half of them
    // while the others must keep their values.
    for (int i = 0; i < 600; ++i) {
        many.push_back(GameObject::Create("Many", i % 2 == 0 ? top : other)->transform());
        many.back()->SetLocalPosition({static_cast<float>(i), 1, 0});
    }
    for (int round = 0; round < 3; ++round) {
        for (Transform* t : many) {
            EXPECT_TRUE(same(t->position(), fresh(t))) << round;
            EXPECT_TRUE(sameTurn(t->rotation(), freshTurn(t))) << round;
        }
        // Done after the reads, so the next round begins with remembered values that are out of
        // date for the children of `top`.
        top->Translate({1, 0, 0});
        top->Rotate({0, 0, 11});
    }
    // Every third transform is replaced by one under the opposite parent with a different local
    // position. A value remembered for the destroyed one, found again at a reused address, would
    // therefore be wrong.
    for (int i = 0; i < 600; i += 3) {
        engine::DestroyImmediate(many[static_cast<size_t>(i)]->gameObject());
        many[static_cast<size_t>(i)] =
            GameObject::Create("Again", i % 2 == 0 ? other : top)->transform();
        many[static_cast<size_t>(i)]->SetLocalPosition({1, static_cast<float>(i), 0});
    }
    for (Transform* t : many) {
        EXPECT_TRUE(same(t->position(), fresh(t)));
        EXPECT_TRUE(sameTurn(t->rotation(), freshTurn(t)));
    }
}

// Points carried through a chain of levels that place nothing (the match's heroes sit under
// four) and levels that do, each way: the very bits of every level's arithmetic written out,
// negative zeros, infinities and not-a-numbers included (a level that places nothing turns
// -0 into +0, which must still show).
TEST_F(TransformTest, PointsCrossLevelsThatPlaceNothingToTheBit) {
    // Six levels in one line. The plain ones keep their default placement, while "Placed" is
    // changed for each case and the leaf and "PlainB" are changed inside the loops.
    Transform* top = GameObject::Create("Top")->transform();
    Transform* plainA = GameObject::Create("PlainA", top)->transform();
    Transform* plainB = GameObject::Create("PlainB", plainA)->transform();
    Transform* placed = GameObject::Create("Placed", plainB)->transform();
    Transform* plainC = GameObject::Create("PlainC", placed)->transform();
    Transform* leaf = GameObject::Create("Leaf", plainC)->transform();
    // One level outwards: scale, then turn, then move. The order of the operations matters to the
    // bits as well as to the value.
    const auto level = [](const Transform* t, const Vector3& v) {
        return t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), v);
    };
    // One level inwards: subtract the position, turn back, divide by the scale.
    const auto inverseLevel = [](const Transform* t, const Vector3& v) {
        const Vector3 r = Quaternion::Inverse(t->localRotation()) * (v - t->localPosition());
        const Vector3& s = t->localScale();
        // A scale of zero has no inverse; zero is used in its place, so that axis collapses to
        // zero for finite input instead of becoming infinite.
        const auto inv = [](float c) { return c == 0.0f ? 0.0f : 1.0f / c; };
        return Vector3{r.x * inv(s.x), r.y * inv(s.y), r.z * inv(s.z)};
    };
    // Applies the levels from the given transform outwards to the root.
    const auto up = [&](const Transform* from, Vector3 v) {
        for (const Transform* t = from; t != nullptr; t = t->parent())
            v = level(t, v);
        return v;
    };
    // The reverse walk: the recursion reaches the root first and undoes its level before those
    // below, ending with the transform itself.
    std::function<Vector3(const Transform*, const Vector3&)> down = [&](const Transform* t,
                                                                        const Vector3& w) {
        return inverseLevel(t, t->parent() != nullptr ? down(t->parent(), w) : w);
    };
    // Bytes rather than ==, since a not-a-number is unequal to itself and the two zeros are equal
    // to each other; here the former must match and the latter must not.
    const auto same = [](const Vector3& a, const Vector3& b) {
        return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Besides ordinary values these hold zeros of both signs, numbers at the very small end of
    // float, a very large one, infinities and not-a-numbers, which are the inputs where skipping a
    // level could show.
    const std::vector<Vector3> points = {
        {-513.237f, -250.047f, 0.0f},
        {0.0f, 0.0f, 0.0f},
        {-0.0f, 3.0f, -0.0f},
        {-0.0f, -1.0f, -2.0f},
        {5.0f, -0.0f, 0.0f},
        {1e-45f, -1e-45f, 1e38f},
        {inf, 1.0f, 2.0f},
        {1.0f, -inf, 0.0f},
        {nan, 0.0f, -0.0f},
        {0.0f, 0.0f, -0.0f},
        {-7.5f, 0.0f, -0.0f},
        {3.0f, nan, 1.0f},
    };
    struct Placement {
        const char* what;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // The negative zero case matters because -0 equals 0 under ==, yet adding them differs: -0 +
    // -0 stays -0, while +0 + -0 gives +0. A level at -0 is thus not the same as one at +0.
    const std::vector<Placement> placements = {
        {"nothing placed but the middle", {10, -4, 0}, Quaternion::Euler(0, 0, 30), {2, 2, 1}},
        {"the middle placing nothing either", {0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
        {"the middle at a negative zero", {-0.0f, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
        {"the middle scaled by zero", {0, 0, 0}, Quaternion::Identity(), {0, 1, 1}},
    };
    for (const Placement& p : placements) {
        placed->SetLocalPosition(p.position);
        placed->SetLocalRotation(p.rotation);
        placed->SetLocalScale(p.scale);
        for (const Vector3& v : points) {
            EXPECT_TRUE(same(leaf->TransformPoint(v), up(leaf, v))) << p.what;
            EXPECT_TRUE(same(plainB->TransformPoint(v), up(plainB, v))) << p.what;
            EXPECT_TRUE(same(leaf->InverseTransformPoint(v), down(leaf, v))) << p.what;
            EXPECT_TRUE(same(plainA->InverseTransformPoint(v), down(plainA, v))) << p.what;
            // The leaf's world position is its local position carried up from its parent, hence
            // `plainC` as the start. The value stays for the next point, and `up` and `down` read
            // it afresh, so both sides use the same chain.
            leaf->SetLocalPosition(v);
            EXPECT_TRUE(same(leaf->position(), up(plainC, v))) << p.what;
        }
        // Rotations the same way: the chain's product and a world rotation set below it.
        std::function<Quaternion(const Transform*)> turn = [&](const Transform* t) {
            return t->parent() != nullptr ? turn(t->parent()) * t->localRotation()
                                          : t->localRotation();
        };
        const auto sameTurn = [](const Quaternion& a, const Quaternion& b) {
            return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
        };
        for (const Vector3& v : points) {
            // Reuses the points as raw, mostly unnormalised rotations. The last component is -0
            // when x is a zero of either sign and 0.5 otherwise, so (0, 0, 0) gives a rotation of
            // nothing but zeros.
            const Quaternion q{v.x, v.y, v.z, v.x == 0.0f ? -0.0f : 0.5f};
            // Three rotations for each point: the raw one, a proper turn with x as its angle, and
            // the identity, which places nothing.
            for (const Quaternion& r : {q, Quaternion::Euler(0, 0, v.x), Quaternion::Identity()}) {
                leaf->SetLocalRotation(r);
                EXPECT_TRUE(sameTurn(leaf->rotation(), turn(leaf))) << p.what;
                // Setting a world rotation stores the inverse of the parent's chain times the
                // wanted value. The expected result is worked out from `plainC`, as the leaf's own
                // rotation plays no part in it.
                leaf->SetRotation(r);
                const Quaternion want = Quaternion::Inverse(turn(plainC)) * r;
                EXPECT_TRUE(sameTurn(leaf->localRotation(), want)) << p.what;
                plainB->SetRotation(r);
                EXPECT_TRUE(
                    sameTurn(plainB->localRotation(), Quaternion::Inverse(turn(plainA)) * r))
                    << p.what;
                // Puts the level back to placing nothing; otherwise the next rotation would be
                // tested through a chain that no longer has it as a plain level.
                plainB->SetLocalRotation(Quaternion::Identity());
            }
        }
    }
}

// Runs both modes of SetParent from the same start, then goes back to the root.
TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
    struct Case {
        bool worldPositionStays;
        Vector3 wantLocal;
        Vector3 wantWorld;
        float wantLocalZAngle;
        Vector3 wantLocalScale;
    };
    // The new parent sits at (5, 5), turned 90 degrees, scaled 2; the child at world (6, 5).
    const std::vector<Case> cases = {
        {true, {0, -0.5f, 0}, {6, 5, 0}, 270.0f, {0.5f, 0.5f, 1}},
        {false, {6, 5, 0}, {-5, 17, 0}, 0.0f, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Transform* parent = GameObject::Create("NewParent")->transform();
        parent->SetLocalPosition({5, 5, 0});
        parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
        parent->SetLocalScale({2, 2, 1});
        Transform* child = GameObject::Create("Child")->transform();
        child->SetLocalPosition({6, 5, 0});

        child->SetParent(parent, c.worldPositionStays);
        const char* what = c.worldPositionStays ? "stays" : "local kept";
        EXPECT_EQ(child->parent(), parent) << what;
        ExpectNear(child->localPosition(), c.wantLocal, what);
        ExpectNear(child->position(), c.wantWorld, what);
        EXPECT_NEAR(child->localEulerAngles().z, c.wantLocalZAngle, 1e-3f) << what;
        ExpectNear(child->localScale(), c.wantLocalScale, what);

        // Back to the root: world placement kept.
        const Vector3 world = child->position();
        // The mode left out means that the world placement is kept, also for the case that kept
        // its local placement before. The child joins the scene's roots at the end.
        child->SetParent(nullptr);
        ExpectNear(child->position(), world, "back to root");
        EXPECT_EQ(child->GetSiblingIndex(), scene().rootCount() - 1);
    }
}

TEST_F(TransformTest, FindFollowsPathsThroughChildrenIncludingInactive) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* c = GameObject::Create("C", b->transform());
    // An inactive object at the head of the path must not hide it or what lies below.
    a->SetActive(false);
    struct Case {
        const char* path;
        GameObject* want;
    };
    // A path starts at the direct children and names every level: "B" alone and "A/C" find nothing
    // although both objects exist deeper down. An empty path or an empty part, as in "A//B",
    // matches no child.
    const std::vector<Case> cases = {
        {"A", a},         {"A/B", b},    {"A/B/C", c},      {"B", nullptr},
        {"A/C", nullptr}, {"", nullptr}, {"A//B", nullptr}, {"A/B/C/D", nullptr},
    };
    for (const Case& k : cases) {
        Transform* got = root->transform()->Find(k.path);
        EXPECT_EQ(got != nullptr ? got->gameObject() : nullptr, k.want) << "'" << k.path << "'";
    }
}

TEST_F(TransformTest, SiblingIndexMovesWithinTheParent) {
    Transform* p = GameObject::Create("P")->transform();
    for (const char* n : {"a", "b", "c", "d"}) {
        GameObject::Create(n, p);
    }
    Transform* c = p->Find("c");
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"c", "a", "b", "d"}));
    c->SetAsLastSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"a", "b", "d", "c"}));
    // The index is the place after the move: from a, b, d, c the last child goes to 1, giving a,
    // c, b, d.
    c->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"a", "c", "b", "d"}));
    c->SetSiblingIndex(-5);  // clamped
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    // Too large an index is clamped to the last place, 3 for four children.
    c->SetSiblingIndex(99);
    EXPECT_EQ(c->GetSiblingIndex(), 3);

    // Roots of a scene are siblings too.
    GameObject* r2 = GameObject::Create("r2");
    // "P" is root 0, so the new root comes after it at 1.
    EXPECT_EQ(r2->transform()->GetSiblingIndex(), 1);
    r2->transform()->SetAsFirstSibling();
    EXPECT_EQ(scene().GetRootGameObjects().front(), r2);
}

// Either call would make a loop in the parent chain, and walks up to the root would not end. Both
// are logged and the links stay as they were.
TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B", a)->transform();
    core::LogCapture capture;
    a->SetParent(b);
    a->SetParent(a);
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 2u);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_TRUE(b->IsChildOf(a));
    EXPECT_FALSE(a->IsChildOf(b));
    EXPECT_EQ(b->root(), a);
}

// With no children even index 0 is out of range, and a negative index is handled alike.
TEST_F(TransformTest, GetChildOutOfRangeIsNullAndLogged) {
    Transform* a = GameObject::Create("A")->transform();
    core::LogCapture capture;
    EXPECT_EQ(a->GetChild(0), nullptr);
    EXPECT_EQ(a->GetChild(-1), nullptr);
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 2u);
}

TEST_F(TransformTest, RectTransformReplacesTransformKeepingTheHierarchy) {
    GameObject* parent = GameObject::Create("P");
    GameObject* go = GameObject::Create("Go", parent->transform());
    GameObject::Create("First", parent->transform());
    GameObject* kid = GameObject::Create("Kid", go->transform());
    go->transform()->SetSiblingIndex(0);
    go->transform()->SetLocalPosition({1, 2, 3});
    // A Ref notices that its target is destroyed, so it can be tested after the replacement, where
    // a raw pointer could not.
    engine::Ref<Transform> old(go->transform());

    auto* rt = go->AddComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(go->transform(), rt);
    EXPECT_FALSE(old);
    // A second request returns the existing one instead of replacing it again, so pointers to it
    // stay valid.
    EXPECT_EQ(go->AddComponent<engine::RectTransform>(), rt);  // one is enough
    EXPECT_EQ(rt->parent(), parent->transform());
    EXPECT_EQ(rt->GetSiblingIndex(), 0);
    // The child must be linked to the new transform, not to the destroyed one.
    EXPECT_EQ(kid->transform()->parent(), rt);
    ExpectNear(rt->localPosition(), {1, 2, 3}, "placement kept");
    // The count stays 1: the new component takes the place of the old transform and is not added
    // beside it.
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_EQ(rt->sizeDelta(), Vector2(100, 100));
    rt->SetAnchorMin({0, 0});
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));

    // Objects made this way have a RectTransform from the start, with no replacement needed.
    GameObject* ui = GameObject::CreateUI("Ui");
    EXPECT_NE(dynamic_cast<engine::RectTransform*>(ui->transform()), nullptr);
}

// An object must keep its transform, so both ways of destroying it are refused with an error.
TEST_F(TransformTest, TransformCannotBeDestroyedAlone) {
    GameObject* go = GameObject::Create("A");
    core::LogCapture capture;
    engine::Destroy(go->transform());
    engine::DestroyImmediate(go->transform());
    // A frame is run so that a destroy put off until later would have taken effect before the
    // checks.
    Step(0.01);
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 2u);
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_FALSE(go->transform()->IsDestroyed());
}

}  // namespace
