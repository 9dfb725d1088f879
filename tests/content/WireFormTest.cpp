/*
 * Checks how JSON content is turned into the form sent to clients: whole numbers become 32-bit
 * integers, fractions become floats, and whole numbers out of range throw. The small cases parse
 * JSON written in the test, while the last one builds the startup sections from the shipped
 * content.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "content/ContentError.h"
#include "content/StartupSections.h"
#include "content/WireForm.h"
#include "core/Json.h"

namespace {

TEST(WireFormTest, NumbersBecomeTheWiresIntegersAndFloats) {
    const core::Value json = core::ParseJson(
        R"({"whole": 5, "negative": -2147483648, "fraction": 0.25, "nested": [1, {"x": 2.5}],
            "text": "7", "flag": true, "none": null})");
    const core::Value wire = content::ToWire(json);
    const core::Table& t = *wire.AsTable();
    EXPECT_EQ(t.Get("whole"), core::Value(int32_t{5}));
    // The lowest value that fits is still accepted. It is spelt as a difference because 2147483648
    // alone doesn't fit in an int.
    EXPECT_EQ(t.Get("negative"), core::Value(int32_t{-2147483647 - 1}));
    // 0.25 and 2.5 are exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(t.Get("fraction"), core::Value(0.25f));
    EXPECT_EQ(t.Get("nested").AsList()->At(0), core::Value(int32_t{1}));
    EXPECT_EQ(t.Get("nested").AsList()->At(1).AsTable()->Get("x"), core::Value(2.5f));
    EXPECT_EQ(t.Get("text"), core::Value("7"));
    EXPECT_EQ(t.Get("flag"), core::Value(true));
    EXPECT_TRUE(t.Get("none").IsNull());
    // The copy is its own: changing it leaves the content alone.
    EXPECT_NE(wire.SharedIdentity(), json.SharedIdentity());
    // Nested lists must be copied as well, not shared with the source.
    EXPECT_NE(t.Get("nested").SharedIdentity(), json.AsTable()->Get("nested").SharedIdentity());
}

TEST(WireFormTest, WholeNumbersBeyond32BitsAreRefused) {
    // One past the largest int32_t, 2147483647. The next case is negative, in exponent form and
    // inside an object.
    EXPECT_THROW(content::ToWire(core::ParseJson("[2147483648]")), content::ContentError);
    EXPECT_THROW(content::ToWire(core::ParseJson("{\"a\": -3e12}")), content::ContentError);
}

TEST(WireFormTest, DefinesSectionDropsTheNotes) {
    const content::GameContent shipped = content::ReadContent(contenttest::ShippedContentDir());
    const core::Value sections = content::StartupSections(shipped);
    for (const char* key : {"gddefines", "heroes", "spells", "items", "team_system_data", "shop",
                            "assets_bundles", "localizations", "chest_infos", "leagues"}) {
        EXPECT_TRUE(sections.AsTable()->Contains(key)) << key;
    }
    const core::Table& define =
        *sections.AsTable()->Get("gddefines").AsTable()->Get("REFRESH_STATUS_SECONDS").AsTable();
    // Exactly two fields, the type and value checked below, so nothing else from the define is
    // left.
    EXPECT_EQ(define.Count(), 2u);
    EXPECT_EQ(define.Get("type"), core::Value("number"));
    EXPECT_EQ(define.Get("value"), core::Value(int32_t{30}));
}

}  // namespace
