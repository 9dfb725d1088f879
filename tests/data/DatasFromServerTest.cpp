/*
 * Checks the common base of the client's tables: which inputs load, under which keys entries are
 * stored and which state is left behind. LoadExternal takes either a core value or a JSON node,
 * and the two treat lists differently. Entries go through the virtual AddValue, which a derived
 * table can override to refuse one. The static JSON helpers are tested directly for null pointers,
 * node kinds that cannot be converted and excessive nesting.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Log.h"
#include "data/DatasFromServer.h"
#include "data/RecordReaders.h"
#include "support/EngineFixture.h"

namespace {

using TableState = DatasFromServerState;

// A table whose records refuse entries without an "ok" key.
class PickyTable : public DatasFromServer {
public:
    // The name given here is the one that opens the warning about a skipped entry.
    PickyTable() : DatasFromServer("PickyTable") {}
    void AddValue(const std::string& key, const core::Value& value) override {
        // The throw comes before the base AddValue, so a refused entry is never stored.
        if (!value.IsTable() || !value.AsTable()->Contains("ok")) {
            throw MalformedRecord("no ok");
        }
        DatasFromServer::AddValue(key, value);
    }
};

class DatasFromServerTest : public testsupport::EngineFixture {};

TEST_F(DatasFromServerTest, StartsEmptyAndUnloadedWithLoadedAsZero) {
    DatasFromServer table;
    EXPECT_EQ(table.GetState(), TableState::Unloaded);
    EXPECT_TRUE(table.GetAllDatas()->Empty());
    // The numbers are pinned because Loaded is 0: a state that was merely zeroed would read as
    // loaded, so a new table has to be set to Unloaded explicitly.
    EXPECT_EQ(static_cast<int>(TableState::Loaded), 0);
    EXPECT_EQ(static_cast<int>(TableState::Unloaded), 2);
}

TEST_F(DatasFromServerTest, NullEmptiesTheTableAndLeavesItUnloaded) {
    DatasFromServer table;
    table.LoadExternal(core::Value::Table({{"a", 1}}));
    ASSERT_EQ(table.GetState(), TableState::Loaded);
    for (const core::Value& other : {core::Value(), core::Value("text"), core::Value(3)}) {
        // Filled again on every pass, so each unusable value meets a loaded table and has
        // something to empty.
        table.LoadExternal(core::Value::Table({{"a", 1}}));
        table.LoadExternal(other);
        EXPECT_EQ(table.GetState(), TableState::Unloaded);
        EXPECT_TRUE(table.GetAllDatas()->Empty());
    }
}

TEST_F(DatasFromServerTest, ListEntriesGoUnderTheirIndexAndAnEmptyListLoads) {
    DatasFromServer table;
    // List positions become text keys, so "z" at index 2 is found under "2".
    table.LoadExternal(core::Value::List({"x", "y", "z"}));
    EXPECT_EQ(table.GetState(), TableState::Loaded);
    const core::Table& datas = *table.GetAllDatas();
    ASSERT_EQ(datas.Count(), 3u);
    EXPECT_EQ(datas.Get("0"), core::Value("x"));
    EXPECT_EQ(datas.Get("2"), core::Value("z"));
    // An empty list is valid content and leaves the table Loaded, unlike a null value, which
    // leaves it equally empty but Unloaded.
    table.LoadExternal(core::Value::List());
    EXPECT_EQ(table.GetState(), TableState::Loaded);
    EXPECT_TRUE(table.GetAllDatas()->Empty());
}

TEST_F(DatasFromServerTest, EachLoadReplacesTheWholeContent) {
    DatasFromServer table;
    table.LoadExternal(core::Value::Table({{"a", 1}, {"b", 2}}));
    // Holding the first dictionary shows that a caller's pointer stays usable across a reload: it
    // still has its 2 entries while the table has moved on to "c".
    const core::TablePtr first = table.GetAllDatas();
    table.LoadExternal(core::Value::Table({{"c", 3}}));
    EXPECT_EQ(table.GetAllDatas()->Keys(), std::vector<core::Value>{core::Value("c")});
    EXPECT_NE(table.GetAllDatas(), first);  // a new dictionary, not the old one emptied
    EXPECT_EQ(first->Count(), 2u);
}

TEST_F(DatasFromServerTest, JsonObjectMembersBecomeTablesAndOtherMembersNull) {
    DatasFromServer table;
    // The top level and the levels below it follow different rules: the number 7 directly under
    // "two" becomes null with its key kept, while the 5 inside "one" is converted to 5.0.
    table.LoadExternal(JsonNode::parse(R"({"one": {"n": 5, "none": null, "list": [1, "t", true]},
                                           "two": 7})"));
    EXPECT_EQ(table.GetState(), TableState::Loaded);
    const core::Table& datas = *table.GetAllDatas();
    ASSERT_EQ(datas.Count(), 2u);
    EXPECT_TRUE(datas.Contains("two"));
    EXPECT_TRUE(datas.Get("two").IsNull());
    const core::Table& one = *datas.Get("one").AsTable();
    EXPECT_EQ(one.Get("n"), core::Value(5.0));  // a double even without a fraction
    EXPECT_TRUE(one.Contains("none"));
    EXPECT_TRUE(one.Get("none").IsNull());
    EXPECT_TRUE(DeepEquals(one.Get("list"), core::Value::List({1.0, "t", true})));

    // A JSON array at the top level does not load, whereas a core list does.
    table.LoadExternal(JsonNode::parse("[1, 2]"));
    EXPECT_EQ(table.GetState(), TableState::Unloaded);
}

TEST_F(DatasFromServerTest, JsonNodeWithoutAValueFormRaisesItsTypeName) {
    // JSON text cannot express a binary node, so it is built directly to reach the branch for
    // kinds that have no value form.
    const JsonNode binary = JsonNode::binary({1, 2});
    try {
        DatasFromServer::UnserializeJsonData(&binary);
        ADD_FAILURE() << "no exception";
    } catch (const DatasFromServer::UnexpectedJsonType& error) {
        EXPECT_STREQ(error.what(), "unexpected type : binary");
    }
    // A null pointer is accepted by both helpers and gives a null value instead of an exception.
    EXPECT_TRUE(DatasFromServer::UnserializeJsonData(nullptr).IsNull());
    EXPECT_TRUE(DatasFromServer::UnserializeJsonObject(nullptr).IsNull());
}

TEST_F(DatasFromServerTest, MalformedEntryIsSkippedWithAWarningNamingIt) {
    PickyTable table;
    // Created before the load so that it sees the warning logged during it.
    core::LogCapture log;
    table.LoadExternal(core::Value::List(
        {core::Value::Table({{"ok", 1}}), core::Value(5), core::Value::Table({{"ok", 2}})}));
    EXPECT_EQ(table.GetState(), TableState::Loaded);
    // The skipped entry leaves a gap and the later one is not renumbered: indexes 0 and 2 remain.
    // One bad record therefore does not cost the rest of the table.
    EXPECT_EQ(table.GetAllDatas()->Keys(),
              (std::vector<core::Value>{core::Value("0"), core::Value("2")}));
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "PickyTable: entry \"1\" skipped: no ok"));
    EXPECT_EQ(log.Count(core::LogLevel::Warning), 1u);
}

TEST_F(DatasFromServerTest, ParseJsonTextRefusesNestingBeyondTheBound) {
    EXPECT_EQ(DatasFromServer::ParseJsonText(R"({"a": [1]})")["a"][0], 1);
    // The 2000 brackets are balanced, so depth is the only reason to refuse the text. The unclosed
    // brace below must raise the same exception type.
    EXPECT_THROW(DatasFromServer::ParseJsonText(std::string(2000, '[') + std::string(2000, ']')),
                 core::JsonError);
    EXPECT_THROW(DatasFromServer::ParseJsonText("{"), core::JsonError);
}

}  // namespace
