/*
 * Tests the text helpers that make strings fit for a terminal and inspect or trim UTF-8. Escaping
 * and cutting work together: control and direction characters become visible escapes, and long
 * texts are cut between characters with a note of the bytes dropped. The other tests cover
 * validation of single lines, counting in characters and in UTF-16 units, and trimming of Unicode
 * white space. Invalid UTF-8 runs through nearly all of them as the main edge case.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/SafeText.h"

namespace {

TEST(SafeTextTest, ControlsSeparatorsAndDirectionControlsAreEscapedPlainTextIsKept) {
    struct Case {
        std::string in;
        std::string out;
    };
    for (const Case& c : {
             Case{"plain words, Ünïcödé ✓ 日本", "plain words, Ünïcödé ✓ 日本"},
             Case{"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
             Case{"a\nb\rc\td", "a\\nb\\rc\\td"}, Case{"del\x7f", "del\\x7f"},
             Case{"csi\xc2\x9b"
                  "2J",
                  "csi\\u{009B}2J"},  // C1, UTF-8 encoded
             Case{"raw\x9b"
                  "2J",
                  "raw\\x9b2J"},  // C1 as a lone byte
             Case{"rtl\xe2\x80\xae"
                  "cod",
                  "rtl\\u{202E}cod"},                    // right-to-left override
             Case{"iso\xe2\x81\xa6x", "iso\\u{2066}x"},  // isolate
             Case{"ls\xe2\x80\xa8ps\xe2\x80\xa9", "ls\\u{2028}ps\\u{2029}"},
             Case{"over\xc0\xaflong", "over\\xc0\\xaflong"},  // overlong '/'
             Case{"sur\xed\xa0\x80", "sur\\xed\\xa0\\x80"},   // a surrogate
             Case{"cut\xe2\x82", "cut\\xe2\\x82"},            // a sequence cut short
         }) {
        EXPECT_EQ(core::TerminalSafe(c.in), c.out) << c.out;
    }
}

TEST(SafeTextTest, ALongTextIsCutAtACharacterBoundaryWithAMark) {
    // The limit counts bytes, and the mark comes on top of it: 4096 - 10 leaves 4086. In the next
    // check 5 falls inside the last character of a 6-byte text, so the cut moves back to 4 and
    // drops 2.
    EXPECT_EQ(core::TerminalSafe(std::string(4096, 'x'), 10), "xxxxxxxxxx...[4086 bytes cut]");
    // "é" is two bytes: the cut never splits it.
    EXPECT_EQ(core::TerminalSafe("abcdé", 5), "abcd...[2 bytes cut]");
    EXPECT_EQ(core::TerminalSafe("abcd", 4), "abcd");
    // Escaping what is already escaped changes nothing.
    const std::string once = core::TerminalSafe("\x1b[31mred\xe2\x80\xae");
    EXPECT_EQ(core::TerminalSafe(once), once);
}

// The limit applies to each line before escaping. "first" plus the escape byte is 6 bytes and
// stays whole although it prints longer; "second line" has 11 bytes and loses 5.
TEST(SafeTextTest, LinesKeepTheirBreaksAndAreCutOneByOne) {
    EXPECT_EQ(core::TerminalSafeLines("first\x1b\nsecond line\n", 6),
              "first\\x1b\nsecond...[5 bytes cut]\n");
}

TEST(SafeTextTest, APlainLineIsValidUtf8WithoutUnsafeCodePoints) {
    EXPECT_TRUE(core::IsPlainLine("Zoë 日本 🙂"));
    EXPECT_TRUE(core::IsPlainLine(""));
    for (const char* bad :
         {"a\tb", "a\nb", "\x7f", "\xc2\x85", "\xc2\x9b", "\xe2\x80\xa8", "\xe2\x80\xa9",
          "\xe2\x80\xae", "\xe2\x80\x8f", "\xd8\x9c", "\xe2\x81\xa9", "\xff", "\xc3"}) {
        // The failure message is escaped too, so a failing case does not send raw controls to the
        // terminal.
        EXPECT_FALSE(core::IsPlainLine(bad)) << core::TerminalSafe(bad);
    }
}

TEST(SafeTextTest, CharactersAreCountedOnlyInValidUtf8) {
    EXPECT_EQ(core::CharacterCount("Zoë🙂"), 4u);
    EXPECT_EQ(core::CharacterCount(""), 0u);
    EXPECT_FALSE(core::CharacterCount("\xc0\x80"));          // overlong NUL
    EXPECT_FALSE(core::CharacterCount("\xf4\x90\x80\x80"));  // above U+10FFFF
    EXPECT_FALSE(core::CharacterCount("ab\xe2"));
}

// The emoji is one character but takes a surrogate pair, so this text has 4 characters and 5
// units. U+FFFF and U+10000 are the two sides of the boundary.
TEST(SafeTextTest, Utf16LengthCountsTwoUnitsAboveTheBasicPlane) {
    EXPECT_EQ(core::Utf16Length("Zoë🙂"), 5u);
    EXPECT_EQ(core::Utf16Length(""), 0u);
    EXPECT_EQ(core::Utf16Length("\xef\xbf\xbf"), 1u);      // U+FFFF
    EXPECT_EQ(core::Utf16Length("\xf0\x90\x80\x80"), 2u);  // U+10000
    EXPECT_FALSE(core::Utf16Length("ab\xe2"));
}

TEST(SafeTextTest, TrimmingRemovesUnicodeWhiteSpaceAtBothEnds) {
    EXPECT_EQ(core::TrimSpace("\xe3\x80\x80 Ann\xc2\xa0\t"), "Ann");  // ideographic, no-break
    EXPECT_EQ(core::TrimSpace("\xe2\x80\x83"
                              "A B\xe2\x80\xaf"),
              "A B");  // em space, narrow nbsp
    EXPECT_EQ(core::TrimSpace("   "), "");
    // An invalid byte is not white space, so trimming stops there and the spaces inside stay.
    EXPECT_EQ(core::TrimSpace("\xff x \xff"), "\xff x \xff");  // invalid bytes stay
    EXPECT_EQ(core::TrimSpace("é"), "é");
}

}  // namespace
