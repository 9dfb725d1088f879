/*
 * Checks where a collider's friction and bounciness come from and who is affected when a material
 * changes. Colliders can share one material object, take a copy of their own through material(),
 * or have none and fall back to the body's and then to the defaults. Two tests prove the values in
 * the simulation by bouncing balls off a static wall; the others read them back through the
 * collider, after direct calls or after reflected scene values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Reflect.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::PhysicsMaterial2D;

class MaterialTest : public PhysicsFixture {
protected:
    // The ball moves right at 1000 units per second, which is 20 units in each 0.02 second step.
    engine::GameObject* Ball(const std::string& name, core::Vector2 at) {
        engine::GameObject* ball = Circle(name, at, 50.0f);
        Body(ball)->SetVelocity({1000.0f, 0.0f});
        return ball;
    }
};

TEST_F(MaterialTest, SharedMaterialChangesEveryColliderAndTouchingContacts) {
    auto shared = std::make_shared<PhysicsMaterial2D>("Hero", 0.0f, 0.0f);
    Box("Wall", {500.0f, 0.0f}, {100.0f, 2000.0f});
    engine::GameObject* a = Ball("A", {0.0f, 0.0f});
    engine::GameObject* b = Ball("B", {0.0f, 300.0f});
    a->GetComponent<engine::Collider2D>()->SetSharedMaterial(shared);
    b->GetComponent<engine::Collider2D>()->SetSharedMaterial(shared);
    // The wall's left face is at 500 - 50 = 450, so a ball of radius 50 touches it with its centre
    // at 400, after 20 steps; 30 leave time to come to rest.
    Steps(30);
    ASSERT_NEAR(Body(a)->velocity().x, 0.0f, 1.0f) << "bounciness 0: they stop at the wall";

    // Both now rest against the wall; the touching contacts take the new bounciness.
    shared->SetBounciness(1.0f);
    EXPECT_EQ(b->GetComponent<engine::Collider2D>()->bounciness(), 1.0f);
    // The balls have stopped, so they need new speed to bounce. Three steps are enough because
    // they already touch the wall.
    Body(a)->SetVelocity({1000.0f, 0.0f});
    Body(b)->SetVelocity({1000.0f, 0.0f});
    Steps(3);
    EXPECT_NEAR(Body(a)->velocity().x, -1000.0f, 10.0f);
    EXPECT_NEAR(Body(b)->velocity().x, -1000.0f, 10.0f);
}

TEST_F(MaterialTest, OwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<PhysicsMaterial2D>("Hero", 0.2f, 0.5f);
    engine::GameObject* a = Ball("A", {0.0f, 0.0f});
    engine::GameObject* b = Ball("B", {0.0f, 300.0f});
    auto* ca = a->GetComponent<engine::Collider2D>();
    auto* cb = b->GetComponent<engine::Collider2D>();
    ca->SetSharedMaterial(shared);
    cb->SetSharedMaterial(shared);
    // The first call makes the copy and puts it on this collider, so later changes to it reach ca
    // but not cb.
    std::shared_ptr<PhysicsMaterial2D> own = ca->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->bounciness(), 0.5f);
    EXPECT_EQ(ca->material(), own) << "made once";
    own->SetBounciness(0.9f);
    EXPECT_EQ(ca->bounciness(), 0.9f);
    EXPECT_EQ(cb->bounciness(), 0.5f);
    EXPECT_EQ(shared->bounciness(), 0.5f);
}

TEST_F(MaterialTest, CollidersWithoutMaterialUseTheBodysThenTheDefaults) {
    engine::GameObject* a = Ball("A", {0.0f, 0.0f});
    auto* c = a->GetComponent<engine::Collider2D>();
    EXPECT_EQ(c->friction(), PhysicsMaterial2D::kDefaultFriction);
    EXPECT_EQ(c->bounciness(), PhysicsMaterial2D::kDefaultBounciness);
    Body(a)->SetSharedMaterial(std::make_shared<PhysicsMaterial2D>("Body", 0.1f, 1.0f));
    EXPECT_EQ(c->bounciness(), 1.0f);
    Box("Wall", {300.0f, 0.0f}, {100.0f, 400.0f});
    // Contact comes with the centre at 200, after about 10 steps; the rest see the ball on its way
    // back.
    Steps(20);
    EXPECT_NEAR(Body(a)->velocity().x, -1000.0f, 10.0f);
}

TEST_F(MaterialTest, SceneFieldsDefineAndShareNamedMaterials) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    auto* ca = a->AddComponent<engine::CircleCollider2D>();
    auto* cb = b->AddComponent<engine::CircleCollider2D>();
    // The named table must come first: it defines "Stone", which the plain string below looks up.
    core::Reflect::Set(
        *ca, "sharedMaterial",
        core::Value::Table({{"name", "Stone"}, {"friction", 0.7}, {"bounciness", 0.1}}));
    core::Reflect::Set(*cb, "sharedMaterial", core::Value("Stone"));
    ASSERT_NE(ca->sharedMaterial(), nullptr);
    EXPECT_EQ(ca->sharedMaterial(), cb->sharedMaterial());
    EXPECT_FLOAT_EQ(cb->friction(), 0.7f);
    EXPECT_EQ(PhysicsMaterial2D::Find("Stone"), ca->sharedMaterial());

    core::Reflect::Set(*ca, "sharedMaterial", core::Value::Table({{"bounciness", 0.3}}));
    EXPECT_EQ(ca->sharedMaterial()->name(), "") << "an unnamed table makes a private material";
    EXPECT_FLOAT_EQ(ca->friction(), PhysicsMaterial2D::kDefaultFriction);

    struct Bad {
        const char* label;
        core::Value value;
    };
    // These go to cb, which still holds "Stone", so the check after the loop can tell whether a
    // refused value left a trace.
    const Bad bad[] = {
        {"unknown name", core::Value("Nope")},
        {"unknown key", core::Value::Table({{"grip", 1}})},
        {"negative", core::Value::Table({{"friction", -1}})},
        {"not a number", core::Value::Table({{"bounciness", "high"}})},
        {"wrong kind", core::Value(3)},
    };
    for (const Bad& b2 : bad) {
        SCOPED_TRACE(b2.label);
        EXPECT_THROW(core::Reflect::Set(*cb, "sharedMaterial", b2.value), core::ReflectError);
    }
    EXPECT_EQ(cb->sharedMaterial()->name(), "Stone") << "a refused value changes nothing";
}

}  // namespace
}  // namespace physicstest
