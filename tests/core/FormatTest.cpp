/*
 * Checks that numbered placeholders are replaced by the text forms of the arguments, including a
 * type that only has a stream operator, and that malformed patterns throw.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/Format.h"

namespace {

struct Streamed {
    int n;
};
std::ostream& operator<<(std::ostream& os, const Streamed& s) {
    return os << "S" << s.n;
}

TEST(Format, NumberedPlaceholders) {
    EXPECT_EQ(core::Format("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(core::Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(core::Format("no placeholders"), "no placeholders");
    EXPECT_EQ(core::Format("{0}", 0.1f), "0.1");  // the common text forms
    EXPECT_EQ(core::Format("{0}/{1}", true, 2.5), "True/2.5");
    EXPECT_EQ(core::Format("{0}", std::string("s")), "s");
    EXPECT_EQ(core::Format("{0}", core::Vector2(1, 2)), "(1.0, 2.0)");
    EXPECT_EQ(core::Format("{0}", Streamed{4}), "S4");
    // Doubled braces stand for literal ones, so this reads as {{, then {0}, then }}.
    EXPECT_EQ(core::Format("{{{0}}}", 5), "{5}");
    // A positive width pads on the left and a negative one on the right.
    EXPECT_EQ(core::Format("[{0,4}][{0,-4}]", 7), "[   7][7   ]");
    EXPECT_EQ(core::Format("{0}", "{1}"), "{1}");  // arguments are not re-read
}

TEST(Format, BadPatternsThrow) {
    // Only one argument is passed, so {1} is well formed but out of range.
    for (const char* bad : {"{1}", "{0", "}", "{a}", "{-1}", "{}", "{0:D2}", "{0,x}", "{ 0}x{"}) {
        EXPECT_THROW(core::Format(bad, 1), core::FormatError) << bad;
    }
}

}  // namespace
