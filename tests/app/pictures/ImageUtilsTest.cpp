/*
 * Checks ImageUtils on textures of a few pixels, set one by one so that the expected numbers can
 * be worked out by hand. Trimming is held to the same visible edges that the scan test pins down,
 * and crops are followed through colours that encode the source position. The render target test
 * runs the longest path: texture to target, back to a texture, then out to a PNG and through the
 * decoder.
 */
#include "app/pictures/ImageUtils.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/pictures/RenderTexture.h"
#include "core/Log.h"
#include "support/EngineFixture.h"

namespace {

using engine::Texture2D;

const core::Color32 kRed(255, 0, 0, 255);
const core::Color32 kWhite(255, 255, 255, 255);

// Each pixel's colour tells where it came from: r = x * 10, g = y * 10.
std::shared_ptr<Texture2D> Numbered(int32_t width, int32_t height) {
    // The byte cast keeps this mapping unique only for coordinates up to 25 (250); 26 would give
    // 260 and wrap to 4.
    auto texture = Texture2D::Create(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            texture->SetPixel32(
                x, y,
                core::Color32(static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 0, 255));
        }
    }
    return texture;
}

class ImageUtilsTest : public testsupport::EngineFixture {};

TEST_F(ImageUtilsTest, ScanTrimFindsTheFirstVisibleLineFromEitherEnd) {
    // A new texture is fully transparent. With nothing visible, each scan answers with the end it
    // started from. The first flag picks the low or high end, the second picks rows instead of
    // columns.
    auto texture = Texture2D::Create(10, 6);
    EXPECT_EQ(ImageUtils::ScanTrim(*texture, true, false), 0);
    EXPECT_EQ(ImageUtils::ScanTrim(*texture, false, false), 9);
    EXPECT_EQ(ImageUtils::ScanTrim(*texture, true, true), 0);
    EXPECT_EQ(ImageUtils::ScanTrim(*texture, false, true), 5);

    texture->SetPixel32(3, 1, kRed);
    // Alpha 1 already counts as visible, even on black.
    texture->SetPixel32(7, 4, core::Color32(0, 0, 0, 1));
    EXPECT_EQ(ImageUtils::ScanTrim(*texture, true, false), 3);
    EXPECT_EQ(ImageUtils::ScanTrim(*texture, false, false), 7);
    EXPECT_EQ(ImageUtils::ScanTrim(*texture, true, true), 1);
    EXPECT_EQ(ImageUtils::ScanTrim(*texture, false, true), 4);
}

TEST_F(ImageUtilsTest, CreateTrimedKeepsTheVisibleRectangleOnly) {
    auto texture = Texture2D::Create(4, 4);
    texture->SetPixel32(2, 1, kRed);
    texture->wrapMode = engine::TextureWrapMode::Repeat;
    const auto trimmed = ImageUtils::CreateTrimed(*texture);
    ASSERT_EQ(trimmed->width(), 1);
    ASSERT_EQ(trimmed->height(), 1);
    EXPECT_EQ(trimmed->GetPixel32(0, 0).r, 255);
    EXPECT_EQ(trimmed->wrapMode, engine::TextureWrapMode::Repeat);
    EXPECT_EQ(texture->width(), 4);  // the source is not changed

    const auto clear = ImageUtils::CreateTrimed(*Texture2D::Create(5, 3));
    EXPECT_EQ(clear->width(), 5);
    EXPECT_EQ(clear->height(), 3);
}

TEST_F(ImageUtilsTest, CropTakesACentredAreaMovedByTheOffsets) {
    const auto source = Numbered(10, 10);
    // The area starts at (10 - 4) / 2 = 3, so its last pixel comes from 3 + 3 = 6, colour 60.
    const auto centred = ImageUtils::Crop(*source, 4, 4, 0, 0);
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->GetPixel32(0, 0).r, 30);
    EXPECT_EQ(centred->GetPixel32(3, 3).r, 60);
    EXPECT_EQ(centred->GetPixel32(3, 3).g, 60);

    // x starts at 3 + 5 = 8 and each pixel is clamped on its own, reading columns 8, 9, 9, 9.
    // Pushing the whole area back inside would start at 6 and give 60. y starts at 4 - 3 = 1.
    const auto moved = ImageUtils::Crop(*source, 4, 2, 5, -3);  // beyond the edge: clamped
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->GetPixel32(0, 0).r, 80);
    EXPECT_EQ(moved->GetPixel32(3, 0).r, 90);
    EXPECT_EQ(moved->GetPixel32(0, 0).g, 10);
    EXPECT_EQ(moved->GetPixel32(0, 1).g, 20);

    core::LogCapture log;
    EXPECT_EQ(ImageUtils::Crop(*source, 11, 4, 0, 0), nullptr);
    EXPECT_TRUE(
        log.Contains(core::LogLevel::Error,
                     "CreateLittlerTextureFromTexture error target image is bigger then source"));
}

TEST_F(ImageUtilsTest, IsWhiteNeedsMoreThanTheShareAsked) {
    auto half = Texture2D::Create(4, 2);
    for (int32_t x = 0; x < 4; ++x) {
        half->SetPixel32(x, 0, kWhite);
        half->SetPixel32(x, 1, core::Color32(255, 255, 254, 255));
    }
    // Four of eight pixels are white, exactly 50 percent, and the comparison is strict. Blue 254
    // in row 1 is enough to stop a pixel counting.
    EXPECT_FALSE(ImageUtils::IsWhite(*half, 50.0f));
    EXPECT_TRUE(ImageUtils::IsWhite(*half, 49.0f));
    half->SetPixel32(0, 1, core::Color32(255, 255, 255, 254));  // not opaque: not white
    EXPECT_TRUE(ImageUtils::IsWhite(*half, 49.0f));
    EXPECT_FALSE(ImageUtils::IsWhite(*Texture2D::Create(0, 0), 0.0f));
}

TEST_F(ImageUtilsTest, RenderTargetsAreReadBackAndTheActiveOneRestored) {
    RenderTexture screenLike(2, 2);
    // Another target is made active first, so that a read-back which failed to restore it would
    // show.
    RenderTexture::SetActive(&screenLike);
    RenderTexture target(3, 2);
    RenderTexture::Blit(*Numbered(3, 2), target);

    const auto copy = ImageUtils::GetTexture2DFromRenderTexture(target);
    EXPECT_EQ(RenderTexture::active(), &screenLike);
    ASSERT_EQ(copy->width(), 3);
    EXPECT_EQ(copy->GetPixel32(2, 1).r, 20);
    EXPECT_EQ(copy->GetPixel32(2, 1).g, 10);

    const auto folder =
        std::filesystem::temp_directory_path() / ("arena-imageutils-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string png = (folder / "dump.png").string();
    // The temporary stream closes at the end of this statement, so the old bytes are on disk
    // before the dump must replace them.
    std::ofstream(png) << "old content";
    ImageUtils::DumpRenderTexture(target, png);
    std::ifstream in(png, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto decoded = Texture2D::Decode(bytes);
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->GetPixel32(2, 1).r, 20);
    std::filesystem::remove_all(folder);
}

}  // namespace
