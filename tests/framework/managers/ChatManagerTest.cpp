#include <gtest/gtest.h>

#include "framework/FakeSender.h"
#include "framework/managers/ChatManager.h"

using Ostrel::ChatManager;
using Ostrel::UChatEvent;

namespace {

class ChatManagerTest : public frameworktest::SenderTest {
protected:
    void SetUp() override {
        SenderTest::SetUp();
        ChatManager::Instance();
        ChatManager::ChatEvent += [this](const UChatEvent& e) {
            events.push_back(e.eventType);
            values.push_back(e.value);
        };
    }

    void Enter(int32_t last = 0) {
        ChatManager::Entry();
        sender->Reply(core::Value::Table({{"last", last}}));
        events.clear();
        values.clear();
    }

    static core::Value Line(int32_t id, int32_t user = 1, const std::string& type = "Message") {
        auto m = std::make_shared<ChatMessage>();
        m->id = id;
        m->userId = user;
        m->msg = "line " + std::to_string(id);
        m->messageType = type;
        return core::Value(m);
    }
    static core::Value Reply(std::initializer_list<int32_t> ids) {
        auto list = core::List::Make();
        for (int32_t id : ids) {
            list->Add(Line(id));
        }
        return core::Value::Table({{"msgs", core::Value(list)}});
    }
    static std::vector<int32_t> Ids() {
        std::vector<int32_t> ids;
        for (const auto& m : ChatManager::Messages()) {
            ids.push_back(m->id);
        }
        return ids;
    }

    // Ticks until a poll goes out; the number of ticks it took.
    int Poll() {
        const size_t before = sender->calls.size();
        int ticks = 0;
        while (sender->calls.size() == before && ticks < 100) {
            ChatManager::Request();
            ++ticks;
        }
        return ticks;
    }

    std::vector<std::string> events;
    std::vector<core::Value> values;
};

}  // namespace

TEST_F(ChatManagerTest, PollsBeforeEnteringAreDroppedEveryFifthTick) {
    for (int i = 0; i < 10; ++i) {
        ChatManager::Request();
    }
    EXPECT_TRUE(sender->calls.empty());
    EXPECT_FLOAT_EQ(ChatManager::SendCount(), 0.0f);  // reset at ticks 1 and 6, then counted down
}

TEST_F(ChatManagerTest, EnteredPollsGoEveryFifthTickAndWaitForTheirReply) {
    Enter(4);
    EXPECT_EQ(Poll(), 6);  // the entry reply set the countdown to 5
    EXPECT_EQ(sender->calls.back().method, "Say");
    const auto poll = sender->calls.back().parameter.AsObjectOf<ChatMessage>();
    ASSERT_TRUE(poll);
    EXPECT_EQ(poll->id, 4);
    EXPECT_EQ(poll->msg, "");
    const float count = ChatManager::SendCount();
    ChatManager::Request();  // outstanding: no countdown
    EXPECT_EQ(ChatManager::SendCount(), count);
}

TEST_F(ChatManagerTest, RepliesSkipKnownIdsAndKeepListOrder) {
    struct Case {
        int32_t lastSeen;
        std::initializer_list<int32_t> received;
        std::vector<int32_t> kept;
    };
    const Case cases[] = {{8, {7, 8, 9}, {9}}, {4, {5, 9, 7}, {5, 9}}};
    for (const Case& c : cases) {
        ChatManager::Reset();
        Ostrel::Gateway::Gateways["Www"] = sender;
        Enter(c.lastSeen);
        Poll();
        sender->Reply(Reply(c.received));
        EXPECT_EQ(Ids(), c.kept);
        sender->Reply(Reply(c.received));  // a resent reply adds nothing twice
        EXPECT_EQ(Ids(), c.kept);
    }
}

TEST_F(ChatManagerTest, AReplyTrimsTheListToTheCapOldestFirst) {
    Enter();
    for (int i = 0; i < 3; ++i) {
        ChatManager::ServiceMessage("local");
    }
    auto list = core::List::Make();
    for (int32_t id = 1; id <= 27; ++id) {
        list->Add(Line(id, 1, id == 1 ? "message" : "Message"));
    }
    Poll();
    sender->Reply(core::Value::Table({{"msgs", core::Value(list)}}));
    ASSERT_EQ(ChatManager::Messages().size(), 25u);
    EXPECT_EQ(ChatManager::Messages().front()->id, 3);
    EXPECT_EQ(events.back(), "RECIVED");
}

TEST_F(ChatManagerTest, LinesOfUnknownTypesTakeTheDefaultColourAndStyle) {
    Enter();
    auto user = std::make_shared<ChatUser>();
    user->id = 1;
    user->name = "ann";
    auto list = core::List::Make();
    list->Add(Line(1, 1, "message"));
    list->Add(Line(2, 7, "Service"));
    Poll();
    sender->Reply(core::Value::Table(
        {{"usrs", core::Value::Table({{1, core::Value(user)}})}, {"msgs", core::Value(list)}}));
    const auto& messages = ChatManager::Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]->senderName, "ann");
    EXPECT_EQ(messages[0]->color, core::Color(1, 1, 1, 1));
    EXPECT_EQ(messages[0]->style, "Label");
    EXPECT_EQ(messages[1]->senderName, "");  // the author is not in the user list
    EXPECT_EQ(messages[1]->color, ChatManager::Colors.at("Service"));
}

TEST_F(ChatManagerTest, SayRefusesEmptyAndRepeatedLinesAndLinesBeforeEntering) {
    ChatManager::Say("hi");
    EXPECT_EQ(events, std::vector<std::string>{"OUT"});
    Enter();
    ChatManager::Say("hi");
    ChatManager::Say("hi");
    ChatManager::Say("");
    ChatManager::Say("");
    EXPECT_EQ(events, (std::vector<std::string>{"FLOOD", "EMPTY", "EMPTY"}));
    EXPECT_EQ(values[0], core::Value("hi"));
    size_t says = 0;
    for (const auto& call : sender->calls) {
        says += call.method == "Say";
    }
    EXPECT_EQ(says, 1u);
    sender->Reply(core::Value::Table());
    ChatManager::Entry();
    sender->Reply(core::Value::Table());
    events.clear();
    ChatManager::Say("hi");  // a new entry forgets the last line
    EXPECT_TRUE(events.empty());
}

TEST_F(ChatManagerTest, QuitUsesThePlainCallAndPollingGoesOn) {
    Enter();
    ChatManager::Quit();
    ASSERT_FALSE(sender->calls.back().listForm);
    EXPECT_EQ(sender->calls.back().method, "Quit");
    EXPECT_FALSE(ChatManager::QuerySended());
    EXPECT_FALSE(ChatManager::Entered());
    Enter();
    EXPECT_EQ(Poll(), 6);
    EXPECT_EQ(sender->calls.back().method, "Say");
}

TEST_F(ChatManagerTest, RoomRepliesAndErrors) {
    ChatManager::ChangeRoom(1);
    EXPECT_TRUE(sender->calls.empty());
    EXPECT_TRUE(events.empty());
    Enter();
    ChatManager::ChangeRoom(1);
    EXPECT_EQ(sender->calls.back().parameter, core::Value(1));
    sender->Reply(core::Value::Table());
    EXPECT_EQ(events.back(), "ERROR");
    EXPECT_EQ(ChatManager::room, nullptr);
    auto room = std::make_shared<ChatRoom>("Trade");
    ChatManager::ChangeRoom(1);
    sender->Reply(core::Value(room));
    EXPECT_EQ(events.back(), "ROOM");
    EXPECT_EQ(ChatManager::room, room);
    Poll();
    sender->Reply(core::Value("HTTP 500"));
    EXPECT_EQ(events.back(), "ERROR");
    EXPECT_FALSE(ChatManager::QuerySended());
}

TEST_F(ChatManagerTest, LocalListOperations) {
    for (int i = 0; i < 6; ++i) {
        ChatManager::ServiceMessage("s" + std::to_string(i));
    }
    ChatManager::RemoveMessages(2, 3);
    ASSERT_EQ(ChatManager::Messages().size(), 3u);
    EXPECT_EQ(ChatManager::Messages()[2]->msg, "s5");
    EXPECT_EQ(ChatManager::Messages()[0]->senderName, "Chat");
    EXPECT_THROW(ChatManager::RemoveMessages(2, 5), std::out_of_range);
    auto unknown = std::make_shared<ChatMessage>();
    unknown->messageType = "Shout";
    EXPECT_THROW(ChatManager::AddServiceMessage("k", unknown), std::out_of_range);
    EXPECT_TRUE(ChatManager::ServiceMessages.empty());
}

TEST(ChatRoomTest, PendingMessagesWaitForTheirAuthor) {
    ChatRoom room;
    auto m = std::make_shared<ChatMessage>();
    m->id = 3;
    m->userId = 9;
    room.AddMessage(m);
    EXPECT_TRUE(room.Messages.empty());
    EXPECT_THROW(room.AddMessage(std::make_shared<ChatMessage>(*m)), std::invalid_argument);
    auto user = std::make_shared<ChatUser>();
    user->id = 9;
    room.AddUser(user);
    EXPECT_EQ(room.Messages.at(3), m);
    EXPECT_EQ(room.PendingCount(), 0u);
    EXPECT_THROW(room.AddMessage(m), std::invalid_argument);
}
