/*
 * Makes objects from templates and from live objects, then checks where the handles inside the
 * result point, where it is placed and what it shares with its source. A handle to something
 * inside the copied tree must follow into the copy, while one to something outside keeps its
 * target. The last test checks that a failed call leaves the object count as it was.
 */
#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTestComponents.h"

using engine::GameObject;
using engine::Instantiate;
using scenetest::TestLabel;
using scenetest::TestSpinner;

namespace {

class InstantiateTest : public scenetest::SceneFixture {
protected:
    // The popup must have a "Close" child, since the result of Find is dereferenced at once.
    static TestSpinner* CloseSpinner(GameObject* popup) {
        return popup->transform()->Find("Close")->gameObject()->GetComponent<TestSpinner>();
    }
};

}  // namespace

TEST_F(InstantiateTest, TemplateTwiceGivesIndependentObjects) {
    GameObject* a = Instantiate("popups/Basic");
    GameObject* b = Instantiate("popups/Basic");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Basic");
    EXPECT_EQ(a->scene(), &scene());

    // Each copy's references stay inside that copy.
    EXPECT_EQ(CloseSpinner(a)->target.get(), a->transform()->Find("Title"));
    EXPECT_EQ(CloseSpinner(b)->target.get(), b->transform()->Find("Title"));
    EXPECT_EQ(CloseSpinner(a)->other.get(), a->transform()->Find("Close")->gameObject());
    // References must already be set when Awake runs, not filled in afterwards.
    EXPECT_TRUE(CloseSpinner(a)->awakeSawReferences);
    EXPECT_EQ(CloseSpinner(b)->awakeCount, 1);

    a->transform()->Find("Title")->gameObject()->GetComponent<TestLabel>()->text = "changed";
    EXPECT_EQ(b->transform()->Find("Title")->gameObject()->GetComponent<TestLabel>()->text,
              "Default title");
    // Destroying the first copy must not empty the handles of the second, which it would if they
    // shared a target.
    engine::DestroyImmediate(a);
    EXPECT_TRUE(CloseSpinner(b)->target);
}

TEST_F(InstantiateTest, ParentAndPlacement) {
    GameObject* holder = GameObject::Create("Holder");
    // The offset tells the two modes apart: a local (0, 0, 0) lies at x 10 in the world, while a
    // world (0, 0, 0) needs a local x of -10.
    holder->transform()->SetPosition({10, 0, 0});

    // The template's authored placement is local by default, world when asked.
    GameObject* local = Instantiate("widgets/Button", holder->transform());
    EXPECT_EQ(local->transform()->parent(), holder->transform());
    EXPECT_EQ(local->transform()->localPosition(), core::Vector3(0, 0, 0));
    GameObject* world = Instantiate("widgets/Button", holder->transform(), true);
    EXPECT_EQ(world->transform()->parent(), holder->transform());
    EXPECT_EQ(world->transform()->position(), core::Vector3(0, 0, 0));

    // The position given is a world position even with a parent: x 3 under a holder at x 10 comes
    // out as a local x of -7.
    GameObject* placed = Instantiate("widgets/Button", core::Vector3(3, 4, 0),
                                     core::Quaternion::Euler(0, 0, 30), holder->transform());
    EXPECT_EQ(placed->transform()->position(), core::Vector3(3, 4, 0));
    EXPECT_NEAR(placed->transform()->eulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(InstantiateTest, CopyOfAnObjectMovesInnerReferencesToTheCopy) {
    engine::SceneManager::LoadScene("Menu", engine::LoadSceneMode::Additive);
    GameObject* popup = GameObject::Find("Canvas/WelcomePopup");
    GameObject* manager = GameObject::Find("Manager");
    ASSERT_NE(popup, nullptr);

    GameObject* copy = Instantiate(popup);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "WelcomePopup");
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    TestSpinner* spinner = CloseSpinner(copy);
    EXPECT_EQ(spinner->speed, 9.0f);
    EXPECT_EQ(spinner->target.get(),
              copy->transform()->Find("Title"));  // inside: moved to the copy
    EXPECT_EQ(spinner->peer.get(), manager->GetComponent<TestSpinner>());  // outside: kept
    // The same handle is set in a fresh popups/Basic, so null here shows that the copy takes the
    // state of the live popup.
    EXPECT_EQ(spinner->other.get(), nullptr);
    EXPECT_EQ(spinner->awakeCount, 1);
    EXPECT_TRUE(spinner->awakeSawReferences);
    GameObject* caption = copy->transform()->Find("Close/Caption")->gameObject();
    // An inactive child is copied as well, stays inactive and can still be found by path.
    EXPECT_FALSE(caption->activeSelf());
    EXPECT_EQ(caption->GetComponent<TestLabel>()->text, "Close");

    // Copying a component copies its object and gives back the copy's component.
    TestSpinner* original = manager->GetComponent<TestSpinner>();
    TestSpinner* second = Instantiate(original);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, original);
    EXPECT_EQ(second->values, original->values);
    EXPECT_EQ(second->targets[1].get(), second->gameObject());  // it pointed at its own object
    EXPECT_EQ(second->targets[0].get(), original->targets[0].get());
}

TEST_F(InstantiateTest, CopyUnderTheOriginalItselfCopiesOnce) {
    GameObject* root = Instantiate("widgets/Button");
    // The copy is attached to the very object being copied, so it must not be picked up as one of
    // the children to copy. The root goes from one child to two, and the copy has only the one the
    // root began with.
    GameObject* copy = Instantiate(root, root->transform());
    EXPECT_EQ(copy->transform()->parent(), root->transform());
    EXPECT_EQ(root->transform()->childCount(), 2);
    EXPECT_EQ(copy->transform()->childCount(), 1);
}

TEST_F(InstantiateTest, FailedTemplateLeavesNothing) {
    // Counted before both calls, so an object left over from either one would show.
    const int32_t before = runtime().objectCount();
    EXPECT_THROW(Instantiate("popups/Missing"), engine::SceneLoadError);
    EXPECT_THROW(Instantiate("/etc/passwd"), engine::SceneLoadError);
    EXPECT_EQ(runtime().objectCount(), before);
}
