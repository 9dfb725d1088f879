#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"

namespace {

using engine::TextLayout;
using engine::TextSettings;

constexpr float kLine = 20.0f * 1.15f;  // a line at 20 px

TextSettings At20(float width = 0, float height = 0) {
    TextSettings s;
    s.fontSize = 20;
    s.extents = {width, height};
    return s;
}

TEST(TextLayoutTest, WidthsComeFromTheMetricTable) {
    // H 722 + i 222 + space 278 + W 944, thousandths of an em at 20 px.
    EXPECT_NEAR(TextLayout::Generate("Hi W", At20()).width, (722 + 222 + 278 + 944) * 0.02f, 1e-3f);
    // Non-ASCII: é at 0.556 em, a CJK character at 1 em.
    EXPECT_NEAR(TextLayout::Generate("\xC3\xA9\xE4\xB8\xAD", At20()).width, (556 + 1000) * 0.02f,
                1e-3f);
    TextSettings bold = At20();
    bold.fontStyle = engine::FontStyle::Bold;
    EXPECT_NEAR(TextLayout::Generate("ab", bold).width, (556 + 556) * 0.02f * 1.07f, 1e-3f);
}

TEST(TextLayoutTest, RichTextTagsTakeNoRoomAndSizeTagsScale) {
    const float plain = TextLayout::Generate("Gold", At20()).width;
    EXPECT_NEAR(TextLayout::Generate("<color=#FFD700>Gold</color>", At20()).width, plain, 1e-3f);
    EXPECT_NEAR(TextLayout::Generate("<size=40>Gold</size>", At20()).width, 2 * plain, 1e-3f);
    EXPECT_NEAR(TextLayout::Generate("<size=40>Gold</size>", At20()).height, 40 * 1.15f, 1e-3f);
    EXPECT_EQ(TextLayout::StripRichText("<b>10</b> <i>gems</i>"), "10 gems");
    // Without rich text, or for tags the layout does not know, the characters are text.
    TextSettings raw = At20();
    raw.richText = false;
    EXPECT_EQ(TextLayout::Generate("<b>x</b>", raw).characterCount, 8);
    EXPECT_EQ(TextLayout::Generate("a <unknown> b", At20()).characterCount, 13);
    EXPECT_EQ(TextLayout::Generate("</b>unbalanced", At20()).characterCount, 14);
}

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    int lines;
};

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    // "mmmm" is 66.64 wide at 20 px, a space 5.56.
    const WrapCase cases[] = {
        {"fits on one line", "mmmm mmmm", 200, 1},
        {"wraps at the last space", "mmmm mmmm mmmm", 140, 2},
        {"line breaks count", "a\nb\n\nc", 200, 4},
        {"a word wider than the line breaks inside", "mmmmmmmmmm", 100, 2},
        {"no width never wraps", "mmmm mmmm mmmm", 0, 1},
        {"trailing spaces do not wrap", "mmmm      ", 70, 1},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::TextLayoutResult r = TextLayout::Generate(c.text, At20(c.width));
        EXPECT_EQ(static_cast<int>(r.lines.size()), c.lines);
        EXPECT_NEAR(r.height, static_cast<float>(c.lines) * kLine, 1e-3f);
        if (c.width > 0) {
            for (const engine::TextLine& line : r.lines)
                EXPECT_LE(line.width, c.width + 1e-3f);
        }
    }
}

TEST(TextLayoutTest, TruncationCountsTheCharactersOfWholeVisibleLines) {
    // Three lines of "mmmm " in a box two lines high.
    const engine::TextLayoutResult r =
        TextLayout::Generate("mmmm mmmm mmmm", At20(70, 2 * kLine + 1));
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.visibleLineCount, 2);
    EXPECT_EQ(r.characterCountVisible, 10);  // "mmmm " twice
    EXPECT_EQ(r.characterCount, 14);
    TextSettings overflow = At20(70, 2 * kLine + 1);
    overflow.verticalOverflow = engine::VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Generate("mmmm mmmm mmmm", overflow).characterCountVisible, 14);
    // A box lower than one line shows nothing.
    EXPECT_EQ(TextLayout::Generate("mmmm", At20(200, kLine - 1)).characterCountVisible, 0);
}

TEST(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    TextSettings s = At20(200, 30);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 10;
    s.resizeTextMaxSize = 40;
    s.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // "mmmm" is 3.332 em wide and a line 1.15 em high: 30 / 1.15 limits the size to 26.
    const engine::TextLayoutResult r = TextLayout::Generate("mmmm", s);
    EXPECT_EQ(r.fontSizeUsed, 26);
    s.extents = {50, 100};  // now the width decides: 50 / 3.332 -> 15
    EXPECT_EQ(TextLayout::Generate("mmmm", s).fontSizeUsed, 15);
    s.extents = {1, 1};  // nothing fits: the smallest size
    EXPECT_EQ(TextLayout::Generate("mmmm", s).fontSizeUsed, 10);
}

// A face where every character is half an em wide (bold a whole one).
class HalfEmFace : public engine::FontFace {
public:
    float AdvanceEm(uint32_t, bool bold) override { return bold ? 1.0f : 0.5f; }
};

// Measured with a face, widths are the face's and a word is never broken inside: one wider than
// its line stands whole on a line of its own, and best fit shrinks a text until no word is.
TEST(TextLayoutTest, AFaceMeasuresAndKeepsEveryWordWhole) {
    HalfEmFace face;
    // At 20 px a character is 10 wide with the face.
    struct Case {
        const char* name;
        const char* text;
        float width;
        std::vector<int> lineLengths;  // characters of each line
        bool wider;
    };
    const Case cases[] = {
        {"fits on one line", "abc def", 100, {7}, false},
        {"wraps at the last space", "abcd efgh", 60, {5, 4}, false},
        {"a word wider than the line stays whole", "1000", 30, {4}, true},
        {"a long word on a line of its own", "ab cdefgh ij", 40, {3, 7, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::TextLayoutResult r = TextLayout::Generate(c.text, At20(c.width), &face);
        ASSERT_EQ(r.lines.size(), c.lineLengths.size());
        for (size_t i = 0; i < r.lines.size(); ++i)
            EXPECT_EQ(r.lines[i].characterCount, c.lineLengths[i]) << i;
        EXPECT_EQ(r.wordWiderThanLine, c.wider);
    }
    EXPECT_NEAR(TextLayout::Generate("abc", At20(), &face).width, 30.0f, 1e-3f);
    EXPECT_NEAR(TextLayout::Generate("<b>ab</b>c", At20(), &face).width, 50.0f, 1e-3f);

    TextSettings fit = At20(30, 100);
    fit.resizeTextForBestFit = true;
    fit.resizeTextMinSize = 5;
    fit.resizeTextMaxSize = 40;
    // "1000" fits 30 wide at 15 px (4 x 7.5); larger it would stand wider than its line.
    EXPECT_EQ(TextLayout::Generate("1000", fit, &face).fontSizeUsed, 15);
    // The built-in metrics break it between characters and fit it taller instead.
    EXPECT_GT(TextLayout::Generate("1000", fit, nullptr).fontSizeUsed, 15);
}

// The installed face is the one the layout and a text's preferred sizes measure with; a text
// measured before the install is measured afresh after it.
TEST(TextLayoutTest, TheInstalledFaceIsWhatTextsMeasureWith) {
    const float builtIn = TextLayout::Generate("abc", At20()).width;
    auto before = engine::FontMetrics::Install(std::make_shared<HalfEmFace>());
    EXPECT_NEAR(TextLayout::Generate("abc", At20()).width, 30.0f, 1e-3f);
    engine::FontMetrics::Install(before);
    EXPECT_NEAR(TextLayout::Generate("abc", At20()).width, builtIn, 1e-3f);
}

TEST(TextLayoutTest, BadUtf8BecomesReplacementCharacters) {
    const std::vector<uint32_t> cps = engine::DecodeUtf8(std::string("a\xC3\x28\xF0\x9F\x98", 6));
    ASSERT_EQ(cps.size(), 6u);
    EXPECT_EQ(cps[0], 'a');
    EXPECT_EQ(cps[1], 0xFFFDu);  // a lead byte without its continuation
    EXPECT_EQ(cps[2], '(');
    EXPECT_EQ(cps[3], 0xFFFDu);  // a truncated 4-byte sequence: one per byte
    EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF").front(), 0xFFFDu);  // overlong '/'
    EXPECT_EQ(engine::Utf8Length("\xE2\x82\xAC\xF0\x9F\x98\x80"), 2u);
}

class TextComponentTest : public testsupport::EngineFixture {};

TEST_F(TextComponentTest, KeepsRichTextVerbatimAndMeasuresItsRectangle) {
    engine::Screen::SetResolution(800, 600);
    engine::GameObject* canvas = uitest::MakeCanvas();
    engine::GameObject* go = uitest::MakeRect("Label", canvas,
                                              {{0.5f, 0.5f},
                                               {0.5f, 0.5f},
                                               {0.5f, 0.5f},
                                               {0, 0},
                                               {75, 2 * kLine}});  // a bold "mmmm" is 71.3 wide
    auto* text = go->AddComponent<engine::Text>();
    text->fontSize = 20;
    text->SetText("<b>mmmm</b> mmmm mmmm");
    EXPECT_EQ(text->text(), "<b>mmmm</b> mmmm mmmm");
    EXPECT_EQ(text->lineCount(), 3);
    EXPECT_EQ(text->characterCountVisible(), 10);
    EXPECT_NEAR(text->preferredHeight(), 3 * kLine, 1e-3f);
    // Unwrapped: one bold word, two plain ones and two spaces.
    EXPECT_NEAR(text->preferredWidth(), (3332 * 1.07f + 3332 * 2 + 278 * 2) * 0.02f, 1e-2f);
}

}  // namespace
