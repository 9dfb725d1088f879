/*
 * Checks how textures pass from PNG or JPEG bytes to pixels and back, with row zero at the bottom
 * of the picture. Small images from rendertest, or ones built in the test, go through Decode,
 * DecodeWhenRead or LoadImage, and the pixels read back are compared with known colours. Decode
 * and DecodeWhenRead report bad input by throwing TextureError, while LoadImage returns false and
 * a late decode logs a warning. A DecodeWhenRead texture knows its size from the header and holds
 * undecoded bytes until pixels are read or written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Random.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace {

using core::Color32;
using engine::Texture2D;
using engine::TextureError;

using TextureTest = testsupport::EngineFixture;

// Four different colours, one for each corner, so a picture flipped on either axis or with swapped
// channels fails. The sizes are asserted first because the colour checks mean nothing on another
// size.
TEST_F(TextureTest, DecodesPngWithRowZeroAtTheBottom) {
    auto t = Texture2D::Decode(rendertest::kTwoByTwo, "quad");
    ASSERT_EQ(t->width(), 2);
    ASSERT_EQ(t->height(), 2);
    EXPECT_EQ(t->GetPixel32(0, 0), Color32(0, 0, 255, 255));  // file's bottom-left
    EXPECT_EQ(t->GetPixel32(1, 0), Color32(255, 255, 255, 128));
    EXPECT_EQ(t->GetPixel32(0, 1), Color32(255, 0, 0, 255));  // file's top-left
    EXPECT_EQ(t->GetPixel32(1, 1), Color32(0, 255, 0, 255));
    EXPECT_EQ(t->name(), "quad");
    // Grey files get full alpha.
    EXPECT_EQ(Texture2D::Decode(rendertest::kGrey)->GetPixel32(0, 0),
              Color32(0x80, 0x80, 0x80, 255));
}

TEST_F(TextureTest, EncodeAndDecodeRoundTrip) {
    // Three by two, not square, so a swapped width and height cannot pass unnoticed.
    auto t = Texture2D::Create(3, 2);
    // Alphas such as 40 and 130 show that colours are stored as given: multiplying {10, 20, 30,
    // 40} by its alpha on the way would not give the same pixel back.
    const std::vector<Color32> pixels = {{1, 2, 3, 4},      {10, 20, 30, 40}, {100, 110, 120, 130},
                                         {200, 0, 50, 255}, {0, 0, 0, 0},     {255, 255, 255, 255}};
    t->SetPixels32(pixels);
    const std::vector<uint8_t> png = t->EncodeToPNG();
    auto back = Texture2D::Decode(png);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->GetPixels32(), pixels);
    // Our encoder writes the top row first, as files do: decoding the hand-made file and
    // encoding it again gives the same pixels in the same places.
    auto quad = Texture2D::Decode(rendertest::kTwoByTwo);
    EXPECT_EQ(Texture2D::Decode(quad->EncodeToPNG())->GetPixels32(), quad->GetPixels32());
}

TEST_F(TextureTest, DecodesJpeg) {
    // Three bytes a pixel with no padding between rows, 768 in all, which is the layout the JPEG
    // writer reads.
    std::vector<uint8_t> rgb(16 * 16 * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 200;
        rgb[i + 1] = 40;
        rgb[i + 2] = 40;
    }
    std::vector<uint8_t> jpeg;
    // The writer hands its output over in pieces, so the callback appends to the vector passed as
    // context instead of assigning to it.
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(ctx);
            out->insert(out->end(), static_cast<uint8_t*>(data),
                        static_cast<uint8_t*>(data) + size);
        },
        &jpeg, 16, 16, 3, rgb.data(), 95);
    auto t = Texture2D::Decode(jpeg);
    ASSERT_EQ(t->width(), 16);
    // JPEG is lossy, so the colours may be off by up to 4 even in a picture of one colour. The
    // format has no alpha, so 255 is expected exactly.
    const Color32 p = t->GetPixel32(8, 8);
    EXPECT_NEAR(p.r, 200, 4);
    EXPECT_NEAR(p.g, 40, 4);
    EXPECT_NEAR(p.b, 40, 4);
    EXPECT_EQ(p.a, 255);
}

// An empty IDAT chunk is legal PNG: before the pixels it once had the decoder copy from a null
// buffer (undefined, an abort under the sanitizers); before and after them the file still
// decodes to its pixels. A file of empty IDATs only has no pixels and fails.
TEST_F(TextureTest, EmptyPixelChunksAreLeftOutAndTheFileStillDecodes) {
    const std::vector<uint8_t> emptyIdat = {0x00, 0x00, 0x00, 0x00, 0x49, 0x44,
                                            0x41, 0x54, 0x35, 0xaf, 0x06, 0x1e};
    const auto& png = rendertest::kTwoByTwo;
    // 33 is the 8 bytes of the signature plus the header chunk's 25: 13 of data and 12 of length,
    // type and checksum.
    const auto idat = png.begin() + 33;  // after the signature and the header chunk
    std::vector<uint8_t> before(png.begin(), idat);
    before.insert(before.end(), emptyIdat.begin(), emptyIdat.end());
    before.insert(before.end(), idat, png.end());
    // The closing chunk carries no data, so it is just its 12 bytes of length, type and checksum.
    const auto end = png.end() - 12;  // the closing IEND chunk
    std::vector<uint8_t> after(png.begin(), end);
    after.insert(after.end(), emptyIdat.begin(), emptyIdat.end());
    after.insert(after.end(), end, png.end());
    for (const auto* bytes : {&before, &after}) {
        auto t = Texture2D::Decode(*bytes);
        ASSERT_EQ(t->width(), 2);
        EXPECT_EQ(t->GetPixel32(0, 0), Color32(0, 0, 255, 255));
        EXPECT_EQ(t->GetPixel32(1, 1), Color32(0, 255, 0, 255));
    }
    // Signature, header, one empty pixel chunk and the closing chunk: well formed as a list of
    // chunks, but with nothing to decompress.
    std::vector<uint8_t> none(png.begin(), idat);
    none.insert(none.end(), emptyIdat.begin(), emptyIdat.end());
    none.insert(none.end(), end, png.end());
    EXPECT_THROW(Texture2D::Decode(none), TextureError);
}

TEST_F(TextureTest, HostileBytesFailCleanly) {
    // The pixel chunk's data starts at byte 41, after the 33 bytes before the chunk and its 8 of
    // length and type. A cut at 50 therefore leaves a whole header and 9 bytes of pixel data.
    std::vector<uint8_t> truncated(rendertest::kTwoByTwo.begin(),
                                   rendertest::kTwoByTwo.begin() + 50);
    std::vector<uint8_t> corrupt = rendertest::kTwoByTwo;
    for (std::size_t i = 41; i < 60; ++i)
        corrupt[i] ^= 0x5A;  // inside the compressed pixels
    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    const std::vector<uint8_t> jpegStart = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        // Text that the error's message has to contain.
        const char* says;
    } cases[] = {
        {"empty", {}, "empty"},
        {"not an image", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "neither PNG nor JPEG"},
        {"gif", gif, "neither PNG nor JPEG"},
        {"truncated png", truncated, ""},
        {"corrupt png", corrupt, ""},
        {"jpeg start only", jpegStart, ""},
        {"huge png", rendertest::kHuge, ""},
        {"too many pixels", rendertest::kTooManyPixels, "exceeds the caps"},
    };
    for (const auto& c : cases) {
        // A decode that returns is recorded as a failure and the loop goes on, so one run reports
        // on the whole table. An exception of another type is not caught here and fails the test.
        try {
            Texture2D::Decode(c.bytes);
            ADD_FAILURE() << c.what << " decoded";
        } catch (const TextureError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// Mutated files (seeded, so a failure replays) either decode within the caps or fail with
// TextureError; nothing else may escape.
TEST_F(TextureTest, MutatedFilesNeverEscapeTheDecoder) {
    // A second seed with more pixel data than the tiny file. The largest channel values are 23 *
    // 10 = 230 and 15 * 15 = 225, so the gradient does not wrap in a byte.
    auto big = Texture2D::Create(24, 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 24; ++x)
            big->SetPixel32(x, y, Color32(uint8_t(x * 10), uint8_t(y * 15), 77, 255));
    const std::vector<uint8_t> seeds[] = {rendertest::kTwoByTwo, big->EncodeToPNG()};
    core::Random random(99);
    int decoded = 0;
    int refused = 0;
    for (const auto& seed : seeds) {
        for (int round = 0; round < 400; ++round) {
            std::vector<uint8_t> bytes = seed;
            const int flips = random.Range(1, 6);
            for (int f = 0; f < flips; ++f) {
                // Changes start at byte 8, so the signature stays whole and the damage reaches the
                // PNG decoder instead of ending at the check of the file's kind. The index relies
                // on Range leaving out its upper bound.
                bytes[static_cast<std::size_t>(random.Range(8, static_cast<int>(bytes.size())))] =
                    static_cast<uint8_t>(random.Range(0, 256));
            }
            // Some of the files are also cut short, to no less than the 8 bytes of the signature.
            if (random.Range(0, 4) == 0)
                bytes.resize(
                    static_cast<std::size_t>(random.Range(8, static_cast<int>(bytes.size()))));
            try {
                auto t = Texture2D::Decode(bytes);
                // Width is widened before the multiplication, so the product is not computed in 32
                // bits, where it could overflow and look small.
                EXPECT_LE(int64_t{t->width()} * t->height(), Texture2D::kMaxPixels);
                ++decoded;
            } catch (const TextureError&) {
                ++refused;
            }
        }
    }
    // At least one refusal shows that the changes really damage files. The sum, 2 seeds of 400
    // rounds, shows that each round ended in one of the two counted ways.
    EXPECT_GT(refused, 0);
    EXPECT_EQ(decoded + refused, 800);
}

TEST_F(TextureTest, LoadImageKeepsTheTextureOnFailure) {
    auto t = Texture2D::Create(2, 1, "keep");
    t->Fill(Color32(9, 9, 9, 9));
    core::LogCapture capture;
    // The PNG signature and two more bytes: the kind is recognised, but there is no header to
    // read. The call returns false instead of throwing, and the warning names the texture.
    EXPECT_FALSE(
        t->LoadImage(std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0}));
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "keep"));
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->GetPixel32(1, 0), Color32(9, 9, 9, 9));
    // Taken after the failed load, so the growth checked below belongs to the good load.
    const uint64_t before = t->version();
    EXPECT_TRUE(t->LoadImage(rendertest::kTwoByTwo));
    EXPECT_EQ(t->height(), 2);
    EXPECT_GT(t->version(), before);
}

TEST_F(TextureTest, DecodeWhenReadKnowsItsSizeAndDecodesAtTheFirstPixelRead) {
    auto later = Texture2D::DecodeWhenRead(rendertest::kTwoByTwo, "quad");
    EXPECT_EQ(later->width(), 2);
    EXPECT_EQ(later->height(), 2);
    EXPECT_FALSE(later->decoded());
    // This read sets off the decode, so the flag is checked on both sides of it. The result must
    // equal that of an immediate decode.
    EXPECT_EQ(later->GetPixels32(), Texture2D::Decode(rendertest::kTwoByTwo)->GetPixels32());
    EXPECT_TRUE(later->decoded());

    // Each reader and writer of pixels decodes first; a write keeps the other pixels.
    auto written = Texture2D::DecodeWhenRead(rendertest::kTwoByTwo);
    // A write to one pixel needs the other three in place first. Without the decode, red at (0, 1)
    // would be missing below.
    written->SetPixel32(1, 1, Color32(9, 9, 9, 9));
    EXPECT_EQ(written->GetPixel32(0, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(written->GetPixel32(1, 1), Color32(9, 9, 9, 9));
    EXPECT_EQ(Texture2D::DecodeWhenRead(rendertest::kTwoByTwo)->GetPixel32(0, 0),
              Color32(0, 0, 255, 255));
    EXPECT_EQ(Texture2D::DecodeWhenRead(rendertest::kTwoByTwo)->EncodeToPNG(),
              Texture2D::Decode(rendertest::kTwoByTwo)->EncodeToPNG());
    // Pixels replaced whole never decode the old ones.
    auto resized = Texture2D::DecodeWhenRead(rendertest::kTwoByTwo);
    // The new size makes the waiting bytes useless, so the texture counts as decoded at once and
    // holds 3 * 1 zeroed pixels.
    resized->Reinitialize(3, 1);
    EXPECT_TRUE(resized->decoded());
    EXPECT_EQ(resized->GetPixels32(), std::vector<Color32>(3));
}

TEST_F(TextureTest, DecodeWhenReadRefusesBadHeadersAndClearsBadPixels) {
    // Kind and size are checked when the texture is made, so these two throw here and not at some
    // later read.
    EXPECT_THROW(Texture2D::DecodeWhenRead({1, 2, 3, 4, 5, 6, 7, 8, 9}), TextureError);
    EXPECT_THROW(Texture2D::DecodeWhenRead(rendertest::kTooManyPixels), TextureError);
    std::vector<uint8_t> corrupt = rendertest::kTwoByTwo;
    for (std::size_t i = 41; i < 60; ++i)
        corrupt[i] ^= 0x5A;  // inside the compressed pixels, past a sound header
    auto t = Texture2D::DecodeWhenRead(corrupt, "broken");
    EXPECT_EQ(t->width(), 2);
    // The capture starts after the texture was made, so the warning it finds comes from the read
    // below. That read does not throw: it gives four zeroed pixels.
    core::LogCapture capture;
    EXPECT_EQ(t->GetPixels32(), std::vector<Color32>(4));
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "texture 'broken'"));
}

TEST_F(TextureTest, PixelAccessWrapsReadsAndIgnoresWritesOutside) {
    auto t = Texture2D::Decode(rendertest::kTwoByTwo);
    const Color32 blue(0, 0, 255, 255);
    const Color32 green(0, 255, 0, 255);
    struct Case {
        engine::TextureWrapMode mode;
        int32_t x, y;
        Color32 expected;
    };
    // Worked on a side of 2: Repeat takes -1 to 1. Mirror runs 0, 1, 1, 0, so 2 gives 1 and -1
    // gives 0. MirrorOnce reflects -2 to 1 and holds 5 at the edge, 1.
    const Case cases[] = {
        {engine::TextureWrapMode::Clamp, -5, -5, blue},
        {engine::TextureWrapMode::Clamp, 9, 9, green},
        {engine::TextureWrapMode::Repeat, 2, 2, blue},
        {engine::TextureWrapMode::Repeat, -1, -1, green},
        {engine::TextureWrapMode::Mirror, 2, 2, green},
        {engine::TextureWrapMode::Mirror, -1, 0, blue},
        {engine::TextureWrapMode::MirrorOnce, -2, 5, green},
    };
    for (const Case& c : cases) {
        t->wrapMode = c.mode;
        EXPECT_EQ(t->GetPixel32(c.x, c.y), c.expected)
            << static_cast<int>(c.mode) << " " << c.x << "," << c.y;
    }
    // The mode is still MirrorOnce from the last case. If writes wrapped as reads do, x = 2 would
    // land on (1, 0), whose colour is checked below.
    t->SetPixel32(2, 0, Color32(1, 1, 1, 1));
    t->SetPixel32(-1, 0, Color32(1, 1, 1, 1));
    t->wrapMode = engine::TextureWrapMode::Clamp;
    EXPECT_EQ(t->GetPixel32(1, 0), Color32(255, 255, 255, 128));
    // The array must match the size: three colours for four pixels are refused.
    EXPECT_THROW(t->SetPixels32(std::vector<Color32>(3)), TextureError);
    EXPECT_EQ(Texture2D().GetPixel(0, 0), core::Color::clear());
    EXPECT_THROW(Texture2D::Create(-1, 4), TextureError);
    EXPECT_THROW(Texture2D::Create(Texture2D::kMaxDimension + 1, 1), TextureError);
}

TEST_F(TextureTest, BilinearSamplingBlendsNeighbours) {
    auto t = Texture2D::Create(2, 1);
    t->SetPixel(0, 0, core::Color(0, 0, 0, 1));
    t->SetPixel(1, 0, core::Color(1, 1, 1, 1));
    // Texel centres lie at 0.25 and 0.75 on a width of 2. The place sampled is 0.5 * 2 - 0.5 =
    // 0.5, halfway from black to white; at 0.25 it is 0, black alone.
    EXPECT_NEAR(t->GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-3f);
    EXPECT_NEAR(t->GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-3f);  // a texel centre
}

}  // namespace
