// Hooks changing the hook list while hooks run: the pass runs over the list in place, so what
// a hook adds waits for the next pass and what it removes is skipped at once.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/Runtime.h"
#include "support/EngineFixture.h"

namespace {

using engine::Hook;
using HookId = engine::Runtime::HookId;
using Calls = std::vector<std::string>;

// Fixture whose hooks write their names into calls_, so a test compares the order in which hooks
// ran with a list of names.
class RuntimeHooksTest : public testsupport::EngineFixture {
public:
    // Registers a hook that records `name` and then runs `also`, and returns the id that
    // RemoveHook takes. An empty `also` is skipped, since calling an empty std::function throws.
    // The closure holds `this`, so the hook must not run after the fixture is gone.
    HookId Add(Hook where, const std::string& name, std::function<void()> also = {},
               int order = 0) {
        return runtime().AddHook(
            where,
            [this, name, also = std::move(also)] {
                // The name is recorded before `also` runs, so a hook that removes itself or
                // another still shows up for the frame in which it did so.
                calls_.push_back(name);
                if (also)
                    also();
            },
            order);
    }

protected:
    Calls calls_;
};

// One scenario: which hooks to set up, and the names expected from two successive frames. The
// second frame shows whether a change made during the first one lasted.
struct ChangeCase {
    const char* name;
    // Sets up hooks in the UILayout pass (and maybe others); `ids` holds what they need.
    std::function<void(RuntimeHooksTest&, std::vector<HookId>& ids)> setUp;
    Calls firstFrame;
    Calls secondFrame;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class RuntimeHooksChangeTest : public RuntimeHooksTest,
                               public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RuntimeHooksChangeTest, ChangesMadeByAHookApplyAsDocumented) {
    // Zero stands for "not added yet" in the cases below. The hooks capture this vector by
    // reference, so it is declared outside both Step calls and outlives them.
    std::vector<HookId> ids(4, 0);
    GetParam().setUp(*this, ids);
    Step(0.01);
    EXPECT_EQ(calls_, GetParam().firstFrame);
    // Without the clear, the second comparison would also see the names of the first frame.
    calls_.clear();
    Step(0.01);
    EXPECT_EQ(calls_, GetParam().secondFrame);
}

// The trailing lambda turns each case name into the test name, so the names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, RuntimeHooksChangeTest,
    ::testing::Values(
        ChangeCase{"RemovesItself",
                   [](RuntimeHooksTest& t, std::vector<HookId>& ids) {
                       // The id is known only after Add returns, so the hook captures `ids` by
                       // reference and reads ids[0] when it runs, not when it is made.
                       ids[0] = t.Add(Hook::UILayout, "a",
                                      [&ids] { engine::Runtime::Get().RemoveHook(ids[0]); });
                       t.Add(Hook::UILayout, "b");
                   },
                   {"a", "b"},
                   {"b"}},
        ChangeCase{"RemovesALaterHookOfThePass",
                   [](RuntimeHooksTest& t, std::vector<HookId>& ids) {
                       // ids[1] is filled by the next Add, before any frame runs. In the second
                       // frame "a" asks again for the removal of an id that is already gone, and
                       // the calls stay "a", "c".
                       t.Add(Hook::UILayout, "a",
                             [&ids] { engine::Runtime::Get().RemoveHook(ids[1]); });
                       ids[1] = t.Add(Hook::UILayout, "b");
                       t.Add(Hook::UILayout, "c");
                   },
                   {"a", "c"},
                   {"a", "c"}},
        ChangeCase{"RemovesAHookOfALaterPass",
                   [](RuntimeHooksTest& t, std::vector<HookId>& ids) {
                       // The removed hook belongs to another pass than the running one; "present"
                       // is missing from the very first frame, so the removal counts before that
                       // pass begins.
                       t.Add(Hook::UILayout, "layout",
                             [&ids] { engine::Runtime::Get().RemoveHook(ids[1]); });
                       ids[1] = t.Add(Hook::Present, "present");
                   },
                   {"layout"},
                   {"layout"}},
        ChangeCase{"AddsToItsOwnPassBeforeItself",
                   // Added with a lower order, so it sorts first: it waits for the next pass.
                   [](RuntimeHooksTest& t, std::vector<HookId>& ids) {
                       ids[0] = t.Add(Hook::UILayout, "a", [&t, &ids] {
                           // The zero check makes the hook add "early" once; otherwise each frame
                           // would add one more. Frame one gives "a", frame two gives "early", "a"
                           // because -10 sorts before the default order 0.
                           if (ids[1] == 0)
                               ids[1] = t.Add(Hook::UILayout, "early", {}, -10);
                       });
                   },
                   {"a"},
                   {"early", "a"}},
        ChangeCase{"AddsToALaterPassOfTheSameFrame",
                   [](RuntimeHooksTest& t, std::vector<HookId>& ids) {
                       // The Present pass has not begun when the layout hook runs, so the new hook
                       // is called in the same frame, unlike one added to the pass in progress.
                       t.Add(Hook::UILayout, "layout", [&t, &ids] {
                           if (ids[1] == 0)
                               ids[1] = t.Add(Hook::Present, "present");
                       });
                   },
                   {"layout", "present"},
                   {"layout", "present"}},
        ChangeCase{"AddsAndRemovesInOnePass",
                   [](RuntimeHooksTest& t, std::vector<HookId>& ids) {
                       t.Add(Hook::UILayout, "a", [&t, &ids] {
                           // ids[1] keeps its non-zero value after the removal, so the add and
                           // remove happen in the first frame alone. "never" must not show up in
                           // the second frame, when an added hook would normally start.
                           if (ids[1] == 0) {
                               ids[1] = t.Add(Hook::UILayout, "never");
                               engine::Runtime::Get().RemoveHook(ids[1]);
                           }
                       });
                   },
                   {"a"},
                   {"a"}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// Tracks the lifetime of a hook's closure through a weak pointer: it must be alive while the hook
// runs, though already removed, and gone after the frame.
TEST_F(RuntimeHooksTest, ARemovedHookIsFreedOnceThePassEnds) {
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    // Shared because the closure is built before AddHook returns the id; the closure's copy of the
    // pointer sees the value assigned afterwards.
    auto id = std::make_shared<HookId>(0);
    bool freedWhileRunning = false;
    *id = runtime().AddHook(Hook::UILayout, [this, id, captured, watch, &freedWhileRunning] {
        runtime().RemoveHook(*id);
        // The hook's own state must outlive its call.
        freedWhileRunning = watch.expired() || *captured != 0;
    });
    // Drops the test's own reference, leaving the closure as the owner, so `watch` expires exactly
    // when the hook is erased.
    captured.reset();
    Step(0.01);
    EXPECT_FALSE(freedWhileRunning);
    EXPECT_TRUE(watch.expired()) << "the removed hook was not erased";
}

// A removal followed by an exception must still hold, and the exception must not stop the other
// hooks of the pass.
TEST_F(RuntimeHooksTest, AHookThatThrowsAfterRemovingItselfIsLoggedOnce) {
    core::LogCapture capture;
    auto id = std::make_shared<HookId>(0);
    *id = runtime().AddHook(Hook::Present, [this, id] {
        runtime().RemoveHook(*id);
        throw std::runtime_error("boom");
    });
    Add(Hook::Present, "after");
    Step(0.01);
    Step(0.01);
    // "after" runs in both frames, so the throw in the first one did not end the pass. A single
    // error over two frames shows that the throwing hook did not run again.
    EXPECT_EQ(calls_, (Calls{"after", "after"}));
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "exception in the Present hook: boom"));
}

}  // namespace
