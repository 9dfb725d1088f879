#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "data/GDDefines.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MediaSystems.h"
#include "engine/ui/Screen.h"
#include "engine/window/WindowPresenter.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/FirstTurn.h"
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

}  // namespace
