/*
 * Tests message display in two layers: the message manager, which raises a start event for a
 * message, and the GUI component, which answers that event with a box. The first fixture records
 * started messages. The second adds a GUI with a worker whose coroutines show and hide boxes and
 * leave notes. Tests then move simulated time or run GUI passes by hand and read the notes, boxes
 * and drawn items. Worker registration comes before any message is shown, because showing looks up
 * the worker for the message type.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "framework/managers/CommandManager.h"
#include "framework/managers/ImmediateGui.h"
#include "framework/managers/MessageBoxes.h"
#include "framework/managers/MessageManager.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/ULog.h"
#include "support/EngineFixture.h"

using namespace Ostrel;

namespace {

class MessageManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MessageManager::Instance();
        MessageManager::OnMessageStart += [this](const UMessagePtr& m) { shown.push_back(m); };
    }
    std::vector<UMessagePtr> shown;
};

// Message types are compared as plain integer values, so the enum is cast first. Alert is 1, as
// the ToString check below shows.
const core::Value kAlert(static_cast<int32_t>(UMessageType::Alert));

}  // namespace

TEST_F(MessageManagerTest, ATextAloneShowsAnAlertWithoutButtons) {
    MessageManager::Show(std::string("Hello"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->text, "Hello");
    EXPECT_EQ(shown[0]->messageType, kAlert);
    EXPECT_TRUE(shown[0]->Buttons().empty());
    EXPECT_EQ(shown[0]->ToString(), "UMessage text: Hello type: 1 ;");

    ULog::UseDebug = true;
    core::LogCapture log;
    // An integer is taken as the key of a stored message, not as text. A missing key is logged and
    // raises no start event, so the list keeps its one entry.
    MessageManager::Show(42);
    EXPECT_TRUE(log.Contains("MessageManager: Messages not contains key 42"));
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(MessageManagerTest, ParseReadsEachButtonFourColumnsFurther) {
    // Columns 0 to 2 hold the number, text and button count, and 3 to 6 the first button's label,
    // target, member and parameter. The second button reads the same four at 7 to 10: No, doc,
    // Close and an empty column.
    const auto map = MessageManager::ParseFromStrings({"7|Save?|2|Yes|doc|Save|now|No|doc|Close|"},
                                                      0, 1, 2, 3, 4, 5, 6, '|');
    ASSERT_EQ(map.count(7), 1u);
    const UMessagePtr& message = map.at(7);
    EXPECT_EQ(message->text, "Save?");
    ASSERT_EQ(message->Buttons().size(), 2u);
    const UMessageButton& no = *message->Buttons()[1];
    EXPECT_EQ(no.label, "No");
    EXPECT_EQ(no.command->target, "doc");
    EXPECT_EQ(no.command->member, "Close");
    // An empty parameter column gives an empty list, not a list with one empty text.
    EXPECT_TRUE(no.command->parameters.empty());
    EXPECT_EQ(message->Buttons()[0]->command->parameters, std::vector<core::Value>{"now"});
    EXPECT_TRUE(CommandManager::IsReceived(*no.command));
    // Parsing just returns a map; the manager's own messages stay as they were.
    EXPECT_TRUE(MessageManager::GetMessages().empty());
}

TEST_F(MessageManagerTest, ABadRowFailsTheWholeParse) {
    // In the first case the count promises one button, which needs columns up to 6, but the row
    // ends at column 4. Each case must fail as a whole with the same exception type.
    const std::vector<std::vector<std::string>> cases = {
        {"1|a|1|b|c"},       // a missing column
        {"x|a|0"},           // a number that is not an integer
        {"1|a|0", "1|b|0"},  // a number used twice
        {"1|a|999999999"},   // a count no row can hold
    };
    for (const auto& rows : cases) {
        EXPECT_THROW(MessageManager::ParseFromStrings(rows, 0, 1, 2, 3, 4, 5, 6, '|'),
                     std::invalid_argument)
            << rows[0];
    }
}

TEST_F(MessageManagerTest, RemovingByMessageSkipsNegativeKeysAndTakesTheLastKey) {
    auto m = std::make_shared<UMessage>();
    MessageManager::AddMessage(-1, m);
    MessageManager::RemoveMessage(m);
    EXPECT_EQ(MessageManager::Messages.size(), 1u);
    MessageManager::AddMessage(3, m);
    MessageManager::AddMessage(5, m);
    // The message is now held under -1, 3 and 5. One call removes one entry, the one with the
    // highest key, so 3 survives.
    MessageManager::RemoveMessage(m);
    EXPECT_EQ(MessageManager::Messages.count(5), 0u);
    EXPECT_EQ(MessageManager::Messages.count(3), 1u);
}

TEST_F(MessageManagerTest, ButtonsSetTwiceReachTheMessageTwice) {
    int calls = 0;
    auto button = std::make_shared<UMessageButton>(
        "OK", [&](const core::Value&) { ++calls; }, core::Value(9));
    auto message = std::make_shared<UMessage>();
    std::vector<UEvent> events;
    message->onEvent += [&](const UEvent& e) { events.push_back(e); };
    message->Buttons({button});
    // Setting the same button again adds a second link from button to message. One click then
    // raises two message events, while the button's own callback still runs once.
    message->Buttons({button});
    button->Click();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventType, "CLICK");
    EXPECT_EQ(events[0].value, core::Value(9));
    EXPECT_EQ(events[0].owner.AsObjectOf<UMessage>(), message);
    EXPECT_EQ(events[0].sender.AsObjectOf<UMessageButton>(), button);
}

namespace {

// Puts a GUI with one Alert worker on top of the recording fixture. The pointer starts at (50,
// 50), inside the worker's rectangle, and a test moves it by assigning the field.
class MessageGuiTest : public MessageManagerTest {
protected:
    void SetUp() override {
        MessageManagerTest::SetUp();
        auto* go = engine::GameObject::Create("gui");
        gui = go->AddComponent<UBaseMessageGui>();
        // Reads the field at call time, so a later change of the pointer takes effect without
        // setting this again.
        gui->pointerPosition = [this] { return pointer; };
        UMessageWorker worker;
        worker.rect = core::Rect(10, 10, 200, 100);
        worker.shower = [this](UBaseMessageBox& box) { return Show(box); };
        worker.showed = [this](UBaseMessageBox&) { return Note("showed"); };
        worker.hider = [this](UBaseMessageBox& box) { return Hide(box); };
        gui->AddWorker(kAlert, worker);
        Step(0.02);  // Start
    }
    engine::Routine Show(UBaseMessageBox& box) {
        box.visible = true;
        // Reports the box as shown; the one-second tests below rely on this step having run.
        gui->Showed(box);
        co_return;
    }
    engine::Routine Hide(UBaseMessageBox& box) {
        box.visible = false;
        notes.push_back("hidden");
        co_return;
    }
    // The text is taken by value so that the coroutine frame owns it. A reference to the temporary
    // made from "showed" could dangle if the body ran later.
    engine::Routine Note(std::string what) {
        notes.push_back(std::move(what));
        co_return;
    }
    UBaseMessageGui* gui = nullptr;
    core::Vector2 pointer{50, 50};
    std::vector<std::string> notes;
};

}  // namespace

TEST_F(MessageGuiTest, WindowIdsCountUpFromTheStartId) {
    for (int i = 0; i < 3; ++i) {
        MessageManager::Show("m" + std::to_string(i));
    }
    ASSERT_EQ(gui->Boxes().size(), 3u);
    EXPECT_EQ(gui->Boxes()[0]->msgId, 1000);
    EXPECT_EQ(gui->Boxes()[1]->msgId, 1001);
    EXPECT_EQ(gui->Boxes()[2]->msgId, 1002);
    EXPECT_EQ(gui->Boxes()[2]->content, "m2");

    ImmediateGui& imgui = ImmediateGui::Current();
    imgui.BeginPass();
    GuiBehaviour::RunGuiPass();
    size_t windows = 0;
    for (const GuiItem& item : imgui.Items()) {
        // The comparison adds 1 for a window and 0 for other items, so the sum should equal the
        // number of boxes.
        windows += item.kind == GuiItemKind::Window;
    }
    EXPECT_EQ(windows, 3u);
}

TEST_F(MessageGuiTest, AfterASecondABoxWithoutButtonsOrPointerHides) {
    MessageManager::Show(std::string("no buttons"));
    MessageManager::Show("pointer away", std::make_shared<UMessageButton>("OK", nullptr, nullptr));
    // Moves the pointer outside the 200 by 100 rectangle at (10, 10). The second box has a button,
    // so it is the pointer's position that lets it hide.
    pointer = core::Vector2(500, 500);
    Advance(1.1);
    EXPECT_EQ(notes, (std::vector<std::string>{"hidden", "hidden"}));
    pointer = core::Vector2(50, 50);
    MessageManager::Show("pointer over", std::make_shared<UMessageButton>("OK", nullptr, nullptr));
    Advance(1.1);
    // Looks at the last note alone, since the two "hidden" notes from the earlier boxes are still
    // in the list.
    EXPECT_EQ(notes.back(), "showed");
}

TEST_F(MessageGuiTest, AClickRunsTheCommandTheCallbackAndTheHider) {
    int calls = 0;
    MessageManager::Show("Go?", std::make_shared<UMessageButton>(
                                    "Yes", [&](const core::Value&) { ++calls; }, nullptr));
    ImmediateGui& imgui = ImmediateGui::Current();
    // Simulates a press by window id and button label; 1000 is the id given to the first box.
    imgui.BeginPass({"1000/Yes"});
    GuiBehaviour::RunGuiPass();
    EXPECT_EQ(calls, 1);
    // No frame is stepped after the GUI pass, so the hider must already have run during it.
    EXPECT_EQ(notes, std::vector<std::string>{"hidden"});
    EXPECT_FALSE(gui->Boxes()[0]->visible);
}

TEST_F(MessageGuiTest, AMessageWithoutAWorkerFailsInShowAndMakesNoBox) {
    // The fixture registers a worker for Alert alone. The failed lookup for Error reaches the
    // caller of Show, and it happens before a box is added.
    EXPECT_THROW(
        MessageManager::Show("x", {}, core::Value(static_cast<int32_t>(UMessageType::Error))),
        std::out_of_range);
    EXPECT_TRUE(gui->Boxes().empty());
    // A type takes one worker; a second one is refused even when it is empty.
    EXPECT_THROW(gui->AddWorker(kAlert, UMessageWorker{}), DuplicateKeyError);
}
