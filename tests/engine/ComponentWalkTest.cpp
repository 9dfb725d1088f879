// The allocation-free walks over an object's components: in place (ForEachComponent) and over
// a weak snapshot (ComponentSnapshot) for walks that call code which may change the object.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::Component;
using engine::ComponentSnapshot;
using engine::GameObject;

class Tagged : public engine::Behaviour {
public:
    int id = 0;
};

class ComponentWalkTest : public testsupport::EngineFixture {
protected:
    // An object with n Tagged components numbered 1..n after its Transform.
    GameObject* Make(int n) {
        GameObject* go = GameObject::Create("Walked");
        for (int i = 1; i <= n; ++i)
            go->AddComponent<Tagged>()->id = i;
        return go;
    }

    static std::vector<int> Ids(const ComponentSnapshot& snapshot) {
        std::vector<int> ids;
        for (size_t i = 0; i < snapshot.size(); ++i) {
            Component* c = snapshot[i];
            auto* t = dynamic_cast<Tagged*>(c);
            ids.push_back(c == nullptr ? -1 : (t == nullptr ? 0 : t->id));
        }
        return ids;
    }
};

TEST_F(ComponentWalkTest, InPlaceWalkVisitsTheComponentsInOrder) {
    GameObject* go = Make(3);
    std::vector<Component*> seen;
    go->ForEachComponent([&seen](Component* c) { seen.push_back(c); });
    EXPECT_EQ(seen, go->components());
    EXPECT_EQ(go->componentCount(), 4u);
    EXPECT_EQ(go->componentAt(0), go->transform());
    EXPECT_EQ(go->componentAt(4), nullptr);
}

TEST_F(ComponentWalkTest, SnapshotKeepsTheOrderBeyondItsInlineEntries) {
    const int n = static_cast<int>(ComponentSnapshot::kInline) + 4;
    GameObject* go = Make(n);
    const ComponentSnapshot snapshot(go);
    std::vector<int> want{0};  // the Transform
    for (int i = 1; i <= n; ++i)
        want.push_back(i);
    EXPECT_EQ(Ids(snapshot), want);
}

TEST_F(ComponentWalkTest, SnapshotReadsNullForDestroyedAndIgnoresAddedComponents) {
    const int n = static_cast<int>(ComponentSnapshot::kInline) + 2;
    GameObject* go = Make(n);
    ComponentSnapshot snapshot(go);
    // One inline entry and one past them go at once; one added after is not in the snapshot.
    engine::DestroyImmediate(snapshot[2]);
    engine::DestroyImmediate(snapshot[ComponentSnapshot::kInline + 1]);
    go->AddComponent<Tagged>()->id = 99;
    snapshot.Forget(1);

    std::vector<int> want{0};
    for (int i = 1; i <= n; ++i)
        want.push_back(
            i == 1 || i == 2 || i == static_cast<int>(ComponentSnapshot::kInline) + 1 ? -1 : i);
    EXPECT_EQ(Ids(snapshot), want);
    EXPECT_EQ(go->componentCount(), static_cast<size_t>(n));  // n + 1 - 2 + the Transform
}

TEST_F(ComponentWalkTest, SnapshotOfNoObjectIsEmpty) {
    const ComponentSnapshot snapshot(nullptr);
    EXPECT_EQ(snapshot.size(), 0u);
}

}  // namespace
