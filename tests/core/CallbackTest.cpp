/*
 * Pins down when two callbacks count as equal, because an event finds the listener to remove by
 * that equality. Callbacks over an object and a method match by both, free functions match by
 * address, and those built from lambdas match only their own copies. The event tests then build on
 * this, changing the listener list while it is being invoked and removing listeners through
 * freshly built equal callbacks. The last part covers the type names that callbacks are described
 * with, stripped of their namespaces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/Event.h"

namespace {

struct Listener {
    std::vector<std::string> calls;
    void OnInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void OnOther(int v) { calls.push_back("other " + std::to_string(v)); }
    void OnPair(int a, const std::string& b) { calls.push_back(std::to_string(a) + b); }
    // Const, so that the test can bind a const method; the counter is mutable so that the call
    // still leaves a trace.
    void Count() const { ++constCalls; }
    mutable int constCalls = 0;
};

struct Derived : Listener {
    void OnDerived(int) {}
};

int freeCalls = 0;
void FreeA(int) {
    ++freeCalls;
}
void FreeB(int) {
    ++freeCalls;
}

TEST(Callback, TargetAndMethodIdentity) {
    Listener a, b;
    const core::Callback<int> original(&a, &Listener::OnInt);
    const core::Callback<int> rebuilt(&a, &Listener::OnInt);
    EXPECT_EQ(original, rebuilt);  // a listener rebuilt later still matches
    EXPECT_NE(original, core::Callback<int>(&b, &Listener::OnInt));
    EXPECT_NE(original, core::Callback<int>(&a, &Listener::OnOther));
    EXPECT_EQ(original.Target(), &a);

    Derived d;
    // The same base method through the derived object and through its base part match.
    EXPECT_EQ(core::Callback<int>(&d, &Listener::OnInt),
              core::Callback<int>(static_cast<Listener*>(&d), &Listener::OnInt));
    EXPECT_NE(core::Callback<int>(&d, &Listener::OnInt),
              core::Callback<int>(&d, &Derived::OnDerived));

    original(4);
    EXPECT_EQ(a.calls, std::vector<std::string>{"int 4"});
    const core::Callback<> constMethod(&a, &Listener::Count);
    constMethod();
    EXPECT_EQ(a.constCalls, 1);
}

TEST(Callback, FreeFunctionsAndLambdas) {
    EXPECT_EQ(core::Callback<int>(&FreeA), core::Callback<int>(&FreeA));
    EXPECT_NE(core::Callback<int>(&FreeA), core::Callback<int>(&FreeB));

    int hits = 0;
    auto body = [&hits](int v) { hits += v; };
    // Both are built from the same lambda object and still differ, so a lambda listener can only
    // be removed through a kept copy of its callback.
    const core::Callback<int> first(body), second(body);
    EXPECT_NE(first, second);  // each lambda callback is its own listener
    const core::Callback<int> copy = first;
    EXPECT_EQ(copy, first);  // copies of one callback stay equal
    EXPECT_NE(first, core::Callback<int>(&FreeA));
    // The lambda holds hits by reference, so calling the copy changes the local counter.
    copy(3);
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(copy.Target(), nullptr);
}

TEST(Callback, EmptyCallbacks) {
    const core::Callback<int> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty, core::Callback<int>(nullptr));
    EXPECT_NE(empty, core::Callback<int>(&FreeA));
    EXPECT_THROW(empty(1), std::bad_function_call);
    // The cast gives the null a function pointer type; a typed null must count as empty just like
    // nullptr.
    EXPECT_FALSE(core::Callback<int>(static_cast<void (*)(int)>(nullptr)));
}

TEST(Callback, TypeNames) {
    EXPECT_EQ(core::CallbackTypeName<>(), "Callback");
    EXPECT_EQ(core::CallbackTypeName<int>(), "Callback<int>");
    EXPECT_EQ((core::CallbackTypeName<int, std::string>()), "Callback<int, string>");
    // Const and the reference are dropped from the name, and int64_t is written as long.
    EXPECT_EQ((core::CallbackTypeName<const std::string&, float, bool, int64_t>()),
              "Callback<string, float, bool, long>");
}

TEST(Event, InvokesInOrderOverACopyOfTheList) {
    core::Event<int> event;
    std::vector<std::string> calls;
    Listener target;
    core::Callback<int> late([&calls](int v) { calls.push_back("late " + std::to_string(v)); });
    core::Callback<int> selfRemoving;
    // The lambda captures by reference, so event, target, calls and late must outlive the calls to
    // Invoke.
    selfRemoving = core::Callback<int>([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.RemoveListener(core::Callback<int>(&target, &Listener::OnInt));  // removes the next
        event.AddListener(late);  // added for next time
    });
    event.AddListener(selfRemoving);
    event.AddListener(core::Callback<int>(&target, &Listener::OnInt));

    event.Invoke(1);
    // The copy still held the removed listener; the added one waits for the next call.
    EXPECT_EQ(calls, std::vector<std::string>{"first 1"});
    EXPECT_EQ(target.calls, std::vector<std::string>{"int 1"});
    // The list went from {selfRemoving, OnInt} to {selfRemoving, late}, so the count is 2 again.
    EXPECT_EQ(event.Count(), 2u);

    event.Invoke(2);
    // In this call the removal finds nothing and late is added a second time, but the copy being
    // run holds it once, so "late 2" appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
    EXPECT_EQ(target.calls.size(), 1u);
}

TEST(Event, RemoveTakesTheFirstEqualListener) {
    core::Event<int, const std::string&> event;
    Listener target;
    event.AddListener(core::Callback<int, const std::string&>(&target, &Listener::OnPair));
    event.AddListener(core::Callback<int, const std::string&>(&target, &Listener::OnPair));
    // Two equal listeners are registered and one removal takes out just one, which is why the
    // Invoke below records a single "1x".
    EXPECT_TRUE(
        event.RemoveListener(core::Callback<int, const std::string&>(&target, &Listener::OnPair)));
    EXPECT_EQ(event.Count(), 1u);
    event.Invoke(1, "x");
    EXPECT_EQ(target.calls, std::vector<std::string>{"1x"});
    event.AddListener(core::Callback<int, const std::string&>());  // empty ones are not kept
    EXPECT_EQ(event.Count(), 1u);
    event.RemoveAllListeners();
    EXPECT_EQ(event.Count(), 0u);
    // Removing from an empty list reports false and does not throw.
    EXPECT_FALSE(
        event.RemoveListener(core::Callback<int, const std::string&>(&target, &Listener::OnPair)));
}

}  // namespace

namespace outer {
struct Thing {};
template <class T>
struct Box {};
}  // namespace outer

namespace {

TEST(TypeName, DropsQualifiers) {
    EXPECT_EQ(core::TypeName<outer::Thing>(), "Thing");
    EXPECT_EQ(core::TypeName<outer::Box<outer::Thing>>(), "Box<Thing>");
    // The qualifiers are stripped inside the template arguments too, including the anonymous
    // namespace, whose name contains a space and parentheses.
    EXPECT_EQ(core::UnqualifiedName("std::map<a::B, (anonymous namespace)::C>"), "map<B, C>");
    EXPECT_EQ(core::TypeName<const std::string&>(), "string");
}

}  // namespace
