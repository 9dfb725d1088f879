#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/Statics.h"
#include "framework/managers/BaseManager.h"
#include "framework/managers/CommandManager.h"
#include "framework/managers/CompareManager.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/ULog.h"

namespace {

using namespace Ostrel;

class Door : public core::Reflectable {
public:
    int32_t open = 0;    // marked
    int32_t locked = 0;  // not marked
    std::string name = "front";
    int32_t knocks = 0;
};

void PublishDoor() {
    const AccessAllow allow{true};
    MemberTable::Publish<Door>()
        .Field("open", &Door::open, {allow})
        .Field("locked", &Door::locked)
        .Field("name", &Door::name, {allow})
        .Property<int32_t>("width", [](const Door&) { return 90; }, nullptr, {allow})
        .Method("Knock",
                [](Door& d, const std::vector<core::Value>& args) {
                    if (args.size() != 1) {
                        throw std::invalid_argument("Knock takes one argument");
                    }
                    d.knocks += args[0].AsInt32();
                    return core::Value(d.knocks);
                },
                {allow});
}

std::shared_ptr<UCommand> Command(const std::string& target, const std::string& member,
                                  core::Value value = nullptr,
                                  std::vector<core::Value> params = {}) {
    auto c = std::make_shared<UCommand>();
    c->target = target;
    c->member = member;
    c->value = std::move(value);
    c->parameters = std::move(params);
    return c;
}

class CommandManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Statics::ResetAll();
        PublishDoor();
        ULog::UseDebug = true;
        CommandManager::AddMember("door", door, "Knock");
        CommandManager::AddMember("door", door, "locked");
        CommandManager::AddMember("door", door, "open");
    }
    void TearDown() override { core::Statics::ResetAll(); }
    std::shared_ptr<Door> door = std::make_shared<Door>();
};

}  // namespace

TEST_F(CommandManagerTest, FieldsAreWrittenAndMethodsGiveTheirResult) {
    EXPECT_TRUE(CommandManager::Execute(Command("door", "open", 1)).IsNull());
    EXPECT_EQ(door->open, 1);
    EXPECT_EQ(CommandManager::Execute(Command("door", "Knock", nullptr, {3})), core::Value(3));
    core::LogCapture log;
    EXPECT_TRUE(CommandManager::Execute(Command("door", "Knock")).IsNull());
    EXPECT_TRUE(log.Contains("CommandManager:Execute:Method \nKnock takes one argument"));
    EXPECT_TRUE(CommandManager::Execute(Command("door", "open", "wide")).IsNull());
    EXPECT_TRUE(log.Contains("CommandManager:Execute:Error \n"));
}

TEST_F(CommandManagerTest, AListOfCommandsGivesOneResultEachAndWarnsOnceForAMissingTarget) {
    core::LogCapture log;
    const auto results = CommandManager::Execute(std::vector<std::shared_ptr<UCommand>>{
        Command("door", "Knock", nullptr, {1}), Command("window", "open", 1),
        Command("door", "Knock", nullptr, {1})});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], core::Value(1));
    EXPECT_TRUE(results[1].IsNull());
    EXPECT_EQ(results[2], core::Value(2));
    EXPECT_EQ(log.Count(core::LogLevel::Info), 1u);
    EXPECT_TRUE(log.Contains("CommandManager:Execute:Target Not Find window"));
}

TEST_F(CommandManagerTest, AnUnknownMemberListsEveryKeyBeforeItsWarning) {
    core::LogCapture log;
    CommandManager::Execute(Command("door", "close", 1));
    const auto messages = log.Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].text, "CommandManager:Execute:Member door.Knock:Knock");
    EXPECT_EQ(messages[3].text, "CommandManager:Execute:Member Not Find close");
}

TEST_F(CommandManagerTest, ReceivedCommandsReachOnlyMarkedMembersExposedByAddTarget) {
    // Exposed by name only: code may use them, received data may not.
    auto knock = Command("door", "Knock", nullptr, {5});
    auto unlock = Command("door", "locked", 1);
    CommandManager::MarkReceived(knock);
    CommandManager::MarkReceived(unlock);
    core::LogCapture log;
    EXPECT_TRUE(CommandManager::Execute(knock).IsNull());
    CommandManager::Execute(unlock);
    EXPECT_EQ(door->knocks, 0);
    EXPECT_EQ(door->locked, 0);

    CommandManager::RemoveMembers("door");
    CommandManager::AddTarget("door", door);
    auto name = Command("door", "name", "back");
    CommandManager::MarkReceived(name);
    CommandManager::Execute(name);
    EXPECT_EQ(door->name, "back");
    CommandManager::Execute(unlock);  // "locked" has no mark: still refused
    EXPECT_EQ(door->locked, 0);
}

TEST_F(CommandManagerTest, CommandsById) {
    auto first = Command("door", "open", 7);
    first->id = 1;
    CommandManager::AddCommand(first);
    EXPECT_TRUE(CommandManager::CommandExists(1));
    auto map = std::make_shared<std::map<int32_t, std::shared_ptr<UCommand>>>();
    CommandManager::AddCommands(map, true);
    EXPECT_FALSE(CommandManager::CommandExists(1));
    (*map)[4] = first;  // the manager shares the given map
    EXPECT_TRUE(CommandManager::Execute(std::vector<int32_t>{4, 9})[1].IsNull());
    EXPECT_EQ(door->open, 7);
    auto clash = std::make_shared<std::map<int32_t, std::shared_ptr<UCommand>>>();
    (*clash)[4] = first;
    EXPECT_THROW(CommandManager::AddCommands(clash, false), DuplicateKeyError);
    CommandManager::RemoveCommand(4);
    EXPECT_FALSE(CommandManager::CommandExists(4));
}

namespace {

class CommandProbe : public BaseManager {
public:
    using BaseManager::AddMember;
};

std::shared_ptr<UCompare> Check(const std::string& key, core::Value value,
                                const std::string& condition) {
    auto c = std::make_shared<UCompare>();
    c->target = "door";
    c->member = key;
    c->value = std::move(value);
    c->condition = condition;
    return c;
}

}  // namespace

TEST(CompareManagerTest, ComparisonTable) {
    core::Statics::ResetAll();
    ULog::UseDebug = true;
    const core::Value shared = core::Value::Table();
    struct Case {
        core::Value a, b;
        const char* condition;
        bool result;
        bool logs;
    };
    const Case cases[] = {
        {3, 3.5f, "<", true, false},
        {5, 5.0f, "==", true, false},
        {-2, 1, "<", true, false},
        {2, 2, ">=", true, false},
        {"ab", "ab", "==", true, false},
        {"ab", "ac", "!=", true, false},
        {"a", "b", "<", false, true},
        {shared, shared, "==", true, false},
        {core::Value::Table(), core::Value::Table(), "==", false, false},
        {1, 1, "=>", false, false},
        {nullptr, 1, "==", false, true},
    };
    for (const Case& c : cases) {
        core::LogCapture log;
        EXPECT_EQ(CompareManager::Comparison(c.a, c.b, c.condition), c.result) << c.condition;
        EXPECT_EQ(log.Contains("CompareManager:Comparison:Error"), c.logs) << c.condition;
    }
    core::Statics::ResetAll();
}

TEST(CompareManagerTest, ComparesReadTheSharedRegistryByWholeKey) {
    core::Statics::ResetAll();
    PublishDoor();
    auto door = std::make_shared<Door>();
    door->open = 2;
    CommandProbe::AddMember("door", door, "open");
    CommandProbe::AddMember("door", door, "Knock");
    EXPECT_TRUE(CompareManager::Compare(Check("door.open", 2, "==")));
    EXPECT_FALSE(CompareManager::Compare(Check("open", 2, "==")));  // not the whole key
    EXPECT_FALSE(CompareManager::Compare(std::make_shared<UCompare>()));
    auto fresh = Check("door.open", nullptr, "==");
    fresh->value = UModel::NewPlaceholder();
    EXPECT_FALSE(CompareManager::Compare(fresh));

    auto knock = Check("door.Knock", 4, "==");
    knock->parameters = {4};
    auto passing = Check("door.open", 1, ">");
    passing->id = 1;
    auto failing = Check("door.open", 9, ">");
    failing->id = 2;
    CompareManager::AddCompare(passing);
    CompareManager::AddCompare(failing);
    EXPECT_TRUE(CompareManager::Compare(knock));
    const auto failed = CompareManager::Compare(std::optional<std::vector<int32_t>>({1, 2, 3}));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], failing);
    EXPECT_TRUE(CompareManager::Compare(std::optional<std::vector<int32_t>>()).empty());
    core::Statics::ResetAll();
}
