// Game code lives in the global namespace and reaches the engine through the prelude.

#include <gtest/gtest.h>

#include "engine/Prelude.h"
#include "support/EngineFixture.h"

namespace {

class Mover : public Behaviour {
public:
    Ref<Transform> target;
    Vector3 step{1.0f, 0.0f, 0.0f};
    int arrivals = 0;

    void Start() override { StartCoroutine(MoveThenRest()); }

    Routine MoveThenRest() {
        while (true) {
            if (target) {
                target->SetPosition(target->position() + step);
            }
            co_await WaitForSeconds(0.5f);
            ++arrivals;
        }
    }
};

class PreludeTest : public testsupport::EngineFixture {};

TEST_F(PreludeTest, GameStyleBehaviourRunsOnTheEngine) {
    GameObject* go = GameObject::Create("Mover");
    auto* mover = go->AddComponent<Mover>();
    mover->target = GameObject::Create("Target")->transform();
    Advance(1.05);  // moves at start-up, at 0.52 s and at 1.02 s
    EXPECT_EQ(mover->arrivals, 2);
    EXPECT_EQ(mover->target->position(), Vector3(3.0f, 0.0f, 0.0f));
    Destroy(mover->target->gameObject());
    Advance(0.5);
    EXPECT_FALSE(mover->target);
    EXPECT_EQ(mover->arrivals, 3);
}

}  // namespace
