#include <gtest/gtest.h>

#include "core/Mathf.h"
#include "engine/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTestComponents.h"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::SceneManager;
using scenetest::TestLabel;
using scenetest::TestSpinner;

namespace {

class SceneLoadTest : public scenetest::SceneFixture {
protected:
    GameObject* Object(const char* path) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    // Inactive objects too, by a path from a root of the menu scene.
    GameObject* Below(const char* root, const char* path) {
        for (GameObject* r : menu->GetRootGameObjects()) {
            if (r->name() == root)
                return path[0] ? r->transform()->Find(path)->gameObject() : r;
        }
        ADD_FAILURE() << "no root " << root;
        return nullptr;
    }

    void SetUp() override {
        SceneFixture::SetUp();
        menu = SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
        ASSERT_NE(menu, nullptr);
    }

    engine::Scene* menu = nullptr;
};

}  // namespace

TEST_F(SceneLoadTest, ObjectTreePlacementAndPlainFieldsAreBuilt) {
    EXPECT_EQ(menu->name(), "Menu");
    EXPECT_EQ(menu->buildIndex(), 1);
    ASSERT_EQ(menu->rootCount(), 3);

    GameObject* canvas = Object("Canvas");
    EXPECT_EQ(canvas->layer(), 5);
    auto* panel = dynamic_cast<engine::RectTransform*>(Object("Canvas/Panel")->transform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pivot(), core::Vector2(0, 1));
    EXPECT_EQ(panel->anchoredPosition(), core::Vector2(10, -20));
    EXPECT_EQ(panel->sizeDelta(), core::Vector2(300, 200));

    GameObject* manager = Object("Manager");
    EXPECT_EQ(manager->tag(), "GameController");
    EXPECT_EQ(manager->transform()->localPosition(), core::Vector3(1, 2, 3));
    EXPECT_NEAR(manager->transform()->localEulerAngles().z, 90.0f, 1e-4f);
    EXPECT_EQ(manager->transform()->localScale(), core::Vector3(2, 2, 1));

    auto* s = manager->GetComponent<TestSpinner>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->speed, 2.5f);
    EXPECT_EQ(s->count, 7);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->label, "hello");
    EXPECT_EQ(s->axis, core::Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(s->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(s->tint.a, 128.0f / 255.0f);
    EXPECT_NEAR(s->turn.eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(s->values, (std::vector<float>{1.0f, 2.5f}));

    GameObject* hidden = Below("Hidden", "");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(hidden->GetComponent<TestSpinner>()->enabled());
    EXPECT_EQ(hidden->GetComponent<TestSpinner>()->awakeCount, 0);
}

TEST_F(SceneLoadTest, ReferencesPointAtTheRightObjectsAndComponents) {
    auto* s = Object("Manager")->GetComponent<TestSpinner>();
    GameObject* popup = Object("Canvas/WelcomePopup");
    GameObject* close = Object("Canvas/WelcomePopup/Close");

    EXPECT_EQ(s->target.get(), Object("Canvas/Panel")->transform());  // path, then the field's type
    EXPECT_EQ(s->other.get(), Object("Canvas/WelcomePopup/Title"));   // id, then a path below it
    EXPECT_EQ(s->peer.get(), close->GetComponent<TestSpinner>());  // id inside a template instance
    EXPECT_EQ(s->title.get(), Object("Canvas/WelcomePopup/Title")->GetComponent<TestLabel>());
    ASSERT_EQ(s->targets.size(), 2u);
    EXPECT_EQ(s->targets[0].get(), Object("Canvas"));
    EXPECT_EQ(s->targets[1].get(), Object("Manager"));
    // References were in place before the first Awake.
    EXPECT_EQ(s->awakeCount, 1);
    EXPECT_TRUE(s->awakeSawReferences);

    // Inside the templates, references stay in their own instance.
    auto* closeSpinner = close->GetComponent<TestSpinner>();
    EXPECT_EQ(closeSpinner->target.get(),
              popup->transform()->Find("Title"));  // a path of the popup template
    EXPECT_TRUE(closeSpinner->awakeSawReferences);
}

TEST_F(SceneLoadTest, TemplateInstanceOverridesAreApplied) {
    GameObject* popup = Object("Canvas/WelcomePopup");
    // The template's own values, where nothing overrides them.
    EXPECT_EQ(popup->GetComponent<TestLabel>()->text, "body");
    EXPECT_NE(dynamic_cast<engine::RectTransform*>(popup->transform()), nullptr);
    // The scene's overrides.
    EXPECT_EQ(Object("Canvas/WelcomePopup/Title")->GetComponent<TestLabel>()->text, "Welcome");
    auto* closeSpinner = Object("Canvas/WelcomePopup/Close")->GetComponent<TestSpinner>();
    EXPECT_EQ(closeSpinner->speed, 9.0f);
    EXPECT_EQ(closeSpinner->peer.get(), Object("Manager")->GetComponent<TestSpinner>());
    // The scene's empty handle replaces the button template's reference ("#root").
    EXPECT_EQ(closeSpinner->other.get(), nullptr);
    // The popup template's override of its nested button, and the scene's on top of it.
    GameObject* caption = popup->transform()->Find("Close/Caption")->gameObject();
    EXPECT_EQ(caption->GetComponent<TestLabel>()->text, "Close");
    EXPECT_FALSE(caption->activeSelf());
    // An edit of a component the instance root already has does not add a second one.
    EXPECT_EQ(Object("Canvas/WelcomePopup/Close")->GetComponents<TestSpinner>().size(), 1u);
}
