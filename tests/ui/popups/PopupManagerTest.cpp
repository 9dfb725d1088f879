/*
 * Checks how popups queue, cover one another and hand over when one closes. A table of scenarios
 * drives the shared stack step by step and compares its order, the shown popup and the running
 * event counts. The other tests cover the background catcher, closing by the player, repeated or
 * late calls to Show and Close, and the parent a popup is attached to. They act through the UI
 * driver where drawing order or hit testing matters, and read the manager's static state
 * otherwise.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/GamePopupSeter.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupManager.h"

namespace {

using popuptest::PopupFixture;
using Titles = std::vector<std::string>;

// One step of a stack scenario: show a pop-up (forced or not), close one by title, or destroy
// one's object without closing it; then the expected front-first order, the shown pop-up and
// the running counts of the two back-key events.
struct StackStep {
    // Close and DestroyWithoutClose look the popup up by title, so an earlier step of the same
    // case must have shown it, and titles within a case must differ.
    enum Kind { Show, Force, Close, DestroyWithoutClose } kind;
    std::string title;
    Titles order;
    std::string current;
    int adds;
    int removes;
};

// The name also becomes part of the test's name, with other characters than letters and digits
// turned into underscores, so two names must still differ after that.
struct StackCase {
    const char* name;
    std::vector<StackStep> steps;
};

class PopupStackTable : public PopupFixture, public ::testing::WithParamInterface<StackCase> {};

// Steps build on each other within one scene, so a failed expectation early in a case usually
// brings later ones with it. The failure text names the case and the step's title.
TEST_P(PopupStackTable, OrderShownPopupAndBackKeyEventsAfterEachStep) {
    std::map<std::string, PopupAlert*> popups;
    for (const StackStep& step : GetParam().steps) {
        switch (step.kind) {
            case StackStep::Show:
            case StackStep::Force:
                popups[step.title] =
                    PopupAlert::Show(step.title, "", {}, step.kind == StackStep::Force);
                break;
            case StackStep::Close:
                popups.at(step.title)->Close();
                break;
            case StackStep::DestroyWithoutClose:
                // Removes the object at once without going through Close, so no removal event is
                // sent and the stack keeps a dead entry.
                engine::DestroyImmediate(popups.at(step.title)->gameObject());
                break;
        }
        ui.Frame(1);
        const std::string at = std::string(GetParam().name) + ", after " + step.title;
        EXPECT_EQ(StackTitles(), step.order) << at;
        EXPECT_EQ(CurrentTitle(), step.current) << at;
        EXPECT_EQ(adds, step.adds) << at;
        EXPECT_EQ(removes, step.removes) << at;
        // Only the shown pop-up is active.
        for (const auto& entry : PopupManager::popupStack()) {
            // A destroyed entry has no object to look at. While such an entry is at the front and
            // nothing else is shown, current() is null and the remaining live popups must all be
            // inactive.
            if (entry) {
                EXPECT_EQ(entry->gameObject()->activeSelf(), entry == PopupManager::current())
                    << at << ": " << entry->GetTitle();
            }
        }
    }
}

// The two counts are running totals, not the depth of the back stack. Forcing F over A sends an
// add without a remove, giving 2 and 0, and closing F sends one remove and adds A's function
// again, giving 3 and 1. In the destroyed case, closing C raises removes from 0 to 2, one for C
// and one for the dead A, before B is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupStackTable,
    ::testing::Values(StackCase{"waiting behind the current one",
                                {{StackStep::Show, "A", {"A"}, "A", 1, 0},
                                 {StackStep::Show, "B", {"A", "B"}, "A", 1, 0},
                                 {StackStep::Close, "A", {"B"}, "B", 2, 1},
                                 {StackStep::Close, "B", {}, "<none>", 2, 2}}},
                      StackCase{"forced over the current one",
                                {{StackStep::Show, "A", {"A"}, "A", 1, 0},
                                 {StackStep::Force, "F", {"F", "A"}, "F", 2, 0},
                                 {StackStep::Close, "F", {"A"}, "A", 3, 1},
                                 {StackStep::Close, "A", {}, "<none>", 3, 2}}},
                      StackCase{"forced in front of a waiting one",
                                {{StackStep::Show, "A", {"A"}, "A", 1, 0},
                                 {StackStep::Show, "B", {"A", "B"}, "A", 1, 0},
                                 {StackStep::Force, "F", {"F", "A", "B"}, "F", 2, 0},
                                 {StackStep::Close, "F", {"A", "B"}, "A", 3, 1},
                                 {StackStep::Close, "A", {"B"}, "B", 4, 2},
                                 {StackStep::Close, "B", {}, "<none>", 4, 3}}},
                      StackCase{"two forced in a row",
                                {{StackStep::Force, "F1", {"F1"}, "F1", 1, 0},
                                 {StackStep::Force, "F2", {"F2", "F1"}, "F2", 2, 0},
                                 {StackStep::Close, "F2", {"F1"}, "F1", 3, 1},
                                 {StackStep::Close, "F1", {}, "<none>", 3, 2}}},
                      // A waiting pop-up closed by code re-activates the unchanged current one.
                      StackCase{"waiting one closed by code",
                                {{StackStep::Show, "A", {"A"}, "A", 1, 0},
                                 {StackStep::Show, "B", {"A", "B"}, "A", 1, 0},
                                 {StackStep::Close, "B", {"A"}, "A", 2, 1}}},
                      // Its scene went away: the next pop-up is shown at once, and the dead entry
                      // is dropped, with its removal event, when it reaches the front.
                      StackCase{
                          "entry destroyed without close",
                          {{StackStep::Show, "A", {"A"}, "A", 1, 0},
                           {StackStep::Show, "B", {"A", "B"}, "A", 1, 0},
                           {StackStep::DestroyWithoutClose, "A", {"<gone>", "B"}, "<none>", 1, 0},
                           {StackStep::Show, "C", {"<gone>", "B", "C"}, "C", 2, 0},
                           {StackStep::Close, "C", {"B"}, "B", 3, 2},
                           {StackStep::Close, "B", {}, "<none>", 3, 3}}}),
    [](const ::testing::TestParamInfo<StackCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "two forced in a row"
        // becomes "two_forced_in_a_row". The cast matters because isalnum is undefined for
        // negative char values.
        std::string name;
        for (char c : std::string(info.param.name)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

using PopupManagerTest = PopupFixture;

TEST_F(PopupManagerTest, ClosingTheShownPopupShowsTheNextInItsColourWithItsBackFunctionOnTop) {
    PopupAlert* a = Named(PopupAlert::Show("A", "first"), "A");
    PopupAlert* b = Named(PopupAlert::Show("B", "second"), "B");
    // Set after Show, while B still waits behind A. The catcher can therefore match it later only
    // if the colour is read when B comes to the front.
    b->backgroundColor = {0.2f, 0.4f, 0.6f, 0.8f};
    ui.Frame(1);
    EXPECT_FALSE(ui.IsActive(PathOf(b)));

    ui.Press(PathOf(a, "ConfirmButton"));
    // Checked without running a frame: the next popup takes over during the press itself.
    EXPECT_EQ(CurrentTitle(), "B");
    EXPECT_TRUE(ui.IsActive(PathOf(b)));
    EXPECT_EQ(PopupManager::GetBackground()->color, b->backgroundColor);
    // The top of the back-key stack is B's: the back key closes B.
    ui.Back();
    EXPECT_EQ(CurrentTitle(), "<none>");
    EXPECT_TRUE(BackButtonHandler::popupBackFunctionStack().empty());
}

// F is forced over A, so A is hidden and then shown a second time. The catcher was placed under F
// in between, and A has to end up above it again.
TEST_F(PopupManagerTest, APopupShownAgainAfterAForcedOneIsDrawnOverTheCatcher) {
    bool confirmed = false;
    PopupAlert* a = Named(PopupAlert::Show("A", "", [&] { confirmed = true; }), "A");
    PopupAlert* f = Named(PopupAlert::Show("F", "", {}, true), "F");
    ui.Frame(1);
    ui.Press(PathOf(f, "ConfirmButton"));
    ui.Frame(1);
    // The driver refuses a press on a covered button.
    ui.Press(PathOf(a, "ConfirmButton"));
    EXPECT_TRUE(confirmed);
}

TEST_F(PopupManagerTest, TheCatcherCoversScreenObjectsMadeAfterItAndNotTheShownPopup) {
    // Shown and closed just to bring the catcher into being, so that the button created below
    // comes after it among the canvas's children.
    PopupAlert::Show("A", "")->Close();
    ui.Frame(1);
    // A screen button made after the catcher, later under the same canvas.
    engine::GameObject* play = engine::GameObject::CreateUI("Play", canvas->transform());
    play->AddComponent<engine::Image>();
    play->AddComponent<engine::Button>();
    auto* playRect = static_cast<engine::RectTransform*>(play->transform());
    // Both anchors and the pivot sit at the lower left corner, so the button spans (20, 20) to
    // (220, 120) in canvas units, clear of the canvas edges.
    playRect->SetAnchorMin({0.0f, 0.0f});
    playRect->SetAnchorMax({0.0f, 0.0f});
    playRect->SetPivot({0.0f, 0.0f});
    playRect->SetAnchoredPosition({20.0f, 20.0f});
    playRect->SetSizeDelta({200.0f, 100.0f});
    ui.Frame(1);
    int plays = 0;
    play->GetComponent<engine::Button>()->onClick.AddListener([&] { ++plays; });
    // A control press with the catcher hidden. It proves that the button can be reached, so the
    // refusal further down must come from the catcher.
    ui.Press("Canvas/Play");
    ASSERT_EQ(plays, 1);

    bool confirmed = false;
    Named(PopupAlert::Show("B", "", [&] { confirmed = true; }), "B");
    ui.Frame(1);
    // The driver throws when something else would receive the press, which here is the catcher
    // lying over a button that is a later sibling.
    EXPECT_THROW(ui.Press("Canvas/Play"), engine::testing::DriverError);
    ui.Press("Canvas/B/ConfirmButton");
    EXPECT_TRUE(confirmed);
}

// The catcher is one object that is switched off and on again, not rebuilt for the next popup,
// which is why the pointer taken at the start is still compared at the end.
TEST_F(PopupManagerTest, CatcherIsHiddenWithTheLastPopupAndShownAgainInTheNextOnesColour) {
    PopupAlert* a = PopupAlert::Show("A", "");
    engine::Image* catcher = PopupManager::GetBackground();
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->gameObject()->name(), "Popup Background catcher");
    EXPECT_EQ(catcher->transform()->parent(), canvas->transform());
    a->Close();
    ui.Frame(1);
    EXPECT_FALSE(catcher->gameObject()->activeSelf());

    PopupBlockAlert* b = PopupBlockAlert::Show("B", "");
    b->backgroundColor = {1.0f, 0.0f, 0.0f, 0.5f};
    // The colour was changed after Show had already displayed the catcher, so it has to be
    // displayed again to take the new one.
    PopupManager::ShowBackground();
    EXPECT_EQ(PopupManager::GetBackground(), catcher);
    EXPECT_TRUE(catcher->gameObject()->activeSelf());
    EXPECT_EQ(catcher->color, b->backgroundColor);
}

// The background catcher closes the shown pop-up only when both flags allow it, and always
// reports the press.
struct CatcherCase {
    bool backgroundCanClose;
    bool clientCanClose;
    bool closes;
};

class BackgroundCatcherTable : public PopupFixture,
                               public ::testing::WithParamInterface<CatcherCase> {};

// The press count is 1 in all four rows, including those where the popup stays open. The close
// callback is counted separately, so a popup that vanished without running it would fail too.
TEST_P(BackgroundCatcherTable, TapClosesOnlyWhenBothFlagsAllowIt) {
    int closed = 0;
    PopupBlockAlert* popup = PopupBlockAlert::Show("A", "");
    popup->SetCloseCallback([&] { ++closed; });
    popup->backgroundCanClose = GetParam().backgroundCanClose;
    popup->clientCanClose = GetParam().clientCanClose;
    ui.Frame(1);

    TapBackground();
    ui.Frame(1);
    EXPECT_EQ(backgroundPresses, 1);
    EXPECT_EQ(closed, GetParam().closes ? 1 : 0);
    EXPECT_EQ(CurrentTitle(), GetParam().closes ? "<none>" : "A");
}

// All four combinations of the two flags, of which a single one closes the popup.
INSTANTIATE_TEST_SUITE_P(Flags, BackgroundCatcherTable,
                         ::testing::Values(CatcherCase{true, true, true},
                                           CatcherCase{true, false, false},
                                           CatcherCase{false, true, false},
                                           CatcherCase{false, false, false}));

TEST_F(PopupManagerTest, TapOnThePopupItselfDoesNotReachTheCatcher) {
    PopupAlert* popup = PopupAlert::Show("A", "");
    // Allows closing from the background, so that the test does not pass merely because this flag
    // is off. A tap that fell through would also raise the press count to 1.
    popup->backgroundCanClose = true;
    ui.Frame(1);
    ui.TapAt(ui.ScreenCenterOf(PathOf(popup, "Message")));
    EXPECT_EQ(backgroundPresses, 0);
    EXPECT_EQ(CurrentTitle(), "A");
}

// The return value tells whether a popup was there to handle the request, not whether it closed.
// It is false on an empty stack, and true for C both while C refuses and when C closes.
TEST_F(PopupManagerTest, CloseByClientFollowsTheShownPopupsFlag) {
    PopupManager& manager = *PopupManager::instance();
    EXPECT_FALSE(manager.CloseByClient());

    PopupConfirm::Show("C", "", "Yes", "No", {}, {}, false);
    EXPECT_TRUE(manager.CloseByClient());
    EXPECT_EQ(CurrentTitle(), "C");  // a confirmation may not be closed by the player

    PopupManager::current()->clientCanClose = true;
    EXPECT_TRUE(manager.CloseByClient());
    EXPECT_EQ(CurrentTitle(), "<none>");
}

// The waiting popup is created but not shown, so the stack is empty for the first check. Showing A
// makes the answer true, and the forced flag turns it back to false with A still there.
TEST_F(PopupManagerTest, PopupToBeStackedOnlyForAnUnforcedPopupBehindOthers) {
    PopupBlockAlert* waiting = PopupBlockAlert::Create();
    EXPECT_FALSE(PopupManager::PopupToBeStacked(waiting));
    PopupBlockAlert::Show("A", "");
    EXPECT_TRUE(PopupManager::PopupToBeStacked(waiting));
    waiting->forced = true;
    EXPECT_FALSE(PopupManager::PopupToBeStacked(waiting));
}

// Covers both positions, since A is the shown popup and B waits behind it. A duplicate entry would
// show up in the titles, and also as an extra removal event or a stack that is not empty after
// both have closed.
TEST_F(PopupManagerTest, ShowingAPopupThatIsAlreadyInTheStackChangesNothing) {
    PopupAlert* a = PopupAlert::Show("A", "");
    PopupAlert* b = PopupAlert::Show("B", "");
    a->Show();
    b->Show();
    EXPECT_EQ(StackTitles(), (Titles{"A", "B"}));
    EXPECT_EQ(adds, 1);
    a->Close();
    b->Close();
    EXPECT_EQ(removes, 2);
    EXPECT_TRUE(PopupManager::popupStack().empty());
}

TEST_F(PopupManagerTest, ACallbackThatClosesItsOwnPopupRemovesItOnce) {
    PopupAlert* a = Named(PopupAlert::Show("A", ""), "A");
    PopupAlert* b = Named(PopupAlert::Show("B", ""), "B");
    // The confirm button closes the popup as well, so Close is reached twice for A. If the second
    // call took whatever is in front, B would be removed too and removes would be 2.
    a->SetConfirmCallback([a] { a->Close(); });
    ui.Press(PathOf(a, "ConfirmButton"));
    EXPECT_EQ(removes, 1);
    EXPECT_EQ(StackTitles(), Titles{"B"});
    EXPECT_EQ(CurrentTitle(), "B");
    EXPECT_EQ(adds, 2);
    (void)b;
}

TEST_F(PopupManagerTest, CloseOfADestroyedPopupRunsOnlyTheCallback) {
    PopupAlert* a = PopupAlert::Show("A", "");
    int closed = 0;
    a->SetCloseCallback([&] { ++closed; });
    engine::Ref<PopupAlert> ref(a);
    {
        // Held for the length of the call, as a caller in the middle of a frame would.
        const engine::Ref<Popup> self(a);
        // Destroy marks the object and leaves it in place for now, unlike DestroyImmediate, so
        // Close can still be called on it. That call must leave the stack and the event counts
        // alone, and A is still listed afterwards.
        engine::Destroy(a->gameObject());
        a->Close(true, true);
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(removes, 0);
    EXPECT_EQ(StackTitles(), Titles{"A"});
}

// Where a shown pop-up hangs: the manager's parent while it exists, else the first canvas,
// else a canvas made for it.
TEST_F(PopupManagerTest, AttachesToThePopupParentWhileItExistsElseToTheFirstCanvas) {
    engine::GameObject* panel = engine::GameObject::CreateUI("Panel", canvas->transform());
    auto* seter = engine::GameObject::Create("Seter")->AddComponent<GamePopupSeter>();
    seter->popupParent = static_cast<engine::RectTransform*>(panel->transform());
    // The component hands its parent to the manager during a frame, so the manager's field is
    // checked after one has run.
    ui.Frame(1);
    ASSERT_EQ(PopupManager::instance()->popupParent.get(), panel->transform());

    PopupAlert* a = PopupAlert::Show("A", "");
    EXPECT_EQ(a->transform()->parent(), panel->transform());
    EXPECT_EQ(PopupManager::GetBackground()->transform()->parent(), panel->transform());

    a->Close();
    // The catcher hangs under the panel and goes with it. The next Show must therefore cope with
    // the loss of both the parent and the catcher.
    engine::DestroyImmediate(panel);
    ui.Frame(1);
    PopupAlert* b = PopupAlert::Show("B", "");
    EXPECT_EQ(b->transform()->parent(), canvas->transform());
}

class NoCanvasTest : public PopupFixture {
protected:
    // Replaces the default setup, leaving canvas null, so tests of this class must not use that
    // member.
    void SetUp() override { SetUpScreen(false); }
};

TEST_F(NoCanvasTest, WithoutAnyCanvasAGeneratedCanvasHoldsThePopupAndTheCatcher) {
    PopupAlert* a = Named(PopupAlert::Show("A", ""), "A");
    // Showing the popup has to create the canvas at once, because no frame runs between Show and
    // this lookup.
    engine::GameObject* generated = engine::GameObject::Find("Generated Canvas");
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(a->transform()->parent(), generated->transform());
    EXPECT_NE(generated->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_NE(generated->GetComponent<engine::CanvasScaler>(), nullptr);
    EXPECT_NE(generated->GetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(PopupManager::GetBackground()->transform()->parent(), generated->transform());

    // The next pop-up finds that canvas instead of making another.
    PopupAlert* b = PopupAlert::Show("B", "");
    EXPECT_EQ(b->transform()->parent(), generated->transform());
    ui.Frame(1);
    // The press also proves that the generated canvas takes input and that B, waiting under the
    // same canvas, does not cover A.
    ui.Press(PathOf(a, "ConfirmButton"));
    EXPECT_EQ(CurrentTitle(), "B");
}

}  // namespace
