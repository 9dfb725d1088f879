/*
 * Checks how placeholders in a text are replaced by defines, percentages and ratios. SetUp loads
 * one define of each type the cases use, and the table then pairs each text with its expansion, or
 * with the same text where nothing can be expanded.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GDDefinesTestSupport.h"
#include "data/GDDefines.h"
#include "support/EngineFixture.h"

namespace {

class ReplaceTextTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // ZERO serves as the divisor that must not be used, while STEPS and SHAPE are values that
        // cannot be written out whole.
        datatest::LoadDefines({
            {"RATIO", "float", 0.25},
            {"ODD", "float", 0.29},
            {"BIG", "float", 12.5},
            {"LIVES", "number", 3},
            {"ON", "bool", true},
            {"NAME", "string", "Clover"},
            {"STEPS", "array", core::Value::List({10, 20, 30})},
            {"SHAPE", "object", core::Value::Table({{"k", 1}})},
            {"NUM", "number", 3},
            {"DEN", "number", 4},
            {"ZERO", "number", 0},
        });
    }
};

TEST_F(ReplaceTextTest, ExpandsThePlaceholdersOfEachPass) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A percentage up to 1 counts as a fraction and is multiplied by 100, so 0.25 gives 25 and 1
    // gives 100, while 1.5 and 25 stay as they are. A ratio is divided, multiplied by 100 and
    // written whole: 3 and 4 give 75, 1 and 3 give 33. With a divisor of 0 only the inner define
    // is expanded, which leaves "#RAISE_CONVERT_3_0#".
    const Case cases[] = {
        {"no placeholder here", "no placeholder here"},
        {"#GD_LIVES# lives", "3 lives"},
        {"#GD_RATIO#", "0.25"},
        {"#GD_BIG#", "12.5"},
        {"#GD_ON#/#GD_NAME#", "True/Clover"},
        {"#GD_STEPS[1]#", "20"},
        {"#GD_STEPS[0]# then #GD_STEPS[2]#", "10 then 30"},
        {"#PERCENTAGE_0.25#", "25"},
        {"#PERCENTAGE_25#", "25"},
        {"#PERCENTAGE_1#", "100"},
        {"#PERCENTAGE_1.5#", "1.5"},
        {"#PERCENTAGE_0.29#", "29"},  // 28.999998 in single precision, seven digits
        {"#RAISE_CONVERT_3_4#", "75"},
        {"#RAISE_CONVERT_1_3#", "33"},
        // Nested: the define pass runs first, then the percentage and ratio passes.
        {"#PERCENTAGE_#GD_RATIO##", "25"},
        {"#PERCENTAGE_#GD_ODD##", "29"},
        {"#RAISE_CONVERT_#GD_NUM#_#GD_DEN##", "75"},
        // Every occurrence of a matched text is replaced.
        {"#GD_LIVES#+#GD_LIVES#", "3+3"},
        // What cannot be expanded stays as it is.
        {"#GD_MISSING#", "#GD_MISSING#"},
        {"#GD_MISSING[1]#", "#GD_MISSING[1]#"},
        {"#GD_STEPS[5]#", "#GD_STEPS[5]#"},
        {"#GD_LIVES[0]#", "#GD_LIVES[0]#"},
        {"#GD_STEPS#", "#GD_STEPS#"},
        {"#GD_SHAPE#", "#GD_SHAPE#"},
        {"#GD_lower#", "#GD_lower#"},
        {"#PERCENTAGE_#GD_MISSING##", "#PERCENTAGE_#GD_MISSING##"},
        {"#PERCENTAGE_1.2.3#", "#PERCENTAGE_1.2.3#"},
        {"#RAISE_CONVERT_3#", "#RAISE_CONVERT_3#"},
        {"#RAISE_CONVERT_3_#GD_ZERO##", "#RAISE_CONVERT_3_0#"},
        {"#RAISE_CONVERT_3_4[1]#", "#RAISE_CONVERT_3_4[1]#"},
    };
    for (const Case& c : cases) {
        // The source text is the failure message, since several cases share the same expected
        // result.
        EXPECT_EQ(GDDefines::replaceText(std::string(c.text)), c.expected) << c.text;
    }
}

TEST_F(ReplaceTextTest, NullStaysNull) {
    // An absent text must come back absent rather than as an empty string, so callers can still
    // tell the two apart.
    EXPECT_EQ(GDDefines::replaceText(std::optional<std::string>()), std::nullopt);
    EXPECT_EQ(GDDefines::replaceText(std::optional<std::string>("#GD_LIVES#")), "3");
}

}  // namespace
