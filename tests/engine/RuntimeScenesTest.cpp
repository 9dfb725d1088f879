/*
 * Checks how the runtime's scenes own game objects: which scene a new or reparented object lands
 * in, what unloading destroys, and what remains when no scene is active. The fixture supplies a
 * first scene, which is active at the start, and tests create others beside it. Recorder
 * components write their lifecycle events to a shared log, so the order of teardown can be
 * compared. The last test covers adding components by registered class name or by shared pointer.
 * Misuse is checked through counts of captured log entries and through state that must stay as it
 * was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventLog.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using enginetest::AddRecorder;
using enginetest::EventLog;
using enginetest::Recorder;

class RuntimeScenesTest : public testsupport::EngineFixture {
protected:
    // Shared with the recorders, which append to it when their objects are disabled or destroyed.
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
};

TEST_F(RuntimeScenesTest, NewObjectsGoToTheActiveSceneAndChildrenFollowTheirParent) {
    Scene& menu = runtime().CreateScene("Menu", 1);
    EXPECT_EQ(runtime().activeScene(), &scene());  // the first scene stays active
    GameObject* a = GameObject::Create("A");
    EXPECT_EQ(a->scene(), &scene());
    ASSERT_TRUE(runtime().SetActiveScene(menu));
    GameObject* b = GameObject::Create("B");
    // The parent decides the scene here, not the active scene: "Menu" is active, yet the child of
    // "A" lands in the first scene.
    GameObject* child = GameObject::Create("Child", a->transform());
    EXPECT_EQ(b->scene(), &menu);
    EXPECT_EQ(child->scene(), &scene());

    // Reparenting across scenes moves the child along. The root count of "Menu" is then 1, as "B"
    // is a root and the child below it is not counted.
    child->transform()->SetParent(b->transform());
    EXPECT_EQ(child->scene(), &menu);
    EXPECT_EQ(menu.rootCount(), 1);
    EXPECT_EQ(runtime().FindScene("Menu"), &menu);
    EXPECT_EQ(runtime().FindSceneByHandle(menu.handle()), &menu);
    EXPECT_EQ(runtime().scenes(), (std::vector<Scene*>{&scene(), &menu}));
}

TEST_F(RuntimeScenesTest, UnloadDestroysRootsWithTheirHooksAndKeepsPersistentObjects) {
    Scene& game = runtime().CreateScene("Game", 2);
    GameObject* level = GameObject::CreateInScene("Level", game);
    GameObject* piece = GameObject::Create("Piece", level->transform());
    AddRecorder(log, "piece", piece);
    GameObject* keeper = GameObject::CreateInScene("Keeper", game);
    AddRecorder(log, "keeper", keeper);
    // Moves the object to the persistent scene before the unload, which is what saves it.
    engine::DontDestroyOnLoad(keeper);
    EXPECT_EQ(keeper->scene(), &runtime().persistentScene());
    // Discards the events from setting up, so the log compared below holds just what the unload
    // caused.
    log->clear();
    Ref<GameObject> refPiece(piece);

    runtime().UnloadScene(game);
    EXPECT_FALSE(refPiece);
    EXPECT_FALSE(game.isLoaded());  // the Scene object stays readable
    // The recorder sits on a child, so this also shows that destroying a root reaches its
    // descendants, disabling before destroying. No event of "keeper" may appear.
    EXPECT_EQ(*log, (EventLog{"piece.OnDisable", "piece.OnDestroy"}));
    EXPECT_EQ(runtime().FindScene("Game"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

TEST_F(RuntimeScenesTest, UnloadingTheActiveSceneActivatesAnotherAndObjectsStillHaveAScene) {
    Scene& other = runtime().CreateScene("Other");
    runtime().UnloadScene(scene());
    EXPECT_EQ(runtime().activeScene(), &other);
    // With the last ordinary scene gone there is no active scene, and creating an object
    // afterwards must still yield one, named "Untitled".
    runtime().UnloadScene(other);
    EXPECT_EQ(runtime().activeScene(), nullptr);
    GameObject* go = GameObject::Create("Late");
    ASSERT_NE(go->scene(), nullptr);
    EXPECT_EQ(go->scene()->name(), "Untitled");
}

// Four refused calls leave four log entries, three errors and one warning, and the child stays in
// its parent's scene throughout.
TEST_F(RuntimeScenesTest, MisuseOfScenesIsRefused) {
    core::LogCapture capture;
    runtime().UnloadScene(runtime().persistentScene());
    EXPECT_FALSE(runtime().SetActiveScene(runtime().persistentScene()));
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    runtime().MoveGameObjectToScene(child, runtime().CreateScene("X"));
    EXPECT_EQ(child->scene(), &scene());
    engine::DontDestroyOnLoad(child);  // only roots
    EXPECT_EQ(child->scene(), &scene());
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 3u);
    EXPECT_EQ(capture.Count(core::LogLevel::Warning), 1u);
}

TEST_F(RuntimeScenesTest, ComponentsCanBeAddedByRegisteredClassName) {
    // Ties the string to the class, so AddComponent can build a Recorder from the name alone.
    core::Reflect::Register<Recorder>("TestRecorder");
    GameObject* go = GameObject::Create("A");
    engine::Component* c = go->AddComponent("TestRecorder");
    ASSERT_NE(dynamic_cast<Recorder*>(c), nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>(), c);

    core::LogCapture capture;
    EXPECT_EQ(go->AddComponent("NoSuchClass"), nullptr);
    EXPECT_EQ(go->AddComponent(std::shared_ptr<engine::Component>()), nullptr);
    auto shared = std::make_shared<Recorder>();
    // The component now belongs to "B"; a component can sit on one object at a time, so adding it
    // to `go` below is refused.
    ASSERT_NE(GameObject::Create("B")->AddComponent(shared), nullptr);
    EXPECT_EQ(go->AddComponent(shared), nullptr);  // already attached elsewhere
    // Still the one made by name. The three errors come from the unknown class, the null pointer
    // and the component attached elsewhere.
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 3u);
}

}  // namespace
