#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MediaSystems.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "engine/window/TtfTextDrawer.h"
#include "engine/window/WindowPresenter.h"
#include "support/EngineFixture.h"

namespace {

using uitest::At;

// The window presenter under SDL's dummy video driver (no display needed): a 200 x 100 window
// showing a button, fed with the window system's events.
class WindowPresenterTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto presenter = engine::WindowPresenter::Open({200, 100, false}, {});
        ASSERT_NE(presenter, nullptr);
        window_ = presenter.get();
        window_->onSettingsChanged = [this](const engine::WindowSettings& s) {
            changes_.push_back(s);
        };
        engine::Presenters::Set(std::move(presenter));
        engine::MediaSystems::EnsureHooks();

        uitest::MakeEventSystem();
        engine::GameObject* canvas = uitest::MakeCanvas();
        engine::GameObject* button = uitest::MakeImage("Play", canvas, At(20, 10, 60, 30));
        button->GetComponent<engine::Graphic>()->color = core::Color{1, 0, 0, 1};
        button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks_; });
    }

    void TearDown() override {
        engine::Presenters::Set(nullptr);  // closes the window
        EngineFixture::TearDown();
    }

    // A mouse button event at a window point (y down from the top).
    static void PushMouse(uint32_t type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.which = 0;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    static void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    void Frame() { Step(1.0 / 60.0); }

    engine::WindowPresenter* window_ = nullptr;
    std::vector<engine::WindowSettings> changes_;
    int clicks_ = 0;
};

TEST_F(WindowPresenterTest, PresentsFramesOfTheWindowsSize) {
    EXPECT_EQ(engine::Screen::width(), 200);
    EXPECT_EQ(engine::Screen::height(), 100);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(window_->framesPresented(), 3);
    ASSERT_EQ(window_->frame().width(), 200);
    // The button's window point (50, 75) is screen pixel (50, 24).
    const core::Color32 button = window_->frame().GetPixel32(50, 24);
    EXPECT_EQ(button.r, 255);
    EXPECT_EQ(button.g, 0);
}

// The window shows the frame as SDL's own conversion of it would: top row first, each pixel
// in the surface's format.
TEST_F(WindowPresenterTest, TheWindowShowsTheFrameTopRowFirst) {
    Frame();
    SDL_Surface* surface = SDL_GetWindowSurface(window_->sdlWindow());
    ASSERT_NE(surface, nullptr);
    const engine::Texture2D& frame = window_->frame();
    const int w = frame.width(), h = frame.height();
    ASSERT_EQ(surface->w, w);
    ASSERT_EQ(surface->h, h);
    std::vector<core::Color32> flipped;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x)
            flipped.push_back(frame.GetPixel32(x, y));
    }
    std::vector<uint8_t> expected(static_cast<size_t>(surface->pitch) * h);
    ASSERT_EQ(SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, flipped.data(), w * 4,
                                surface->format->format, expected.data(), surface->pitch),
              0);
    const auto* shown = static_cast<const uint8_t*>(surface->pixels);
    const int rowBytes = w * surface->format->BytesPerPixel;
    for (int y = 0; y < h; ++y) {
        ASSERT_TRUE(std::equal(shown + y * surface->pitch, shown + y * surface->pitch + rowBytes,
                               expected.data() + y * surface->pitch))
            << "row " << y;
    }
    // The button's window point (50, 75) shows its red.
    uint8_t r = 0, g = 0, b = 0;
    uint32_t word = 0;
    std::copy_n(shown + 75 * surface->pitch + 50 * 4, 4, reinterpret_cast<uint8_t*>(&word));
    SDL_GetRGB(word, surface->format, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
}

TEST_F(WindowPresenterTest, AMouseClickOnTheButtonReachesIt) {
    Frame();
    PushMouse(SDL_MOUSEBUTTONDOWN, 50, 75);  // in the button (window y down)
    PushMouse(SDL_MOUSEBUTTONUP, 50, 75);
    Frame();  // the presenter takes the events into the input queue
    Frame();  // the input step dispatches the press
    Frame();  // and the release, a frame after it
    EXPECT_EQ(clicks_, 1);

    PushMouse(SDL_MOUSEBUTTONDOWN, 50, 20);  // above the button: screen y 79
    PushMouse(SDL_MOUSEBUTTONUP, 50, 20);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(clicks_, 1);
}

TEST_F(WindowPresenterTest, ATouchOnTheButtonReachesIt) {
    Frame();
    for (uint32_t type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 77;
        e.tfinger.x = 0.25f;
        e.tfinger.y = 0.75f;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    Frame();
    Frame();
    Frame();  // the release a frame after the press
    EXPECT_EQ(clicks_, 1);
}

TEST_F(WindowPresenterTest, KeysAndTypedTextReachTheInput) {
    PushKey(SDLK_ESCAPE);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "ab", sizeof text.text.text);
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    Frame();
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_EQ(engine::Input::inputString(), "ab");
}

TEST_F(WindowPresenterTest, AResizeChangesTheScreenAndIsReported) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 320;
    e.window.data2 = 240;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Frame();
    EXPECT_EQ(engine::Screen::width(), 320);
    EXPECT_EQ(engine::Screen::height(), 240);
    EXPECT_EQ(window_->frame().width(), 320);
    ASSERT_FALSE(changes_.empty());
    EXPECT_EQ(changes_.back().width, 320);
    EXPECT_EQ(changes_.back().height, 240);
    EXPECT_FALSE(changes_.back().fullScreen);
}

TEST_F(WindowPresenterTest, FullScreenIsASettingThatIsReported) {
    window_->SetFullScreen(true);
    EXPECT_TRUE(window_->settings().fullScreen);
    ASSERT_FALSE(changes_.empty());
    EXPECT_TRUE(changes_.back().fullScreen);
    EXPECT_EQ(window_->settings().width, 200) << "the windowed size is kept";
}

class TtfTextDrawerTest : public testsupport::EngineFixture {};

TEST_F(TtfTextDrawerTest, LeavesRichTextTagsOutOfWhatIsDrawn) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"<b>Play</b>", "Play"},        {"<color=#ff0000>3</color> gems", "3 gems"},
        {"<size=20>big</size>", "big"}, {"a < b", "a < b"},
        {"<unknown>", "<unknown>"},     {"open <b", "open <b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::TtfTextDrawer::StripTags(c.in), c.out) << c.in;
}

TEST_F(TtfTextDrawerTest, DrawsTheTextInItsColourInsideItsRectangleOnly) {
    auto drawer = engine::TtfTextDrawer::Open(engine::TtfTextDrawer::DefaultFontPath());
    if (!drawer)
        GTEST_SKIP() << "no system font";
    engine::GameObject* go = uitest::MakeRect("Label", nullptr, At(0, 0, 60, 20));
    auto* text = go->AddComponent<engine::Text>();
    text->SetText("<b>WWWWWWWWWWWW</b>");
    text->fontSize = 16;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text->alignment = engine::TextAnchor::MiddleLeft;
    auto target = engine::Texture2D::Create(100, 40);
    const core::Rect rect{10, 10, 60, 20};
    drawer->Draw(*target, *text, rect, {0, 0, 100, 40}, core::Color{0, 1, 0, 1}, 1.0f);
    int inside = 0, wrongColour = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            const core::Color32 p = target->GetPixel32(x, y);
            if (p.a == 0)
                continue;
            inside += x >= 10 && x < 70 && y >= 10 && y < 30;
            wrongColour += p.r != 0 || p.b != 0;
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(wrongColour, 0);
    // Nothing above or below the rectangle: vertical overflow is cut.
    for (int x = 0; x < 100; ++x) {
        EXPECT_EQ(target->GetPixel32(x, 5).a, 0);
        EXPECT_EQ(target->GetPixel32(x, 35).a, 0);
    }
    // Nothing to the left of a left-aligned text.
    for (int y = 0; y < 40; ++y)
        EXPECT_EQ(target->GetPixel32(5, y).a, 0);
}

// Each line of a text of several lines is placed by the text's alignment on its own: a short
// line over a long one starts at the rectangle's left, is centred on its middle, or ends at its
// right, whether the lines come from wrapping or from a line feed.
TEST_F(TtfTextDrawerTest, PlacesEachLineOfASeveralLineTextByTheAlignment) {
    auto drawer = engine::TtfTextDrawer::Open(engine::TtfTextDrawer::DefaultFontPath());
    if (!drawer)
        GTEST_SKIP() << "no system font";
    using engine::HorizontalWrapMode;
    using engine::TextAnchor;
    struct Case {
        TextAnchor alignment;
        HorizontalWrapMode overflow;
        const char* text;
        int column;  // 0 left, 1 centre, 2 right
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, HorizontalWrapMode::Wrap, "WW WWWWWWW", 0},
        {TextAnchor::UpperCenter, HorizontalWrapMode::Wrap, "WW WWWWWWW", 1},
        {TextAnchor::MiddleCenter, HorizontalWrapMode::Wrap, "WW WWWWWWW", 1},
        {TextAnchor::LowerRight, HorizontalWrapMode::Wrap, "WW WWWWWWW", 2},
        {TextAnchor::MiddleRight, HorizontalWrapMode::Overflow, "WW\nWWWWWWW", 2},
        {TextAnchor::UpperCenter, HorizontalWrapMode::Overflow, "WW\nWWWWWWW", 1},
    };
    const core::Rect rect{20, 10, 140, 80};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " anchor " << static_cast<int>(c.alignment));
        engine::GameObject* go = uitest::MakeRect("Label", nullptr, At(0, 0, 140, 80));
        auto* text = go->AddComponent<engine::Text>();
        text->SetText(c.text);
        text->fontSize = 18;
        text->horizontalOverflow = c.overflow;
        text->alignment = c.alignment;
        auto target = engine::Texture2D::Create(180, 100);
        drawer->Draw(*target, *text, rect, {0, 0, 180, 100}, core::Color{1, 1, 1, 1}, 1.0f);
        // The lines: bands of rows with ink, each with its leftmost and rightmost ink.
        struct Line {
            int left = 1 << 30;
            int right = -1;
        };
        std::vector<Line> lines;
        bool inLine = false;
        for (int y = 99; y >= 0; --y) {
            Line row;
            for (int x = 0; x < 180; ++x) {
                if (target->GetPixel32(x, y).a > 64) {
                    row.left = std::min(row.left, x);
                    row.right = std::max(row.right, x);
                }
            }
            if (row.right < 0) {
                inLine = false;
                continue;
            }
            if (!inLine)
                lines.emplace_back();
            inLine = true;
            lines.back().left = std::min(lines.back().left, row.left);
            lines.back().right = std::max(lines.back().right, row.right);
        }
        ASSERT_EQ(lines.size(), 2u);
        const int shortWidth = lines[0].right - lines[0].left;
        const int longWidth = lines[1].right - lines[1].left;
        ASSERT_GT(longWidth, shortWidth + 40) << "the first line is the short one";
        for (const Line& line : lines) {
            switch (c.column) {
                case 0:
                    EXPECT_NEAR(line.left, rect.xMin(), 3);
                    break;
                case 1:
                    EXPECT_NEAR((line.left + line.right + 1) / 2.0, rect.center().x, 3);
                    break;
                default:
                    EXPECT_NEAR(line.right + 1, rect.xMax(), 3);
            }
        }
    }
}

// A text that asks for best fit is drawn at the largest of its sizes at which it stands inside
// its rectangle: a long name shrinks until it fits without a word broken or a line cut, a short
// one grows up to the largest size, whatever its own font size says.
TEST_F(TtfTextDrawerTest, DrawsABestFitTextAtTheLargestSizeThatFitsItsRectangle) {
    auto drawer = engine::TtfTextDrawer::Open(engine::TtfTextDrawer::DefaultFontPath());
    if (!drawer)
        GTEST_SKIP() << "no system font";
    using engine::HorizontalWrapMode;
    struct Case {
        const char* text;
        HorizontalWrapMode overflow;
        bool bestFit;
        int minInkHeight;  // the tallest ink at least, in pixels
        bool staysInside;
    };
    const Case cases[] = {
        // Drawn at its font size (30) the name is cut: too wide for one line, its second line
        // below the rectangle.
        {"Energy Recovery", HorizontalWrapMode::Wrap, false, 0, false},
        {"Energy Recovery", HorizontalWrapMode::Wrap, true, 6, true},
        {"Chain Lightning", HorizontalWrapMode::Overflow, false, 0, false},
        {"Chain Lightning", HorizontalWrapMode::Overflow, true, 6, true},
        // A short text grows to the largest size that fits the 30 pixels' height.
        {"Heal", HorizontalWrapMode::Wrap, true, 15, true},
    };
    const core::Rect rect{20, 20, 100, 30};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.bestFit ? " best fit" : ""));
        engine::GameObject* go = uitest::MakeRect("Label", nullptr, At(0, 0, 100, 30));
        auto* text = go->AddComponent<engine::Text>();
        text->SetText(c.text);
        text->fontSize = c.bestFit ? 8 : 30;
        text->resizeTextForBestFit = c.bestFit;
        text->resizeTextMinSize = 4;
        text->resizeTextMaxSize = 40;
        text->horizontalOverflow = c.overflow;
        text->verticalOverflow = engine::VerticalWrapMode::Overflow;
        text->alignment = engine::TextAnchor::MiddleCenter;
        auto target = engine::Texture2D::Create(140, 70);
        drawer->Draw(*target, *text, rect, {0, 0, 140, 70}, core::Color{1, 1, 1, 1}, 1.0f);
        int outside = 0, top = -1, bottom = 1 << 30;
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 140; ++x) {
                if (target->GetPixel32(x, y).a == 0)
                    continue;
                outside += x < 20 || x >= 120 || y < 20 || y >= 50;
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
        }
        ASSERT_GE(top, 0) << "nothing drawn";
        if (c.staysInside)
            EXPECT_EQ(outside, 0);
        else
            EXPECT_GT(outside, 0);
        EXPECT_GE(top - bottom + 1, c.minInkHeight);
    }
}

// Whatever size a text and its canvas's scale come to, the font is opened at a whole number of
// pixels it can be set to: rounded down (never drawn wider than measured), at least one pixel,
// at most the largest size the drawer opens; drawing at each logs no error.
TEST_F(TtfTextDrawerTest, OpensTheFontOnlyAtSizesItCanBeSetTo) {
    auto drawer = engine::TtfTextDrawer::Open(engine::TtfTextDrawer::DefaultFontPath());
    ASSERT_NE(drawer, nullptr) << "no system font (the README installs DejaVu Sans)";
    struct Case {
        int fontSize;
        float scale;
        int pixels;
    };
    const Case cases[] = {
        {0, 1.0f, 1},     {14, 0.01f, 1},     {14, 0.05f, 1},     {14, 0.5f, 7},
        {14, 1.0f, 14},   {14, 1.5f, 21},     {38, 2.0f / 3, 25}, {13, 1.7f, 22},
        {40, 12.8f, 512}, {300, 100.0f, 512}, {-5, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fontSize << " at " << c.scale);
        EXPECT_EQ(engine::TtfTextDrawer::PixelsOf(static_cast<float>(c.fontSize) * c.scale),
                  c.pixels);
        engine::GameObject* go = uitest::MakeRect("Label", nullptr, At(0, 0, 60, 20));
        auto* text = go->AddComponent<engine::Text>();
        text->SetText("Attack 100");
        text->fontSize = c.fontSize;
        auto target = engine::Texture2D::Create(100, 40);
        drawer->Draw(*target, *text, {10, 10, 60 * c.scale, 20 * c.scale}, {0, 0, 100, 40},
                     core::Color{1, 1, 1, 1}, c.scale);
    }
    for (const float odd : {std::nanf(""), -std::numeric_limits<float>::infinity(), 0.999f})
        EXPECT_EQ(engine::TtfTextDrawer::PixelsOf(odd), 1) << odd;
    EXPECT_EQ(engine::TtfTextDrawer::PixelsOf(std::numeric_limits<float>::infinity()), 512);
}

}  // namespace
