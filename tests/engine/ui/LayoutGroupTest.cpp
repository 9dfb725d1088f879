/*
 * Checks where layout groups put their children, by building small object trees and comparing the
 * resulting rectangles with numbers worked out by hand. Before each test a fresh 300 x 200 group
 * is made under a canvas; the test then adds a layout component and children to it. Reading a
 * rectangle through BoxOf runs the canvas update first, so settings may be changed between two
 * reads and the second read sees the new layout. Other tests query LayoutUtility directly, rebuild
 * one subtree on demand, or count hook calls over stepped frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"

namespace {

using core::Rect;
using core::Vector2;
using engine::RectTransformUtility;
using engine::TextAnchor;
using uitest::RectSpec;

// Rectangles in the group's own space, measured from its top-left corner (x right, y down).
struct Box {
    float x, y, w, h;
};

// Holds the canvas and group that the tests below start from. The group carries no layout
// component yet, so each test picks its own kind.
class LayoutGroupTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        canvas_ = uitest::MakeCanvas();
        // Both anchors sit at the canvas centre, so the size is exactly 300 x 200 whatever the
        // canvas measures. The pivot (0, 1) puts the group's origin at its top-left corner.
        group_ = uitest::MakeRect("Group", canvas_,
                                  RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {300, 200}});
    }

    // Adds a child whose wishes come only from its LayoutElement. The flexible sizes default to
    // -1, which means unset, so such a child asks for no share of spare room.
    engine::GameObject* Child(const char* name, float preferredW, float preferredH,
                              float flexibleW = -1, float flexibleH = -1) {
        engine::GameObject* c = uitest::MakeRect(name, group_);
        auto* e = c->AddComponent<engine::LayoutElement>();
        e->SetPreferredWidth(preferredW);
        e->SetPreferredHeight(preferredH);
        e->SetFlexibleWidth(flexibleW);
        e->SetFlexibleHeight(flexibleH);
        return c;
    }

    // Turns a child's y-up local rectangle into a Box measured down from the group's top-left
    // corner. It adds only the local position to the child's rectangle, so it holds just for
    // children that are neither rotated nor scaled.
    Box BoxOf(engine::GameObject* child) {
        // Must come before the reads below: it runs the layout for whatever the test changed since
        // the last call. Each BoxOf call is therefore a layout pass as well as a query.
        engine::Canvas::ForceUpdateCanvases();
        engine::RectTransform* rt = uitest::RectOf(child);
        engine::RectTransform* g = uitest::RectOf(group_);
        const Rect gr = RectTransformUtility::GetRect(*g);
        const Vector2 local(rt->localPosition());
        const Rect r = RectTransformUtility::GetRect(*rt);
        const float left = local.x + r.xMin() - gr.xMin();
        // The group's top edge less the child's top edge, which flips the axis: a child whose top
        // lies 30 below the group's yMax gives 30.
        const float top = gr.yMax() - (local.y + r.yMax());
        return {left, top, r.width, r.height};
    }

    // Uses EXPECT rather than ASSERT, so one run reports every side that is off. The tolerance
    // absorbs float rounding in positions such as 137.5.
    static void ExpectBox(const Box& got, const Box& want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
        EXPECT_NEAR(got.w, want.w, 1e-3f);
        EXPECT_NEAR(got.h, want.h, 1e-3f);
    }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* group_ = nullptr;
};

// One setting of the row and the boxes expected for its two children, in the order they are added.
struct RowCase {
    const char* name;
    TextAnchor alignment;
    bool forceExpandWidth;
    Box first;
    Box second;
};

TEST_F(LayoutGroupTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
    // 300 x 200 group, padding l10 r20 t30 b40, spacing 5; children prefer 50 x 40 and 70 x 60.
    const RowCase cases[] = {
        {"upper left", TextAnchor::UpperLeft, false, {10, 30, 50, 40}, {65, 30, 70, 60}},
        // Inner 270 x 130, the row 125 wide: half the spare room before it, each child centred.
        {"middle center",
         TextAnchor::MiddleCenter,
         false,
         {82.5f, 75, 50, 40},
         {137.5f, 65, 70, 60}},
        {"lower right", TextAnchor::LowerRight, false, {155, 120, 50, 40}, {210, 100, 70, 60}},
        // Force-expanded children share the 145 spare evenly.
        {"expanded", TextAnchor::UpperLeft, true, {10, 30, 122.5f, 40}, {137.5f, 30, 142.5f, 60}},
    };
    // All cases share one fixture, so each turn must first strip what the turn before left on the
    // group.
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 is taken each time because the list shrinks under the loop. It ends only because
        // DestroyImmediate removes the child at once; a deferred destroy would leave childCount
        // unchanged and spin forever.
        for (engine::Transform* t = uitest::RectOf(group_); t->childCount() > 0;)
            engine::DestroyImmediate(t->GetChild(0)->gameObject());
        // The old component goes too, so that every case starts from default settings and only one
        // group places the children.
        if (auto* old = group_->GetComponent<engine::HorizontalLayoutGroup>())
            engine::DestroyImmediate(old);
        auto* row = group_->AddComponent<engine::HorizontalLayoutGroup>();
        // The order is left, right, top, bottom. In the lower right case the row starts at 10 +
        // 145 spare = 155, and A's top is 200 - 40 bottom padding - 40 high = 120.
        row->padding = {10, 20, 30, 40};
        row->spacing = 5;
        row->childAlignment = c.alignment;
        // When on, each child gets 145 / 2 = 72.5 more: A becomes 122.5 wide and B 142.5, starting
        // at 10 + 122.5 + 5 = 137.5.
        row->childForceExpandWidth = c.forceExpandWidth;
        // Kept off in every case so the children hold their preferred heights of 40 and 60 and the
        // vertical alignment has something to show.
        row->childForceExpandHeight = false;
        engine::GameObject* a = Child("A", 50, 40);
        engine::GameObject* b = Child("B", 70, 60);
        ExpectBox(BoxOf(a), c.first);
        ExpectBox(BoxOf(b), c.second);
    }
}

TEST_F(LayoutGroupTest, VerticalGroupSharesSurplusByFlexibleSizeAndStretchesAcross) {
    auto* column = group_->AddComponent<engine::VerticalLayoutGroup>();
    column->padding = {10, 10, 10, 10};
    column->spacing = 10;
    // Off, so that only the children's own flexible heights divide the spare room.
    column->childForceExpandHeight = false;
    // Across the column each child is stretched from its preferred 50 to the inner width, 300 - 10
    // - 10 = 280.
    column->childForceExpandWidth = true;
    engine::GameObject* a = Child("A", 50, 20, -1, 1);
    engine::GameObject* b = Child("B", 50, 20, -1, 3);
    // Inner height 180 less 10 spacing and 40 preferred: 130 spare, 1 : 3.
    ExpectBox(BoxOf(a), {10, 10, 280, 52.5f});
    // A is 20 + 130 x 1/4 = 52.5 high and B is 20 + 130 x 3/4 = 117.5. B starts at 10 + 52.5 + 10
    // = 72.5.
    ExpectBox(BoxOf(b), {10, 72.5f, 280, 117.5f});
    auto* g = column;
    // The group reports upwards what its content needs: 20 padding + 10 spacing + 2 x 20 preferred
    // = 70, regardless of its actual height of 200.
    EXPECT_NEAR(g->preferredHeight(), 70.0f, 1e-3f);
    // The sum of the children's flexible heights, 1 + 3.
    EXPECT_NEAR(g->flexibleHeight(), 4.0f, 1e-3f);
}

TEST_F(LayoutGroupTest, ShortGroupShrinksChildrenFromPreferredTowardsMin) {
    auto* row = group_->AddComponent<engine::HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    // Two children of 200 ask for 400 in a group 300 wide, so the preferred widths cannot both be
    // met.
    engine::GameObject* a = Child("A", 200, 10);
    engine::GameObject* b = Child("B", 200, 10);
    a->GetComponent<engine::LayoutElement>()->SetMinWidth(100);
    b->GetComponent<engine::LayoutElement>()->SetMinWidth(100);
    // 300 lies halfway between the totals of min (200) and preferred (400).
    EXPECT_NEAR(BoxOf(a).w, 150.0f, 1e-3f);
    // B begins where the shrunken A ends, so the two fill the 300 exactly.
    EXPECT_NEAR(BoxOf(b).x, 150.0f, 1e-3f);
}

TEST_F(LayoutGroupTest, InactiveAndIgnoringChildrenTakeNoPlace) {
    auto* row = group_->AddComponent<engine::HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    Child("A", 50, 10);
    engine::GameObject* hidden = Child("Hidden", 50, 10);
    hidden->SetActive(false);
    engine::GameObject* ignored = Child("Ignored", 50, 10);
    ignored->GetComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    engine::GameObject* c = Child("C", 50, 10);
    // C follows A directly. Had either child in between kept its place, C would start at 100 or
    // further right.
    EXPECT_NEAR(BoxOf(c).x, 50.0f, 1e-3f);
    // Just A and C are left in the list the group lays out.
    EXPECT_EQ(row->rectChildren().size(), 2u);
}

// The cells have no LayoutElement; the grid alone gives them their size.
TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCornerAndAlignsTheBlock) {
    auto* grid = group_->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {60, 40};
    grid->spacing = {10, 5};
    grid->padding = {10, 10, 10, 10};
    grid->childAlignment = TextAnchor::UpperCenter;
    std::vector<engine::GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(uitest::MakeRect("Cell" + std::to_string(i), group_));
    // Inner width 280 holds 4 columns (4 x 60 + 3 x 10 = 270), centred: 5 spare on the left.
    ExpectBox(BoxOf(cells[0]), {15, 10, 60, 40});
    // The fourth cell closes the first row at 15 + 3 x (60 + 10) = 225.
    ExpectBox(BoxOf(cells[3]), {225, 10, 60, 40});
    // The fifth cell wraps to the second row: y = 10 + 40 + 5 = 55.
    ExpectBox(BoxOf(cells[4]), {15, 55, 60, 40});

    // The same cells are laid out again under new rules; the next BoxOf call picks up the changed
    // fields.
    grid->startCorner = engine::GridCorner::UpperRight;
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    // Two columns (130 wide) centred in 280 inner: 75 spare; the first cell sits on the right.
    ExpectBox(BoxOf(cells[0]), {155, 10, 60, 40});
    // From a right-hand start corner the row fills leftwards: 155 - 60 - 10 = 85.
    ExpectBox(BoxOf(cells[1]), {85, 10, 60, 40});
    // With two columns the fifth cell opens the third row: y = 10 + 2 x (40 + 5) = 100.
    ExpectBox(BoxOf(cells[4]), {155, 100, 60, 40});
    // 20 of padding, three rows of 40 and two gaps of 5 make 150.
    EXPECT_NEAR(grid->preferredHeight(), 20 + 3 * 40 + 2 * 5, 1e-3f);
}

// Two LayoutElements on one object compete. The steps build on each other, so their order matters.
TEST_F(LayoutGroupTest, LayoutElementPriorityAndLargestValueDecide) {
    engine::GameObject* go = uitest::MakeRect("Item", group_);
    auto* low = go->AddComponent<engine::LayoutElement>();
    auto* high = go->AddComponent<engine::LayoutElement>();
    low->SetPreferredWidth(300);
    high->SetLayoutPriority(2);
    high->SetPreferredWidth(120);
    engine::RectTransform* rt = uitest::RectOf(go);
    // 120 wins although 300 is larger, because priority is compared before value.
    EXPECT_NEAR(engine::LayoutUtility::GetPreferredWidth(*rt), 120.0f, 1e-3f);
    high->SetPreferredWidth(-1);  // unset: the lower priority one decides
    EXPECT_NEAR(engine::LayoutUtility::GetPreferredWidth(*rt), 300.0f, 1e-3f);
    low->SetMinWidth(400);  // preferred never goes below min
    EXPECT_NEAR(engine::LayoutUtility::GetPreferredWidth(*rt), 400.0f, 1e-3f);
    low->SetEnabled(false);
    // The disabled element takes its min and preferred widths out of the reckoning, and the other
    // has none set, so the result falls to 0.
    EXPECT_NEAR(engine::LayoutUtility::GetPreferredWidth(*rt), 0.0f, 1e-3f);
}

// The text's height depends on the width it wraps at, so the column has to settle the label's
// width before the fitter can take a height from it.
TEST_F(LayoutGroupTest, FitterSizesAColumnToItsWrappedTextAndForcedRebuildIsImmediate) {
    auto* column = group_->AddComponent<engine::VerticalLayoutGroup>();
    column->padding = {0, 0, 5, 5};
    column->childForceExpandHeight = false;
    auto* fitter = group_->AddComponent<engine::ContentSizeFitter>();
    // Only the vertical axis is set to fit, and the group's width stays at 300 for the text to
    // wrap in.
    fitter->verticalFit = engine::FitMode::PreferredSize;
    engine::GameObject* label = uitest::MakeRect("Label", group_);
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 20;
    // At 20 px "mmmm" is 66.64 wide and a space 5.56: four words fit in 300, so ten take three
    // lines.
    text->SetText("mmmm mmmm mmmm mmmm mmmm mmmm mmmm mmmm mmmm mmmm");
    // Nothing steps a frame or updates the canvases here, so the sizes checked below come from
    // this call alone.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(uitest::RectOf(group_));
    const float line = 20.0f * 1.15f;
    EXPECT_NEAR(RectTransformUtility::GetSize(*uitest::RectOf(label)).x, 300.0f, 1e-3f);
    EXPECT_NEAR(text->preferredHeight(), 3 * line, 1e-3f);
    // Three lines of 23 plus 5 above and 5 below give 79, replacing the 200 the group was made
    // with.
    EXPECT_NEAR(RectTransformUtility::GetSize(*uitest::RectOf(group_)).y, 3 * line + 10.0f, 1e-3f);
}

// Counts the hook calls it receives, so a test can tell one call from a repeated one.
class SizeWatcher : public engine::UIBehaviour {
public:
    int sizeChanges = 0;
    int childChanges = 0;
    void OnRectTransformDimensionsChange() override { ++sizeChanges; }
    void OnTransformChildrenChanged() override { ++childChanges; }
};

TEST_F(LayoutGroupTest, RectSizeAndChildrenHooksFireOncePerChange) {
    auto* watcher = group_->AddComponent<SizeWatcher>();
    // Two frames with nothing changed show that neither attaching the component nor an idle frame
    // counts as a size change.
    Step(0.02);
    Step(0.02);
    EXPECT_EQ(watcher->sizeChanges, 0);
    uitest::RectOf(group_)->SetSizeDelta({320, 200});
    Step(0.02);
    // The extra frame would expose a hook that keeps firing for a change already reported.
    Step(0.02);
    EXPECT_EQ(watcher->sizeChanges, 1);
    engine::GameObject* child = uitest::MakeRect("Child", group_);
    Step(0.02);
    EXPECT_EQ(watcher->childChanges, 1);
    uitest::RectOf(child)->SetAsFirstSibling();  // alone: no change
    uitest::MakeRect("Second", group_);
    Step(0.02);
    uitest::RectOf(child)->SetAsLastSibling();
    Step(0.02);
    // One call for adding Child, one for adding Second and one for the reorder. Moving an only
    // child to the front altered no order and added none.
    EXPECT_EQ(watcher->childChanges, 3);
}

// The pass visits only the objects that hold a controller: a group is found whether it came
// with its object, was added later, was switched back on, or its object was made active or
// moved under the canvas; a disabled or destroyed one places nothing.
TEST_F(LayoutGroupTest, GroupsPlaceFromWhereverTheyAreAndNotOnceOffOrGone) {
    auto* row = group_->AddComponent<engine::HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    Child("A", 50, 10);
    engine::GameObject* b = Child("B", 70, 10);
    // Puts the object far from its slot, so that only a layout pass can bring it back.
    auto moveByCode = [](engine::GameObject* go) {
        uitest::RectOf(go)->SetLocalPosition({-999.0f, 0.0f, 0.0f});
    };
    // A takes the first 50, so B belongs at x = 50. The check runs a layout pass itself, through
    // BoxOf.
    auto placed = [this](engine::GameObject* go) { return std::fabs(BoxOf(go).x - 50.0f) < 1e-3f; };
    EXPECT_TRUE(placed(b));

    row->SetEnabled(false);
    moveByCode(b);
    // A pass has just run, and B still lies where the code put it.
    EXPECT_FALSE(placed(b));
    row->SetEnabled(true);
    // B was not touched since the last check; switching the group back on is enough for it to be
    // placed.
    EXPECT_TRUE(placed(b));

    group_->SetActive(false);
    // Runs a pass while the group is inactive, so the group has to be found anew once it is active
    // again.
    engine::Canvas::ForceUpdateCanvases();
    group_->SetActive(true);
    moveByCode(b);
    EXPECT_TRUE(placed(b));

    // A second group built away from any canvas, then put under it.
    engine::GameObject* other = uitest::MakeRect(
        "Other", nullptr, RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {300, 200}});
    // With forced expansion the two children would split the 300 and stand 150 apart instead of
    // 40.
    other->AddComponent<engine::HorizontalLayoutGroup>()->childForceExpandWidth = false;
    engine::GameObject* first = uitest::MakeRect("First", other);
    first->AddComponent<engine::LayoutElement>()->SetPreferredWidth(40);
    engine::GameObject* second = uitest::MakeRect("Second", other);
    second->AddComponent<engine::LayoutElement>()->SetPreferredWidth(40);
    uitest::RectOf(other)->SetParent(uitest::RectOf(canvas_), false);
    moveByCode(second);
    engine::Canvas::ForceUpdateCanvases();
    // Compares the two children with each other, so the result does not depend on where their
    // parent landed under the canvas.
    EXPECT_NEAR(
        uitest::RectOf(second)->localPosition().x - uitest::RectOf(first)->localPosition().x, 40.0f,
        1e-3f);

    // Removes only the component; the object and its children live on, which lets the last check
    // see B left unplaced.
    engine::DestroyImmediate(row);
    moveByCode(b);
    EXPECT_FALSE(placed(b));
}

}  // namespace
