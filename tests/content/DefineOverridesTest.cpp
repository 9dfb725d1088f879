/*
 * Loads the shipped content with some defines replaced by values given as text, and checks which
 * values are taken, which are refused and how the refusal reads. The define's declared type
 * decides how the text is understood, and the result still has to pass the content's own checks.
 * The last test covers the step before that, splitting a KEY=value argument into the pair that
 * LoadContent takes.
 */
#include "content/DefineOverrides.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ContentTestSupport.h"
#include "content/ContentError.h"
#include "core/Json.h"
#include "core/TextForm.h"

namespace {

using content::DefineOverride;

// Takes the "value" member out of the define's entry, leaving its type and note aside. The key
// must be among the defines.
core::Value DefineValue(const content::GameContent& content, const std::string& key) {
    return content.defines.AsTable()->Get(std::string_view(key)).AsTable()->Get("value");
}

// Values are compared as JSON text, which shows their type as well: 12 given to a string define
// must come back in quotes, not as a number.
TEST(DefineOverridesTest, AnOverrideTakesTheDefinesPlaceInItsOwnType) {
    // The member may be called override because C++ reserves that word only in certain places,
    // such as after a member function's declarator.
    struct Case {
        DefineOverride override;
        const char* json;  // the value the content then holds
    };
    const std::vector<Case> cases = {
        {{"TUTORIAL_ENABLED", "false"}, "false"},
        {{"TUTORIAL_ENABLED", "true"}, "true"},
        {{"REFRESH_EVENT_RATE_SECONDS", "7"}, "7"},
        {{"TIME_BEFORE_ASKING_TO_GO_TRAINING", "2.5"}, "2.5"},
        {{"TIME_BEFORE_ASKING_TO_GO_TRAINING", "3"}, "3"},
        // A string define takes plain text as it stands, or a JSON string.
        {{"TRAINING_BUTTON_ACCESS", "admin"}, "\"admin\""},
        {{"TRAINING_BUTTON_ACCESS", "\"nobody\""}, "\"nobody\""},
        {{"TRAINING_BUTTON_ACCESS", "12"}, "\"12\""},
        {{"PLAYER_RANK_POINTS", "[0, 10, 20]"}, "[0,10,20]"},
    };
    // Each case loads the content anew with its single override, so no earlier value can show
    // through.
    for (const Case& c : cases) {
        const content::GameContent loaded =
            content::LoadContent(contenttest::ShippedContentDir(), {c.override});
        EXPECT_EQ(core::ToJson(DefineValue(loaded, c.override.key)), c.json)
            << c.override.key << "=" << c.override.value;
        // Its type and note stay the file's.
        EXPECT_TRUE(loaded.defines.AsTable()
                        ->Get(std::string_view(c.override.key))
                        .AsTable()
                        ->Contains("about"));
    }
}

TEST(DefineOverridesTest, OnlyTheOverriddenDefinesChangeAndTheLastOfAKeyWins) {
    const content::GameContent shipped = content::LoadContent(contenttest::ShippedContentDir());
    // The same key is given twice, first 7 and then 9. Both are valid, so the result of 9 shows
    // that the order decides.
    const content::GameContent loaded = content::LoadContent(
        contenttest::ShippedContentDir(),
        {{"REFRESH_EVENT_RATE_SECONDS", "7"}, {"REFRESH_EVENT_RATE_SECONDS", "9"}});
    EXPECT_EQ(DefineValue(loaded, "REFRESH_EVENT_RATE_SECONDS").ToDouble(), 9);
    // Goes through the whole entries, so a changed type or note on another define would be noticed
    // too, not just a changed value.
    for (const auto& [key, entry] : *shipped.defines.AsTable()) {
        if (core::ToText(key) != "REFRESH_EVENT_RATE_SECONDS") {
            EXPECT_EQ(core::ToJson(loaded.defines.AsTable()->Get(key)), core::ToJson(entry))
                << core::ToText(key);
        }
    }
    // Without overrides the content is the file's.
    EXPECT_EQ(core::ToJson(content::LoadContent(contenttest::ShippedContentDir(), {}).defines),
              core::ToJson(shipped.defines));
}

// Covers two stages of refusal. Text that does not fit the type fails first; a value such as [20,
// 10] is a proper array and fails later, because rank thresholds must rise. Both must be reported
// in the same form.
TEST(DefineOverridesTest, ARefusedOverrideIsNamedWithWhyItIsRefused) {
    struct Case {
        DefineOverride override;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"NO_SUCH_DEFINE", "1"}, "the content has no such define"},
        {{"tutorial_enabled", "false"}, "the content has no such define"},
        {{"TUTORIAL_ENABLED", "maybe"}, "not of its type \"bool\""},
        {{"TUTORIAL_ENABLED", "0"}, "not of its type \"bool\""},
        {{"TUTORIAL_ENABLED", ""}, "not of its type \"bool\""},
        {{"REFRESH_EVENT_RATE_SECONDS", "2.5"}, "not of its type \"number\""},
        {{"REFRESH_EVENT_RATE_SECONDS", "\"5\""}, "not of its type \"number\""},
        {{"TIME_BEFORE_ASKING_TO_GO_TRAINING", "soon"}, "not of its type \"float\""},
        {{"PLAYER_RANK_POINTS", "{\"a\": 1}"}, "not of its type \"array\""},
        // Of the right type, but refused by the content's own checks.
        {{"REFRESH_EVENT_RATE_SECONDS", "0"}, ""},
        {{"PLAYER_RANK_POINTS", "[20, 10]"}, "thresholds must rise"},
    };
    for (const Case& c : cases) {
        const std::string what = c.override.key + "=" + c.override.value;
        try {
            // A valid override goes in front, and the single problem expected below shows that it
            // is not blamed. In the cases that set TUTORIAL_ENABLED again, the later value is the
            // one that counts.
            content::LoadContent(contenttest::ShippedContentDir(),
                                 {{"TUTORIAL_ENABLED", "false"}, c.override});
            ADD_FAILURE() << what << " was accepted";
        } catch (const content::ContentError& error) {
            // Has to be an assertion that stops the test, since the next line reads the first
            // problem.
            ASSERT_EQ(error.problems().size(), 1u) << what << ": " << error.what();
            const content::Problem& problem = error.problems()[0];
            EXPECT_EQ(problem.file, "defines.json") << what;
            EXPECT_EQ(problem.entry, "define " + c.override.key) << what;
            EXPECT_NE(problem.message.find(c.message), std::string::npos)
                << what << ": " << problem.message;
        }
    }
}

// Only the first equals sign separates, so a value may contain more of them: "NOTE=a=b" gives the
// key NOTE and the value a=b. Text without an equals sign or without a key is refused.
TEST(DefineOverridesTest, ACommandLineOverrideIsSplitAtItsFirstEquals) {
    struct Case {
        const char* text;
        const char* key;  // null: refused
        const char* value;
    };
    const std::vector<Case> cases = {
        {"TUTORIAL_ENABLED=false", "TUTORIAL_ENABLED", "false"},
        {"NOTE=a=b", "NOTE", "a=b"},
        {"NOTE=", "NOTE", ""},
        {"TUTORIAL_ENABLED", nullptr, nullptr},
        {"=false", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto parsed = content::ParseDefineOverride(c.text, error);
        if (c.key == nullptr) {
            // A refusal has two parts, no result and an error text for the user. The case ends
            // here because its key and value are null and must not be compared with strings.
            EXPECT_FALSE(parsed) << c.text;
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        // Stops the test when nothing was parsed, as the lines below read through the result.
        ASSERT_TRUE(parsed) << c.text << ": " << error;
        EXPECT_EQ(parsed->key, c.key);
        EXPECT_EQ(parsed->value, c.value);
    }
}

}  // namespace
