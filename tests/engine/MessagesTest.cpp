/*
 * Checks calling a behaviour's methods by name, through SendMessage, BroadcastMessage and
 * StartCoroutine. The test behaviours publish their methods in a MethodTable chained to that of
 * their base class, and the methods append text to the file-wide `calls`. The fixture empties that
 * list before each test, and comparing it whole checks the order of the receivers as well as the
 * calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::SendMessageOptions;
using EV = std::vector<std::string>;

EV calls;

class Base : public engine::Behaviour {
public:
    std::string id = "base";
    void OnElementDrop() { calls.push_back(id + ".OnElementDrop"); }
    void SetScore(int32_t v) { calls.push_back(id + ".SetScore(" + std::to_string(v) + ")"); }
    void Raw(const core::Value& v) { calls.push_back(id + ".Raw(" + v.AsText() + ")"); }

    const engine::MethodTable& Methods() const override {
        // Built once, on the first call, and kept for the whole run, because a reference to it is
        // returned and derived tables point to it. Behaviour::Methods() is qualified to reach the
        // base version; a plain Methods() would lead back here.
        static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                     .Add("OnElementDrop", &Base::OnElementDrop)
                                                     .Add("SetScore", &Base::SetScore)
                                                     .Add("Raw", &Base::Raw);
        return table;
    }
};

class Derived : public Base {
public:
    engine::Routine Blink(float seconds) {
        // Logs tenths of a second as a whole number, so 0.5 gives "5" and 1.0 gives "10".
        calls.push_back(id + ".Blink(" + std::to_string(static_cast<int>(seconds * 10)) + ")");
        co_await engine::WaitForSeconds(seconds);
        calls.push_back(id + ".Blink.end");
    }
    const engine::MethodTable& Methods() const override {
        static const engine::MethodTable table =
            engine::MethodTable(&Base::Methods()).Add("Blink", &Derived::Blink);
        return table;
    }
};

// Adds no methods, so it stands for a component that has no answer to a message.
class Silent : public engine::Behaviour {};

class MessagesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
    }
};

TEST_F(MessagesTest, SendMessageCallsEveryComponentThatHasTheMethod) {
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<Base>()->id = "one";
    go->AddComponent<Silent>();
    // Derived's own table holds only Blink, so its other answers come from the table of Base.
    go->AddComponent<Derived>()->id = "two";
    go->SendMessage("OnElementDrop");
    go->SendMessage("SetScore", core::Value(42));
    go->SendMessage("Raw", core::Value("x"));
    EXPECT_EQ(calls, (EV{"one.OnElementDrop", "two.OnElementDrop", "one.SetScore(42)",
                         "two.SetScore(42)", "one.Raw(x)", "two.Raw(x)"}));
}

TEST_F(MessagesTest, MissingReceiverIsAnErrorUnlessNotRequired) {
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<Silent>();
    core::LogCapture capture;
    go->SendMessage("Nope");
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "SendMessage 'Nope' has no receiver"));
    go->SendMessage("Nope", SendMessageOptions::DontRequireReceiver);
    // Still the one error from the first call: the option silenced the second.
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 1u);
}

TEST_F(MessagesTest, BadArgumentIsLoggedAndOtherReceiversStillRun) {
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<Base>()->id = "one";
    go->AddComponent<Base>()->id = "two";
    core::LogCapture capture;
    go->SendMessage("SetScore", core::Value("not a number"));
    // One error for each receiver, so the failure on the first did not keep the message from the
    // second.
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 2u);
    // The text cannot become an int32_t, so SetScore is not entered at all.
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessagesTest, InactiveObjectsReceiveNothing) {
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<Base>();
    go->SetActive(false);
    go->SendMessage("OnElementDrop");
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessagesTest, DisabledBehaviourStillReceives) {
    GameObject* go = GameObject::Create("Go");
    // Only the behaviour is disabled here, and the object stays active; for messages the object's
    // state is what counts.
    go->AddComponent<Base>()->SetEnabled(false);
    go->SendMessage("OnElementDrop");
    EXPECT_EQ(calls, (EV{"base.OnElementDrop"}));
}

TEST_F(MessagesTest, BroadcastReachesActiveDescendants) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* hidden = GameObject::Create("Hidden", root->transform());
    root->AddComponent<Base>()->id = "root";
    // The object between root and b has no behaviour, so b's answer shows that the broadcast
    // passes through it.
    b->AddComponent<Base>()->id = "b";
    hidden->AddComponent<Base>()->id = "hidden";
    hidden->SetActive(false);
    root->BroadcastMessage("OnElementDrop");
    EXPECT_EQ(calls, (EV{"root.OnElementDrop", "b.OnElementDrop"}));
}

TEST_F(MessagesTest, NamedRoutineIsStartedByMessageOrByName) {
    GameObject* go = GameObject::Create("Go");
    auto* d = go->AddComponent<Derived>();
    go->SendMessage("Blink", core::Value(0.5));
    d->StartCoroutine("Blink", core::Value(1.0f));
    // No frame has run: both routines took their first step inside the call that started them.
    EXPECT_EQ(calls, (EV{"base.Blink(5)", "base.Blink(10)"}));
    EXPECT_EQ(d->RunningCoroutineCount(), 2);
    // Stops both routines of that name, the one started by message as well as the one started
    // directly.
    d->StopCoroutine("Blink");
    EXPECT_EQ(d->RunningCoroutineCount(), 0);
    // Longer than both waits, so a routine that had survived would have logged its ".Blink.end" by
    // now.
    Advance(2.0);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MessagesTest, MethodTableLooksUpTheClassThenItsBases) {
    // No game object is needed, since the table depends on the class alone.
    Derived d;
    const engine::MethodTable& t = d.Methods();
    ASSERT_NE(t.Find("Blink"), nullptr);
    EXPECT_TRUE(t.Find("Blink")->routine);
    ASSERT_NE(t.Find("OnElementDrop"), nullptr);
    EXPECT_TRUE(t.Find("OnElementDrop")->call);
    EXPECT_FALSE(t.Find("OnElementDrop")->takesArgument);
    EXPECT_TRUE(t.Find("SetScore")->takesArgument);
    EXPECT_EQ(t.Find("Missing"), nullptr);
    // The lookup goes from a class to its bases, not down to derived classes.
    EXPECT_EQ(Base().Methods().Find("Blink"), nullptr);
}

}  // namespace
