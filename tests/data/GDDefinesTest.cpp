/*
 * Checks how GDDefines stores typed key/value rows and how its getters convert or refuse them. The
 * fixture loads one common set of rows, and a helper turns a getter's result, or the message of
 * its exception, into text, so a single table can compare values and errors alike. Other tests
 * load a section of their own, which replaces the common set. The exact wording of the messages is
 * part of what is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "GDDefinesTestSupport.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/GDDefines.h"
#include "support/EngineFixture.h"

namespace {

using datatest::LoadDefines;

class GDDefinesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Several types appear with a native value and with a text one: number as 5 and "12", bool
        // as true and "false", object as a table and as JSON text. Key X is not among the rows,
        // and the tests use it as the missing define.
        LoadDefines({
            {"N", "number", 5},
            {"NT", "number", "12"},
            {"F", "float", 2.5},
            {"B", "bool", true},
            {"BF", "bool", "false"},
            {"S", "string", "2.5"},
            {"SA", "string", "abc"},
            {"L", "string", "1,-2, 3"},
            {"O", "object", core::Value::Table({{"k", 1}})},
            {"OJ", "object", "{\"k\": 2}"},
            {"A", "array", core::Value::List({10, 20, 30})},
        });
    }
};

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) {
        // The comma depends on the text so far, not on the position, so an empty first part leaves
        // no leading comma: "" and "a" give "a".
        text += (text.empty() ? "" : ",") + part;
    }
    return text;
}

// The result of a getter as text, or "!" followed by its exception's message.
std::string Read(const std::string& getter, const std::string& key) {
    // Only GDDefinesException becomes text. Another exception type leaves this helper and fails
    // the test that called it.
    try {
        if (getter == "GetInt")
            return std::to_string(GDDefines::GetInt(key));
        if (getter == "GetFloat")
            return core::FloatToText(GDDefines::GetFloat(key));
        if (getter == "GetBool")
            return GDDefines::GetBool(key) ? "True" : "False";
        if (getter == "GetString")
            return GDDefines::GetString(key);
        if (getter == "GetListFromString") {
            std::vector<std::string> parts;
            for (int32_t n : GDDefines::GetListFromString(key))
                parts.push_back(std::to_string(n));
            return Join(parts);
        }
        if (getter == "GetArray") {
            std::vector<std::string> parts;
            for (const core::Value& v : *GDDefines::GetArray(key))
                parts.push_back(core::ToText(v));
            return Join(parts);
        }
        if (getter == "GetHashtable") {
            std::vector<std::string> parts;
            for (const auto& [k, v] : *GDDefines::GetHashtable(key)) {
                parts.push_back(core::ToText(k) + "=" + core::ToText(v));
            }
            return Join(parts);
        }
        if (getter == "GetJSON")
            return GDDefines::GetJSON(key).dump();
        if (getter == "GetRawObject")
            return core::ToText(GDDefines::GetRawObject(key));
        // A getter name not handled above gives "?", which no case expects, so a misspelt name in
        // the table fails instead of passing unnoticed.
        return "?";
    } catch (const GDDefinesException& error) {
        return std::string("!") + error.what();
    }
}

std::string Unsupported(const std::string& getter, const std::string& key, const std::string& type,
                        const std::string& value) {
    // The leading "!" is the mark that Read puts before a message. The uneven spaces around the
    // commas belong to the compared text and must stay as they are.
    return "!GDDefine : " + getter + "() : Unsupported conversion, key=" + key +
           " , define_type=" + type + " , define_value=" + value;
}

std::string NotFound(const std::string& key) {
    return "!Define not found : [" + key + "]";
}

TEST_F(GDDefinesTest, GetterMatrixGivesValuesAndExactMessages) {
    struct Case {
        std::string getter, key, expected;
    };
    // GetInt takes the number type alone and refuses the float 2.5 and the string "2.5". GetFloat
    // is wider: it also takes numbers, bools as 1 or 0, and strings that hold a number. For the
    // missing key X, GetInt, GetFloat and GetRawObject report an unsupported conversion with an
    // empty type and the value null, while the other getters report that the define was not found.
    // The list "1,-2, 3" shows that a space before a number is accepted.
    const Case cases[] = {
        {"GetInt", "N", "5"},
        {"GetInt", "NT", "12"},
        {"GetInt", "F", Unsupported("GetInt", "F", "float", "2.5")},
        {"GetInt", "S", Unsupported("GetInt", "S", "string", "2.5")},
        {"GetInt", "X", Unsupported("GetInt", "X", "", "null")},
        {"GetFloat", "F", "2.5"},
        {"GetFloat", "N", "5"},
        {"GetFloat", "B", "1"},
        {"GetFloat", "BF", "0"},
        {"GetFloat", "S", "2.5"},
        {"GetFloat", "SA", Unsupported("GetFloat", "SA", "string", "abc")},
        {"GetFloat", "A", Unsupported("GetFloat", "A", "array", "List")},
        {"GetFloat", "X", Unsupported("GetFloat", "X", "", "null")},
        {"GetBool", "B", "True"},
        {"GetBool", "BF", "False"},
        {"GetBool", "N", Unsupported("GetBool", "N", "number", "5")},
        {"GetBool", "X", NotFound("X")},
        {"GetString", "SA", "abc"},
        {"GetString", "N", Unsupported("GetString", "N", "number", "5")},
        {"GetString", "X", NotFound("X")},
        {"GetListFromString", "L", "1,-2,3"},
        {"GetListFromString", "SA", Unsupported("GetListFromString", "SA", "string", "abc")},
        {"GetListFromString", "N", Unsupported("GetListFromString", "N", "number", "5")},
        {"GetListFromString", "X", NotFound("X")},
        {"GetArray", "A", "10,20,30"},
        {"GetArray", "O", Unsupported("GetArray", "O", "object", "Table")},
        {"GetArray", "X", NotFound("X")},
        {"GetHashtable", "O", "k=1"},
        {"GetHashtable", "A", Unsupported("GetHashtable", "A", "array", "List")},
        {"GetHashtable", "X", NotFound("X")},
        {"GetJSON", "OJ", "{\"k\":2}"},
        {"GetJSON", "O", "{\"k\":1}"},
        {"GetJSON", "N", Unsupported("GetJSON", "N", "number", "5")},
        {"GetJSON", "X", NotFound("X")},
        {"GetRawObject", "N", "5"},
        {"GetRawObject", "A", "List"},
        {"GetRawObject", "X", Unsupported("GetRawObject", "X", "", "null")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.getter, c.key), c.expected) << c.getter << "(" << c.key << ")";
    }
}

TEST_F(GDDefinesTest, ListAndTableDefinesAreSharedNotCopied) {
    EXPECT_EQ(GDDefines::GetArray("A"), GDDefines::GetArray("A"));
    // The getter hands out the stored list itself, so adding a fourth item here changes what later
    // callers read. Code that wants to alter a list for its own use has to copy it first.
    GDDefines::GetArray("A")->Add(40);
    EXPECT_EQ(GDDefines::GetArray("A")->Count(), 4u);
    EXPECT_EQ(GDDefines::GetHashtable("O"), GDDefines::GetHashtable("O"));
}

TEST_F(GDDefinesTest, GetDefineCopiesTheRecordOrNullsBothFields) {
    GDDefine define;
    ASSERT_TRUE(GDDefines::instance().GetDefine("F", define));
    EXPECT_EQ(define.type, core::Value("float"));
    EXPECT_EQ(define.value, core::Value(2.5f));
    // The same variable still holds the values of F, so the null checks below prove that a failed
    // lookup overwrites the caller's record and does not leave old data in it.
    EXPECT_FALSE(GDDefines::instance().GetDefine("X", define));
    EXPECT_TRUE(define.type.IsNull());
    EXPECT_TRUE(define.value.IsNull());
}

TEST_F(GDDefinesTest, ValuesAreStoredInTheKindTheirTypeNames) {
    // Conversion follows the declared type, not the kind received: "TRUE" becomes a bool whatever
    // its case, 7.0 becomes an Int32 because it is whole, and true declared as a string becomes
    // "True".
    LoadDefines({{"B", "bool", "TRUE"},
                 {"F", "float", "0.25"},
                 {"N", "number", 7.0},
                 {"T", "text", 3},
                 {"S", "string", true}});
    EXPECT_TRUE(GDDefines::GetBool("B"));
    EXPECT_EQ(GDDefines::GetFloat("F"), 0.25f);
    EXPECT_EQ(GDDefines::GetRawObject("N").kind(), core::ValueKind::Int32);
    EXPECT_EQ(GDDefines::GetRawObject("T"), core::Value("3"));  // any other type: text
    EXPECT_EQ(GDDefines::GetString("S"), "True");
}

TEST_F(GDDefinesTest, ASecondLoadDropsEveryDefineOfTheFirst) {
    LoadDefines({{"Z", "number", 1}});
    EXPECT_EQ(GDDefines::GetInt("Z"), 1);
    // B came from the fixture's rows. The new section does not mention it, and it is gone all the
    // same, so a section has to carry the full set of defines.
    EXPECT_EQ(Read("GetBool", "B"), NotFound("B"));
}

TEST_F(GDDefinesTest, UnreadableDefinesAreSkippedWithAWarningAndTheRestLoads) {
    core::LogCapture log;
    // 7.5 is not whole, 3000000000 is above the Int32 maximum of 2147483647, and "yes" is not
    // accepted as a bool. The section is built apart from its loading so that the two malformed
    // entries below can still be added.
    core::Value section = datatest::DefinesSection({{"FRACTION", "number", 7.5},
                                                    {"HUGE", "number", "3000000000"},
                                                    {"WORD", "bool", "yes"},
                                                    {"GOOD", "number", 3}});
    // These two shapes cannot be written as a DefineRow: an entry that is not a table, and one
    // without a type.
    section.AsTable()->Set("NOT_A_TABLE", 5);
    section.AsTable()->Set("NO_TYPE", core::Value::Table({{"value", 1}}));
    GDDefines::instance().LoadExternal(section);
    EXPECT_EQ(GDDefines::instance().GetState(), DatasFromServerState::Loaded);
    EXPECT_EQ(GDDefines::GetInt("GOOD"), 3);
    for (const char* bad : {"FRACTION", "HUGE", "WORD", "NOT_A_TABLE", "NO_TYPE"}) {
        EXPECT_TRUE(log.Contains(core::LogLevel::Warning,
                                 std::string("GDDefines: entry \"") + bad + "\" skipped"))
            << bad;
        // A skipped define reads just like a key that was not sent.
        EXPECT_EQ(Read("GetRawObject", bad), Unsupported("GetRawObject", bad, "", "null"));
    }
}

}  // namespace
