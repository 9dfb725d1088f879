/*
 * Checks how objects and components are looked up: by name, path, tag and type, through parents
 * and children, and through a cached lookup. The tests share one small tree with an inactive
 * branch and a second scene, and compare marker ids to show both what is found and in which order.
 * Most lookups skip inactive objects unless passed true, and destroyed objects stay visible until
 * their frame ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Behaviour.h"
#include "engine/CachedComponent.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class Marker : public engine::Behaviour {
public:
    int id = 0;
};
// Being a Marker too, it answers lookups for either type, while a plain Marker does not answer for
// this one.
class SpecialMarker : public Marker {};

// Root
//   A (Marker 1)
//     B (inactive, SpecialMarker 2)
//       C (Marker 3)
//   D (SpecialMarker 4)
// Other (in a second scene, Marker 5)
class FindTest : public testsupport::EngineFixture {
protected:
    GameObject *root, *a, *b, *c, *d, *other;

    void SetUp() override {
        EngineFixture::SetUp();
        root = GameObject::Create("Root");
        a = GameObject::Create("A", root->transform());
        b = GameObject::Create("B", a->transform());
        c = GameObject::Create("C", b->transform());
        d = GameObject::Create("D", root->transform());
        a->AddComponent<Marker>()->id = 1;
        b->AddComponent<SpecialMarker>()->id = 2;
        c->AddComponent<Marker>()->id = 3;
        d->AddComponent<SpecialMarker>()->id = 4;
        // C keeps its own active flag but becomes inactive through its parent, so ids 2 and 3 both
        // drop out of the default searches.
        b->SetActive(false);
        d->SetTag("Enemy");
        // D is tagged before C, though C comes first in the hierarchy, so the order of tag results
        // cannot come from the order of tagging.
        c->SetTag("Enemy");
        engine::Scene& second = runtime().CreateScene("Second");
        other = GameObject::CreateInScene("Other", second);
        other->AddComponent<Marker>()->id = 5;
    }

    // Keeps the order of the results, so comparing ids also checks the order of the walk.
    template <class T>
    static std::vector<int> Ids(const std::vector<T*>& found) {
        std::vector<int> ids;
        for (T* m : found) {
            ids.push_back(m->id);
        }
        return ids;
    }
};

// A remembered component answers what GetComponent answers, through components added before
// and after it, its own destruction and none being there at all.
TEST_F(FindTest, ACachedComponentAnswersAsGetComponentDoes) {
    GameObject* go = GameObject::Create("Holder");
    engine::CachedComponent<Marker> cached;
    // Finding nothing must not be remembered as a final answer: the same cache has to see the
    // component added next.
    EXPECT_EQ(cached.Get(*go), nullptr);
    auto* special = go->AddComponent<SpecialMarker>();
    EXPECT_EQ(cached.Get(*go), special) << "found once one is there";
    auto* plain = go->AddComponent<Marker>();
    EXPECT_EQ(cached.Get(*go), special) << "the first stays the first";
    EXPECT_EQ(go->GetComponent<Marker>(), special);
    // Destroyed at once, with no frame in between, so the cache must notice on its very next Get
    // and move on to the remaining Marker.
    engine::Object::DestroyImmediate(special);
    EXPECT_EQ(cached.Get(*go), plain);
    EXPECT_EQ(go->GetComponent<Marker>(), plain);
    engine::Object::DestroyImmediate(plain);
    EXPECT_EQ(cached.Get(*go), nullptr);
    auto* again = go->AddComponent<Marker>();
    EXPECT_EQ(cached.Get(*go), again);
    // Asked about another object, it answers for that one.
    GameObject* other = GameObject::Create("Other holder");
    EXPECT_EQ(cached.Get(*other), nullptr);
    auto* others = other->AddComponent<Marker>();
    EXPECT_EQ(cached.Get(*other), others);
    // Going back to the first object must not return the other object's Marker, which was the last
    // answer given.
    EXPECT_EQ(cached.Get(*go), again);
}

TEST_F(FindTest, GameObjectFindSeesActiveObjectsByNameOrPath) {
    struct Case {
        const char* name;
        GameObject* want;
    };
    // A path may start at a root with or without the leading slash, but "/A" fails because A is
    // not a root. "C", "A/B" and "Root/A/B/C" fail because B is inactive.
    const std::vector<Case> cases = {
        {"A", a},         {"C", nullptr},          {"Other", other},
        {"Root/A", a},    {"/Root/D", d},          {"/A", nullptr},
        {"A/B", nullptr}, {"Root/A/B/C", nullptr}, {"Missing", nullptr},
        {"", nullptr},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(GameObject::Find(k.name), k.want) << "'" << k.name << "'";
    }
}

TEST_F(FindTest, FindObjectsOfTypeWalksScenesInHierarchyOrder) {
    EXPECT_EQ(Ids(engine::FindObjectsOfType<Marker>()), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(Ids(engine::FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Ids(engine::FindObjectsOfType<SpecialMarker>()), (std::vector<int>{4}));
    EXPECT_EQ(engine::FindObjectOfType<SpecialMarker>()->id, 4);
    // B comes before D in the hierarchy, so including inactive objects changes the first match
    // from 4 to 2.
    EXPECT_EQ(engine::FindObjectOfType<SpecialMarker>(true)->id, 2);

    // Root takes its children along to the persistent scene, so markers 1 and 4 now follow marker
    // 5 from the second scene.
    engine::DontDestroyOnLoad(root);
    // The persistent scene comes last.
    EXPECT_EQ(Ids(engine::FindObjectsOfType<Marker>()), (std::vector<int>{5, 1, 4}));
}

TEST_F(FindTest, ComponentsInParentsAndChildrenHonourInactive) {
    EXPECT_EQ(c->GetComponentInParent<Marker>()->id, 1);  // B is skipped while inactive
    // The search starts at the object itself, so C's own marker comes before B's and A's. In the
    // call above it was skipped, as C is inactive too.
    EXPECT_EQ(c->GetComponentInParent<Marker>(true)->id, 3);
    EXPECT_EQ(c->GetComponentInParent<SpecialMarker>(true)->id, 2);
    EXPECT_EQ(d->GetComponentInParent<Marker>()->id, 4);
    EXPECT_EQ(root->GetComponentInParent<Marker>(), nullptr);

    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>()), (std::vector<int>{1, 4}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>()->id, 4);
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(true)->id, 2);
    EXPECT_EQ(a->GetComponent<Marker>()->id, 1);
    EXPECT_EQ(a->GetComponent<SpecialMarker>(), nullptr);
    EXPECT_EQ(a->GetComponent<engine::Transform>(), a->transform());
    // A lookup made from a component searches the object that it sits on.
    EXPECT_EQ(d->GetComponent<Marker>()->GetComponent<engine::Transform>(), d->transform());
}

TEST_F(FindTest, TagsFindOnlyActiveObjects) {
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), d);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{d}));
    b->SetActive(true);
    // With B active again C becomes active as well and is listed before D, in hierarchy order.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{c, d}));
    EXPECT_TRUE(root->CompareTag(GameObject::kUntagged));
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
}

TEST_F(FindTest, PendingDestroyIsStillFoundUntilTheFrameEnds) {
    engine::Destroy(d);
    EXPECT_EQ(GameObject::Find("D"), d);
    Step(0.01);
    EXPECT_EQ(GameObject::Find("D"), nullptr);
    // Inactive objects are included here, so finding just B's marker shows that D is really gone
    // and not merely hidden.
    EXPECT_EQ(Ids(engine::FindObjectsOfType<SpecialMarker>(true)), (std::vector<int>{2}));
}

}  // namespace
