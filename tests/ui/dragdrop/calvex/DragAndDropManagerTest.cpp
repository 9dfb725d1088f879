/*
 * Drives the drag manager with simulated pointers and compares what its listeners hear, written as
 * text, with the expected sequence. The fixture lays a catcher with the manager over the whole
 * canvas, so a press meets the manager first, which either drags the piece or passes the event to
 * an object below. DragRecorder turns receiver lists into strings in one shared log, which pins
 * both the content and the order of the dispatches. Other tests leave the pointer out and query
 * the manager directly with event data filled in by hand.
 */
#include "ui/dragdrop/calvex/DragAndDropManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "ui/dragdrop/calvex/DragAndDropElement.h"
#include "ui/dragdrop/calvex/DragAndDropReceiver.h"

namespace {

using core::Vector2;
using Log = std::vector<std::string>;

// Keeps the order of the list, so comparing the text also checks the order: R2 then R1 gives
// "R2,R1", an empty list gives "", and a null entry gives "-".
std::string Names(const calvex::DragAndDropReceivers& receivers) {
    std::string out;
    for (const calvex::DragAndDropReceiver* r : receivers)
        out += (out.empty() ? "" : ",") + (r ? r->gameObject()->name() : std::string("-"));
    return out;
}

// Hears every dispatch on one listenable.
class DragRecorder : public calvex::IDragAndDropBeginDragListener,
                     public calvex::IDragAndDropDragListener,
                     public calvex::IDragAndDropDropListener,
                     public calvex::IDragAndDropCancelListener {
public:
    DragRecorder(std::string tag, std::shared_ptr<Log> log)
        : tag_(std::move(tag)), log_(std::move(log)) {}

    void OnBeginDrag(calvex::DragAndDropManager*, calvex::DragAndDropElement*,
                     const calvex::DragAndDropReceivers& enter,
                     engine::PointerEventData&) override {
        Note("begin[" + Names(enter) + "]");
    }
    // Plus marks receivers just entered, equals those the pointer is still over, minus those just
    // left. Going from over R2 and R1 to over R2 and R3 reads "drag[+R3 =R2 -R1]".
    void OnDrag(calvex::DragAndDropManager*, calvex::DragAndDropElement*,
                const calvex::DragAndDropReceivers& enter, const calvex::DragAndDropReceivers& over,
                const calvex::DragAndDropReceivers& exit, engine::PointerEventData&) override {
        Note("drag[+" + Names(enter) + " =" + Names(over) + " -" + Names(exit) + "]");
    }
    // The target stands in parentheses and the other receivers under the pointer in brackets. The
    // braces wrap the target in a list of one, so Names can print it, as "-" when null.
    void OnDrop(calvex::DragAndDropManager*, calvex::DragAndDropElement*,
                calvex::DragAndDropReceiver* target, const calvex::DragAndDropReceivers& over,
                engine::PointerEventData&) override {
        Note("drop(" + Names({target}) + ")[" + Names(over) + "]");
    }
    void OnCancelDrag(calvex::DragAndDropManager*, calvex::DragAndDropElement*,
                      const calvex::DragAndDropReceivers& over,
                      engine::PointerEventData&) override {
        Note("cancel[" + Names(over) + "]");
    }

private:
    void Note(const std::string& what) { log_->push_back(tag_ + ":" + what); }
    std::string tag_;
    std::shared_ptr<Log> log_;
};

// Turns down any element. Set as a receiver's determinator, it shows which queries and dispatches
// ask for consent and which ignore it.
class Refuser : public calvex::IDragAndDropReceiverCanReceive {
public:
    bool CanReceiveElement(calvex::DragAndDropManager*, calvex::DragAndDropElement*,
                           calvex::DragAndDropReceiver*) override {
        return false;
    }
};

// A control below the catcher that notes its presses.
class PressNotes : public engine::UIBehaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler {
public:
    // Set by the fixture after AddComponent, and has to be set before the first press because the
    // handlers use it unchecked. It is separate from the fixture's drag log, so presses and drag
    // entries don't mix.
    std::shared_ptr<Log> log;
    void OnPointerDown(engine::PointerEventData&) override { log->push_back("down"); }
    void OnPointerUp(engine::PointerEventData&) override { log->push_back("up"); }
    void OnPointerClick(engine::PointerEventData&) override { log->push_back("click"); }
};

// Receivers R1 (x 450..550), R2 (450..750) and R3 (650..750), y 50..250; a draggable piece; a
// scroll view on the left; a button; and the manager's catcher over all of it.
class DragAndDropManagerTest : public testsupport::EngineFixture {
protected:
    // Inside R1 (x up to 550) and R2 (x from 450), but left of R3, which starts at 650.
    static constexpr Vector2 kOverR1R2{500, 150};
    static constexpr Vector2 kOverR2R3{700, 150};
    // The centre of the 80 by 80 piece placed at (480, 400); moves of 15 or 30 to the right still
    // end on the piece, whose right edge is at 560.
    static constexpr Vector2 kPiece{520, 440};
    // Above the receivers (y up to 250) and right of the scroll view, the button and the piece, so
    // only the catcher and the canvas are here.
    static constexpr Vector2 kEmpty{620, 320};

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(800, 600);
        uitest::MakeEventSystem();
        canvas = uitest::MakeCanvas();
        log = std::make_shared<Log>();

        // Creation order matters from here on: later siblings lie on top of earlier ones. That is
        // why R2 comes before R1 in the expected lists, and R3 before R2.
        scrollView = uitest::MakeImage("Scroll", canvas, uitest::At(0, 0, 300, 600));
        scroll = scrollView->AddComponent<engine::ScrollRect>();
        engine::GameObject* content = uitest::MakeRect(
            "Content", scrollView, uitest::RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600}});
        scroll->content = uitest::RectOf(content);
        scroll->horizontal = false;
        // Without inertia and without limits the content moves by just the pointer's travel and
        // stays there, so a test can compare distances exactly.
        scroll->inertia = false;
        scroll->movementType = engine::MovementType::Unrestricted;

        button = uitest::MakeImage("Button", canvas, uitest::At(350, 400, 100, 80));
        presses = button->AddComponent<PressNotes>();
        presses->log = std::make_shared<Log>();

        r1 = Receiver("R1", uitest::At(450, 50, 100, 200));
        r2 = Receiver("R2", uitest::At(450, 50, 300, 200));
        r3 = Receiver("R3", uitest::At(650, 50, 100, 200));
        piece = uitest::MakeImage("Piece", canvas, uitest::At(480, 400, 80, 80))
                    ->AddComponent<calvex::DragAndDropElement>();
        // Made last so that it is on top, and anchored from corner to corner with no size of its
        // own, so it covers the canvas at any resolution.
        manager = uitest::MakeImage("Catcher", canvas,
                                    uitest::RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                      ->AddComponent<calvex::DragAndDropManager>();
        ui.Frame();
    }

    calvex::DragAndDropReceiver* Receiver(const std::string& name, const uitest::RectSpec& at) {
        return uitest::MakeImage(name, canvas, at)->AddComponent<calvex::DragAndDropReceiver>();
    }

    // The listenable is given a raw pointer. Holding the recorders by unique_ptr keeps each
    // address the same when the vector grows, and the fixture keeps them alive for the whole test.
    DragRecorder* Listen(calvex::DragAndDropListenable* on, const std::string& tag) {
        recorders_.push_back(std::make_unique<DragRecorder>(tag, log));
        on->RegisterDragAndDropListener(recorders_.back().get());
        return recorders_.back().get();
    }
    // One log for five listenables, so the order between them can be checked: manager, then
    // element, then receivers.
    void ListenEverywhere() {
        Listen(manager, "M");
        Listen(piece, "E");
        Listen(r1, "R1");
        Listen(r2, "R2");
        Listen(r3, "R3");
    }

    engine::testing::UIDriver ui;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* scrollView = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* button = nullptr;
    PressNotes* presses = nullptr;
    calvex::DragAndDropReceiver* r1 = nullptr;
    calvex::DragAndDropReceiver* r2 = nullptr;
    calvex::DragAndDropReceiver* r3 = nullptr;
    calvex::DragAndDropElement* piece = nullptr;
    calvex::DragAndDropManager* manager = nullptr;
    std::shared_ptr<Log> log;

private:
    std::vector<std::unique_ptr<DragRecorder>> recorders_;
};

TEST_F(DragAndDropManagerTest, TracksTheReceiversAnElementIsOverAndDropsOnTheFirstThatAccepts) {
    ListenEverywhere();
    ui.PointerDownAt(kPiece);
    // This one move of 15 is enough to start the drag, and it yields both a begin entry and a
    // first drag entry, each with empty lists.
    ui.PointerMoveTo(kPiece + Vector2(15, 0));  // begins over no receiver
    EXPECT_TRUE(piece->IsDraging());
    EXPECT_EQ(manager->ElementInDrag(0), piece);
    ui.PointerMoveTo(kOverR1R2);
    EXPECT_EQ(Names(manager->ReceiversOver(piece)), "R2,R1");
    ui.PointerMoveTo(kOverR2R3);
    EXPECT_EQ(Names(manager->ReceiversOver(piece)), "R2,R3");
    ui.PointerUpAt(kOverR2R3);

    // A drag goes to the manager, the element, and then the receivers in the order entered, still
    // over, left. R1 is told of its own exit and hears nothing afterwards. On the drop R3, the
    // top-most, becomes the target and is left out of the bracketed list, which holds just R2.
    // Releasing where the pointer already was adds no further drag entry.
    EXPECT_EQ(*log, (Log{
                        "M:begin[]",
                        "E:begin[]",
                        "M:drag[+ = -]",
                        "E:drag[+ = -]",
                        "M:drag[+R2,R1 = -]",
                        "E:drag[+R2,R1 = -]",
                        "R2:drag[+R2,R1 = -]",
                        "R1:drag[+R2,R1 = -]",
                        "M:drag[+R3 =R2 -R1]",
                        "E:drag[+R3 =R2 -R1]",
                        "R3:drag[+R3 =R2 -R1]",
                        "R2:drag[+R3 =R2 -R1]",
                        "R1:drag[+R3 =R2 -R1]",
                        "M:drop(R3)[R2]",
                        "E:drop(R3)[R2]",
                        "R3:drop(R3)[R2]",
                        "R2:drop(R3)[R2]",
                    }));
    EXPECT_FALSE(piece->IsDraging());
    // The end of a drag clears both the pointer's slot and the element's list, so the next drag
    // starts with no receivers entered.
    EXPECT_EQ(manager->ElementInDrag(0), nullptr);
    EXPECT_TRUE(manager->ReceiversOver(piece).empty());
}

TEST_F(DragAndDropManagerTest, BeginDragReportsTheFirstReceiverUnderThePointer) {
    ListenEverywhere();
    // The piece now spans x 460..540 and y 160..240. The press at its centre, (500, 200), and the
    // move to (515, 200) both lie within R1 and R2.
    uitest::RectOf(piece->gameObject())->SetAnchoredPosition({460, 160});  // over R1 and R2
    ui.Frame();
    ui.PointerDownAt({500, 200});
    ui.PointerMoveTo({515, 200});
    ASSERT_GE(log->size(), 2u);
    // R1 is under the pointer as well, but begin reports just the top-most receiver, and the later
    // drag entries bring in the rest.
    EXPECT_EQ((*log)[0], "M:begin[R2]");
    EXPECT_EQ((*log)[1], "E:begin[R2]");
    EXPECT_EQ((*log)[2], "R2:begin[R2]");
}

TEST_F(DragAndDropManagerTest, ARefusingReceiverIsReportedButIsNeverTheDropTarget) {
    ListenEverywhere();
    Refuser refuser;
    r3->SetReceiveDeterminator(&refuser);
    ui.PointerDownAt(kPiece);
    ui.PointerMoveTo(kPiece + Vector2(15, 0));
    ui.PointerMoveTo(kOverR2R3);
    ui.PointerUpAt(kOverR2R3);
    // Refusal plays no part in the enter, over and exit lists: R3 is still reported, and first, as
    // it lies on top.
    EXPECT_NE(std::find(log->begin(), log->end(), "R3:drag[+R3,R2 = -]"), log->end());
    ASSERT_GE(log->size(), 4u);
    const Log tail(log->end() - 4, log->end());
    // R3 is passed over and the search goes on to R2. The target hears the drop first, and R3 then
    // hears it as one of the others under the pointer.
    EXPECT_EQ(tail,
              (Log{"M:drop(R2)[R3]", "E:drop(R2)[R3]", "R2:drop(R2)[R3]", "R3:drop(R2)[R3]"}));

    // When nobody accepts, every receiver under the pointer hears the cancel.
    r2->SetReceiveDeterminator(&refuser);
    log->clear();
    // The first drop left the piece in its place, as the listeners here only take notes, so the
    // same press picks it up again.
    ui.PointerDownAt(kPiece);
    ui.PointerMoveTo(kPiece + Vector2(15, 0));
    ui.PointerMoveTo(kOverR2R3);
    ui.PointerUpAt(kOverR2R3);
    ASSERT_GE(log->size(), 4u);
    const Log cancel(log->end() - 4, log->end());
    // With no target to leave out, the list holds both receivers, top-most first.
    EXPECT_EQ(cancel,
              (Log{"M:cancel[R3,R2]", "E:cancel[R3,R2]", "R3:cancel[R3,R2]", "R2:cancel[R3,R2]"}));
    EXPECT_FALSE(piece->IsDraging());
}

TEST_F(DragAndDropManagerTest, ATapReachesTheButtonBelowAndAPressEndingElsewhereGivesNoClick) {
    int clicks = 0;
    // The button sits on the same object as PressNotes, so one passed-on click shows both as a log
    // entry and in the counter.
    engine::Button* b = button->AddComponent<engine::Button>();
    b->onClick.AddListener(core::Callback<>([&clicks] { ++clicks; }));
    ui.TapAt({400, 440});
    EXPECT_EQ(*presses->log, (Log{"down", "up", "click"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(manager->RedirectedPointerDown(0), nullptr);

    presses->log->clear();
    ui.PointerDownAt({400, 440});
    // The object that took the press is remembered until the release. After the finished tap
    // above, the same query gave null.
    EXPECT_EQ(manager->RedirectedPointerDown(0), button);
    ui.PointerMoveTo(kEmpty);
    ui.PointerUpAt(kEmpty);
    // The up goes to the object that got the down, even though the pointer is now over empty
    // space. The click is held back because the release isn't over that object.
    EXPECT_EQ(*presses->log, (Log{"down", "up"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DragAndDropManagerTest, ADragOnEmptySpaceScrollsTheScrollViewBelow) {
    ListenEverywhere();
    const float before = scroll->content->anchoredPosition().y;
    ui.PointerDownAt({150, 300});
    // A move of 20 starts the drag. The piece is not under the pointer, so the drag is handed to
    // the scroll view below.
    ui.PointerMoveTo({150, 320});
    EXPECT_EQ(manager->RedirectedBeginDrag(0), scrollView);
    EXPECT_TRUE(scroll->dragging());
    ui.PointerMoveTo({150, 370});
    ui.PointerUpAt({150, 370});
    // The content moves by 370 - 320 = 50 and not by 70 from the press at 300: scrolling is
    // measured from where the drag began, not from the press.
    EXPECT_NEAR(scroll->content->anchoredPosition().y - before, 50, 1e-3f);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_EQ(manager->RedirectedBeginDrag(0), nullptr);
    // A redirected drag is not an element drag, so listeners of the manager, the piece and the
    // receivers hear nothing of it.
    EXPECT_TRUE(log->empty());
}

TEST_F(DragAndDropManagerTest, AnElementInDragCannotBePickedUpByASecondPointer) {
    ListenEverywhere();
    // The second argument is the pointer's id, so this driver acts as pointer 1 beside the
    // fixture's pointer 0.
    engine::testing::UIDriver second(engine::Runtime::kDefaultStepSize, 1);
    ui.PointerDownAt(kPiece);
    ui.PointerMoveTo(kPiece + Vector2(15, 0));
    // The second press lands on the piece at (535, 440) while pointer 0 holds it.
    second.PointerDownAt(kPiece + Vector2(15, 0));
    second.PointerMoveTo(kPiece + Vector2(30, 0));
    EXPECT_EQ(manager->ElementInDrag(0), piece);
    EXPECT_EQ(manager->ElementInDrag(1), nullptr);
    // The second pointer lets go first, which must not end the drag of pointer 0. The cancel then
    // comes from pointer 0's release, and with no receivers under it the element is the last to
    // hear.
    second.PointerUpAt(kPiece + Vector2(30, 0));
    ui.PointerUpAt(kPiece + Vector2(15, 0));
    EXPECT_EQ(log->back(), "E:cancel[]");
    EXPECT_FALSE(piece->IsDraging());
}

TEST_F(DragAndDropManagerTest, CastingThroughLayersDecidesHowFarTheSearchGoes) {
    Refuser refuser;
    manager->castThroughLayers = false;
    engine::PointerEventData data;
    // The catcher is the top-most object: no element below it is considered.
    data.position = kPiece;
    EXPECT_EQ(manager->GetElements(data), nullptr);
    // Receivers: the search ends at the first one, taken or not.
    data.position = kOverR2R3;
    // The last two arguments narrow the search: the first of them stops at the first receiver
    // found, the other leaves out receivers that refuse.
    EXPECT_EQ(Names(manager->GetReceivers(piece, data, false, false)), "R3");
    r3->SetReceiveDeterminator(&refuser);
    // R3 refuses and is left out, yet it still ends the search, so R2 below it is not reached and
    // the list is empty.
    EXPECT_EQ(Names(manager->GetReceivers(piece, data, false, true)), "");
    // With no determinator set, R3 accepts again.
    r3->SetReceiveDeterminator(nullptr);
    manager->castThroughLayers = true;
    data.position = kPiece;
    EXPECT_EQ(manager->GetElements(data), piece);
    data.position = kOverR2R3;
    EXPECT_EQ(Names(manager->GetReceivers(piece, data, false, false)), "R3,R2");
    // Stopping at the first gives R3 alone, where the unrestricted query above gave both.
    EXPECT_EQ(Names(manager->GetReceivers(piece, data, true, false)), "R3");
    r3->SetReceiveDeterminator(&refuser);
    // Refusing receivers are dropped before the first is picked, so the result is R2 and not an
    // empty list.
    EXPECT_EQ(Names(manager->GetReceivers(piece, data, true, true)), "R2");
}

TEST_F(DragAndDropManagerTest, PassesEventsOnByHandlerKindOnly) {
    engine::PointerEventData data;
    data.position = {400, 440};
    // Handlers are chosen by the event's name, and an unknown name finds no target.
    EXPECT_EQ(manager->ReDispatchEvent("OnSomething", data), nullptr);
    // Asks who would get the event without sending it. The log at the end of the test holds no
    // click, which confirms that.
    EXPECT_EQ(manager->GetFuturDispatchTarget("OnPointerClick", data), button);
    data.pressPosition = kEmpty;
    EXPECT_EQ(manager->GetFuturDispatchTarget("OnBeginDrag", data), nullptr);  // at the press
    data.pressPosition = {150, 300};
    EXPECT_EQ(manager->GetFuturDispatchTarget("OnBeginDrag", data), scrollView);
    // A press is looked up at the current position, (400, 440), so it reaches the button even
    // though the press position is now over the scroll view.
    EXPECT_EQ(manager->ReDispatchEvent("OnPointerDown", data), button);
    EXPECT_EQ(*presses->log, (Log{"down"}));
}

// A 3D collider's object that carries an element, for a scripted ray query.
TEST_F(DragAndDropManagerTest, ThreeDimensionalHitsComeFirstAndFollowTheCameraRay) {
    engine::GameObject* model = engine::GameObject::Create("Model");
    auto* element3d = model->AddComponent<calvex::DragAndDropElement>();
    auto* receiver3d = model->AddComponent<calvex::DragAndDropReceiver>();
    std::vector<engine::Ray> rays;
    // Reports a hit on the model for whatever ray it is given, and keeps the ray so that its
    // origin and direction can be checked.
    engine::Physics3D::SetRaycastProvider([&](const engine::Ray& ray, float, int32_t) {
        rays.push_back(ray);
        return std::vector<engine::RaycastHit>{{model, ray.origin, 1.0f}};
    });
    engine::PointerEventData data;
    data.position = kPiece;
    // The piece lies at this position too, but the model's element is found before it.
    EXPECT_EQ(manager->GetElements(data), element3d);
    EXPECT_EQ(manager->GetReceivers(element3d, data, false, false),
              calvex::DragAndDropReceivers{receiver3d});
    ASSERT_FALSE(rays.empty());
    // Before a camera is set on the manager, the ray starts at the pointer's position with z 0 and
    // runs along +z.
    EXPECT_EQ(rays.back().origin, core::Vector3(kPiece.x, kPiece.y, 0));
    EXPECT_EQ(rays.back().direction, core::Vector3(0, 0, 1));

    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->transform()->SetLocalPosition({0, 0, -10});
    manager->camera = cam;
    manager->GetElements(data);
    EXPECT_NEAR(rays.back().direction.z, 1.0f, 1e-5f);
    // With a camera the ray starts on its near plane: a camera at z -10 with a near distance of
    // 0.3 would give -9.7.
    EXPECT_NEAR(rays.back().origin.z, -10 + cam->nearClipPlane, 1e-4f);

    // The stand-in finds nothing: the interface is searched alone.
    engine::Physics3D::SetRaycastProvider(nullptr);
    EXPECT_TRUE(engine::Physics3D::RaycastAll(engine::Ray{}).empty());
    EXPECT_EQ(manager->GetElements(data), piece);
}

TEST_F(DragAndDropManagerTest, ListenersAreSortedByTheirInterfacesAndMayLeaveDuringADispatch) {
    struct DropOnly : calvex::IDragAndDropDropListener {
        void OnDrop(calvex::DragAndDropManager*, calvex::DragAndDropElement*,
                    calvex::DragAndDropReceiver*, const calvex::DragAndDropReceivers&,
                    engine::PointerEventData&) override {}
    } dropOnly;
    // Removes itself from the manager while the manager is going through its begin listeners. The
    // recorder is registered after it, so a dispatch that lost its place would skip the recorder.
    struct Leaver : calvex::IDragAndDropBeginDragListener {
        calvex::DragAndDropManager* manager = nullptr;
        int calls = 0;
        void OnBeginDrag(calvex::DragAndDropManager*, calvex::DragAndDropElement*,
                         const calvex::DragAndDropReceivers&, engine::PointerEventData&) override {
            ++calls;
            manager->UnregisterDragAndDropListener(this);
        }
    } leaver;
    leaver.manager = manager;
    manager->RegisterDragAndDropListener(&dropOnly);
    manager->RegisterDragAndDropListener(&leaver);
    Listen(manager, "M");
    // The recorder has the four interfaces, the others one each. That makes two in the drop list
    // (dropOnly and the recorder), two in the begin list (leaver and the recorder), and one in the
    // drag list.
    EXPECT_EQ(manager->GetDragAndDropListeners().size(), 3u);
    EXPECT_EQ(manager->GetDragAndDropDropListeners().size(), 2u);
    EXPECT_EQ(manager->GetDragAndDropBeginListeners().size(), 2u);
    EXPECT_EQ(manager->GetDragAndDropDragListeners().size(), 1u);

    for (int i = 0; i < 2; ++i) {
        ui.PointerDownAt(kPiece);
        ui.PointerMoveTo(kPiece + Vector2(15, 0));
        ui.PointerUpAt(kPiece + Vector2(15, 0));
    }
    // The leaver hears the first of the two drags only, while the recorder behind it hears both.
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "M:begin[]"), 2);
    EXPECT_EQ(manager->GetDragAndDropBeginListeners().size(), 1u);
}

}  // namespace
