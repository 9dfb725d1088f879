/*
 * Checks, by tables of accepted and refused strings, which file names and categories PictureNames
 * lets through, and by examples how it encodes them for an address.
 */
#include "app/pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PictureNamesTest, FileNamesMustBeOnePlainName) {
    // The explicit length 3 keeps the zero byte in the string; from the bare literal it would end
    // at "a", an accepted name. The last two rows mark the longest accepted name, 200 bytes.
    const std::pair<std::string, bool> cases[] = {
        {"B_brutus.png", true},
        {"Runes_pack_1.png", true},
        {"a b.png", true},
        {"é.png", true},
        {"a.b.png", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a..png", false},
        {"a/b.png", false},
        {"a\\b.png", false},
        {std::string("a\0b", 3), false},
        {"a\nb.png", false},
        {std::string(200, 'a'), true},
        {std::string(201, 'a'), false},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(PictureNames::IsSafeFileName(name), safe) << name;
    }
}

TEST(PictureNamesTest, CategoriesArePlainNamesJoinedBySlashes) {
    const std::pair<std::string, bool> cases[] = {
        {"league", true},
        {"entity/icon", true},
        {"shop/chest_packs/open", true},
        {"", false},
        {"/entity", false},
        {"entity/", false},
        {"entity//icon", false},
        {"../entity", false},
        {"entity/../..", false},
        {"entity/./icon", false},
        {"entity\\icon", false},
        {std::string("ent\0ity", 7), false},
    };
    for (const auto& [category, safe] : cases) {
        EXPECT_EQ(PictureNames::IsSafeCategory(category), safe) << category;
    }
}

TEST(PictureNamesTest, AddressSegmentsArePercentEncoded) {
    EXPECT_EQ(PictureNames::EncodeSegment("B_brutus-1.png~"), "B_brutus-1.png~");
    // Encoding works on UTF-8 bytes, so é gives two escapes, C3 and A9. A slash inside a segment
    // is escaped, while EncodeCategory keeps it as a separator.
    EXPECT_EQ(PictureNames::EncodeSegment("a b#?&%/é"), "a%20b%23%3F%26%25%2F%C3%A9");
    EXPECT_EQ(PictureNames::EncodeCategory("shop/chest packs/open"), "shop/chest%20packs/open");
}

}  // namespace
