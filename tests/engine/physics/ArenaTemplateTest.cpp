/*
 * Checks that the test/Arena template, once instantiated, carries the expected bodies, colliders,
 * layers and materials, and that it holds up in a simulation. Arena() makes a fresh instance for
 * each test, and Find() picks objects out of it by path. One test reads the loaded fields, one
 * launches a hero and steps the world, and one copies a live arena and compares the copy with its
 * source.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/Instantiate.h"

namespace physicstest {
namespace {

using engine::GameObject;

class ArenaTemplateTest : public PhysicsFixture {
protected:
    // EXPECT_NE is used because ASSERT_NE can't appear in a function that returns a value. Callers
    // repeat the check with ASSERT_NE to stop on null.
    GameObject* Arena() {
        GameObject* arena = engine::Instantiate("test/Arena");
        EXPECT_NE(arena, nullptr);
        return arena;
    }
    static GameObject* Find(GameObject* arena, const char* path) {
        engine::Transform* t = arena->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
};

TEST_F(ArenaTemplateTest, LoadsWallsHeroesObstaclesAndABush) {
    GameObject* arena = Arena();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->GetComponentsInChildren<engine::Rigidbody2D>().size(), 4u);
    EXPECT_EQ(arena->GetComponentsInChildren<engine::Collider2D>().size(), 13u);

    GameObject* hero = Find(arena, "Heroes/Hero1");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->layer(), 8);
    auto* rb = hero->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(rb->drag(), 1.0f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(rb->collisionDetectionMode(), engine::CollisionDetectionMode2D::Continuous);
    auto* circle = hero->GetComponent<engine::CircleCollider2D>();
    EXPECT_EQ(circle->radius(), 50.0f);
    // Asserted first, since two null materials would pass the equality check below.
    ASSERT_NE(circle->sharedMaterial(), nullptr);
    EXPECT_EQ(circle->sharedMaterial(),
              Find(arena, "Heroes/Hero4")->GetComponent<engine::Collider2D>()->sharedMaterial())
        << "the heroes share one material";
    EXPECT_EQ(Find(arena, "Heroes/Hero3")->GetComponent<engine::Rigidbody2D>()->bodyType(),
              engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(Find(arena, "Bush")->GetComponent<engine::Collider2D>()->isTrigger());
    EXPECT_EQ(
        Find(arena, "Obstacles/Spike")->GetComponent<engine::PolygonCollider2D>()->points().size(),
        3u);
}

TEST_F(ArenaTemplateTest, LaunchedHeroBouncesAroundAndStaysInside) {
    GameObject* arena = Arena();
    ASSERT_NE(arena, nullptr);
    GameObject* hero = Find(arena, "Heroes/Hero1");
    auto* log = hero->AddComponent<EventLogger>();
    hero->GetComponent<engine::Rigidbody2D>()->SetVelocity({4000.0f, 1500.0f});
    // 400 steps of 0.02 s are 8 s. Checking the position after each step catches an escape even if
    // the hero comes back inside.
    for (int i = 0; i < 50 * 8; ++i) {
        Steps(1);
        const core::Vector2 p = Pos(hero);
        ASSERT_LT(std::fabs(p.x), 900.0f) << "step " << i;
        ASSERT_LT(std::fabs(p.y), 500.0f) << "step " << i;
    }
    EXPECT_GE(log->Count("CollisionEnter"), 3);
    // The launch speed is about 4272, and a drag of 1 over 8 s alone leaves roughly 1.5 of it.
    EXPECT_LT(hero->GetComponent<engine::Rigidbody2D>()->velocity().magnitude(), 100.0f)
        << "drag brings it nearly to rest";
}

TEST_F(ArenaTemplateTest, CopiesOfALiveArenaKeepThePhysicsFields) {
    GameObject* arena = Arena();
    ASSERT_NE(arena, nullptr);
    GameObject* copy = engine::Instantiate(arena);
    ASSERT_NE(copy, nullptr);
    GameObject* hero = Find(copy, "Heroes/Hero3");
    auto* rb = hero->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Kinematic);
    // Pointer equality: the copy must refer to the same material object, not to a clone with equal
    // values.
    EXPECT_EQ(hero->GetComponent<engine::Collider2D>()->sharedMaterial(),
              Find(arena, "Heroes/Hero3")->GetComponent<engine::Collider2D>()->sharedMaterial());
    EXPECT_EQ(Find(copy, "Obstacles/Pillar")->GetComponent<engine::CapsuleCollider2D>()->size(),
              core::Vector2(80.0f, 200.0f));
}

}  // namespace
}  // namespace physicstest
