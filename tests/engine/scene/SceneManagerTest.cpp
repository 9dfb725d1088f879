/*
 * Drives the scene manager with immediate loads, background loads and unloads of the build list's
 * scenes, and checks which scenes are listed, which one is active and in what order things happen.
 * The fixture turns load and unload events into strings in one list, while the spinner components
 * write their hooks to the shared journal, so a test can compare both orders. Deferred work moves
 * on only when a test runs frames with Step or Frames. A probe component looks at the same work
 * from inside a frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/Log.h"
#include "engine/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTestComponents.h"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;
using scenetest::Journal;
using scenetest::TestSpinner;

namespace {

// Runs a function in its Update and notes, in LateUpdate, whether the watched operation was
// done by then.
class SceneProbe : public engine::Behaviour {
public:
    std::function<void()> onUpdate;
    std::shared_ptr<engine::AsyncOperation> watched;
    std::vector<bool> doneAtLateUpdate;

    // The function is moved to a local before the call, so it may assign a new onUpdate while it
    // runs without destroying the code being executed.
    void Update() override {
        if (onUpdate) {
            auto f = std::move(onUpdate);
            f();
        }
    }
    // Adds one entry for each frame in which an operation is watched, so the length of the list
    // also tells how many frames the probe saw.
    void LateUpdate() override {
        if (watched)
            doneAtLateUpdate.push_back(watched->isDone());
    }
};

// The engine fixture starts with a scene named "Test" already loaded, which is why the first
// Single load reports it as unloaded.
class SceneManagerTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        SceneManager::sceneLoaded().AddListener([this](Scene& s, LoadSceneMode mode) {
            events.push_back("loaded " + s.name() +
                             (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        SceneManager::sceneUnloaded().AddListener(
            [this](const engine::SceneInfo& info) { events.push_back("unloaded " + info.name); });
    }

    // Lists scenes in the manager's own order. The persistent scene is not among them, so a probe
    // or a kept object never shows up in the expected names.
    std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        for (int32_t i = 0; i < SceneManager::sceneCount(); ++i)
            names.push_back(SceneManager::GetSceneAt(i)->name());
        return names;
    }

    // The probe lives in the persistent scene, because a Single load would destroy it with any
    // ordinary scene before the test has read its notes.
    SceneProbe* AddProbe() {
        GameObject* go = GameObject::CreateInScene("Probe", runtime().persistentScene());
        return go->AddComponent<SceneProbe>();
    }

    std::vector<std::string> events;
};

}  // namespace

TEST_F(SceneManagerTest, BuildListGivesNamesAndIndexes) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Boot"), 0);
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Arena"), 2);
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Nope"), -1);

    // Loads by index where other tests load by name. Arena comes in additively at index 2, and
    // index 1 (Menu) must still give null because being in the build list does not make a scene
    // loaded.
    Scene* arena = SceneManager::LoadScene(2, LoadSceneMode::Additive);
    EXPECT_EQ(arena->name(), "Arena");
    EXPECT_EQ(arena->buildIndex(), 2);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), arena);
    EXPECT_EQ(SceneManager::GetSceneByName("Arena"), arena);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
}

TEST_F(SceneManagerTest, AdditiveLoadsKeepTheOthersAndSingleReplacesThem) {
    Scene* boot = SceneManager::LoadScene("Boot", LoadSceneMode::Single);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Boot"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), boot);

    SceneManager::LoadScene("Arena", LoadSceneMode::Additive);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Boot", "Arena"}));
    // An additive load leaves the active scene as it was; only the Single loads in this test
    // change it.
    EXPECT_EQ(SceneManager::GetActiveScene(), boot);
    ASSERT_NE(GameObject::Find("Board/Tower"), nullptr);

    Scene* menu = SceneManager::LoadScene("Menu", LoadSceneMode::Single);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), menu);
    EXPECT_EQ(GameObject::Find("Board/Tower"), nullptr);

    // A Single load reports each old scene as unloaded, in list order, before it reports the new
    // one as loaded. The journal entry ".Awake" comes from a menu spinner with an empty label,
    // since the hook writes the label followed by the hook's name.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Test", "loaded Boot single",
                                                "loaded Arena additive", "unloaded Boot",
                                                "unloaded Arena", "loaded Menu single"}));
    // The old scenes' objects went before the new scene's woke.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"boot.Awake", "tower.Awake", "boot.OnDestroy",
                                                   "tower.OnDestroy", ".Awake", "hello.Awake"}));
}

TEST_F(SceneManagerTest, ObjectsMarkedToSurviveStayThroughSingleLoads) {
    SceneManager::LoadScene("Boot", LoadSceneMode::Single);
    GameObject* boot = GameObject::Find("BootRoot");
    ASSERT_NE(boot, nullptr);
    engine::DontDestroyOnLoad(boot);
    // A Ref turns false once its object is destroyed, so the check after the two loads can fail
    // cleanly where a raw pointer would dangle.
    engine::Ref<GameObject> kept(boot);

    SceneManager::LoadScene("Arena", LoadSceneMode::Single);
    SceneManager::LoadScene("Menu", LoadSceneMode::Single);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->scene()->isPersistent());
    // Moving to the persistent scene must not wake the object again, so the count stays at the 1
    // it got when Boot was loaded.
    EXPECT_EQ(kept->GetComponent<TestSpinner>()->awakeCount, 1);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "boot.OnDestroy"), 0);
}

TEST_F(SceneManagerTest, UnloadHappensAtStepSevenAndReportsDone) {
    SceneManager::LoadScene("Arena", LoadSceneMode::Additive);
    engine::Ref<GameObject> tower(GameObject::Find("Board/Tower"));
    auto op = SceneManager::UnloadSceneAsync("Arena");
    ASSERT_NE(op, nullptr);
    // The request alone changes nothing: the operation is pending and the tower still lives until
    // a frame reaches the unload step.
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(tower);

    Step(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FALSE(tower);
    EXPECT_EQ(SceneManager::GetSceneByName("Arena"), nullptr);
    EXPECT_EQ(events.back(), "unloaded Arena");
    EXPECT_EQ(Journal().back(), "tower.OnDestroy");

    core::LogCapture capture;
    // Arena is gone by now, so a second request gives no operation at all and logs an error;
    // callers have to check for null before using the result.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Arena"), nullptr);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "not loaded"));
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressAndCompletesAtStepSeven) {
    SceneProbe* probe = AddProbe();
    auto op = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    probe->watched = op;
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);

    // One file a frame: the scene, the popup template, the button template it nests.
    std::vector<float> progress;
    int frames = 0;
    // The limit of 20 frames makes a load that never finishes fail the test instead of hanging it.
    // The scene must stay invisible to lookups until the very step that completes it.
    while (!op->isDone() && frames < 20) {
        EXPECT_EQ(SceneManager::GetSceneByName("Menu"), nullptr);
        Step(0.02);
        progress.push_back(op->progress());
        ++frames;
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(frames, 4);
    // The figures match 0.9 times files read over files known so far: 1 of 2 gives 0.45, 2 of 3
    // gives 0.6 once the popup has named the button template, and 3 of 3 gives 0.9. The last tenth
    // comes with activation in the fourth frame.
    const float expected[] = {0.45f, 0.6f, 0.9f, 1.0f};
    for (size_t i = 0; i < progress.size(); ++i)
        EXPECT_NEAR(progress[i], expected[i], 1e-6f) << "frame " << i;
    // Not yet done in the Update / LateUpdate part of the frame that finished it.
    EXPECT_EQ(probe->doneAtLateUpdate, (std::vector<bool>{false, false, false, false}));

    EXPECT_FALSE(op->failed());
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene()->name(), "Menu");
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Menu additive"}));
    EXPECT_EQ(GameObject::Find("Manager")->GetComponent<TestSpinner>()->awakeCount, 1);
}

TEST_F(SceneManagerTest, ActivationWaitsForPermission) {
    auto op = SceneManager::LoadSceneAsync("Boot", LoadSceneMode::Single);
    // Ten frames are more than the files need, so the load is held back by the missing permission
    // alone. It rests at 0.9 and the old scene stays loaded meanwhile.
    op->SetAllowSceneActivation(false);
    Frames(10);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetSceneByName("Boot"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Test"), nullptr);
    // Later operations wait behind it.
    auto second = SceneManager::LoadSceneAsync("Arena", LoadSceneMode::Additive);
    Frames(3);
    EXPECT_FALSE(second->isDone());

    // One frame is enough here because the reading is already done. Arena was queued behind Boot,
    // so it arrives after the Single swap and is not removed by it.
    op->SetAllowSceneActivation(true);
    Step(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Boot"}));
    Frames(3);
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Boot", "Arena"}));
}

TEST_F(SceneManagerTest, SingleLoadInsideAFrameSwapsScenesAtStepSeven) {
    SceneManager::LoadScene("Arena", LoadSceneMode::Additive);
    SceneProbe* probe = AddProbe();
    Scene* loaded = nullptr;
    std::vector<std::string> duringFrame;
    // Runs inside Update during the next Step. The captured locals are filled there and read after
    // the frame, when the swap has taken place.
    probe->onUpdate = [&] {
        loaded = SceneManager::LoadScene("Boot", LoadSceneMode::Single);
        duringFrame = SceneNames();
    };
    Step(0.02);
    ASSERT_NE(loaded, nullptr);
    // Built at once, but the old scenes stayed and the new objects slept until step 7.
    EXPECT_EQ(duringFrame, (std::vector<std::string>{"Test", "Arena", "Boot"}));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Boot"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), loaded);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"tower.Awake", "tower.OnDestroy", "boot.Awake"}));
}

TEST_F(SceneManagerTest, RoutineAwaitingABackgroundLoadResumesWhenItIsDone) {
    SceneProbe* probe = AddProbe();
    bool resumed = false;
    std::shared_ptr<engine::SceneOperation> op =
        SceneManager::LoadSceneAsync("Arena", LoadSceneMode::Additive);
    // The operation and the flag are passed as parameters, not captured: a coroutine keeps its
    // parameters in its own frame, while the captures belong to the temporary lambda, which is
    // gone after this statement.
    probe->StartCoroutine(
        [](std::shared_ptr<engine::SceneOperation> load, bool& flag) -> engine::Routine {
            co_await load;
            // The flag becomes true only for a load that succeeded and has a scene, so a failed
            // load also ends in a failed expectation below.
            flag = !load->failed() && load->scene() != nullptr;
        }(op, resumed));
    for (int i = 0; i < 10 && !resumed; ++i)
        Step(0.02);
    EXPECT_TRUE(resumed);
}
