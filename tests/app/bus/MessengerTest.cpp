/*
 * Drives the static Messenger bus through its public calls: listeners are subscribed under a
 * string name or a typed event, broadcasts run them with arguments, and the tests read back what
 * recorders and lambdas noted. The event table is shared static state and many tests reuse the
 * name EVT, so each relies on starting with an empty table. The signature of the listeners already
 * held under a name decides what may be added, removed or broadcast there. Compile-time checks
 * near the end cover typed events, whose argument types are settled before the program runs.
 */
#include "app/bus/Messenger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/bus/MessengerHelper.h"
#include "core/Statics.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

// A listener object whose member functions record what they receive.
struct Recorder {
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void OnNone() { calls.push_back(name); }
    void OnInt(int value) { calls.push_back(name + ":" + std::to_string(value)); }
    // Packs the four arguments into one string, so a single comparison checks every value and its
    // position. With name "a", the call (7, "x", true, 0.5f) records "a:7xT5", the last digit
    // being 0.5 * 10 cast to int.
    void OnFour(int a, std::string b, bool c, float d) {
        calls.push_back(name + ":" + std::to_string(a) + b + (c ? "T" : "F") +
                        std::to_string(static_cast<int>(d * 10)));
    }
    // Prefixes each record, so a call that reached the wrong recorder shows up in the text.
    std::string name;
    // Grows by one element per call, in arrival order; an empty vector proves that no listener of
    // this object ran.
    std::vector<std::string> calls;
};

// Runs the action and turns the outcome into text. A normal return gives "(no exception)", so a
// comparison with an expected message fails readably instead of passing. Only exceptions derived
// from std::exception are caught here.
template <class F>
std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

class MessengerTest : public testsupport::EngineFixture {};

TEST_F(MessengerTest, BroadcastToAnUnknownNameDoesNothing) {
    EXPECT_NO_THROW(Messenger::Broadcast("NOBODY"));
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_NO_THROW((Messenger::Broadcast<int, std::string>("NOBODY", 1, "x")));
    // Broadcasting must not create an entry for the name as a side effect.
    EXPECT_FALSE(Messenger::eventTable().contains("NOBODY"));
}

TEST_F(MessengerTest, ListenersAreCalledInSubscriptionOrderWithTheArguments) {
    Recorder a("a"), b("b");
    std::vector<std::string> order;
    Messenger::AddListener("FOUR", &a, &Recorder::OnFour);
    // The argument types are spelled out because they cannot be deduced from a lambda, unlike from
    // a member function pointer.
    Messenger::AddListener<int, std::string, bool, float>(
        "FOUR", [&order](int, std::string, bool, float) { order.push_back("lambda"); });
    Messenger::AddListener("FOUR", &b, &Recorder::OnFour);

    Messenger::Broadcast<int, std::string, bool, float>("FOUR", 7, "x", true, 0.5f);

    EXPECT_EQ(a.calls, std::vector<std::string>{"a:7xT5"});
    EXPECT_EQ(b.calls, std::vector<std::string>{"b:7xT5"});
    EXPECT_EQ(order, std::vector<std::string>{"lambda"});
}

TEST_F(MessengerTest, AddingAnotherSignatureRaisesAndKeepsTheExistingListener) {
    Recorder a("a");
    Messenger::AddListener("EVT", &a, &Recorder::OnNone);

    try {
        Messenger::AddListener("EVT", &a, &Recorder::OnInt);
        // Reached only if the add did not throw; FAIL also returns from the test, so the checks
        // below are not run on a wrong state.
        FAIL() << "expected ListenerException";
    } catch (const Messenger::ListenerException& e) {
        // The whole text is compared, including how signatures are written: a listener without
        // arguments is "Callback", one taking an int is "Callback<int>".
        EXPECT_STREQ(e.what(),
                     "Attempting to add listener with inconsistent signature for event type EVT. "
                     "Current listeners have type Callback and listener being added has type "
                     "Callback<int>");
    }

    // The refused add must leave the first listener working, and the count of 1 shows that nothing
    // was half inserted.
    Messenger::Broadcast("EVT");
    EXPECT_EQ(a.calls, std::vector<std::string>{"a"});
    EXPECT_EQ(Messenger::eventTable().at("EVT").listeners->Count(), 1u);
}

TEST_F(MessengerTest, BroadcastWithAnotherSignatureRaises) {
    Recorder a("a");
    Messenger::AddListener("EVT", &a, &Recorder::OnInt);
    // One text serves all three mismatches below: too many arguments, none at all, and one of
    // another type.
    const std::string expected =
        "Broadcasting message \"EVT\" but listeners have a different signature than the "
        "broadcaster.";

    EXPECT_EQ(MessageOf([] { Messenger::Broadcast<int, int>("EVT", 1, 2); }), expected);
    EXPECT_EQ(MessageOf([] { Messenger::Broadcast("EVT"); }), expected);
    EXPECT_EQ(MessageOf([] { Messenger::Broadcast<float>("EVT", 1.0f); }), expected);
    EXPECT_TRUE(a.calls.empty());
    // After three refused broadcasts the matching signature still gets through, so a refusal does
    // not harm the entry.
    Messenger::Broadcast<int>("EVT", 1);
    EXPECT_EQ(a.calls, std::vector<std::string>{"a:1"});
}

TEST_F(MessengerTest, RemovingTheLastListenerRemovesTheNameAndRemovingAgainRaises) {
    Recorder a("a");
    Messenger::AddListener("EVT", &a, &Recorder::OnInt);
    Messenger::RemoveListener("EVT", &a, &Recorder::OnInt);
    // The entry goes away with its last listener, which is why the second removal below meets an
    // unknown name rather than an empty list.
    EXPECT_FALSE(Messenger::eventTable().contains("EVT"));

    try {
        Messenger::RemoveListener("EVT", &a, &Recorder::OnInt);
        FAIL() << "expected ListenerException";
    } catch (const Messenger::ListenerException& e) {
        EXPECT_STREQ(e.what(),
                     "Attempting to remove listener for type \"EVT\" but Messenger doesn't know "
                     "about this event type.");
    }
}

TEST_F(MessengerTest, RemovingWithAnotherSignatureRaises) {
    Recorder a("a");
    Messenger::AddListener("EVT", &a, &Recorder::OnInt);
    // The name is known here, so the signature check is what refuses the removal; the listener
    // already there stays, as the count shows.
    EXPECT_EQ(MessageOf([&] { Messenger::RemoveListener("EVT", &a, &Recorder::OnNone); }),
              "Attempting to remove listener with inconsistent signature for event type EVT. "
              "Current listeners have type Callback<int> and listener being removed has type "
              "Callback");
    EXPECT_EQ(Messenger::eventTable().at("EVT").listeners->Count(), 1u);
}

TEST_F(MessengerTest, ARebuiltListenerRemovesTheSubscribedOneOnly) {
    Recorder a("a"), b("b");
    Messenger::AddListener("EVT", Callback<int>(&a, &Recorder::OnInt));
    Messenger::AddListener("EVT", Callback<int>(&b, &Recorder::OnInt));

    // This Callback is a new object, yet it matches the subscribed one because both name the same
    // target and the same method. The one for b has the same method but another target, so it
    // stays.
    Messenger::RemoveListener("EVT", Callback<int>(&a, &Recorder::OnInt));
    Messenger::Broadcast<int>("EVT", 3);

    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(b.calls, std::vector<std::string>{"b:3"});
}

TEST_F(MessengerTest, TheSameListenerTwiceIsCalledTwiceAndRemovalTakesTheLastOccurrence) {
    Recorder a("a"), b("b");
    std::vector<std::string> order;
    // Each call makes a new lambda holding a reference to order and a copy of the pointer, which
    // stays valid because string literals live as long as the program.
    auto log = [&order](const char* who) { return [&order, who](int) { order.push_back(who); }; };
    // Kept in a variable because the same callback is subscribed twice and must be handed to
    // RemoveListener later.
    const Callback<int> first = log("A");
    Messenger::AddListener("EVT", first);
    Messenger::AddListener<int>("EVT", log("B"));
    Messenger::AddListener("EVT", first);

    Messenger::Broadcast<int>("EVT", 0);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "A"}));

    order.clear();
    // From A, B, A the last A goes, leaving A, B. Removing the first occurrence would leave B, A,
    // so the order checked below tells the two apart.
    Messenger::RemoveListener("EVT", first);
    Messenger::Broadcast<int>("EVT", 0);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
}

TEST_F(MessengerTest, RemovingAListenerThatIsNotSubscribedChangesNothing) {
    Recorder a("a"), b("b");
    Messenger::AddListener("EVT", &a, &Recorder::OnInt);
    // A known name with the right signature but without this listener is quietly ignored, whereas
    // an unknown name raises.
    EXPECT_NO_THROW(Messenger::RemoveListener("EVT", &b, &Recorder::OnInt));
    Messenger::Broadcast<int>("EVT", 1);
    EXPECT_EQ(a.calls, std::vector<std::string>{"a:1"});
}

TEST_F(MessengerTest, CleanupKeepsOnlyPermanentNames) {
    Recorder a("a");
    Messenger::AddListener("KEEP", &a, &Recorder::OnNone);
    Messenger::AddListener("DROP", &a, &Recorder::OnInt);
    Messenger::AddListener("DROP_TOO", &a, &Recorder::OnNone);
    // Permanence belongs to the name, not to a listener, and may be given after the subscription.
    Messenger::MarkAsPermanent("KEEP");

    Messenger::Cleanup();

    EXPECT_EQ(Messenger::eventTable().size(), 1u);
    Messenger::Broadcast("KEEP");
    Messenger::Broadcast<int>("DROP", 1);  // silent now
    EXPECT_EQ(a.calls, std::vector<std::string>{"a"});
}

TEST_F(MessengerTest, ABroadcastCallsTheListenersPresentWhenItStarted) {
    std::vector<std::string> order;
    // Both callbacks are named before the first listener is added, because that listener captures
    // them by reference and uses them while the broadcast runs.
    Callback<> late = [&order] { order.push_back("late"); };
    Callback<> second = [&order] { order.push_back("second"); };
    Messenger::AddListener<>("EVT", [&] {
        order.push_back("first");
        Messenger::AddListener("EVT", late);
        Messenger::RemoveListener("EVT", second);
    });
    Messenger::AddListener("EVT", second);

    Messenger::Broadcast("EVT");
    // The list changed during the call, but the removed "second" still ran and the added "late"
    // did not: changes count from the next broadcast.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    order.clear();
    Messenger::Broadcast("EVT");
    // The first listener runs again here and adds "late" a second time, yet it is heard once,
    // since the list taken at the start was first, late. Removing "second" again does nothing.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST_F(MessengerTest, AnExceptionInAListenerStopsTheChainAndReachesTheBroadcaster) {
    std::vector<std::string> order;
    Messenger::AddListener<int>("EVT", [&order](int) { order.push_back("before"); });
    Messenger::AddListener<int>("EVT", [](int) { throw std::runtime_error("listener failed"); });
    Messenger::AddListener<int>("EVT", [&order](int) { order.push_back("after"); });

    // The exception passes through Broadcast unchanged, so its own text arrives here; the third
    // listener is not reached.
    EXPECT_EQ(MessageOf([] { Messenger::Broadcast<int>("EVT", 1); }), "listener failed");
    EXPECT_EQ(order, std::vector<std::string>{"before"});
}

TEST_F(MessengerTest, AnEmptyListenerIsRefused) {
    // A Callback built without a target has nothing to call, and it is refused before an entry is
    // made for the name.
    EXPECT_THROW(Messenger::AddListener("EVT", Callback<int>()), Messenger::ListenerException);
    EXPECT_FALSE(Messenger::eventTable().contains("EVT"));
}

TEST_F(MessengerTest, FirstUseCreatesTheHelperObjectKeptAcrossScenes) {
    engine::Ref<MessengerHelper> helper = Messenger::messengerHelper();
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->gameObject()->name(), "MessengerHelper");
    EXPECT_TRUE(helper->gameObject()->scene()->isPersistent());
    // A second call must return the same object, not make another helper.
    EXPECT_EQ(Messenger::messengerHelper(), helper) << "created once";
}

// A component that counts the broadcasts it hears and, when asked, destroys another at once.
class Hearing : public engine::Behaviour {
public:
    // Without a victim this only counts. With one, the other object is destroyed inside the call,
    // before the broadcast reaches the listeners that follow.
    void OnNone() {
        ++heard;
        if (engine::GameObject* other = victim.get()) {
            engine::Object::DestroyImmediate(other);
        }
    }
    int heard = 0;
    engine::Ref<engine::GameObject> victim;
};

TEST_F(MessengerTest, ADestroyedComponentsListenerIsNeitherCalledNorKept) {
    // A component under an inactive parent never wakes, so it gets no OnDestroy in which to
    // unsubscribe; one destroyed by an earlier listener of the same broadcast is skipped too.
    struct Case {
        const char* what;
        bool underInactiveParent;
        bool destroyedDuringBroadcast;
    };
    for (const Case c : {Case{"never awake, destroyed before", true, false},
                         Case{"awake, destroyed by an earlier listener", false, true}}) {
        SCOPED_TRACE(c.what);
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        // Set before the doomed object gets its component, because a component added under an
        // active parent would wake.
        parent->SetActive(!c.underInactiveParent);
        engine::GameObject* first = engine::GameObject::Create("First");
        engine::GameObject* doomed = engine::GameObject::Create("Doomed", parent->transform());
        auto* killer = first->AddComponent<Hearing>();
        auto* listener = doomed->AddComponent<Hearing>();
        Recorder plain("plain");
        // The order matters: the killer has to come before the listener it destroys, and the plain
        // recorder last, to show that the chain goes on past the gap.
        Messenger::AddListener("EVT", killer, &Hearing::OnNone);
        Messenger::AddListener("EVT", listener, &Hearing::OnNone);
        Messenger::AddListener("EVT", &plain, &Recorder::OnNone);
        ASSERT_EQ(Messenger::eventTable().at("EVT").listeners->Count(), 3u);

        if (c.destroyedDuringBroadcast) {
            killer->victim = doomed;
        } else {
            engine::Object::DestroyImmediate(doomed);
        }
        Messenger::Broadcast("EVT");

        EXPECT_EQ(killer->heard, 1);
        EXPECT_EQ(plain.calls, std::vector<std::string>{"plain"}) << "the rest still hear it";
        // Of the three listeners only the one of the destroyed component is dropped by the
        // broadcast, so 3 becomes 2 in both cases.
        EXPECT_EQ(Messenger::eventTable().at("EVT").listeners->Count(), 2u);
        // The remaining listeners are removed by hand because the next case reuses EVT, and both
        // the recorder and the killer's object are gone by then.
        Messenger::RemoveListener("EVT", killer, &Hearing::OnNone);
        Messenger::RemoveListener("EVT", &plain, &Recorder::OnNone);
        EXPECT_FALSE(Messenger::eventTable().contains("EVT"));
        engine::Object::DestroyImmediate(first);
        engine::Object::DestroyImmediate(parent);
    }
}

TEST_F(MessengerTest, ResettingStaticsEmptiesTheBus) {
    Recorder a("a");
    Messenger::AddListener("EVT", &a, &Recorder::OnNone);
    Messenger::MarkAsPermanent("EVT");
    // A permanent mark protects a name from Cleanup but not from this reset, which empties the
    // table and the list of marks alike.
    core::Statics::ResetAll();
    EXPECT_TRUE(Messenger::eventTable().empty());
    EXPECT_TRUE(Messenger::permanentMessages().empty());
}

}  // namespace

// What the compiler accepts of a typed event: a broadcast or a listener whose argument types
// differ from the event's does not compile.
constexpr BusEvent<int> kTurn{"TYPED_TURN"};
constexpr BusEvent<> kPlain{"TYPED_PLAIN"};

// The requires expression asks whether the call would compile, without running it. A mismatch
// gives false only if the declaration of Broadcast rejects it; an error inside its body would stop
// the build instead.
template <class Event, class... A>
concept CanBroadcast = requires(Event event, A... args) {
    Messenger::Broadcast(event, args...);
};
template <class Event, class Method>
concept CanListen = requires(Event event, Recorder* target, Method method) {
    Messenger::AddListener(event, target, method);
};

// The matching call must be accepted too, or the negative checks below would hold even for an
// event that accepts nothing. They cover a wrong type, a missing argument and a surplus one.
static_assert(CanBroadcast<BusEvent<int>, int>);
static_assert(!CanBroadcast<BusEvent<int>, std::string>);
static_assert(!CanBroadcast<BusEvent<int>>);
static_assert(!CanBroadcast<BusEvent<>, int>);
static_assert(CanListen<BusEvent<int>, decltype(&Recorder::OnInt)>);
static_assert(!CanListen<BusEvent<int>, decltype(&Recorder::OnNone)>);
static_assert(!CanListen<BusEvent<>, decltype(&Recorder::OnInt)>);

TEST_F(MessengerTest, TypedEventsKeepTheirExactNameOnTheBus) {
    Recorder a("a");
    int lambdaSaw = 0;
    Messenger::AddListener(kTurn, &a, &Recorder::OnInt);
    // Named because the removal at the end needs the same callback.
    const Callback<int> counter([&lambdaSaw](int round) { lambdaSaw = round; });
    Messenger::AddListener(kTurn, counter);
    ASSERT_TRUE(Messenger::eventTable().contains("TYPED_TURN"));

    Messenger::Broadcast(kTurn, 3);
    // The same event by its bare name reaches the same listeners.
    Messenger::Broadcast<int>("TYPED_TURN", 4);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"a:3", "a:4"}));
    // The lambda overwrites its value on each call, so 4 shows that the broadcast by bare name
    // reached it after the typed one.
    EXPECT_EQ(lambdaSaw, 4);

    Messenger::RemoveListener(kTurn, &a, &Recorder::OnInt);
    Messenger::RemoveListener(kTurn, counter);
    EXPECT_FALSE(Messenger::eventTable().contains("TYPED_TURN"));
}

TEST_F(MessengerTest, TwoDescriptorsOfOneNameStillMeetTheRunTimeCheck) {
    // A descriptor of another type under an existing name is refused as a bare name would be.
    constexpr BusEvent<int> clash{"TYPED_PLAIN"};
    Recorder a("a");
    Messenger::AddListener(kPlain, &a, &Recorder::OnNone);
    // This compiles, since the descriptor and the method agree on int. The refusal comes at run
    // time, because the name already holds a listener without arguments.
    EXPECT_THROW(Messenger::AddListener(clash, &a, &Recorder::OnInt), Messenger::ListenerException);
    EXPECT_THROW(Messenger::Broadcast(clash, 1), Messenger::BroadcastException);
    // Marking through the descriptor marks its name, so the listener survives the Cleanup that
    // follows.
    Messenger::MarkAsPermanent(kPlain);
    Messenger::Cleanup();
    Messenger::Broadcast(kPlain);
    EXPECT_EQ(a.calls, std::vector<std::string>{"a"});
}
