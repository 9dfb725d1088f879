// The deck's cards are told apart by their pictures: the deck, the end screen and the match's
// power slots all show a card's "entity/icon" picture, and the deck shows the cards still to
// discover in grey, so two cards whose pictures differ only in colour look alike. Each shipped
// card picture must be drawn differently from every other one: its clear, dark-lined and
// coloured pixels lie elsewhere.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/ContentTestSupport.h"
#include "engine/render/ImageCodec.h"

namespace {

struct CardPicture {
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    // Per pixel: 0 clear, 1 a dark line, 2 coloured; a tint alone changes none of them.
    std::vector<uint8_t> drawing;
};

CardPicture LoadCard(const std::string& image) {
    const std::filesystem::path path =
        contenttest::ShippedContentDir() / "pictures" / "entity" / "icon" / (image + ".png");
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    const engine::imagecodec::Image decoded =
        engine::imagecodec::Decode(bytes, 1024, 1024 * 1024, bytes.size() + 1);
    CardPicture card{image, decoded.width, decoded.height, {}};
    for (const core::Color32& p : decoded.pixels) {
        const bool dark = p.r < 64 && p.g < 64 && p.b < 64;
        card.drawing.push_back(p.a < 128 ? 0 : dark ? 1 : 2);
    }
    return card;
}

TEST(CardPicturesTest, EveryDeckCardIsDrawnUnlikeEveryOther) {
    std::vector<CardPicture> cards;
    for (const core::Value& entry : *contenttest::Shipped().items.AsList()) {
        const core::Value& image = entry.AsTable()->Get("image_name");
        ASSERT_TRUE(image.IsText());
        cards.push_back(LoadCard(image.AsText()));
        ASSERT_GT(cards.back().width, 0) << image.AsText();
    }
    ASSERT_GE(cards.size(), 10u);
    for (size_t i = 0; i < cards.size(); ++i) {
        for (size_t j = i + 1; j < cards.size(); ++j) {
            const CardPicture& a = cards[i];
            const CardPicture& b = cards[j];
            ASSERT_EQ(a.width, b.width) << a.name << " and " << b.name;
            ASSERT_EQ(a.height, b.height) << a.name << " and " << b.name;
            size_t differing = 0;
            for (size_t k = 0; k < a.drawing.size(); ++k) {
                differing += a.drawing[k] != b.drawing[k] ? 1 : 0;
            }
            // A symbol of its own moves far more than a twentieth of the picture.
            EXPECT_GE(differing * 20, a.drawing.size())
                << a.name << " and " << b.name << " are drawn alike: " << differing << " of "
                << a.drawing.size() << " pixels differ";
        }
    }
}

}  // namespace
