/*
 * Checks the small components that make one object follow, copy, hold or switch another, or
 * itself, by stepping an engine runtime frame by frame. Make builds a component on an inactive
 * object, a test fills in its fields, and On activates the object so that the component first
 * wakes with its settings in place. Frames then advances time, and the test reads the resulting
 * transform or active state. Some effects must show before a frame has passed, so where a check
 * stands relative to Frames is part of what it tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/LocalPlayerSide.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/EngineFixture.h"
#include "ui/effects/FixRotation.h"
#include "ui/effects/FixScale.h"
#include "ui/effects/ForcedDisable.h"
#include "ui/effects/ObjectFollower.h"
#include "ui/effects/RecTransformFollower.h"
#include "ui/effects/SelfDestroy.h"
#include "ui/effects/TransformFollower.h"
#include "ui/effects/TransformPositionCopy.h"
#include "ui/effects/TransformTransfert.h"

namespace {

using core::Quaternion;
using core::Vector3;
using engine::GameObject;

// Compares each component separately with an absolute tolerance, so a failure names the axis that
// is off.
void ExpectFollowerNear(const Vector3& got, const Vector3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// Shared setup for the follower tests. The expected positions, angles and frame counts below rest
// on its fixed time step.
class FollowersTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // 0.125 is a power of two, so adding it up in floating point is exact. Four steps make
        // precisely 0.5, and the frame counts for delays in seconds do not depend on rounding.
        runtime().SetStepSize(0.125);
    }
    // The object is switched off before the component is added, so nothing runs on it until On is
    // called. Setting fields after activation instead would let the component start with its
    // defaults.
    template <class T>
    T* Make(const char* name, engine::Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->SetActive(false);
        return go->AddComponent<T>();
    }
    // Activates the whole object, not just the component, and any reaction to being enabled has
    // happened by the time the call returns. The ForcedDisable and TransformTransfert tests rely
    // on this by checking without a frame in between.
    static void On(engine::Component* c) { c->gameObject()->SetActive(true); }
};

// ---- SelfDestroy ----

TEST_F(FollowersTest, SelfDestroyCountsFramesOrSeconds) {
    // The frame that reaches the delay is the one that removes the object, so survives is one less
    // than the frames needed: 5.0 s / 0.125 s = 40 frames, of which it lives through 39. A delay
    // of zero or less still takes one frame.
    const struct {
        SelfDestroy::SelfDestroyMode mode;
        float delay;
        int survives;  // frames it lives through before the one that removes it
    } cases[] = {
        {SelfDestroy::SelfDestroyMode::Frames, 3.0f, 2},
        {SelfDestroy::SelfDestroyMode::Frames, -1.0f, 0},  // treated as 0
        {SelfDestroy::SelfDestroyMode::Frames, 0.0f, 0},
        {SelfDestroy::SelfDestroyMode::Seconds, 0.5f, 3},  // 4 frames of 0.125
        {SelfDestroy::SelfDestroyMode::Seconds, 5.0f, 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << " " << c.delay);
        auto* self = Make<SelfDestroy>("Spark");
        self->mode = c.mode;
        self->delay = c.delay;
        On(self);
        // The object is destroyed during the loop, which would leave the raw pointers dangling.
        // The Ref turns false instead, so it is what gets tested afterwards.
        engine::Ref<GameObject> go = self->gameObject();
        Frames(c.survives);
        ASSERT_TRUE(go) << "removed too early";
        if (c.survives > 0) {
            // The countdown must not eat into the delay field, which still reads as configured
            // just before the removal.
            EXPECT_EQ(go->GetComponent<SelfDestroy>()->delay, std::max(c.delay, 0.0f));
        }
        Frames(1);
        EXPECT_FALSE(go) << "still there";
    }
}

// ---- FixScale ----

TEST_F(FollowersTest, FixScaleUndoesTheParentsScaleOnXAndY) {
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale({2.0f, 4.0f, 8.0f});
    auto* fix = Make<FixScale>("Badge", parent->transform());
    On(fix);
    Frames(1);
    // One divided by the parent's scale gives 1/2 on x and 1/4 on y, while z keeps its own 1 and
    // so inherits the parent's 8 in the world scale.
    ExpectFollowerNear(fix->transform()->localScale(), {0.5f, 0.25f, 1.0f});
    ExpectFollowerNear(fix->transform()->lossyScale(), {1.0f, 1.0f, 8.0f});  // z is never divided

    fix->fixedScaleX = 3.0f;
    // Dividing 3 by a zero scale has no usable result, so x must stay at the 0.5 of the previous
    // frame, while y is still updated to 1/2.
    parent->transform()->SetLocalScale({0.0f, 2.0f, 1.0f});  // a parent shrunk to nothing on x
    Frames(1);
    ExpectFollowerNear(fix->transform()->localScale(), {0.5f, 0.5f, 1.0f});  // x kept, not infinite

    // Without a parent there is nothing to divide by, so the fixed scale becomes the local scale
    // as it is.
    auto* root = Make<FixScale>("Root");
    root->fixedScaleY = 2.0f;
    On(root);
    Frames(1);
    ExpectFollowerNear(root->transform()->localScale(), {1.0f, 2.0f, 1.0f});
}

// ---- RecTransformFollower ----

TEST_F(FollowersTest, RectFollowerJoinsItsTargetAndSwitchesOffWithoutIt) {
    auto* area = GameObject::CreateUI("Area");
    auto* other = GameObject::CreateUI("Other");
    // transform() returns the base type, and the cast is needed to reach the size and anchor calls
    // of a UI object.
    auto* target = dynamic_cast<engine::RectTransform*>(
        GameObject::CreateUI("Target", area->transform())->transform());
    target->SetLocalPosition({30.0f, -20.0f, 0.0f});
    target->SetLocalScale({2.0f, 2.0f, 1.0f});
    target->SetSizeDelta({120.0f, 40.0f});

    auto* go = GameObject::CreateUI("Highlight", other->transform());
    go->SetActive(false);
    auto* follower = go->AddComponent<RecTransformFollower>();
    auto* own = dynamic_cast<engine::RectTransform*>(go->transform());
    // The highlight is stretched along y, so its size delta on that axis would be relative to the
    // parent's height. The checks below therefore compare the size GetSize reports rather than the
    // size deltas.
    own->SetAnchorMin({0.0f, 0.0f});  // anchored otherwise than the target
    own->SetAnchorMax({0.0f, 1.0f});
    go->SetActive(true);
    follower->SetTarget(target);
    Frames(1);
    // Joining the target's parent is what makes the copied local position and scale mean the same
    // thing for both. Under Other the same numbers could land elsewhere.
    EXPECT_EQ(own->parent(), area->transform());
    ExpectFollowerNear(own->localPosition(), {30.0f, -20.0f, 0.0f});
    ExpectFollowerNear(own->localScale(), {2.0f, 2.0f, 1.0f});
    const core::Vector2 size = engine::RectTransformUtility::GetSize(*own);
    EXPECT_NEAR(size.x, 120.0f, 1e-3f);
    EXPECT_NEAR(size.y, 40.0f, 1e-3f);

    // Removes the target at once rather than at the end of a frame, so the very next frame already
    // finds it gone.
    engine::DestroyImmediate(target->gameObject());
    Frames(1);
    EXPECT_FALSE(follower->enabled());
    Frames(3);
    EXPECT_FALSE(follower->enabled());
    auto* next = dynamic_cast<engine::RectTransform*>(GameObject::CreateUI("Next")->transform());
    // A follower that switched itself off gets no more updates and could not notice a new target
    // on its own, so SetTarget has to enable it again, before any frame runs.
    follower->SetTarget(next);
    EXPECT_TRUE(follower->enabled());
    Frames(1);
    EXPECT_EQ(own->parent(), nullptr);  // the new target is a root
}

// ---- TransformPositionCopy ----

TEST_F(FollowersTest, PositionCopyTakesOnlyTheChosenAxes) {
    // The offset of 100 keeps world and local results far apart, so a mix-up of the two spaces
    // cannot pass. Target and copies share this parent, which makes their local positions
    // comparable.
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({100.0f, 100.0f, 100.0f});
    auto* target = GameObject::Create("Target", parent->transform());
    target->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});  // world (101, 102, 103)

    // An axis that is switched off keeps the copy's start value from (7, 8, 9). World with only y
    // gives (7, 102, 9), and Local with x and z gives (1, 8, 3).
    const struct {
        TransformPositionCopy::CopySpaceMode mode;
        bool x, y, z;
        Vector3 want;
        bool world;
    } cases[] = {
        {TransformPositionCopy::CopySpaceMode::World, false, true, false, {7, 102, 9}, true},
        {TransformPositionCopy::CopySpaceMode::World, true, true, true, {101, 102, 103}, true},
        {TransformPositionCopy::CopySpaceMode::Local, false, true, false, {7, 2, 9}, false},
        {TransformPositionCopy::CopySpaceMode::Local, true, false, true, {1, 8, 3}, false},
    };
    for (const auto& c : cases) {
        auto* copy = Make<TransformPositionCopy>("Copy", parent->transform());
        copy->transform()->SetLocalPosition({7.0f, 8.0f, 9.0f});
        // World cases need the start value in world space; the local one set above would put the
        // copy at (107, 108, 109).
        if (c.world)
            copy->transform()->SetPosition({7.0f, 8.0f, 9.0f});
        copy->target = target->transform();
        copy->mode = c.mode;
        copy->x = c.x;
        copy->y = c.y;
        copy->z = c.z;
        On(copy);
        Frames(1);
        ExpectFollowerNear(
            c.world ? copy->transform()->position() : copy->transform()->localPosition(), c.want);
    }
}

// ---- TransformFollower and ObjectFollower ----

TEST_F(FollowersTest, TransformFollowerEasesTowardsItsTargetWhileFollowing) {
    auto* target = GameObject::Create("Target");
    target->transform()->SetPosition({80.0f, 0.0f, 0.0f});
    target->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    target->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    auto* follower = Make<TransformFollower>("Camera");
    follower->transformToFollow = target->transform();
    // The step covers speed x frame time = 2 x 0.125 = 0.25 of what remains, not of the whole
    // distance: 0 to 20, then 20 + 60 / 4 = 35. Scale goes from 1 to 1.5 and the angle from 0 to
    // 22.5 in the same frame.
    follower->speed = 2.0f;  // a quarter of the way per 0.125 s frame
    On(follower);
    Frames(1);
    ExpectFollowerNear(follower->transform()->position(), {0.0f, 0.0f, 0.0f});  // not following yet
    follower->SetFollow(true);
    Frames(1);
    ExpectFollowerNear(follower->transform()->position(), {20.0f, 0.0f, 0.0f});
    ExpectFollowerNear(follower->transform()->localScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_NEAR(follower->transform()->eulerAngles().z, 22.5f, 1e-3f);
    Frames(1);
    ExpectFollowerNear(follower->transform()->position(), {35.0f, 0.0f, 0.0f});

    follower->SetFollow(false);
    // Teleport works with following off and takes effect at once, which is why no frame runs
    // before the checks.
    follower->Teleport();
    ExpectFollowerNear(follower->transform()->position(), {80.0f, 0.0f, 0.0f});
    ExpectFollowerNear(follower->transform()->localScale(), {3.0f, 3.0f, 3.0f});
    EXPECT_EQ(follower->transform()->rotation(), target->transform()->rotation());
}

TEST_F(FollowersTest, ObjectFollowerSticksToTheLinkedObject) {
    auto* target = GameObject::Create("Hero");
    auto* follower = Make<ObjectFollower>("Marker");
    On(follower);
    // Runs a frame with no link set, which the follower has to survive without moving anything.
    Frames(1);
    follower->goToFollow = target;
    target->transform()->SetPosition({5.0f, 6.0f, 7.0f});
    Frames(1);
    ExpectFollowerNear(follower->transform()->position(), {5.0f, 6.0f, 7.0f});
    engine::DestroyImmediate(target);
    Frames(1);  // a gone link leaves it where it is
    ExpectFollowerNear(follower->transform()->position(), {5.0f, 6.0f, 7.0f});
}

// ---- TransformTransfert ----

TEST_F(FollowersTest, TransfertDrivesTheTargetOnTheChosenAxesAndItsActivity) {
    auto* source = GameObject::Create("Source");
    source->transform()->SetPosition({10.0f, 20.0f, 30.0f});
    source->transform()->SetEulerAngles({0.0f, 0.0f, 45.0f});
    source->transform()->SetLocalScale({2.0f, 3.0f, 4.0f});
    auto* target = GameObject::Create("Target");
    target->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
    target->SetActive(false);
    auto* transfer = Make<TransformTransfert>("Link");
    transfer->source = source->transform();
    transfer->target = target->transform();
    // Each cleared flag leaves the target's own value on that axis: z stays 0, the y angle stays
    // 30 and the x scale stays 1, while the remaining axes come from the source.
    transfer->positionZ = false;
    transfer->rotationY = false;
    transfer->scaleX = false;
    On(transfer);
    EXPECT_TRUE(target->activeSelf());  // switched on with the component
    Frames(1);
    ExpectFollowerNear(target->transform()->position(), {10.0f, 20.0f, 0.0f});
    ExpectFollowerNear(target->transform()->localScale(), {1.0f, 3.0f, 4.0f});
    EXPECT_EQ(target->transform()->rotation(), Quaternion::Euler(0.0f, 30.0f, 45.0f));

    transfer->SetEnabled(false);
    EXPECT_FALSE(target->activeSelf());
    // Cleared after the switch-off above, so the target is already inactive and enabling the
    // component again must leave it that way.
    transfer->eventEnable = false;
    transfer->SetEnabled(true);
    EXPECT_FALSE(target->activeSelf());
}

// ---- FixRotation and FixRotationAndChildren ----

TEST_F(FollowersTest, FixRotationHoldsTheLocalSidesAngleWhateverTheParentDoes) {
    for (int32_t side : {LocalPlayerSide::PLAYER_1, LocalPlayerSide::PLAYER_2}) {
        // The lambda captures side by value, so the source stays valid after this iteration ends.
        // It is installed before the label wakes, because the angle depends on it.
        LocalPlayerSide::SetSource([side] { return side; });
        auto* arena = GameObject::Create("Arena");
        auto* fix = Make<FixRotation>("Label", arena->transform());
        On(fix);
        Frames(1);
        const float z = side == LocalPlayerSide::PLAYER_1 ? 0.0f : 180.0f;
        EXPECT_EQ(fix->SavedZ, z);
        // Turns the parent only after the angle has been saved. The label must then cancel the 90
        // degrees and keep its world angle at 0 or 180.
        arena->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
        Frames(1);
        EXPECT_EQ(fix->transform()->rotation(), Quaternion::Euler(0.0f, 0.0f, z)) << side;
    }
}

TEST_F(FollowersTest, FixRotationAndChildrenZeroesZOnItselfAndItsDirectChildren) {
    auto* arena = GameObject::Create("Arena");
    arena->transform()->SetEulerAngles({0.0f, 0.0f, 60.0f});
    auto* fix = Make<FixRotationAndChildren>("Stats", arena->transform());
    auto* child = GameObject::Create("Child", fix->transform());
    child->transform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    auto* grandchild = GameObject::Create("Grandchild", child->transform());
    // Only one level of children is reset. The grandchild keeps its local 15 degrees, and since
    // everything above it now stands at zero, that is also its world angle.
    grandchild->transform()->SetLocalEulerAngles({0.0f, 0.0f, 15.0f});
    On(fix);
    Frames(1);
    EXPECT_EQ(fix->transform()->rotation(), Quaternion::Identity());
    EXPECT_EQ(child->transform()->localRotation(), Quaternion::Identity());
    EXPECT_EQ(grandchild->transform()->localRotation(), Quaternion::Euler(0.0f, 0.0f, 15.0f));
}

// ---- ForcedDisable and ForcedEnable ----

TEST_F(FollowersTest, ForcedDisableSwitchesItsObjectOffWheneverItComesOn) {
    auto* forced = Make<ForcedDisable>("Hidden");
    On(forced);
    EXPECT_FALSE(forced->gameObject()->activeSelf());
    // A second activation shows that the switch-off repeats on every enabling and is not spent
    // after the first.
    On(forced);
    EXPECT_FALSE(forced->gameObject()->activeSelf());
    Frames(1);
    EXPECT_FALSE(forced->gameObject()->activeSelf());
}

TEST_F(FollowersTest, ForcedEnableSwitchesItsObjectBackOnButLetsItBeDestroyed) {
    auto* forced = GameObject::Create("Shown")->AddComponent<ForcedEnable>();
    GameObject* go = forced->gameObject();
    // The component turns its object back on from within this call, so the object is active again
    // before any frame runs.
    go->SetActive(false);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(forced->isActiveAndEnabled());
    Frames(1);
    EXPECT_TRUE(go->activeInHierarchy());
    // Taken before the destroy request, since go itself cannot be used once the object is gone.
    // Destruction takes effect in the following frame, and the re-enabling must not keep the
    // object alive.
    engine::Ref<GameObject> ref = go;
    engine::Destroy(go);
    Frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace
