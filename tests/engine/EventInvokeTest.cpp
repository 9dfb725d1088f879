// core::Event calls the list as it was when Invoke began without copying it: the list is
// shared copy-on-write, so changes made while it is being called, and changes to copies of the
// event, must never show in a list that someone else holds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"

namespace {

using Calls = std::vector<std::string>;
using IntEvent = core::Event<int>;

core::Callback<int> Note(Calls& calls, const std::string& name) {
    return core::Callback<int>(
        [&calls, name](int v) { calls.push_back(name + std::to_string(v)); });
}

TEST(EventInvoke, CopiesOfAnEventChangeIndependently) {
    Calls calls;
    IntEvent original;
    const core::Callback<int> a = Note(calls, "a");
    original.AddListener(a);
    IntEvent copy = original;
    copy.AddListener(Note(calls, "b"));
    EXPECT_TRUE(original.RemoveListener(a));

    original.Invoke(1);
    copy.Invoke(2);
    EXPECT_EQ(calls, (Calls{"a2", "b2"}));
    EXPECT_EQ(original.Count(), 0u);
    EXPECT_EQ(copy.Count(), 2u);
    EXPECT_TRUE(copy.Contains(a));
}

TEST(EventInvoke, ANestedInvokeSeesTheChangesMadeBeforeItAndTheOuterOneDoesNot) {
    Calls calls;
    IntEvent event;
    const core::Callback<int> second = Note(calls, "second");
    event.AddListener(core::Callback<int>([&](int v) {
        calls.push_back("first" + std::to_string(v));
        if (v == 1) {
            event.RemoveListener(second);
            event.AddListener(Note(calls, "added"));
            event.Invoke(2);  // runs over the changed list
        }
    }));
    event.AddListener(second);

    event.Invoke(1);
    // The outer call still had `second` and not `added`; the nested one the other way round.
    EXPECT_EQ(calls, (Calls{"first1", "first2", "added2", "second1"}));
}

TEST(EventInvoke, AListenerMayDestroyTheEventItIsCalledFrom) {
    Calls calls;
    auto owner = std::make_unique<IntEvent>();
    owner->AddListener(core::Callback<int>([&](int) {
        calls.push_back("destroys");
        owner.reset();
    }));
    owner->AddListener(Note(calls, "after"));
    owner->Invoke(7);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, (Calls{"destroys", "after7"})) << "the call finishes over its list";
}

TEST(EventInvoke, RemovingEverythingDuringAnInvokeLeavesThatInvokeWhole) {
    Calls calls;
    IntEvent event;
    event.AddListener(core::Callback<int>([&](int) {
        calls.push_back("clears");
        event.RemoveAllListeners();
    }));
    event.AddListener(Note(calls, "kept"));
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"clears", "kept1"}));
    EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
