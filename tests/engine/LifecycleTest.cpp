/*
 * Checks when the engine calls a behaviour's lifecycle hooks and in what order. Most tests attach
 * a Recorder, which writes entries such as "a.Awake" into a shared EventLog, then run frames with
 * Step, Frames or Advance and compare the log or one recorder's counts. Some entries appear with
 * no frame run, because adding, enabling, activating and immediate destruction call their hooks
 * synchronously. Ordinary destruction waits for the end of the frame, so those tests keep Refs to
 * ask afterwards whether an object is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EventLog.h"
#include "core/Log.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Hook;
using engine::Ref;
using enginetest::AddRecorder;
using enginetest::EventLog;
using enginetest::Recorder;
using EV = std::vector<std::string>;

class LifecycleTest : public testsupport::EngineFixture {
protected:
    // One log serves all recorders of a test, so the relative order of calls on different objects
    // can be compared. gtest builds a new fixture object for each test, so it starts empty.
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunWhenAddedStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    AddRecorder(log, "a", go);
    // No frame has run yet: both entries come from adding the component itself.
    EXPECT_EQ(*log, (EV{"a.Awake", "a.OnEnable"}));

    Step(0.02);
    // 0.02 s holds exactly one fixed step, so FixedUpdate appears once. With 0.01 s this first
    // frame would have none.
    EXPECT_EQ(*log, (EV{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                        "a.LateUpdate"}));
    Step(0.02);
    Recorder* r = go->GetComponent<Recorder>();
    EXPECT_EQ(r->Count("Start"), 1);
    EXPECT_EQ(r->Count("Update"), 2);
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* go = GameObject::Create("A");
    // Deactivation has to come before the recorder is added, since adding one to an active object
    // runs Awake at once.
    go->SetActive(false);
    Recorder* r = AddRecorder(log, "a", go);
    Step(0.02);
    EXPECT_TRUE(log->empty());

    go->SetActive(true);
    // SetActive runs the held-back hooks itself, before any further frame.
    EXPECT_EQ(*log, (EV{"a.Awake", "a.OnEnable"}));
    Step(0.02);
    EXPECT_EQ(r->Count("Start"), 1);
    EXPECT_EQ(r->Count("Update"), 1);
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButGetsNoStartOrUpdateUntilEnabled) {
    GameObject* go = GameObject::Create("A");
    // The inactive object gives room to disable the recorder before it is awoken. On an active
    // object AddRecorder would already have logged "a.OnEnable".
    go->SetActive(false);
    Recorder* r = AddRecorder(log, "a", go);
    r->SetEnabled(false);
    go->SetActive(true);
    Frames(2);
    // Awake depends on the object being active, not on the behaviour being enabled, so it is the
    // only entry after two frames.
    EXPECT_EQ(*log, (EV{"a.Awake"}));

    r->SetEnabled(true);
    EXPECT_EQ(log->back(), "a.OnEnable");
    Step(0.01);
    EXPECT_EQ(r->Count("Start"), 1);
    EXPECT_EQ(r->Count("Update"), 1);

    r->SetEnabled(false);
    Step(0.01);
    EXPECT_EQ(r->Count("OnDisable"), 1);
    // Still 1, the call from the frame before: the frame after disabling adds none.
    EXPECT_EQ(r->Count("Update"), 1);
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsAndUpdatesNextFrame) {
    GameObject* host = GameObject::Create("Host");
    Recorder* spawner = AddRecorder(log, "host", host);
    Recorder* spawned = nullptr;
    // Runs in every Update of the host, so the null check limits it to one spawn. The captured
    // local must outlive both Step calls.
    spawner->onUpdate = [&](Recorder&) {
        if (spawned == nullptr) {
            spawned = AddRecorder(log, "new", GameObject::Create("New"));
        }
    };
    Step(0.01);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Count("Awake"), 1);
    EXPECT_EQ(spawned->Count("Start"), 0);
    // LateUpdate comes later in the very frame that created the object, yet it is held back too:
    // no frame hook runs before Start has.
    EXPECT_EQ(spawned->Count("LateUpdate"), 0);

    Step(0.01);
    EXPECT_EQ(spawned->Count("Start"), 1);
    EXPECT_EQ(spawned->Count("Update"), 1);
}

TEST_F(LifecycleTest, StartCreatingObjectsRunsTheirStartInTheSameFrame) {
    Recorder* first = AddRecorder(log, "first", GameObject::Create("First"));
    Recorder* second = nullptr;
    // Unlike a behaviour added during Update, one added during Start is still picked up by the
    // same round of Starts, and so it also takes part in this frame's Update.
    first->onStart = [&](Recorder&) {
        second = AddRecorder(log, "second", GameObject::Create("S"));
    };
    Step(0.01);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Count("Start"), 1);
    EXPECT_EQ(second->Count("Update"), 1);
}

TEST_F(LifecycleTest, FrameRunsItsStepsInOrder) {
    auto order = std::make_shared<EventLog>();
    Recorder* r = AddRecorder(order, "b", GameObject::Create("B"));
    (void)r;
    // Each hook keeps its own shared_ptr to the log, so the log lives as long as a hook that
    // writes to it. The names are string literals, so holding the bare pointer is enough.
    auto note = [order](const char* what) { return [order, what] { order->push_back(what); }; };
    // The hooks are registered in exactly the reverse of the order expected below, so a pass shows
    // that the kind of hook sets the order and not the order of registration.
    for (auto [hook, name] :
         std::vector<std::pair<Hook, const char*>>{{Hook::ReleaseResources, "ReleaseResources"},
                                                   {Hook::SceneWork, "SceneWork"},
                                                   {Hook::Present, "Present"},
                                                   {Hook::UILayout, "UILayout"},
                                                   {Hook::Animators, "Animators"},
                                                   {Hook::PhysicsCallbacks, "PhysicsCallbacks"},
                                                   {Hook::PhysicsStep, "PhysicsStep"},
                                                   {Hook::Input, "Input"},
                                                   {Hook::BeginFrame, "BeginFrame"}}) {
        runtime().AddHook(hook, note(name));
    }
    // Drops the Awake and OnEnable entries written when the recorder was added.
    order->clear();
    // One fixed step's worth of time, so the FixedUpdate and physics entries each appear once.
    Step(0.02);
    EXPECT_EQ(*order, (EV{"BeginFrame", "Input", "b.Start", "b.FixedUpdate", "PhysicsStep",
                          "PhysicsCallbacks", "b.Update", "Animators", "b.LateUpdate", "UILayout",
                          "Present", "SceneWork", "ReleaseResources"}));
}

TEST_F(LifecycleTest, FixedStepsPerFrameFollowTheAccumulator) {
    struct Case {
        // Unscaled length of one frame in seconds; the accumulator receives dt times timeScale.
        double dt;
        float timeScale;
        std::vector<int> expected;  // FixedUpdate calls in each of the frames
    };
    // A fixed step is 0.02 s. With 0.05 s the first frame runs 2 steps and keeps 0.01, so the
    // second has 0.06 and runs 3. With 1/60 s the first frame has about 0.0167 and runs none, the
    // second has 0.0333 and runs one, and the leftover then shrinks by 0.0033 a frame while still
    // giving one step each time.
    const std::vector<Case> cases = {
        {0.02, 1.0f, {1, 1, 1}},
        {0.01, 1.0f, {0, 1, 0, 1}},
        {0.05, 1.0f, {2, 3, 2, 3}},              // 0.05 s = 2.5 steps: the remainder carries over
        {0.02, 0.5f, {0, 1, 0, 1}},              // scaled time feeds the accumulator
        {0.02, 0.0f, {0, 0, 0}},                 // time scale 0: no fixed steps at all
        {0.30, 1.0f, {8, 8}},                    // at most 8 per frame, the backlog is dropped
        {1.0 / 60.0, 1.0f, {0, 1, 1, 1, 1, 1}},  // 0.1 s = 5 steps
    };
    for (const Case& c : cases) {
        // Each case needs a fresh runtime, so that no leftover time, time scale or recorder from
        // the case before can change its counts.
        engine::Runtime::Reset();
        runtime().CreateScene("Case");
        engine::Time::SetTimeScale(c.timeScale);
        auto caseLog = std::make_shared<EventLog>();
        Recorder* r = AddRecorder(caseLog, "r", GameObject::Create("R"));
        // A frame of zero length gets Start done without putting time into the accumulator, so the
        // first measured frame begins from zero.
        Step(0.0);  // Start
        std::vector<int> got;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // Count gives a running total, so the difference around one Step is that frame's
            // share.
            const int before = r->Count("FixedUpdate");
            Step(c.dt);
            got.push_back(r->Count("FixedUpdate") - before);
        }
        EXPECT_EQ(got, c.expected) << "dt " << c.dt << " scale " << c.timeScale;
    }
}

TEST_F(LifecycleTest, AdvanceOneSecondGivesFiftyFixedStepsAndSixtyFrames) {
    Recorder* r = AddRecorder(log, "r", GameObject::Create("R"));
    // One second makes 60 frames of 1/60 s and 1.0 / 0.02 = 50 fixed steps, so at least ten of the
    // frames run no fixed step.
    Advance(1.0);
    EXPECT_EQ(r->Count("Update"), 60);
    EXPECT_EQ(r->Count("FixedUpdate"), 50);
    EXPECT_EQ(engine::Time::frameCount(), 60);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameParentsAndChildrenTogether) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    Recorder* rp = AddRecorder(log, "p", parent);
    AddRecorder(log, "c", child);
    // Gets Start out of the way, so that the cleared log will hold just the frame in which the
    // destruction happens.
    Step(0.0);
    log->clear();

    Ref<GameObject> refParent(parent);
    Ref<GameObject> refChild(child);
    Ref<Recorder> refRecorder(rp);
    bool readableInPresent = false;
    rp->onUpdate = [&](Recorder& self) { engine::Destroy(self.gameObject()); };
    // Present comes after Update and LateUpdate but before the destruction, so this looks at the
    // objects while they are marked and still alive. The raw pointer is read only here, inside the
    // frame.
    enginetest::Once(Hook::Present, [&] {
        readableInPresent = refParent && refChild && refRecorder && !parent->IsDestroyed() &&
                            parent->IsDestroyPending();
    });
    // 0.01 s is too short for a fixed step, which is why the expected log has no FixedUpdate
    // entry.
    Step(0.01);
    EXPECT_TRUE(readableInPresent);
    // From here on the test asks the Refs, the log and the counters, because the raw pointers no
    // longer lead to live objects.
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refRecorder);
    // Both still got their LateUpdate: destruction waits for the end of the frame.
    EXPECT_EQ(*log, (EV{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                        "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    // Destroying the parent took the child along, so the scene has no root left and the runtime
    // counts no objects or behaviours.
    EXPECT_EQ(scene().rootCount(), 0);
    EXPECT_EQ(runtime().objectCount(), 0);
    EXPECT_EQ(runtime().behaviourCount(), 0);
}

TEST_F(LifecycleTest, DestroyingAComponentRemovesOnlyIt) {
    GameObject* go = GameObject::Create("A");
    Recorder* first = AddRecorder(log, "first", go);
    Recorder* second = AddRecorder(log, "second", go);
    Step(0.01);
    engine::Destroy(first);
    EXPECT_EQ(go->GetComponent<Recorder>(), first);  // still there until the frame ends
    Step(0.01);
    // GetComponent returns the first match in the order of adding, so once `first` is gone the
    // lookup moves on to `second`.
    EXPECT_EQ(go->GetComponent<Recorder>(), second);
    EXPECT_EQ(second->Count("Update"), 2);
    // The log outlives the component, so its last call is looked up there and not through the
    // pointer.
    EXPECT_EQ(std::count(log->begin(), log->end(), "first.OnDestroy"), 1);
    EXPECT_EQ(go->components().size(), 2u);  // Transform and `second`
}

TEST_F(LifecycleTest, DestroyImmediateCallsHooksAtOnce) {
    GameObject* go = GameObject::Create("A");
    AddRecorder(log, "a", go);
    Ref<GameObject> ref(go);
    engine::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    // No frame ran, so there is no Start, but OnDisable still comes before OnDestroy.
    EXPECT_EQ(*log, (EV{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, NeverAwokenBehaviourGetsNoOnDestroy) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    AddRecorder(log, "a", go);
    engine::DestroyImmediate(go);
    // OnDestroy is paired with Awake: a behaviour that was not awoken goes without either call.
    EXPECT_TRUE(log->empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    engine::Destroy(go, 0.5f);
    // 0.49 s falls short of the 0.5 s delay; the 0.02 s that follow bring the total to 0.51 s and
    // past it.
    Advance(0.49);
    EXPECT_TRUE(ref);
    Advance(0.02);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyInOnDestroyGoesInTheSameFrame) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Ref<GameObject> refB(b);
    Recorder* ra = AddRecorder(log, "a", a);
    // This request arrives while the frame is already destroying objects, so that stage has to
    // take up requests made during it. Otherwise B would survive the single Step below.
    ra->onDestroy = [b](Recorder&) { engine::Destroy(b); };
    engine::Destroy(a);
    Step(0.01);
    EXPECT_FALSE(refB);
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndReactivationEnablesAndAwakes) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    AddRecorder(log, "root", root);
    Recorder* rc = AddRecorder(log, "child", child);
    Recorder* off = AddRecorder(log, "off", child);
    // `off` stays disabled throughout, so it must be missing from both the OnDisable and the
    // OnEnable list.
    off->SetEnabled(false);
    Step(0.01);
    // This resets the counts too: the first frame already ran Start and Update, yet the Count
    // checks below begin at zero.
    log->clear();

    root->SetActive(false);
    // Only the parent's flag was changed. The child keeps its own flag, which is what lets it come
    // back when the root is activated again.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(*log, (EV{"root.OnDisable", "child.OnDisable"}));
    Step(0.01);
    EXPECT_EQ(rc->Count("Update"), 0);  // no Update while inactive

    // A behaviour added while inactive is awoken on reactivation.
    AddRecorder(log, "late", child);
    log->clear();
    root->SetActive(true);
    // Parents come before children. Behaviours awoken earlier get OnEnable alone, while the one
    // added in the meantime gets Awake first.
    EXPECT_EQ(*log, (EV{"root.OnEnable", "child.OnEnable", "late.Awake", "late.OnEnable"}));
    Step(0.01);
    EXPECT_EQ(rc->Count("Start"), 0);  // Start never repeats
    EXPECT_EQ(rc->Count("Update"), 1);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDeactivates) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* go = GameObject::Create("Go");
    AddRecorder(log, "go", go);
    log->clear();
    // The object's own flag stays on; the inactive parent alone turns it off, and the hook runs
    // inside SetParent.
    go->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_EQ(*log, (EV{"go.OnDisable"}));
    // A null parent makes it a root again, so its own flag decides and it is enabled at once.
    go->transform()->SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(log->back(), "go.OnEnable");
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Recorder* bad = AddRecorder(log, "bad", GameObject::Create("Bad"));
    Recorder* good = AddRecorder(log, "good", GameObject::Create("Good"));
    // Bad was created first, so it throws before Good has its turn in the same walk.
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    core::LogCapture capture;
    Frames(2);
    // One error for each of the two frames: a behaviour that throws stays enabled and is called
    // again in the next frame.
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "boom"));
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "Update of 'Bad'"));
    EXPECT_EQ(good->Count("Update"), 2);
    EXPECT_EQ(good->Count("LateUpdate"), 2);
}

TEST_F(LifecycleTest, PauseIsBroadcastToActiveEnabledBehavioursOnChange) {
    Recorder* on = AddRecorder(log, "on", GameObject::Create("On"));
    Recorder* off = AddRecorder(log, "off", GameObject::Create("Off"));
    off->SetEnabled(false);
    GameObject* hidden = GameObject::Create("Hidden");
    Recorder* inactive = AddRecorder(log, "hidden", hidden);
    hidden->SetActive(false);

    // No frame is run in this test: the calls are delivered from within SetPaused.
    runtime().SetPaused(true);
    runtime().SetPaused(true);  // no change, no call
    runtime().SetPaused(false);
    EXPECT_EQ(on->Count("Pause(true)"), 1);
    EXPECT_EQ(on->Count("Pause(false)"), 1);
    EXPECT_EQ(off->Count("Pause(true)"), 0);
    EXPECT_EQ(inactive->Count("Pause(true)"), 0);
}

TEST_F(LifecycleTest, ResetFreesEverythingAndRefsReadNull) {
    GameObject* go = GameObject::Create("A");
    Ref<Recorder> ref(AddRecorder(log, "a", go));
    engine::Runtime::Reset();
    // The recorder has been freed by now, so the Ref has to answer without reading the object.
    EXPECT_FALSE(ref);
    EXPECT_EQ(runtime().objectCount(), 0);
}

}  // namespace

namespace {

// The frame walks only the behaviours whose class overrides a hook; these are the ways a class
// can come by an override that the walk must still see.
struct HookCounts {
    // Numbers of calls, kept in a struct that the test owns, outside the behaviours that write to
    // it.
    int fixed = 0;
    int update = 0;
    int late = 0;
};

class LateOnly : public engine::Behaviour {
public:
    // Not owned. The hooks use it without a null check, so it has to be set before the first frame
    // and stay valid until the behaviour is gone. The same holds for the other classes here.
    HookCounts* counts = nullptr;
    void LateUpdate() override { ++counts->late; }
};

class FixedBase : public engine::Behaviour {
public:
    HookCounts* counts = nullptr;
    void FixedUpdate() override { ++counts->fixed; }
};

// Inherits its FixedUpdate from an intermediate class and adds an Update of its own.
class FixedDerived : public FixedBase {
public:
    void Update() override { ++counts->update; }
};

// Overrides privately: the hook cannot be named from outside the class.
class PrivateHooks : public engine::Behaviour {
public:
    HookCounts* counts = nullptr;

private:
    // A virtual call checks access against the type it is made through, so the engine still
    // reaches these overrides through Behaviour.
    void FixedUpdate() override { ++counts->fixed; }
    void Update() override { ++counts->update; }
    void LateUpdate() override { ++counts->late; }
};

TEST_F(LifecycleTest, EveryOverriddenFrameHookRunsHoweverTheClassCameByIt) {
    struct Case {
        const char* name;
        // AddComponent takes the class as a template argument, so each case wraps its own call in
        // a function to fit into one table.
        std::function<void(GameObject*, HookCounts*)> add;
        HookCounts expected;
    };
    // Two steps of 0.02 s: two fixed steps, two frames.
    const std::vector<Case> cases = {
        {"late only",
         [](GameObject* go, HookCounts* c) { go->AddComponent<LateOnly>()->counts = c; },
         {0, 0, 2}},
        {"inherited fixed, own update",
         [](GameObject* go, HookCounts* c) { go->AddComponent<FixedDerived>()->counts = c; },
         {2, 2, 0}},
        {"private overrides",
         [](GameObject* go, HookCounts* c) { go->AddComponent<PrivateHooks>()->counts = c; },
         {2, 2, 2}},
        {"made outside the engine's factory",
         [](GameObject* go, HookCounts* c) {
             // The instance is built here and handed over ready-made, so the engine must find its
             // overrides without having created it by type.
             auto b = std::make_shared<PrivateHooks>();
             b->counts = c;
             go->AddComponent(b);
         },
         {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HookCounts counts;
        GameObject* go = GameObject::Create(c.name);
        c.add(go, &counts);
        Step(0.02);
        Step(0.02);
        EXPECT_EQ(counts.fixed, c.expected.fixed);
        EXPECT_EQ(counts.update, c.expected.update);
        EXPECT_EQ(counts.late, c.expected.late);
        // The behaviour points at `counts`, a local of this loop pass. The extra Step carries out
        // the destruction before that local goes out of scope, and the checks above have already
        // read the numbers.
        GameObject::Destroy(go);
        Step(0.02);
    }
}

}  // namespace

namespace {

// Behaviours come and go between and during the walks: each walk keeps creation order, skips
// what was removed (even under the walk) and leaves what was added under it to the next frame.
TEST_F(LifecycleTest, FrameWalksKeepCreationOrderAsBehavioursComeAndGo) {
    std::vector<Recorder*> r;
    std::vector<GameObject*> objects;
    HookCounts late;
    // Creates r0 to r5, each followed by a quiet object, so the walked behaviours are not
    // neighbours in creation order.
    for (int i = 0; i < 6; ++i) {
        objects.push_back(GameObject::Create("R" + std::to_string(i)));
        r.push_back(AddRecorder(log, "r" + std::to_string(i), objects.back()));
        // Behaviours that hear none of the walks' hooks, between those that do.
        GameObject::Create("Quiet")->AddComponent<LateOnly>()->counts = &late;
    }
    Step(0.02);
    GameObject::Destroy(objects[1]);
    GameObject::Destroy(objects[3]);
    Step(0.02);  // the removals take effect at this frame's end

    Recorder* added = nullptr;
    // Acts in the middle of the walk: it adds r6 behind everything and removes r4, which the walk
    // has not reached yet. The null check keeps this to one run, as objects[4] is gone afterwards.
    r[2]->onUpdate = [&](Recorder&) {
        if (added == nullptr) {
            added = AddRecorder(log, "r6", GameObject::Create("R6"));
            engine::Object::DestroyImmediate(objects[4]);
        }
    };
    // Lists who was updated since the last call: "r0.Update" becomes "r0". The dot in ".Update"
    // keeps out LateUpdate and FixedUpdate entries. Clearing the log makes each call cover only
    // the frames after the previous one.
    auto updates = [this] {
        EV seen;
        for (const std::string& e : *log) {
            if (e.ends_with(".Update")) {
                seen.push_back(e.substr(0, e.find('.')));
            }
        }
        log->clear();
        return seen;
    };
    log->clear();
    Step(0.02);
    // r1 and r3 went in the earlier frame, r4 was removed during this walk before its turn, and r6
    // has to wait for the next frame.
    EXPECT_EQ(updates(), (EV{"r0", "r2", "r5"}));
    Step(0.02);
    EXPECT_EQ(updates(), (EV{"r0", "r2", "r5", "r6"}));
    // Four Steps times six quiet objects makes 24 calls: the removals around them cost none of
    // them a LateUpdate.
    EXPECT_EQ(late.late, 4 * 6);
}

}  // namespace
