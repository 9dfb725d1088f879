/*
 * Drives animators through real engine frames and checks which state they are in, what their clips
 * wrote to the objects and which events fired. Most tests load a controller from JSON, change
 * parameters or call Play, step the runtime by a fixed 0.05 s, then read the result back. The
 * fixture supplies a door with a child leaf, an event recorder and the door controller; several
 * tests build a second animator with a smaller controller of their own. Parameter changes and Play
 * requests show up in the state only after a further frame, so the number of frames between calls
 * is part of what is tested. The last tests cover loading errors and setting a controller through
 * reflection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/Log.h"
#include "core/Reflect.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/MediaSystems.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/EngineFixture.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;

// Idle loops for 1 s (x from 0 to 10, an event half-way); the trigger "Open" leads to
// Opening (0.5 s, not looping, an event at 0.25 s), which leaves by exit time for Opened.
constexpr const char* kDoor = R"({
  "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 1}],
  "clips": {
    "Idle": {"loop": true, "length": 1,
             "curves": [{"property": "position.x", "keys": [[0, 0], [1, 10]]}],
             "events": [{"time": 0.5, "function": "OnHalf"}]},
    "Opening": {"length": 0.5,
                "curves": [{"path": "Leaf", "property": "scale.y", "keys": [[0, 1], [0.5, 2]]}],
                "events": [{"time": 0.25, "function": "OnOpening", "parameter": 7}]},
    "Opened": {"length": 1, "curves": [{"path": "Leaf", "property": "active", "keys": [[0, 0]],
                                        "interpolation": "constant"}]}
  },
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "Idle", "speedParameter": "Speed",
     "transitions": [{"to": "Opening", "conditions": [{"parameter": "Open", "mode": "If"}]}]},
    {"name": "Opening", "clip": "Opening",
     "transitions": [{"to": "Opened", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Opened", "clip": "Opened"}
  ]}]
})";

// Records the calls made by clip events, in order and with their argument, so tests can count
// them.
class EventLog : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void OnHalf() { calls.push_back("OnHalf"); }
    void OnOpening(int32_t v) { calls.push_back("OnOpening(" + std::to_string(v) + ")"); }
    const engine::MethodTable& Methods() const override {
        // Clip events name their function as text, so a method must be in this table to be
        // reachable. The table is built once, on the first call, and links to the base class's
        // table so inherited entries stay available.
        static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                     .Add("OnHalf", &EventLog::OnHalf)
                                                     .Add("OnOpening", &EventLog::OnOpening);
        return table;
    }
    int Count(const std::string& c) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), c));
    }
};

class AnimatorTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The expected times in these tests are whole multiples of this step. Changing it shifts
        // the frame on which transitions and fades land.
        runtime().SetStepSize(0.05);
        door = GameObject::Create("Door");
        // The leaf must be a child of the door under exactly this name, because the clips address
        // it with the path "Leaf" relative to the animator's object.
        leaf = GameObject::Create("Leaf", door->transform());
        log = door->AddComponent<EventLog>();
        animator = door->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(AnimatorController::FromJson("Door", kDoor));
    }
    std::string State(int32_t layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).name;
    }

    GameObject* door = nullptr;
    GameObject* leaf = nullptr;
    EventLog* log = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, FollowsTriggerThenExitTimeAndFiresEventsOnce) {
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    // A state's full name is its layer's name, a dot and its own name.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));

    animator->SetTrigger("Open");
    // The frame that takes the transition enters Opening at time 0; the clip starts to advance on
    // the following frame.
    Frames(1);
    EXPECT_EQ(State(), "Opening");
    EXPECT_FALSE(animator->GetBool("Open")) << "the transition consumes its trigger";

    Advance(0.2);
    EXPECT_EQ(State(), "Opening");
    // 0.2 s into the 0.5 s clip is 40 percent, so the scale has gone from 1 to 1.4.
    EXPECT_NEAR(leaf->transform()->localScale().y, 1.0f + 0.2f / 0.5f, 1e-4f);
    // The exit time is a fraction of the clip, so 1 means its full 0.5 s. The total is now 0.55 s,
    // which also carries the clip over its event at 0.25 s.
    Advance(0.35);  // past the exit time (0.5 s)
    EXPECT_EQ(State(), "Opened");
    // Opened's constant curve holds "active" at 0, which switches the leaf off.
    EXPECT_FALSE(leaf->activeSelf());
    Advance(3.0);  // staying in Opened fires nothing more
    EXPECT_EQ(log->Count("OnOpening(7)"), 1);
    EXPECT_EQ(log->Count("OnHalf"), 0) << "Idle left before its half-way point";
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerLoopAndSamplesCurves) {
    Advance(0.25);
    EXPECT_NEAR(door->transform()->localPosition().x, 2.5f, 1e-3f);
    // The next event would come at 2.5 s, so two calls is the exact count. An event skipped or
    // repeated at the loop seam would change it.
    Advance(2.0);  // 2.25 s: loops at 0.5, 1.5 passed
    EXPECT_EQ(log->Count("OnHalf"), 2);
    const auto info = animator->GetCurrentAnimatorStateInfo(0);
    // Normalized time keeps counting past 1: the whole part is the number of finished loops and
    // the fraction is the place in the clip. The curve is sampled at the fraction 0.25, which puts
    // x back at 2.5.
    EXPECT_NEAR(info.normalizedTime, 2.25f, 1e-3f);
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(door->transform()->localPosition().x, 2.5f, 1e-3f);
}

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextStepFromTheGivenTime) {
    Frames(1);
    // The start time is a fraction of the clip: 0.6 of 0.5 s is 0.3 s, already beyond the event at
    // 0.25 s.
    animator->Play("Opening", 0, 0.6f);
    EXPECT_EQ(State(), "Idle");
    Frames(1);
    EXPECT_EQ(State(), "Opening");
    // Unlike a state entered by a transition, a played state also advances in the frame that
    // starts it: 0.6 + 0.1 = 0.7.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f + 0.05f / 0.5f,
                1e-4f);
    EXPECT_EQ(log->Count("OnOpening(7)"), 0) << "started past its event";
    // Play without a time leaves the playing state alone; with one, it restarts it.
    animator->Play("Opening");
    Frames(1);
    // Two steps in all since the first Play, so 0.8. A restart would have dropped the time back.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f + 0.1f / 0.5f, 1e-4f);
    // The capture has to exist before the call, since an unknown state is reported by Play itself
    // and not at the next frame.
    core::LogCapture capture;
    animator->Play("Nowhere", 0, 0.0f);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "Nowhere"));
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroFreezes) {
    animator->speed = 0.0f;
    Advance(1.0);
    // A speed of 0 stops the clock but leaves the state in place, so time can resume from 0 below.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6f);
    animator->speed = 1.0f;
    animator->SetFloat("Speed", 2.0f);  // the state's speed parameter
    // The animator's speed and the state's speed parameter multiply: 0.2 s * 1 * 2 = 0.4 of the 1
    // s clip.
    Advance(0.2);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, DisablingForgetsStateUnlessAskedToKeepIt) {
    animator->SetTrigger("Open");
    Frames(2);
    ASSERT_EQ(State(), "Opening");
    animator->SetEnabled(false);
    Advance(1.0);
    // Entered at the first frame, advanced one more: 0.05 s of 0.5.
    EXPECT_NEAR(leaf->transform()->localScale().y, 1.1f, 1e-3f)
        << "a disabled animator samples nothing";
    // Opening's trigger was consumed on the way in, so after the reset nothing leads out of Idle
    // again and the default state stays current.
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(State(), "Idle");

    animator->keepAnimatorStateOnDisable = true;
    animator->SetTrigger("Open");
    Frames(1);
    animator->SetEnabled(false);
    // Turning the animator off and on without a frame between is enough to lose the state in the
    // default setting, so this pair really tests the flag.
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(State(), "Opening");
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    core::LogCapture capture;
    // "Open" exists but is a trigger, and "Missing" does not exist. Both calls only log, one
    // warning apiece, and neither throws.
    animator->SetInteger("Open", 3);
    animator->SetBool("Missing", true);
    EXPECT_EQ(capture.Count(core::LogLevel::Warning), 2u);
    EXPECT_EQ(animator->GetFloat("Speed"), 1.0f);
}

// One transition whose condition is under test.
std::string Controller(const std::string& type, const std::string& mode, float threshold) {
    // State A is listed first and no default is named, so the animator starts there. B has no
    // transition back, so once the condition has held the animator stays in B however many frames
    // follow. The threshold is written as plain decimal text, for example 0.500000, which JSON
    // reads as a number.
    return R"({"parameters": [{"name": "p", "type": ")" + type + R"("}],
      "layers": [{"states": [
        {"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "p", "mode": ")" +
           mode + R"(", "threshold": )" + std::to_string(threshold) + R"(}]}]},
        {"name": "B"}]}]})";
}

// One row of the table below: the parameter's type, the comparison, the two numbers to compare and
// whether the transition should be taken.
struct ConditionCase {
    const char* type;
    const char* mode;
    float threshold;
    float value;  // bools: non-zero is true
    bool fires;
};

class AnimatorConditions : public testsupport::EngineFixture,
                           public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, FireOnlyWhenTheyHold) {
    const ConditionCase& c = GetParam();
    auto* a = GameObject::Create("A")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(
        AnimatorController::FromJson("c", Controller(c.type, c.mode, c.threshold)));
    const std::string type = c.type;
    // The setter has to match the declared type, since a mistyped one only warns and leaves the
    // parameter at its default.
    if (type == "Bool")
        a->SetBool("p", c.value != 0.0f);
    if (type == "Int")
        a->SetInteger("p", static_cast<int32_t>(c.value));
    if (type == "Float")
        a->SetFloat("p", c.value);
    Frames(2);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, c.fires ? "B" : "A")
        << c.type << " " << c.mode;
}

// The rows with equal numbers (3 against 3, 0.5 against 0.5) pin Greater and Less as strict
// comparisons.
INSTANTIATE_TEST_SUITE_P(Modes, AnimatorConditions,
                         ::testing::Values(ConditionCase{"Bool", "If", 0, 1, true},
                                           ConditionCase{"Bool", "If", 0, 0, false},
                                           ConditionCase{"Bool", "IfNot", 0, 0, true},
                                           ConditionCase{"Bool", "IfNot", 0, 1, false},
                                           ConditionCase{"Int", "Equals", 3, 3, true},
                                           ConditionCase{"Int", "Equals", 3, 4, false},
                                           ConditionCase{"Int", "NotEqual", 3, 4, true},
                                           ConditionCase{"Int", "Greater", 3, 3, false},
                                           ConditionCase{"Int", "Greater", 3, 4, true},
                                           ConditionCase{"Float", "Less", 0.5f, 0.4f, true},
                                           ConditionCase{"Float", "Less", 0.5f, 0.5f, false},
                                           ConditionCase{"Float", "Greater", 0.5f, 0.6f, true}));

// A state hook that restarts its state once at a chosen time on entering it.
class RestartOnce : public engine::StateMachineBehaviour {
public:
    bool restarted = false;
    int enters = 0;
    int exits = 0;
    void OnStateEnter(Animator& a, const engine::AnimatorStateInfo& s, int32_t layer) override {
        ++enters;
        // The replay enters the same state and so calls this hook again. The flag marks that
        // second entry and ends the cycle; without it every entry would ask for another and the
        // state would restart on each frame. Clearing the flag means a later, separate entry would
        // replay once more.
        if (restarted) {
            restarted = false;
            return;
        }
        a.Play(s.fullPath, layer, 0.5f);
        restarted = true;
    }
    void OnStateExit(Animator&, const engine::AnimatorStateInfo&, int32_t) override { ++exits; }
};

TEST_F(AnimatorTest, StateBehavioursRunOnEnterAndExitAndMayReplayTheirState) {
    // Must come before the controller is loaded, because loading looks up the behaviour type by
    // this name and rejects names it doesn't know.
    core::Reflect::Register<RestartOnce>("RestartOnce");
    auto* a = GameObject::Create("Spinner")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(AnimatorController::FromJson("spin", R"({
      "parameters": [{"name": "Stop", "type": "Trigger"}],
      "layers": [{"states": [
        {"name": "Spin", "behaviours": [{"type": "RestartOnce"}],
         "transitions": [{"to": "Rest", "conditions": [{"parameter": "Stop"}]}]},
        {"name": "Rest"}]}]})"));
    Frames(1);
    auto* hook = a->GetBehaviour<RestartOnce>();
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->enters, 1);
    Frames(1);  // the replay it asked for
    // Replaying a state counts as leaving and entering it, so the hook sees one exit and a second
    // entry.
    EXPECT_EQ(hook->enters, 2);
    EXPECT_EQ(hook->exits, 1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 0.05f,
                1e-4f);  // an empty state lasts 1 s
    // The condition in the JSON gives no mode; for a trigger that means it holds once the trigger
    // is set.
    a->SetTrigger("Stop");
    Frames(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Rest");
    EXPECT_EQ(hook->exits, 2);
}

TEST_F(AnimatorTest, CrossFadeBlendsBothStatesOverItsDuration) {
    // Both clips are flat, Low at 0 and High at 10, so the height depends only on the blend weight
    // and not on where either clip is in its loop.
    auto* a = GameObject::Create("Blend")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(AnimatorController::FromJson("blend", R"({
      "parameters": [{"name": "Go", "type": "Trigger"}],
      "clips": {"Low": {"loop": true, "length": 1, "curves": [{"property": "position.y", "keys": [[0, 0], [1, 0]]}]},
                "High": {"loop": true, "length": 1, "curves": [{"property": "position.y", "keys": [[0, 10], [1, 10]]}]}},
      "layers": [{"states": [
        {"name": "Low", "clip": "Low", "transitions": [{"to": "High", "duration": 0.2,
                                                         "conditions": [{"parameter": "Go"}]}]},
        {"name": "High", "clip": "High"}]}]})"));
    Frames(1);
    a->SetTrigger("Go");
    Frames(1);  // the fade starts
    // While fading, the old state is still the current one and the target is reported as the next.
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "High");
    Frames(2);  // 0.1 s into 0.2
    // Half of the fade has passed, so the weights are equal: 0.5 * 0 + 0.5 * 10 = 5.
    EXPECT_NEAR(a->transform()->localPosition().y, 5.0f, 1e-3f);
    // These two frames complete the 0.2 s, at which point High becomes the current state and alone
    // sets the height.
    Frames(2);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "High");
    EXPECT_NEAR(a->transform()->localPosition().y, 10.0f, 1e-4f);
}

TEST_F(AnimatorTest, ClipsDriveColourThroughAnimatedProperties) {
    auto* sr = leaf->AddComponent<engine::SpriteRenderer>();
    auto* a = GameObject::Create("Fader")->AddComponent<Animator>();
    // Moves the leaf from the door to this animator's object, so that the clip's path "Leaf" is
    // found beneath it.
    leaf->transform()->SetParent(a->transform());
    a->SetRuntimeAnimatorController(AnimatorController::FromJson("fade", R"({
      "clips": {"Fade": {"length": 1, "curves": [{"path": "Leaf", "component": "SpriteRenderer",
                                                  "property": "alpha", "keys": [[0, 1], [1, 0]]}]}},
      "layers": [{"states": [{"name": "Fade", "clip": "Fade"}]}]})"));
    engine::RegisterMediaComponents();
    Advance(0.5);
    EXPECT_NEAR(sr->color.a, 0.5f, 1e-3f);
    // The "alpha" property writes that one channel and leaves the rest of the colour alone.
    EXPECT_EQ(sr->color.r, 1.0f);
}

TEST(AnimatorControllerLoad, RejectsBrokenControllersNamingTheProblem) {
    // Pairs a broken controller with a piece of text its error message must contain, so a
    // rejection for the wrong reason also fails.
    struct Bad {
        const char* json;
        const char* says;
    };
    const Bad cases[] = {
        {R"({"layers": []})", "has no layer"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "Z", "hasExitTime": true}]}]}]})",
         "no state named 'Z'"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
         "needs a condition"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "q"}]}]}]}]})",
         "no parameter named 'q'"},
        {R"({"parameters": [{"name": "f", "type": "Float"}], "layers": [{"states": [{"name": "A",
            "transitions": [{"to": "A", "conditions": [{"parameter": "f", "mode": "If"}]}]}]}]})",
         "does not suit"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Nope"}]}]})", "no clip named 'Nope'"},
        {R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "NoSuchHook"}]}]}]})",
         "NoSuchHook"},
        {R"({"layers": [{"defaultState": "B", "states": [{"name": "A"}]}]})", "default state 'B'"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "appears twice"},
        {R"({"parameters": [{"name": "t", "type": "Vector"}], "layers": [{"states": [{"name": "A"}]}]})",
         "unknown parameter type"},
        {R"({"layers": [ )", "JSON syntax error"},
    };
    for (const Bad& c : cases) {
        try {
            AnimatorController::FromJson("bad", c.json);
            // Reached only if loading did not throw. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const engine::AnimatorControllerError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimatorTest, SceneFilesSetTheControllerInline) {
    engine::RegisterMediaComponents();
    const auto* entry = engine::ComponentRegistry::Find("Animator");
    ASSERT_NE(entry, nullptr);
    auto* a = GameObject::Create("FromScene")->AddComponent<Animator>();
    // Sets the controller by property name, with the whole controller as an object value instead
    // of a reference to something loaded earlier.
    entry->reflect->Set(*a, "controller",
                        core::ParseJson(R"({"layers": [{"states": [{"name": "Only"}]}]})"));
    Frames(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Only");
    // On this route a bad controller surfaces as a reflection error, the type that code setting
    // properties from data expects.
    EXPECT_THROW(entry->reflect->Set(*a, "controller", core::ParseJson(R"({"layers": 3})")),
                 core::ReflectError);
}

}  // namespace
