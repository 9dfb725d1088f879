/*
 * Checks the Base64 pair in both directions: known plain texts are encoded and decoded against
 * fixed strings, and malformed strings must make the decoder throw instead of returning bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Base64.h"
#include "core/TextForm.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(Base64, KnownVectors) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(core::EncodeBase64(Bytes(plain)), encoded);
        EXPECT_EQ(core::DecodeBase64(encoded), Bytes(plain));
    }
    // These 24 bits regroup into the 6-bit values 62, 63, 62, 63, which are the symbols + and /
    // that none of the vectors above produces.
    const std::vector<uint8_t> high = {0xfb, 0xff, 0xbf};
    EXPECT_EQ(core::EncodeBase64(high), "+/+/");
}

TEST(Base64, RefusesMalformedText) {
    // "Zh==" and "Zm9=" set bits past their last byte: other spellings of "f" and "fo".
    for (const char* bad :
         {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "Zm=v", "====", "Zh==", "Zm9="}) {
        // Zg= is not a multiple of four long, Zm=v has padding before its end, and ! is outside
        // the alphabet.
        EXPECT_THROW(core::DecodeBase64(bad), core::FormatError) << bad;
    }
}

}  // namespace
