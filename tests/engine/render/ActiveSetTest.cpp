#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/ActiveSet.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class ActiveSetTest : public testsupport::EngineFixture {
protected:
    // The objects whose renderers the set holds, in its order.
    static std::vector<GameObject*> Members() {
        std::vector<GameObject*> in;
        for (const engine::Ref<engine::Renderer>& r :
             engine::ActiveSet<engine::Renderer>::Snapshot()) {
            if (engine::Renderer* renderer = r.get())
                in.push_back(renderer->gameObject());
        }
        return in;
    }
};

// Pictures shown, hidden, shown again and destroyed in a seeded jumble, as pooled objects come
// and go: the set always holds the shown ones in the order they were last shown, whether the
// holes left by the hidden ones have been closed yet or not.
TEST_F(ActiveSetTest, KeepsTheShownInTheOrderTheyWereShown) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("Picture");
        go->AddComponent<engine::SpriteRenderer>();
        objects.push_back(go);
    }
    std::vector<GameObject*> expected = objects;
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        GameObject* go = objects[random() % objects.size()];
        const unsigned what = random() % 10;
        const auto at = std::find(expected.begin(), expected.end(), go);
        if (what == 0 && objects.size() > 10) {
            if (at != expected.end())
                expected.erase(at);
            objects.erase(std::find(objects.begin(), objects.end(), go));
            engine::Object::DestroyImmediate(go);
        } else if (go->activeSelf()) {
            go->SetActive(false);
            expected.erase(at);
        } else {
            go->SetActive(true);
            expected.push_back(go);
        }
        if (round % 7 == 0 || round > 1990) {
            ASSERT_EQ(Members(), expected) << "round " << round;
        }
    }
}

// Adding a member twice lists it once; removing what is not a member changes nothing.
TEST_F(ActiveSetTest, AddsEachOnceAndIgnoresRemovingANonMember) {
    GameObject* first = GameObject::Create("First");
    auto* picture = first->AddComponent<engine::SpriteRenderer>();
    engine::ActiveSet<engine::Renderer>::Add(picture);
    engine::ActiveSet<engine::Renderer>::Add(picture);
    EXPECT_EQ(Members(), std::vector<GameObject*>{first});
    GameObject* second = GameObject::Create("Second");
    auto* other = second->AddComponent<engine::SpriteRenderer>();
    engine::ActiveSet<engine::Renderer>::Remove(other);
    engine::ActiveSet<engine::Renderer>::Remove(other);
    engine::ActiveSet<engine::Renderer>::Add(picture);
    EXPECT_EQ(Members(), std::vector<GameObject*>{first});
    engine::ActiveSet<engine::Renderer>::Add(other);
    EXPECT_EQ(Members(), (std::vector<GameObject*>{first, second}));
}

}  // namespace
