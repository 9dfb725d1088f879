/*
 * Checks the layer rules that the rest of the physics code leans on: names map to numbers and
 * back, masks are built from names, and the collision matrix keeps both directions of a pair in
 * step. The last test sends masks and body enums through reflection, the way scene data sets them,
 * with values that must be taken and values that must throw. Names and matrix are static state, so
 * the tests set up the layers they use themselves. No simulation step is run.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/Reflect.h"
#include "core/Statics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::Physics2D;

class LayerMaskTest : public PhysicsFixture {};

TEST_F(LayerMaskTest, NamesHaveDefaultsAndComeBackAfterAReset) {
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    // Layer 8 is in range but unnamed, 32 is one past the last; both give an empty string, while
    // an unknown name gives -1.
    EXPECT_EQ(LayerMask::LayerToName(8), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::NameToLayer("PLAYER1_HERO"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "free layers are not named \"\"";

    LayerMask::SetLayerName(8, "PLAYER1_HERO");
    LayerMask::SetLayerName(9, "PLAYER2_HERO");
    EXPECT_EQ(LayerMask::NameToLayer("PLAYER2_HERO"), 9);
    // "Nope" adds no bit, so the result is 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"PLAYER1_HERO", "PLAYER2_HERO", "Nope"}), (1 << 8) | (1 << 9));
    EXPECT_TRUE(LayerMask(LayerMask::GetMask({"PLAYER2_HERO"})).Contains(9));
    // All 32 bits of -1 are set, yet layer 32 has no bit among them.
    EXPECT_FALSE(LayerMask(-1).Contains(32));

    core::Statics::ResetAll();
    EXPECT_EQ(LayerMask::NameToLayer("PLAYER1_HERO"), -1);
}

TEST_F(LayerMaskTest, CollisionMatrixIsSymmetricAndReportsMasks) {
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), -1) << "every layer meets every layer";
    Physics2D::IgnoreLayerCollision(8, 17);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 17));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(17, 8));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), ~(1 << 17));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(17), ~(1 << 8));
    // Undone with the pair swapped, since either order addresses the same entry.
    Physics2D::IgnoreLayerCollision(17, 8, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 17));

    // Replaces the whole row: bits 3 and 4 stay on, the other layers become ignored, and layer 0
    // sees the change from its side too.
    Physics2D::SetLayerCollisionMask(3, (1 << 3) | (1 << 4));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 0));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 3));

    core::LogCapture capture;
    Physics2D::IgnoreLayerCollision(-1, 3);
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(40), 0);
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 2u);
}

struct MaskHolder : core::Reflectable {
    LayerMask mask;
};

TEST_F(LayerMaskTest, SceneValuesForMasksAndEnums) {
    LayerMask::SetLayerName(8, "PLAYER1_HERO");
    core::Reflect::Register<MaskHolder>("PhysicsTestMaskHolder").Member("mask", &MaskHolder::mask);
    MaskHolder holder;
    struct Good {
        core::Value value;
        int32_t mask;
    };
    // 4294967295 is 2^32 - 1, the same 32 bits as -1. The list of names gives 1 | 256 = 257.
    const Good good[] = {
        {core::Value(5), 5},
        {core::Value(4294967295.0), -1},
        {core::Value(-1), -1},
        {core::Value("PLAYER1_HERO"), 1 << 8},
        {core::Value::List({"Default", "PLAYER1_HERO"}), 1 | (1 << 8)},
    };
    for (const Good& g : good) {
        core::Reflect::Set(holder, "mask", g.value);
        EXPECT_EQ(holder.mask.value, g.mask);
    }
    // In turn: an unknown name, a fraction, a number beyond 32 bits, a list holding a number
    // instead of names, and a bool.
    for (const core::Value& bad : {core::Value("Nope"), core::Value(1.5), core::Value(1e12),
                                   core::Value::List({3}), core::Value(true)}) {
        EXPECT_THROW(core::Reflect::Set(holder, "mask", bad), core::ReflectError);
    }

    engine::GameObject* go = engine::GameObject::Create("Body");
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    core::Reflect::Set(*rb, "bodyType", core::Value("Kinematic"));
    EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Kinematic);
    core::Reflect::Set(*rb, "bodyType", core::Value(2));
    EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Static);
    // Constraints combine as bits: 7 is all three together, while 8 lies outside them and is
    // refused below.
    core::Reflect::Set(*rb, "constraints", core::Value(7));
    EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(core::Reflect::Get(*rb, "constraints"), core::Value(7));
    EXPECT_THROW(core::Reflect::Set(*rb, "bodyType", core::Value("Flying")), core::ReflectError);
    EXPECT_THROW(core::Reflect::Set(*rb, "bodyType", core::Value(3)), core::ReflectError);
    EXPECT_THROW(core::Reflect::Set(*rb, "constraints", core::Value(8)), core::ReflectError);
}

}  // namespace
}  // namespace physicstest
