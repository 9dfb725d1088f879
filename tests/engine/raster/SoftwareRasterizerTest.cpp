/*
 * Renders small scenes with known geometry on the CPU and compares single pixels with the colours
 * their layout implies. Two fixtures build the input: one lays out a UI of canvases and graphics,
 * the other puts a camera in front of world-space renderers. A test changes the objects or adds
 * its own, then calls the fixture's Draw(), which brings the scene up to date, collects the draw
 * list and rasterizes it into a fresh texture. Lists of named pixels are then checked with a small
 * rounding tolerance. Pixel (0, 0) is the bottom-left of the frame throughout. One test skips the
 * fixtures and calls the static drawing functions directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/raster/SoftwareRasterizer.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"

namespace {

using core::Color32;
using uitest::At;

// The palette is fully opaque, so a sampled pixel shows just the topmost graphic there, unless a
// test lowers an alpha on purpose.
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kYellow{255, 255, 0, 255};
constexpr Color32 kMagenta{255, 0, 255, 255};
// The clear colour without a camera.
const Color32 kBackground{core::Color{0.1f, 0.1f, 0.12f, 1.0f}};

// A 3 x 3 picture: blue corners, green edges, a white centre.
std::shared_ptr<engine::Texture2D> Frame3x3() {
    // Each kind of region gets its own colour, so one sample tells whether a corner, an edge or
    // the centre landed there. For example (0, 0) is off the middle on both axes and is blue, (1,
    // 0) on one axis only and is green, (1, 1) on neither and is white.
    auto t = engine::Texture2D::Create(3, 3, "frame");
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const bool edgeX = x != 1, edgeY = y != 1;
            t->SetPixel32(x, y, edgeX && edgeY ? kBlue : (edgeX || edgeY) ? kGreen : kWhite);
        }
    }
    return t;
}

// A fixed 200 x 100 scene: one of each kind of graphic, and a pop-up canvas over the first.
class SoftwareRasterizerTest : public testsupport::EngineFixture {
protected:
    // The tests look these objects up by name and sample fixed coordinates, so moving, resizing or
    // renaming one here means going through the expected pixels below. At() takes x, y, width and
    // height; the values are screen pixels from the bottom-left for direct children of a canvas.
    // The base fixture is set up first, before any object is made.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(200, 100);
        canvas_ = uitest::MakeCanvas();

        Colored(uitest::MakeImage("Plain", canvas_, At(10, 10, 20, 20)), kRed);

        // The sprite covers the whole 3 x 3 picture and its border is one pixel on each side,
        // which leaves the single white pixel as the stretchable centre.
        auto sprite = engine::Sprite::Create(Frame3x3(), {0, 0, 3, 3});
        sprite->border = {1, 1, 1, 1};
        auto* sliced =
            uitest::MakeImage("Sliced", canvas_, At(40, 10, 40, 40))->GetComponent<engine::Image>();
        // With the border scaled to ten pixels, the 40 x 40 image at (40, 10) has corners of 10 x
        // 10 and a centre from (50, 20) to (70, 40). Pixel (45, 15) is therefore a corner, (60,
        // 15) the bottom edge and (60, 30) the centre.
        sliced->sprite = sprite;
        sliced->type = engine::ImageType::Sliced;
        sliced->pixelsPerUnitMultiplier = 0.1f;  // one sprite pixel = ten screen pixels
        auto* simple =
            uitest::MakeImage("Simple", canvas_, At(40, 55, 30, 30))->GetComponent<engine::Image>();
        // The same bordered sprite with the image type left alone: the border plays no part and
        // the picture is scaled as a whole. Each of its pixels becomes 10 x 10, so (55, 70) falls
        // in the middle one.
        simple->sprite = sprite;

        // The mask spans (90, 10) to (110, 30), while its child, placed relative to it, spans (80,
        // 0) to (120, 40). The child sticks out ten pixels on each side, which gives the tests
        // places where only the cut decides the colour.
        engine::GameObject* viewport = uitest::MakeImage("Viewport", canvas_, At(90, 10, 20, 20));
        Colored(viewport, kBlack);
        viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
        Colored(uitest::MakeImage("Inside", viewport, At(-10, -10, 40, 40)), kYellow);

        // Two images on the same rectangle: the later one is drawn over the black one. It keeps
        // its white colour, so at alpha 0.5 the result is about 255 * 0.5, or 128, in each colour
        // channel.
        Colored(uitest::MakeImage("Backdrop", canvas_, At(120, 10, 20, 20)), kBlack);
        engine::GameObject* faded = uitest::MakeImage("Faded", canvas_, At(120, 10, 20, 20));
        faded->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);

        auto stripes = engine::Texture2D::Create(2, 1, "stripes");
        stripes->SetPixel32(0, 0, kRed);
        stripes->SetPixel32(1, 0, kBlue);
        engine::GameObject* rawObject = uitest::MakeRect("Raw", canvas_, At(150, 10, 20, 20));
        auto* raw = rawObject->AddComponent<engine::RawImage>();
        raw->texture = stripes;
        // x, y, width and height in texture fractions: the right half of the two-pixel texture, so
        // the blue pixel alone fills the rectangle.
        raw->uvRect = {0.5f, 0.0f, 0.5f, 1.0f};

        engine::GameObject* label = uitest::MakeRect("Label", canvas_, At(150, 50, 40, 20));
        auto* text = label->AddComponent<engine::Text>();
        text->SetText("Play");
        text->color = core::Color{0, 1, 0, 1};

        // The two rectangles overlap from (100, 70) to (120, 90). In that part the popup must win
        // because its canvas has the higher order, while (95, 65) belongs to the lower image
        // alone.
        Colored(uitest::MakeImage("Under", canvas_, At(90, 60, 30, 30)), kBlue);
        engine::GameObject* popups = uitest::MakeCanvas("Popups", 10);
        Colored(uitest::MakeImage("Popup", popups, At(100, 70, 30, 30)), kMagenta);
    }

    // Works on whatever Graphic the object carries; the object must have one, as the result of the
    // lookup is used unchecked.
    static void Colored(engine::GameObject* go, Color32 c) {
        go->GetComponent<engine::Graphic>()->color = core::Color(c);
    }

    // Layout has to be forced before the draw list is built, or changes a test has just made might
    // not be in the rectangles. The texture starts at 0 x 0 because the rasterizer gives it the
    // screen's size. A test may call this repeatedly; each call returns a new frame and leaves the
    // earlier ones as they were.
    std::shared_ptr<engine::Texture2D> Draw() {
        engine::Canvas::ForceUpdateCanvases();
        auto frame = engine::Texture2D::Create(0, 0);
        rasterizer_.Draw(engine::Presenters::BuildDrawList(), *frame);
        return frame;
    }

    engine::GameObject* canvas_ = nullptr;
    engine::SoftwareRasterizer rasterizer_;
};

// Allows each channel, alpha included, to be off by one, since blending and scaling may round
// either way: 127 passes for 128, 126 does not.
void ExpectNear(const Color32& actual, const Color32& expected, const std::string& where) {
    auto close = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= 1; };
    // The channels are cast to int for the message because a stream would print a uint8_t as a
    // character.
    EXPECT_TRUE(close(actual.r, expected.r) && close(actual.g, expected.g) &&
                close(actual.b, expected.b) && close(actual.a, expected.a))
        << where << ": got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
        << int(actual.a) << " wanted " << int(expected.r) << "," << int(expected.g) << ","
        << int(expected.b) << "," << int(expected.a);
}

// A pixel of the frame and the colour it should have.
struct PixelCase {
    // Names the spot in the failure message, so it should say what the pixel proves.
    const char* what;
    int x, y;
    Color32 expected;
};

// Taking the array by reference lets the compiler deduce its length. The checks are not fatal, so
// one run reports all the wrong pixels of a frame.
template <size_t N>
void ExpectPixels(const engine::Texture2D& frame, const PixelCase (&cases)[N]) {
    for (const PixelCase& c : cases)
        ExpectNear(frame.GetPixel32(c.x, c.y), c.expected, c.what);
}

TEST_F(SoftwareRasterizerTest, DrawsEachKindOfGraphicWhereItsRectangleIs) {
    const auto frame = Draw();
    // Fatal checks: with a wrong frame size the coordinates below would mean nothing.
    ASSERT_EQ(frame->width(), 200);
    ASSERT_EQ(frame->height(), 100);
    const PixelCase cases[] = {
        {"outside everything", 5, 5, kBackground},
        {"plain image", 15, 15, kRed},
        {"plain image's last pixel", 29, 29, kRed},
        {"just past the plain image", 30, 30, kBackground},
        {"sliced corner stays ten pixels", 45, 15, kBlue},
        {"sliced bottom edge stretches", 60, 15, kGreen},
        {"sliced left edge stretches", 45, 30, kGreen},
        {"sliced centre", 60, 30, kWhite},
        {"sliced top-right corner", 75, 45, kBlue},
        {"simple image stretches the whole picture", 45, 60, kBlue},
        {"simple image's middle third", 55, 70, kWhite},
        {"inside the mask", 100, 20, kYellow},
        {"child outside the mask is cut", 85, 20, kBackground},
        {"child below the mask is cut", 100, 5, kBackground},
        {"group alpha halves white over black", 130, 20, Color32{128, 128, 128, 255}},
        {"raw image shows the right half of its uv", 155, 15, kBlue},
        {"pop-up canvas over the lower one", 105, 75, kMagenta},
        {"lower canvas where the pop-up is not", 95, 65, kBlue},
    };
    ExpectPixels(*frame, cases);
}

TEST_F(SoftwareRasterizerTest, ASlicedImageWithoutItsCentreShowsWhatIsBelow) {
    // Only the middle of the nine slices is left out. Nothing else lies under (60, 30), so the
    // clear colour must show there.
    canvas_->transform()->Find("Sliced")->gameObject()->GetComponent<engine::Image>()->fillCenter =
        false;
    const auto frame = Draw();
    ExpectNear(frame->GetPixel32(60, 30), kBackground, "centre left out");
    ExpectNear(frame->GetPixel32(60, 15), kGreen, "edges still drawn");
}

// A grey-scale material greys what its graphic draws (pictures, slices, raw images and plain
// colours) and leaves the graphics without it as they were.
TEST_F(SoftwareRasterizerTest, AGreyScaleMaterialDrawsItsGraphicInGrey) {
    // The material is recognised by the shader it is made with. One instance is shared by the
    // three graphics. The expected greys are the channel weights times 255: red 0.2126 gives 54,
    // green 0.7152 gives 182 and blue 0.0722 gives 18.
    const auto grey = engine::Material::Create(engine::SoftwareRasterizer::kGrayScaleShader);
    for (const char* name : {"Plain", "Sliced", "Raw"}) {
        canvas_->transform()->Find(name)->gameObject()->GetComponent<engine::Graphic>()->material =
            grey;
    }
    // Having some material must not be enough to turn a graphic grey; this one uses another
    // shader.
    canvas_->transform()->Find("Simple")->gameObject()->GetComponent<engine::Graphic>()->material =
        engine::Material::Create("Default");
    const auto frame = Draw();
    // Rec. 709 luma of pure red, green and blue.
    const Color32 red{54, 54, 54, 255}, green{182, 182, 182, 255}, blue{18, 18, 18, 255};
    const PixelCase cases[] = {
        {"plain red image", 15, 15, red},
        {"sliced corner", 45, 15, blue},
        {"sliced edge", 60, 15, green},
        {"sliced white centre stays white", 60, 30, kWhite},
        {"raw image's blue half", 155, 15, blue},
        {"another material keeps the colours", 45, 60, kBlue},
        {"no material keeps them", 105, 75, kMagenta},
    };
    ExpectPixels(*frame, cases);
}

// A turned image is drawn along its own edges, not over the box around it (a spinning ring
// keeps its size); a raw image too.
TEST_F(SoftwareRasterizerTest, ATurnedImageIsDrawnAlongItsEdges) {
    // The 20 x 20 square stands on its corner at (10, 10) after the turn and its diagonal reaches
    // up to about y = 38. So (10, 30) is now inside, although it was above the upright square, and
    // (28, 28) is now outside.
    canvas_->transform()->Find("Plain")->SetEulerAngles({0, 0, 45});
    // Half a turn about (150, 10) moves the rectangle to x 130 to 150 and y -10 to 10, so part of
    // it lies below the screen and must be clipped.
    canvas_->transform()->Find("Raw")->SetEulerAngles({0, 0, 180});
    const auto frame = Draw();
    // Both turn about their bottom-left corner (their pivot).
    const PixelCase cases[] = {
        {"above the upright square", 10, 30, kRed},
        {"left of it", 8, 20, kRed},
        {"the upright square's top-right corner", 28, 28, kBackground},
        {"raw image turned half round, below and left of its place", 140, 5, kBlue},
        {"its upright place", 155, 15, kBackground},
    };
    ExpectPixels(*frame, cases);
}

// An image mirrored by a negative scale is drawn mirrored about its pivot, in a raw image
// and a plain one alike, on one axis or on both: its picture's far end shows at the box's near end
// (a hand turned over points with its fingertip where its pivot is, not at the other end of its
// box).
TEST_F(SoftwareRasterizerTest, AMirroredImageIsDrawnMirroredAboutItsPivot) {
    auto stripes = engine::Texture2D::Create(2, 1, "mirrored stripes");
    stripes->SetPixel32(0, 0, kRed);
    stripes->SetPixel32(1, 0, kBlue);
    // The pivot is the corner at (60, 90), so the scale of -1 moves the image from x 60 to 80 over
    // to x 40 to 60. The red pixel stays next to the pivot at x 50 to 60, and the blue one ends up
    // at x 40 to 50.
    engine::GameObject* across = uitest::MakeRect("Across", canvas_, At(60, 90, 20, 8));
    across->AddComponent<engine::RawImage>()->texture = stripes;
    across->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    auto tall = engine::Texture2D::Create(1, 2, "mirrored column");
    tall->SetPixel32(0, 0, kRed);
    tall->SetPixel32(0, 1, kBlue);
    // The same on the other axis and through a sprite: the image hangs from y = 40 down to 20,
    // with the picture's red bottom row uppermost.
    engine::GameObject* down = uitest::MakeImage("Down", canvas_, At(180, 40, 8, 20));
    down->GetComponent<engine::Image>()->sprite = engine::Sprite::Create(tall, {0, 0, 1, 2});
    down->transform()->SetLocalScale({1.0f, -1.0f, 1.0f});
    // Mirrored both ways, which is turned half round: its edges stand along the screen's axes,
    // each the other way round.
    auto square = engine::Texture2D::Create(2, 2, "mirrored square");
    // Four different colours, because a half turn has to be told apart from a mirroring on one
    // axis and from no mirroring at all.
    square->SetPixel32(0, 0, kRed);
    square->SetPixel32(1, 0, kBlue);
    square->SetPixel32(0, 1, kGreen);
    square->SetPixel32(1, 1, kWhite);
    // Lands on (156, 70) to (176, 90), each picture pixel covering 10 x 10. The picture's
    // bottom-left red is then at the top right, next to the pivot.
    engine::GameObject* both = uitest::MakeRect("Both", canvas_, At(176, 90, 20, 20));
    both->AddComponent<engine::RawImage>()->texture = square;
    both->transform()->SetLocalScale({-1.0f, -1.0f, 1.0f});
    const auto frame = Draw();
    const PixelCase cases[] = {
        {"left of the pivot, the picture's right end", 43, 94, kBlue},
        {"next to the pivot, the picture's left end", 57, 94, kRed},
        {"right of the pivot, where it would stand unmirrored", 65, 94, kBackground},
        {"just below the pivot, the picture's bottom", 184, 37, kRed},
        {"far below the pivot, the picture's top", 184, 23, kBlue},
        {"above the pivot, where it would stand unmirrored", 184, 45, kBackground},
        {"left of and below the pivot, the picture's bottom-left", 173, 87, kRed},
        {"far left, near the pivot's height, its bottom-right", 159, 87, kBlue},
        {"near the pivot's column, far below, its top-left", 173, 73, kGreen},
        {"far left and below, its top-right", 159, 73, kWhite},
        {"right of and above the pivot, where it would stand unmirrored", 179, 93, kBackground},
    };
    ExpectPixels(*frame, cases);
}

// A picture stretched over many rows (the arena's backdrop) is drawn row by row from its texel
// rows, opaque rows copied and the others blended: every pixel is its texel blended over what
// was there, through the rectangle's path and the upright quad's alike, also where the texel
// rows go from opaque to see-through and back.
TEST(SoftwareRasterizerRows, AStretchedPictureBlendsEachPixelOverWhatWasThere) {
    // The bottom and top rows are opaque. The middle one holds a half transparent and a fully
    // transparent pixel, so the drawing has to change between copying and blending twice on the
    // way up.
    auto column = engine::Texture2D::Create(2, 3, "rows");
    const Color32 texels[3][2] = {
        {kRed, kBlue}, {{0, 255, 0, 128}, {0, 0, 0, 0}}, {kWhite, kBlack}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x)
            column->SetPixel32(x, y, texels[y][x]);
    }
    // Each target pixel starts with its own colour, so blending over the wrong place shows up. The
    // largest value is 15 * 16 = 240, which still fits a byte.
    const auto under = [](int x, int y) {
        return Color32{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 200, 255};
    };
    // Both ways of drawing get their own untouched target; drawing the second over the first would
    // blend the see-through row twice.
    const auto fresh = [&] {
        auto t = engine::Texture2D::Create(16, 16, "target");
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                t->SetPixel32(x, y, under(x, y));
        }
        return t;
    };
    const core::Rect clip{0, 0, 16, 16}, uv{0, 0, 1, 1};
    auto byRect = fresh();
    // Rows and columns outside x 2 to 13 and y 1 to 13 must stay untouched, which the loop below
    // checks too. A height of 13 does not divide evenly by three rows, so the rounding at the row
    // borders is put to the test.
    engine::SoftwareRasterizer::DrawTexture(*byRect, *column, {2, 1, 12, 13}, uv, clip,
                                            core::Color::white());
    auto byQuad = fresh();
    // The three points are the bottom-left, top-left and bottom-right corners of the same
    // rectangle, so the quad must give the same pixels as the rectangle.
    engine::SoftwareRasterizer::DrawQuad(*byQuad, {2, 1}, {2, 14}, {14, 1}, column.get(), uv, clip,
                                         core::Color::white());
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The expected colour comes from Blend32 on a single pixel, so the test is about
            // picking the texel and the row handling, not the blend formula. The row index is (y +
            // 0.5 - 1) * 3 / 13 in whole numbers: y = 4 gives 21 / 26 = 0, y = 5 gives 27 / 26 = 1
            // and y = 10 gives 57 / 26 = 2.
            auto expected = engine::Texture2D::Create(1, 1, "pixel");
            expected->SetPixel32(0, 0, under(x, y));
            // The texel under the pixel's centre: 6 pixels a texel across, 13 / 3 up.
            if (x >= 2 && x < 14 && y >= 1 && y < 14)
                engine::SoftwareRasterizer::Blend32(*expected, 0, 0,
                                                    texels[(2 * y - 1) * 3 / 26][(x - 2) / 6]);
            const std::string where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            ExpectNear(byRect->GetPixel32(x, y), expected->GetPixel32(0, 0), "rect " + where);
            ExpectNear(byQuad->GetPixel32(x, y), expected->GetPixel32(0, 0), "quad " + where);
        }
    }
}

TEST_F(SoftwareRasterizerTest, TextsGoThroughTheHookWithTheirRectangleAndDisplayedColour) {
    struct Call {
        std::string text;
        core::Rect rect;
        core::Color color;
    };
    std::vector<Call> calls;
    // The hook stays set for both frames and appends to the same vector, so the count after the
    // second frame also covers the first. It fills the rectangle it is given, which makes its call
    // visible in the frame.
    rasterizer_.SetTextHook([&](engine::Texture2D& target, const engine::Text& text,
                                const core::Rect& rect, const core::Rect& clip,
                                const core::Color& color, float) {
        calls.push_back({text.text(), rect, color});
        engine::SoftwareRasterizer::FillRect(target, rect, clip, color);
    });
    canvas_->transform()
        ->Find("Label")
        ->gameObject()
        ->AddComponent<engine::CanvasGroup>()
        ->SetAlpha(0.0f);
    EXPECT_TRUE(Draw()->GetPixel32(160, 60).r < 40) << "a text at alpha 0 is not drawn";
    // Checks that the hook is not even called for an invisible text, whatever the pixel shows.
    EXPECT_TRUE(calls.empty());

    canvas_->transform()
        ->Find("Label")
        ->gameObject()
        ->GetComponent<engine::CanvasGroup>()
        ->SetAlpha(1.0f);
    const auto frame = Draw();
    // Fatal, because calls[0] is read next. The label is the only text in the scene, so one frame
    // makes one call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Play");
    EXPECT_FLOAT_EQ(calls[0].rect.x, 150.0f);
    EXPECT_FLOAT_EQ(calls[0].rect.y, 50.0f);
    EXPECT_FLOAT_EQ(calls[0].rect.width, 40.0f);
    // The hook gets the text's own colour with the group now at full alpha.
    EXPECT_FLOAT_EQ(calls[0].color.g, 1.0f);
    ExpectNear(frame->GetPixel32(160, 60), kGreen, "the hook's drawing");
}

TEST_F(SoftwareRasterizerTest, FilledImagesShowTheirAmountFromTheirOrigin) {
    // The bar spans x 10 to 50, so a quarter of it ends at x = 20: pixel 15 is filled and pixel 25
    // is not. The images keep their default white.
    auto* bar =
        uitest::MakeImage("Bar", canvas_, At(10, 60, 40, 10))->GetComponent<engine::Image>();
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->SetFillAmount(0.25f);
    auto* gauge =
        uitest::MakeImage("Gauge", canvas_, At(10, 75, 10, 20))->GetComponent<engine::Image>();
    gauge->type = engine::ImageType::Filled;
    gauge->fillMethod = engine::FillMethod::Vertical;
    // The gauge spans y 75 to 95; half of it counted from the top is y 85 to 95, so 90 is filled
    // and 80 is empty.
    gauge->fillOrigin = 1;  // from the top
    gauge->SetFillAmount(0.5f);
    const auto frame = Draw();
    ExpectNear(frame->GetPixel32(15, 65), kWhite, "first quarter of the bar");
    ExpectNear(frame->GetPixel32(25, 65), kBackground, "past the bar's amount");
    ExpectNear(frame->GetPixel32(15, 90), kWhite, "top half of the gauge");
    ExpectNear(frame->GetPixel32(15, 80), kBackground, "bottom half of the gauge");

    // An amount of zero must leave no sliver, so the sample sits close to the edge the filling
    // starts from.
    bar->SetFillAmount(0.0f);
    ExpectNear(Draw()->GetPixel32(11, 65), kBackground, "an empty bar");
}

TEST_F(SoftwareRasterizerTest, ADisabledMaskNoLongerCuts) {
    // Only the component is switched off; the object and its child stay active, so the yellow
    // child is drawn in full, from x = 80.
    canvas_->transform()
        ->Find("Viewport")
        ->gameObject()
        ->GetComponent<engine::Mask>()
        ->SetEnabled(false);
    const auto frame = Draw();
    ExpectNear(frame->GetPixel32(85, 20), kYellow, "child past the old mask edge");
}

TEST_F(SoftwareRasterizerTest, AScreenshotIsAPngOfTheFrameTopRowFirst) {
    const std::filesystem::path file = dataHome() / "shot.png";
    // No Draw() beforehand: the function produces the frame itself with the rasterizer it is
    // given.
    ASSERT_TRUE(engine::SaveFrameScreenshot(file.string(), rasterizer_));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The file is opened as binary so that no byte is translated on reading.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    const auto decoded = engine::Texture2D::Decode(bytes);
    ASSERT_EQ(decoded->width(), 200);
    ASSERT_EQ(decoded->height(), 100);
    // The decoded texture counts rows from the bottom again. If writing and reading disagreed on
    // the row order, the red image would turn up near the top and these samples would miss it.
    ExpectNear(decoded->GetPixel32(15, 15), kRed, "plain image");
    ExpectNear(decoded->GetPixel32(105, 75), kMagenta, "pop-up");
    ExpectNear(decoded->GetPixel32(5, 95), kBackground, "top-left corner");
}

TEST_F(SoftwareRasterizerTest, AScreenshotToAFolderThatIsNotThereFails) {
    // The expected error has to be announced before the call that logs it. Failure is reported
    // through the log and the return value, and the missing folders are not created.
    core::Log::ExpectMessage(core::LogLevel::Error, "could not write the screenshot");
    EXPECT_FALSE(engine::SaveFrameScreenshot((dataHome() / "no" / "such" / "shot.png").string(),
                                             rasterizer_));
}

// The scene through an orthographic camera showing one world unit per pixel, centred on the
// origin of a 200 x 100 screen.
class SceneRasterTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(200, 100);
        // Cameras take the UI's screen size, as the client's start-up tells them.
        engine::Camera::SetScreenSource([] {
            return engine::Camera::ScreenSize{engine::Screen::width(), engine::Screen::height()};
        });
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // Half the visible height in world units: 100 units over 100 pixels. World (x, y)
        // therefore appears at pixel (x + 100, y + 50), which is how the expected coordinates
        // below are found.
        camera->orthographicSize = 50;
        camera->backgroundColor = core::Color(kBlack);
    }

    void TearDown() override {
        // Cleared before the base fixture goes down, so that no later test gets its camera size
        // from this one.
        engine::Camera::SetScreenSource(nullptr);
        EngineFixture::TearDown();
    }

    std::shared_ptr<engine::Texture2D> Draw() {
        Step(0.02);  // the renderers enable
        auto frame = engine::Texture2D::Create(0, 0);
        rasterizer_.Draw(engine::Presenters::BuildDrawList(), *frame);
        return frame;
    }

    engine::SoftwareRasterizer rasterizer_;
};

TEST_F(SceneRasterTest, SpritesTurnAndMoveWithTheirObjectAndSortByOrder) {
    engine::GameObject* bar = engine::GameObject::Create("Bar");
    auto* renderer = bar->AddComponent<engine::SpriteRenderer>();
    // A sprite without a texture is drawn in the renderer's plain colour. At one pixel per unit it
    // is 40 x 4 units, with the pivot in its middle.
    renderer->sprite = engine::Sprite::Create(nullptr, {0, 0, 40, 4}, {0.5f, 0.5f}, 1.0f);
    renderer->color = core::Color(kRed);
    // The bar is created before the disc, so only the higher order can put it on top.
    renderer->sortingOrder = 1;
    bar->transform()->SetPosition({20, 0, 0});
    // Around pixel (120, 50) the turned bar covers x 118 to 122 and y 30 to 70. That is why y = 68
    // is red, y = 71 is clear and x = 116 shows the picture beside it.
    bar->transform()->SetEulerAngles({0, 0, 90});  // now 4 wide, 40 high

    engine::GameObject* disc = engine::GameObject::Create("Disc");
    auto* under = disc->AddComponent<engine::SpriteRenderer>();
    // At 0.1 pixels per unit, three pixels become 30 units. The picture covers (105, 35) to (135,
    // 65), ten pixels for each of its own, so (116, 46) is just inside the white centre.
    under->sprite = engine::Sprite::Create(Frame3x3(), {0, 0, 3, 3}, {0.5f, 0.5f}, 0.1f);
    under->sortingOrder = 0;
    disc->transform()->SetPosition({20, 0, 0});  // 30 x 30 around the bar's centre

    const auto frame = Draw();
    const PixelCase cases[] = {
        {"bar over the picture at the centre", 120, 50, kRed},
        {"bar's upper end, past the picture", 120, 68, kRed},
        {"above the bar's end", 120, 71, kBlack},
        {"beside the turned bar: the picture's centre", 116, 46, kWhite},
        {"picture's corner", 107, 37, kBlue},
        {"outside both", 60, 50, kBlack},
    };
    ExpectPixels(*frame, cases);
}

TEST_F(SceneRasterTest, LinesAreDrawnAlongTheirPoints) {
    engine::GameObject* go = engine::GameObject::Create("Line");
    auto* line = go->AddComponent<engine::LineRenderer>();
    // On screen this runs from x 50 to 150 at y = 30. With a width of 4 it reaches two pixels to
    // either side, so (100, 36) is clear of it, and (40, 30) lies ten pixels before its start.
    line->SetPositions({{-50, -20, 0}, {50, -20, 0}});
    line->startWidth = 4;
    line->startColor = core::Color(kGreen);
    const auto frame = Draw();
    ExpectNear(frame->GetPixel32(100, 30), kGreen, "on the line");
    ExpectNear(frame->GetPixel32(40, 30), kBlack, "past its end");
    ExpectNear(frame->GetPixel32(100, 36), kBlack, "beside it");
}

}  // namespace
