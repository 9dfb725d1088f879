/*
 * Reads single values out of tables through the typed getters and checks the result, the default
 * or the refusal. For the numeric and bool getters, TableWith builds a table with one key, a small
 * lambda turns the value read into text, Outcome turns a FormatException into a marker text, and
 * RunCases compares the two texts, so good and refused inputs share one case list. Strings need
 * their own loop, because their result is optional and isSet is checked beside it. The last tests
 * pass the table in other forms, or pass something that is no table.
 */
#include "app/util/HashtableExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each case puts `stored` under "k" (or leaves the key out when absent) and reads it back.
struct Stored {
    std::optional<core::Value> value;  // nullopt: the key is missing
    std::string label;
};

// A missing key and a null value are different inputs: nullopt leaves "k" out, while core::Value()
// is stored under it as null.
core::TablePtr TableWith(const Stored& stored) {
    auto table = core::Table::Make();
    if (stored.value) {
        table->Set("k", *stored.value);
    }
    return table;
}

// No number and neither bool word can equal this text, so a refusal cannot pass for a value that
// was read.
constexpr const char* kError = "(format error)";

template <class Read>
std::string Outcome(const Stored& stored, Read read) {
    // Only FormatException becomes the marker; another exception type leaves the function and
    // fails the test. The message must also name the key in quotes, so that a bad entry can be
    // found in a large table.
    try {
        return read(TableWith(stored));
    } catch (const FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("\"k\""), std::string::npos) << e.what();
        return kError;
    }
}

struct Case {
    Stored stored;
    std::string expected;  // the result written with std::to_string / as text, or kError
};

void RunCases(const std::vector<Case>& cases,
              const std::function<std::string(const core::TablePtr&)>& read) {
    for (const Case& c : cases) {
        EXPECT_EQ(Outcome(c.stored, read), c.expected) << c.stored.label;
    }
}

const Stored kMissing{std::nullopt, "missing"};
const Stored kNull{core::Value(), "null"};

TEST(HashtableExtensionsTest, GetInt) {
    // Absence counts as 0, but bad content is refused: empty text is an error while null is not.
    // The kind of the value matters less than its worth, so the double 5.0 reads as 5 and 4.5 is
    // refused. 3'000'000'000 is above 2147483647 and must raise an error, not wrap round.
    RunCases(
        {
            {kMissing, "0"},
            {kNull, "0"},
            {{core::Value(" 42 "), "text with blanks"}, "42"},
            {{core::Value("-7"), "negative text"}, "-7"},
            {{core::Value(12), "Int32"}, "12"},
            {{core::Value(INT32_MIN), "lowest Int32"}, "-2147483648"},
            {{core::Value(INT32_MAX), "highest Int32"}, "2147483647"},
            {{core::Value(int64_t{-9}), "small Int64"}, "-9"},
            {{core::Value(5.0), "whole double"}, "5"},
            {{core::Value("4.5"), "text with a fraction"}, kError},
            {{core::Value(4.5), "double with a fraction"}, kError},
            {{core::Value(int64_t{3'000'000'000}), "Int64 beyond 32 bits"}, kError},
            {{core::Value("12abc"), "trailing letters"}, kError},
            {{core::Value(true), "bool"}, kError},
            {{core::Value(""), "empty text"}, kError},
        },
        [](const core::TablePtr& t) {
            return std::to_string(HashtableExtensions::getInt(t, "k"));
        });
}

TEST(HashtableExtensionsTest, GetLong) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a getter that went through double
    // would return ...992. Whole doubles are accepted, yet the text "1.0" is not.
    RunCases(
        {
            {kMissing, "0"},
            {{core::Value("9007199254740993"), "beyond double precision"}, "9007199254740993"},
            {{core::Value(int64_t{-5'000'000'000}), "Int64"}, "-5000000000"},
            {{core::Value(7), "Int32"}, "7"},
            {{core::Value(INT32_MIN), "lowest Int32"}, "-2147483648"},
            {{core::Value(INT64_MIN), "lowest Int64"}, "-9223372036854775808"},
            {{core::Value(INT64_MAX), "highest Int64"}, "9223372036854775807"},
            {{core::Value(2.0), "whole double"}, "2"},
            {{core::Value(true), "bool"}, kError},
            {{core::Value("1.0"), "text with a fraction"}, kError},
        },
        [](const core::TablePtr& t) {
            return std::to_string(HashtableExtensions::GetLong(t, "k"));
        });
}

TEST(HashtableExtensionsTest, GetFloatAndGetDouble) {
    // FloatToText writes 0.1f as "0.1", where std::to_string would write "0.100000".
    const auto asFloat = [](const core::TablePtr& t) {
        return core::FloatToText(HashtableExtensions::getFloat(t, "k"));
    };
    RunCases(
        {
            {kMissing, "0"},
            {{core::Value("4.5"), "text"}, "4.5"},
            {{core::Value(3), "Int32"}, "3"},
            {{core::Value(0.1f), "float"}, "0.1"},
            {{core::Value("1,5"), "comma decimal"}, kError},
            {{core::Value("abc"), "letters"}, kError},
        },
        asFloat);
    const auto asDouble = [](const core::TablePtr& t) {
        return core::DoubleToText(HashtableExtensions::GetDouble(t, "k"));
    };
    // Shifting 1 by 40 gives 1099511627776, which a double holds exactly and which must come out
    // in plain digits.
    RunCases(
        {
            {kMissing, "0"},
            {{core::Value(" 2.25 "), "text"}, "2.25"},
            {{core::Value(0.1), "double keeps every digit"}, "0.1"},
            {{core::Value(int64_t{1} << 40), "Int64"}, "1099511627776"},
            {{core::Value("1,5"), "comma decimal"}, kError},
        },
        asDouble);
}

TEST(HashtableExtensionsTest, GetBool) {
    // Only bool values and the two words count, in either case and with blanks round them; 1 and 0
    // are refused both as text and as numbers.
    RunCases(
        {
            {kMissing, "false"},
            {kNull, "false"},
            {{core::Value("true"), "lower case"}, "true"},
            {{core::Value(" FALSE "), "upper case with blanks"}, "false"},
            {{core::Value(true), "bool value"}, "true"},
            {{core::Value(false), "false value"}, "false"},
            {{core::Value("1"), "text 1"}, kError},
            {{core::Value(0), "Int32 0"}, kError},
            {{core::Value("yes"), "other word"}, kError},
        },
        [](const core::TablePtr& t) {
            return std::string(HashtableExtensions::getBool(t, "k") ? "true" : "false");
        });
}

TEST(HashtableExtensionsTest, GetStringAndIsSet) {
    struct StringCase {
        Stored stored;
        std::optional<std::string> text;
        bool set;
    };
    const std::vector<StringCase> cases = {
        {kMissing, std::nullopt, false},
        {kNull, std::nullopt, false},
        {{core::Value(""), "empty text"}, "", true},
        {{core::Value("abc"), "text"}, "abc", true},
        {{core::Value(42), "Int32"}, "42", true},
        {{core::Value(1.5f), "float"}, "1.5", true},
        {{core::Value(false), "bool"}, "False", true},
        {{core::Value(0), "zero"}, "0", true},
    };
    for (const StringCase& c : cases) {
        const core::TablePtr table = TableWith(c.stored);
        // The optional keeps "no value" apart from an empty text. A null counts as not set, while
        // "", 0 and false all count as set.
        EXPECT_EQ(HashtableExtensions::getString(table, "k"), c.text) << c.stored.label;
        EXPECT_EQ(HashtableExtensions::isSet(table, "k"), c.set) << c.stored.label;
    }
}

TEST(HashtableExtensionsTest, ReadsTablesHeldInAValueAndNonTextKeys) {
    core::Value table = core::Value::Table({{"n", "5"}, {7, "seven"}});
    // The same getters take the table wrapped in a Value or as the table pointer itself.
    EXPECT_EQ(HashtableExtensions::getInt(table, "n"), 5);
    EXPECT_EQ(HashtableExtensions::getString(table, 7), "seven");
    EXPECT_EQ(HashtableExtensions::getInt(*table.AsTable(), "n"), 5);
    // Numeric keys of different kinds are different keys.
    EXPECT_FALSE(HashtableExtensions::isSet(table, int64_t{7}));
}

TEST(HashtableExtensionsTest, ANonTableIsRefusedRatherThanReadAsEmpty) {
    // A missing key gives a default, but a missing table is an error of another type, so the two
    // cannot be confused.
    EXPECT_THROW(HashtableExtensions::getInt(core::Value(), "k"), core::ValueError);
    EXPECT_THROW(HashtableExtensions::getString(core::Value("text"), "k"), core::ValueError);
    EXPECT_THROW(HashtableExtensions::isSet(core::TablePtr(), "k"), core::ValueError);
}

}  // namespace
