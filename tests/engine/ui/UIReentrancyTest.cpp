// The UI's per-frame walks reuse their working lists, one set per nesting depth, and walk
// components over weak snapshots: a hook that forces another layout pass, destroys what the
// walk has yet to reach or rewires the event being fired must leave the outer walk whole.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"

namespace {

using Calls = std::vector<std::string>;

// Runs `onResize` in its size-change hook and notes the call in a log that outlives it.
class Resized : public engine::UIBehaviour {
public:
    // The hook writes through this pointer without a null check, so a Resized must be given its
    // log before anything can change its size; the tests assign it right after AddComponent.
    std::shared_ptr<Calls> log;
    std::string label;
    std::function<void()> onResize;

    void OnRectTransformDimensionsChange() override {
        // The label is logged before the callback runs, so whatever a nested pass logs comes after
        // the entry of the call that forced it.
        log->push_back(label);
        if (onResize)
            onResize();
    }
};

// Handles clicks; `onClick` runs first.
class Clicked : public engine::UIBehaviour, public engine::IPointerClickHandler {
public:
    std::shared_ptr<Calls> log;
    std::string label;
    // May be empty, in which case a click is just logged.
    std::function<void()> onClick;

    void OnPointerClick(engine::PointerEventData&) override {
        log->push_back(label);
        if (onClick)
            onClick();
    }
};

// Targets of wired calls.
class Wired : public engine::Behaviour {
public:
    std::shared_ptr<Calls> log;
    // Both pointers are borrowed from events that live on the test's stack. Rewire and FireOther
    // dereference them unchecked, so they have to be set before either method is wired and fired.
    engine::UIEvent<>* event = nullptr;
    engine::UIEvent<>* other = nullptr;

    void Rewire() {
        log->push_back("rewire");
        // This empties the call list that an Invoke further up the stack is still working through,
        // including the entry that led here. The outer walk survives only if it runs from its own
        // copy of the calls; the replacement added below must wait for the next Invoke.
        event->persistent.calls.clear();
        event->persistent.calls.push_back(Call("Later"));
    }
    void FireOther() {
        log->push_back("fire-other");
        other->Invoke();
    }
    void Count() { log->push_back("count"); }
    void Later() { log->push_back("later"); }

    // Builds a wired call that targets this component and names its method by string, with no
    // argument. The name has to be one of those registered in Methods().
    engine::PersistentCall Call(const std::string& method) {
        engine::PersistentCall call;
        call.target = engine::Ref<engine::Object>(this);
        call.method = method;
        return call;
    }

    const engine::MethodTable& Methods() const override {
        // The table is built once, on the first call, and links to the base class's table so that
        // inherited methods stay callable. The qualified Behaviour::Methods() avoids virtual
        // dispatch; a plain call would re-enter this function while its static is still being
        // initialised.
        static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                     .Add("Rewire", &Wired::Rewire)
                                                     .Add("FireOther", &Wired::FireOther)
                                                     .Add("Count", &Wired::Count)
                                                     .Add("Later", &Wired::Later);
        return table;
    }
};

class UIReentrancyTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The resolution is fixed before the canvas is made, so the tests do not depend on a
        // screen size left by other code.
        engine::Screen::SetResolution(800, 600);
        canvas_ = uitest::MakeCanvas();
    }

    // A row of the given height in group, with a Resized hook labelled name.
    Resized* Row(engine::GameObject* group, const std::string& name, engine::LayoutElement** e) {
        // The rect starts at the kit's default 100 x 100, and the layout group then brings its
        // height to the preferred 20. The LayoutElement goes back through e, so a test can change
        // that height later and make the hook fire.
        engine::GameObject* row = uitest::MakeRect(name, group);
        *e = row->AddComponent<engine::LayoutElement>();
        (*e)->SetPreferredHeight(20.0f);
        auto* hook = row->AddComponent<Resized>();
        hook->log = log_;
        hook->label = name;
        return hook;
    }

    std::shared_ptr<Calls> log_ = std::make_shared<Calls>();
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(UIReentrancyTest, ALayoutForcedFromASizeHookLeavesTheOuterPassWhole) {
    engine::GameObject* group = uitest::MakeRect("Group", canvas_);
    // Without forced expansion the rows keep their preferred heights. Here 30 + 40 = 70 leaves
    // part of the 100-unit group unused, and sharing that out would make b taller than the 40
    // checked below.
    group->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
    engine::LayoutElement* a = nullptr;
    engine::LayoutElement* b = nullptr;
    Resized* first = Row(group, "a", &a);
    Row(group, "b", &b);
    first->onResize = [] { engine::Canvas::ForceUpdateCanvases(); };
    // The first step settles the initial layout. Its hook calls are then cleared away, so the log
    // compared below holds only what the new heights cause.
    Step(0.01);
    log_->clear();

    // Both rows change in the same pass, 20 to 30 and 20 to 40. The hook on a therefore forces its
    // nested pass while b is still waiting for its own call, which is where shared working lists
    // would lose or repeat it.
    a->SetPreferredHeight(30.0f);
    b->SetPreferredHeight(40.0f);
    Step(0.01);
    // The nested pass found nothing new; the outer one still called b, once.
    EXPECT_EQ(*log_, (Calls{"a", "b"}));
    // The order of calls alone would not show that b was also given its new height.
    EXPECT_FLOAT_EQ(engine::RectTransformUtility::GetSize(*uitest::RectOf(b->gameObject())).y,
                    40.0f);
}

TEST_F(UIReentrancyTest, AComponentDestroyedByAnEarlierHookIsNotCalled) {
    engine::GameObject* group = uitest::MakeRect("Group", canvas_);
    group->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
    engine::LayoutElement* e = nullptr;
    Resized* killer = Row(group, "killer", &e);
    // The victim sits on the same object as the killer and was added after it, so one size change
    // concerns both components and the killer's hook runs first.
    auto* victim = killer->gameObject()->AddComponent<Resized>();
    victim->log = log_;
    victim->label = "victim";
    killer->onResize = [victim] { engine::DestroyImmediate(victim); };
    Step(0.01);
    log_->clear();

    e->SetPreferredHeight(50.0f);
    Step(0.01);
    EXPECT_EQ(*log_, (Calls{"killer"}));
}

TEST_F(UIReentrancyTest, ARootCanvasDestroyedByAnEarlierOneIsSkipped) {
    // Sorting order 5 places this canvas after canvas_, so it is still to be visited when the hook
    // under canvas_ destroys it together with its child.
    engine::GameObject* later = uitest::MakeCanvas("Later", 5);
    engine::GameObject* child = uitest::MakeRect("Child", later);
    auto* laterHook = child->AddComponent<Resized>();
    laterHook->log = log_;
    laterHook->label = "later";
    engine::GameObject* sized = uitest::MakeRect("Sized", canvas_);
    auto* hook = sized->AddComponent<Resized>();
    hook->log = log_;
    hook->label = "first";
    hook->onResize = [later] { engine::DestroyImmediate(later); };
    Step(0.01);
    log_->clear();

    // Both change size in one pass; the first canvas (sorting order 0) is laid out first.
    uitest::RectOf(sized)->SetSizeDelta({10.0f, 10.0f});
    // The child's size really changes, from 100 x 100 to 10 x 10. Its hook would thus have a
    // reason to run, and the missing "later" entry shows that the canvas was skipped.
    uitest::RectOf(child)->SetSizeDelta({10.0f, 10.0f});
    Step(0.01);
    EXPECT_EQ(*log_, (Calls{"first"}));
    // The destroyed canvas must also have left the list of roots, which leaves canvas_ alone.
    EXPECT_EQ(engine::UISystem::RootCanvases().size(), 1u);
}

TEST_F(UIReentrancyTest, EventsGoOnlyToTheHandlersThatWereThereWhenSent) {
    engine::GameObject* go = uitest::MakeRect("Target", canvas_);
    auto* first = go->AddComponent<Clicked>();
    auto* destroyed = go->AddComponent<Clicked>();
    auto* switchedOn = go->AddComponent<Clicked>();
    for (auto [h, name] : {std::pair{first, "first"}, std::pair{destroyed, "destroyed"},
                           std::pair{switchedOn, "switched-on"}}) {
        h->log = log_;
        h->label = name;
    }
    // Disabled before the event is sent, so this handler is not among the recipients even though
    // it is enabled before the dispatch ends.
    switchedOn->SetEnabled(false);
    // While the first handler runs, one recipient still to be called disappears and one component
    // that was no recipient becomes able to handle clicks. The first send must call neither of
    // them.
    first->onClick = [destroyed, switchedOn] {
        engine::DestroyImmediate(destroyed);
        switchedOn->SetEnabled(true);
    };
    engine::PointerEventData data(nullptr);
    EXPECT_TRUE(
        engine::ExecuteEvents::Execute(go, data, &engine::IPointerClickHandler::OnPointerClick));
    EXPECT_EQ(*log_, (Calls{"first"}));

    log_->clear();
    // The callback still holds the pointer to the destroyed handler, so it is removed before the
    // second send.
    first->onClick = nullptr;
    EXPECT_TRUE(
        engine::ExecuteEvents::Execute(go, data, &engine::IPointerClickHandler::OnPointerClick));
    // A new send gathers its handlers afresh, so the one enabled during the first send is now
    // called, after "first" in component order.
    EXPECT_EQ(*log_, (Calls{"first", "switched-on"}));
    EXPECT_TRUE(engine::ExecuteEvents::CanHandleEvent<engine::IPointerClickHandler>(go));
    // The canvas has no click handler of its own, and the ones on its child do not count for it.
    EXPECT_FALSE(engine::ExecuteEvents::CanHandleEvent<engine::IPointerClickHandler>(canvas_));
}

TEST_F(UIReentrancyTest, AWiredCallThatRewiresItsEventTakesEffectFromTheNextInvoke) {
    auto* wired = uitest::MakeRect("Wired", canvas_)->AddComponent<Wired>();
    wired->log = log_;
    engine::UIEvent<> event;
    engine::UIEvent<> other;
    wired->event = &event;
    wired->other = &other;
    // The other event rewires the first while the first is firing: depth two of the copies.
    event.persistent.calls = {wired->Call("FireOther"), wired->Call("Count")};
    // Rewire changes the list of `event`, not of `other`, so the Later that follows it here runs
    // as an ordinary second call of `other`.
    other.persistent.calls = {wired->Call("Rewire"), wired->Call("Later")};

    event.Invoke();
    // FireOther logs and invokes `other`, which runs Rewire and then its own Later. Control then
    // returns to `event`, whose Count still runs although Rewire has already removed it from the
    // list. The single "later" comes from `other`; the one wired by Rewire has not run yet.
    EXPECT_EQ(*log_, (Calls{"fire-other", "rewire", "later", "count"}));
    log_->clear();
    event.Invoke();
    // Now the list that Rewire left is used, which holds Later alone.
    EXPECT_EQ(*log_, (Calls{"later"}));
}

}  // namespace
