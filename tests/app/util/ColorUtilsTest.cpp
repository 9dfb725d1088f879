/*
 * Checks the colour helpers on three paths: hex text to a colour, a colour back to hex text, and
 * replacing alpha alone. Single colours are compared channel by channel through ExpectRgba, which
 * takes a text naming the failing case. The last test works on game objects and so runs on the
 * engine fixture, with two fake components that offer color() and SetColor() for the helper to
 * use.
 */
#include "app/util/ColorUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/util/FormatException.h"
#include "support/EngineFixture.h"

namespace {

void ExpectRgba(const core::Color& c, float r, float g, float b, float a, const std::string& what) {
    EXPECT_FLOAT_EQ(c.r, r) << what;
    EXPECT_FLOAT_EQ(c.g, g) << what;
    EXPECT_FLOAT_EQ(c.b, b) << what;
    EXPECT_FLOAT_EQ(c.a, a) << what;
}

TEST(ColorUtilsTest, HexToColorReadsSixOrEightDigitsInEitherCase) {
    struct Case {
        std::string text;
        float r, g, b, a;  // in 255ths
    };
    // The expected channels are written as byte values and divided by 255 before the comparison:
    // the 7E at the end of the third text is 126, so alpha must be 126 / 255, about 0.494.
    const std::vector<Case> cases = {
        {"71FF00FF", 0x71, 0xFF, 0x00, 0xFF}, {"8bfe00", 0x8b, 0xfe, 0x00, 255},
        {"0000007E", 0, 0, 0, 126},           {"aBcDeF12", 0xab, 0xcd, 0xef, 0x12},
        {"1234567", 0x12, 0x34, 0x56, 255},  // alpha only from exactly eight characters
    };
    for (const Case& c : cases) {
        ExpectRgba(ColorUtils::HexToColor(c.text), c.r / 255, c.g / 255, c.b / 255, c.a / 255,
                   c.text);
    }
}

TEST(ColorUtilsTest, HexToColorRefusesTextsThatAreNotColours) {
    // Refused here are a short form, a leading #, a letter outside hex, a blank inside and bad
    // digits in the alpha pair alone.
    for (const char* text : {"", "FFF", "#FF0000", "GG0000", "FF00 0", "FF0000ZZ"}) {
        EXPECT_THROW(ColorUtils::HexToColor(text), FormatException) << '"' << text << '"';
    }
}

TEST(ColorUtilsTest, ColorToHexWritesUpperCaseChannelsRgba) {
    EXPECT_EQ(ColorUtils::ColorToHex(core::Color32(255, 0, 16, 128)), "FF001080");
    EXPECT_EQ(ColorUtils::ColorToHex(core::Color32(0, 0, 0, 0)), "00000000");
    EXPECT_EQ(ColorUtils::ColorToHex(ColorUtils::HexToColor("8bfe007e")), "8BFE007E");
}

TEST(ColorUtilsTest, SetAlphaKeepsTheOtherChannels) {
    ExpectRgba(ColorUtils::SetAlpha(core::Color(0.1f, 0.2f, 0.3f, 1.0f), 0.25f), 0.1f, 0.2f, 0.3f,
               0.25f, "colour");
}

// Stand-ins for the picture and text components.
class FakePicture : public engine::Component {
public:
    core::Color color() const { return color_; }
    void SetColor(const core::Color& c) { color_ = c; }
    core::Color color_{0.1f, 0.2f, 0.3f, 1.0f};
};
class FakeLabel : public engine::Component {
public:
    core::Color color() const { return color_; }
    void SetColor(const core::Color& c) { color_ = c; }
    core::Color color_{0.4f, 0.5f, 0.6f, 1.0f};
};

class ColorUtilsObjectsTest : public testsupport::EngineFixture {};

TEST_F(ColorUtilsObjectsTest, SetAlphaOverObjectsReachesEachColouredComponent) {
    engine::GameObject* both = engine::GameObject::Create("both");
    auto* bothPicture = both->AddComponent<FakePicture>();
    auto* bothLabel = both->AddComponent<FakeLabel>();
    engine::GameObject* labelOnly = engine::GameObject::Create("label");
    auto* onlyLabel = labelOnly->AddComponent<FakeLabel>();
    engine::GameObject* bare = engine::GameObject::Create("bare");

    // A null entry and an object with neither component are passed over, and the label after the
    // null is still reached.
    ColorUtils::SetAlpha<FakePicture, FakeLabel>({both, nullptr, labelOnly, bare}, 0.5f);

    ExpectRgba(bothPicture->color(), 0.1f, 0.2f, 0.3f, 0.5f, "picture");
    ExpectRgba(bothLabel->color(), 0.4f, 0.5f, 0.6f, 0.5f, "label");
    ExpectRgba(onlyLabel->color(), 0.4f, 0.5f, 0.6f, 0.5f, "label alone");
}

}  // namespace
