/*
 * Checks that a Ref leads to its object until the object is really destroyed and from then on
 * compares equal to null. Dereferencing it then throws instead of touching freed memory. Destroy
 * needs a Step to take effect, while DestroyImmediate does not.
 */
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

class Target : public engine::Behaviour {
public:
    int value = 7;
};
class Other : public engine::Behaviour {};

class RefTest : public testsupport::EngineFixture {};

TEST_F(RefTest, ReadsTheObjectUntilItIsDestroyed) {
    GameObject* go = GameObject::Create("A");
    auto* t = go->AddComponent<Target>();
    Ref<Target> ref(t);
    Ref<engine::Behaviour> asBase = ref;  // converts upwards
    EXPECT_EQ(ref.get(), t);
    EXPECT_EQ(ref->value, 7);
    EXPECT_TRUE(ref == t);
    EXPECT_TRUE(asBase == Ref<engine::Behaviour>(t));
    EXPECT_EQ(asBase.As<Target>().get(), t);
    // As checks the real type and gives an empty Ref on a mismatch.
    EXPECT_EQ(asBase.As<Other>().get(), nullptr);

    engine::Destroy(t);
    EXPECT_TRUE(ref);  // until the end of the frame
    Step(0.01);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(asBase);
    EXPECT_THROW((void)ref->value, engine::MissingReferenceError);
    // A Ref that was never set throws just like one whose object is gone.
    EXPECT_THROW((void)*Ref<Target>(), engine::MissingReferenceError);
}

TEST_F(RefTest, DeadRefsAreAllEqualToNull) {
    Ref<GameObject> a(GameObject::Create("A"));
    Ref<GameObject> b(GameObject::Create("B"));
    EXPECT_FALSE(a == b);
    engine::DestroyImmediate(a.get());
    engine::DestroyImmediate(b.get());
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == Ref<GameObject>());
}

}  // namespace
