/*
 * Checks core::FindPlaceholders against regular expressions that define the expected matches. Both
 * finders turn their results into the same kind of strings, holding the span, the key and the
 * index, so one vector comparison covers position, content and order. The first test runs a fixed
 * list of tricky texts through each pattern, and the second does the same with texts glued
 * together from random pieces.
 */
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "core/Placeholders.h"

namespace {

bool NumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// Because '#' is both a key character and the closing mark, the key runs on to the last '#' that
// can still close it. "#RAISE_CONVERT_1#2#3 x" gives key "1#2" and span 0-19, and the "3 x" stays
// outside.
bool RatioChar(char c) {
    return core::UpperKeyChar(c) || c == '#' || c == '.';
}

struct Pattern {
    const char* opening;
    bool (*keyChar)(char);
    bool indexed;
    const char* regex;  // what the texts' placeholders were matched by before
};

// Regex() reads the key from group 1 and the index digit from group 3, so each expression needs
// three groups. The empty "()()" keeps that numbering where there is no index.
const Pattern kPatterns[] = {
    {"#GD_", core::UpperKeyChar, true, R"(#GD_([0-9A-Z_]+)(\[([0-9])\])?#)"},
    {"#PERCENTAGE_", NumberChar, false, R"(#PERCENTAGE_([0-9\.]+)()()#)"},  // no index
    {"#RAISE_CONVERT_", RatioChar, true, R"(#RAISE_CONVERT_([0-9A-Z_#\.]+)(\[([0-9])\])?#)"},
};

// "begin-end key index" for each placeholder, the same for both finders.
std::vector<std::string> Ours(const Pattern& pattern, const std::string& text) {
    std::vector<std::string> out;
    for (const core::Placeholder& p :
         core::FindPlaceholders(text, pattern.opening, pattern.keyChar, pattern.indexed)) {
        out.push_back(std::to_string(p.begin) + "-" + std::to_string(p.end) + " " +
                      std::string(p.key) + " " + std::to_string(p.index));
    }
    return out;
}

std::vector<std::string> Regex(const Pattern& pattern, const std::string& text) {
    const std::regex re(pattern.regex);
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        const auto begin = static_cast<std::size_t>(it->position(0));
        // An unmatched or empty group 3 means no index and becomes -1. The group holds a single
        // digit, so subtracting '0' is enough, and "[12]" makes the whole placeholder fail.
        const int index = (*it)[3].length() > 0 ? (*it)[3].str()[0] - '0' : -1;
        out.push_back(std::to_string(begin) + "-" +
                      std::to_string(begin + static_cast<std::size_t>(it->length(0))) + " " +
                      (*it)[1].str() + " " + std::to_string(index));
    }
    return out;
}

TEST(PlaceholdersTest, FindsWhatTheirPatternsFound) {
    const char* texts[] = {
        "",
        "no placeholder",
        "#GD_A#",
        "Deals #GD_DAMAGE# damage, #GD_LIST[2]# times.",
        "#GD_#GD_A#",
        "#GD_A#GD_B#",
        "#GD_A[1]x#GD_B#",
        "#GD_A[12]#",
        "#GD_a#",
        "#PERCENTAGE_0.25# and #PERCENTAGE_#",
        "#RAISE_CONVERT_10_4#",
        "#RAISE_CONVERT_10_4[3]#",
        "#RAISE_CONVERT_1#2#3 x",
        "#RAISE_CONVERT_1#2[4]#",
        "#RAISE_CONVERT_#",
        "##GD_X##",
    };
    for (const Pattern& pattern : kPatterns) {
        // Matches do not overlap: in "#GD_A#GD_B#" the first one uses up the middle '#', so B is
        // not found. In "#GD_#GD_A#" the first opening has no key, and the match starts at 4.
        for (const char* text : texts) {
            EXPECT_EQ(Ours(pattern, text), Regex(pattern, text)) << pattern.opening << " " << text;
        }
    }
}

TEST(PlaceholdersTest, FindsWhatTheirPatternsFoundInRandomTexts) {
    // Pieces that make near-misses likely: openings, keys, brackets, digits and stray '#'.
    const char* pieces[] = {"#GD_",
                            "#PERCENTAGE_",
                            "#RAISE_CONVERT_",
                            "#",
                            "A",
                            "_",
                            "1",
                            ".",
                            "[",
                            "]",
                            "[3]",
                            "x",
                            " ",
                            "Z9"};
    std::mt19937 random(68);
    // Both bounds of this distribution are inclusive, hence the -1 to stay inside the array.
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 14);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += pieces[piece(random)];
        }
        for (const Pattern& pattern : kPatterns) {
            // ASSERT stops at the first differing text and prints it, where EXPECT could flood the
            // log over 3000 rounds.
            ASSERT_EQ(Ours(pattern, text), Regex(pattern, text)) << pattern.opening << " " << text;
        }
    }
}

}  // namespace
