#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/GDDefines.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MediaSystems.h"
#include "engine/ui/Screen.h"
#include "engine/window/WindowPresenter.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/FirstTurn.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "match/support/MatchArena.h"

namespace {

// A clear lane of the arena, between the west obstacle and the left border.
constexpr float kLane = -540.0f;
constexpr int kWidth = 960;
constexpr int kHeight = 540;

// The arena in a window under SDL's dummy video driver, played with the mouse as a person
// plays it: the window's events go through the presenter, the press lands on the hero through
// the camera, the drag aims and the release flicks.
class WindowAimTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto presenter = engine::WindowPresenter::Open({kWidth, kHeight, false}, {});
        ASSERT_NE(presenter, nullptr);
        engine::Presenters::Set(std::move(presenter));
        engine::MediaSystems::EnsureHooks();
        // The client's cameras follow the UI's screen (the window's size), as here.
        engine::Camera::SetScreenSource([] {
            return engine::Camera::ScreenSize{engine::Screen::width(), engine::Screen::height()};
        });
        LoadArena();
        matchtest::LaunchFirstTurn();
    }
    void TearDown() override {
        engine::Presenters::Set(nullptr);
        engine::Camera::SetScreenSource(nullptr);
        MatchFixture::TearDown();
    }

    // The window pixel (y down from the top) that shows a world point.
    static SDL_Point PixelOf(core::Vector2 world) {
        const core::Vector2 s = MatchPointer::WorldToScreen({world.x, world.y, 0.0f});
        return {static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(kHeight - s.y))};
    }
    // The world point at a window pixel's centre (through the camera, read independently).
    static core::Vector2 WorldOf(SDL_Point pixel) {
        const engine::Camera* camera = engine::Camera::main();
        const core::Vector3 w =
            camera->ScreenToWorldPoint({static_cast<float>(pixel.x) + 0.5f,
                                        static_cast<float>(kHeight - pixel.y) - 0.5f, 10.0f});
        return {w.x, w.y};
    }
    static void PushButton(uint32_t type, SDL_Point at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = at.x;
        e.button.y = at.y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushMotion(SDL_Point at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = at.x;
        e.motion.y = at.y;
        e.motion.state = SDL_BUTTON_LMASK;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // How many pixels of the last frame within `radius` of a screen point pass the test.
    template <class Test>
    static int CountAround(core::Vector2 screen, float inner, float radius, Test test) {
        auto* window = dynamic_cast<engine::WindowPresenter*>(&engine::Presenters::Current());
        const engine::Texture2D& frame = window->frame();
        int count = 0;
        for (int y = static_cast<int>(screen.y - radius); y <= static_cast<int>(screen.y + radius);
             ++y) {
            for (int x = static_cast<int>(screen.x - radius);
                 x <= static_cast<int>(screen.x + radius); ++x) {
                const float d = std::hypot(x + 0.5f - screen.x, y + 0.5f - screen.y);
                if (d < inner || d > radius || x < 0 || y < 0 || x >= frame.width() ||
                    y >= frame.height()) {
                    continue;
                }
                if (test(frame.GetPixel32(x, y))) {
                    ++count;
                }
            }
        }
        return count;
    }
    // Window events reach the game in the frame after the one whose presentation took them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step(1.0 / 60.0);
        }
    }
};

TEST_F(WindowAimTest, TheWindowShowsTheArenaThroughTheCameraAtItsOwnSize) {
    EXPECT_EQ(engine::Screen::width(), kWidth);
    EXPECT_EQ(engine::Screen::height(), kHeight);
    // The arena's centre is the window's centre; the pointer there reads the canvas origin.
    const SDL_Point centre = PixelOf({0.0f, 0.0f});
    EXPECT_EQ(centre.x, kWidth / 2);
    EXPECT_EQ(centre.y, kHeight / 2);
    PushMotion({centre.x + 100, centre.y});
    Frames(2);
    const core::Vector2 local = control().PointerCanvasLocal();
    const core::Vector2 expected = WorldOf({centre.x + 100, centre.y});
    EXPECT_NEAR(local.x, expected.x, 0.01f);
    EXPECT_NEAR(local.y, expected.y, 0.01f);
    // 100 pixels are far more than 100 units: the window shows the whole arena.
    EXPECT_GT(local.x, 300.0f);
}

TEST_F(WindowAimTest, AMouseDragOnAHeroFlicksItAlongTheDragAtItsStrength) {
    const float maxAmplitude = GDDefines::GetFloat("MOVE_MAX_AMPLITUDE");
    const struct {
        const char* name;
        float dx, dy;  // the drag in pixels, right and up
        bool clamped;
    } cases[] = {
        {"short drag to the right", 55.0f, 0.0f, false},
        {"drag up and left", -30.0f, 40.0f, false},
        {"drag past the maximum", 0.0f, -200.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        HeroScript& h = hero(1);
        h.transform()->SetPosition({kLane, 0.0f, 0.0f});
        Frames(1);
        const SDL_Point press = PixelOf({kLane, 0.0f});
        const SDL_Point end{press.x + static_cast<int>(c.dx), press.y - static_cast<int>(c.dy)};

        PushButton(SDL_MOUSEBUTTONDOWN, press);
        Frames(2);
        ASSERT_EQ(control().goSelectedHero.get(), h.gameObject()) << "the press found the hero";
        PushMotion(end);
        Frames(2);
        ASSERT_TRUE(control().goHeroArrow->gameObject()->activeSelf());
        PushButton(SDL_MOUSEBUTTONUP, end);
        Frames(2);

        ASSERT_EQ(h.movesPlayed, 1);
        const core::Vector2 drag = WorldOf(end) - WorldOf(press);
        const core::Vector2 v = h.RigidbodyHero()->velocity();
        // The direction is the drag's on the arena (the window's y runs down).
        EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(drag.y, drag.x), 0.01f);
        // The strength: speed times the drag length in arena units, at most the maximum.
        const float amplitude = c.clamped ? maxAmplitude : drag.magnitude();
        ASSERT_EQ(c.clamped, drag.magnitude() > maxAmplitude);
        EXPECT_NEAR(v.magnitude(), h.get_speed() * amplitude, 0.5f);
    }
}

TEST_F(WindowAimTest, TheHeldArrowShowsItsBodyItsProjectionCircleAndItsGauge) {
    const auto light = [](core::Color32 c) { return c.r > 150 && c.g > 150 && c.b > 150; };
    const auto white = [](core::Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    const auto gauge = [](core::Color32 c) { return c.r > 200 && c.g < 140 && c.b < 80; };
    // Aiming up the clear lane: the body runs from the hero along the drag.
    HeroScript& h = hero(1);
    h.transform()->SetPosition({kLane, -300.0f, 0.0f});
    Frames(1);
    const SDL_Point press = PixelOf({kLane, -300.0f});
    PushButton(SDL_MOUSEBUTTONDOWN, press);
    Frames(2);
    PushMotion({press.x, press.y - 60});
    Frames(2);
    HeroArrow& arrow = *control().goHeroArrow;
    ASSERT_TRUE(arrow.gameObject()->activeSelf());
    ASSERT_EQ(arrow.GetCurrentHit().Collider.get(), nullptr);
    EXPECT_GT(CountAround(MatchPointer::WorldToScreen({kLane, -100.0f, 0.0f}), 0.0f, 3.0f, light),
              0);
    EXPECT_EQ(CountAround(MatchPointer::WorldToScreen({kLane + 200.0f, -100.0f, 0.0f}), 0.0f, 3.0f,
                          light),
              0);

    // A hero of the side on the line: the ring marks the contact, the gauge fills the body.
    hero(2).transform()->SetPosition({kLane, 0.0f, 0.0f});
    Frames(3);
    ASSERT_NE(arrow.GetCurrentHit().Collider.get(), nullptr);
    const core::Vector2 ring =
        MatchPointer::WorldToScreen(arrow.transformHeroProjection->position());
    const float r = 50.0f * (kHeight / 2.0f) / engine::Camera::main()->orthographicSize;
    EXPECT_GT(CountAround(ring, r * 0.7f, r + 1.0f, white), 8);
    EXPECT_EQ(CountAround(ring, 0.0f, r * 0.4f, white), 0);
    EXPECT_GT(CountAround(MatchPointer::WorldToScreen({kLane, -200.0f, 0.0f}), 0.0f, 4.0f, gauge),
              0);
    // The frame is kept in the test's folder for a look (arena-aimed-hero.png).
    EXPECT_TRUE(engine::Presenters::Current().SaveScreenshot("arena-aimed-hero.png"));
}

}  // namespace
