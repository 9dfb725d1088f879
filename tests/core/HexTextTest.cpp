/*
 * Checks parsing hex text into bytes and formatting bytes with a set number per line.
 */
#include "core/HexText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

TEST(HexTextTest, ReadsCommentsSeparatorsAndRefusesJunk) {
    // The comment ends at the line break, so 12 is skipped and 10 is read.
    EXPECT_EQ(core::hextext::Parse("0a-FF # a comment 12\n 10"),
              (std::vector<uint8_t>{0x0A, 0xFF, 0x10}));
    EXPECT_THROW(core::hextext::Parse("0g"), std::invalid_argument);
    EXPECT_THROW(core::hextext::Parse("abc"), std::invalid_argument);
    EXPECT_EQ(core::hextext::Format({0x01, 0xAB, 0x00}, 2), "01 AB\n00");
}

}  // namespace
