// The video camera's keyboard: pan and zoom within the arena's frame, the glide back to the
// full view, the HUD keys and the end of turn, with keys from a scripted source.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/tutorial/CameraVideoTuto.h"

namespace {

using engine::KeyCode;
// A frame length that adds up exactly, so that the glide's end falls on a known frame.
constexpr double kFrame = 0.125;

class CameraVideoTutoTest : public matchtest::MatchFixture {
protected:
    // The camera with its controller (after LoadArena, which replaces the scene, when a test
    // needs the match).
    void Make() {
        engine::GameObject* object = engine::GameObject::Create("VideoCamera");
        camera_ = object->AddComponent<engine::Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = CameraVideoTuto::kFullHalfHeight;
        object->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        tuto_ = object->AddComponent<CameraVideoTuto>();
        tuto_->keyHeld = [this](KeyCode key) { return held_.contains(key); };
        tuto_->keyPressed = [this](KeyCode key) { return pressed_.contains(key); };
        Step(kFrame);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        MatchFixture::TearDown();
    }
    // Holds the keys for `frames` frames of kFrame seconds, then lets them go.
    void Hold(std::set<KeyCode> keys, int frames) {
        held_ = std::move(keys);
        for (int i = 0; i < frames; ++i) {
            Step(kFrame);
        }
        held_.clear();
    }
    core::Vector3 Position() const { return tuto_->transform()->position(); }
    float Size() const { return camera_->orthographicSize; }
    static KeyCode Letter(char c) { return static_cast<KeyCode>(c); }

    engine::Camera* camera_ = nullptr;
    CameraVideoTuto* tuto_ = nullptr;
    std::set<KeyCode> held_;
    std::set<KeyCode> pressed_;
};

TEST_F(CameraVideoTutoTest, AtTheFullViewTheCameraIsHeldAtTheCentre) {
    Make();
    Hold({KeyCode::UpArrow, KeyCode::RightArrow}, 5);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
    EXPECT_FLOAT_EQ(Position().z, -10.0f);
    // Zooming out further stays at 540.
    Hold({Letter('a')}, 3);
    EXPECT_FLOAT_EQ(Size(), 540.0f);
}

TEST_F(CameraVideoTutoTest, ZoomAndPanStayWithinTheArena) {
    Make();
    const struct {
        const char* name;
        std::set<KeyCode> keys;
        int frames;
        float size;
    } cases[] = {
        {"Z zooms in at 200 a second", {Letter('z')}, 8, 340.0f},
        {"keypad plus zooms in too", {KeyCode::KeypadPlus}, 8, 340.0f},
        {"both directions cancel out", {Letter('z'), Letter('a')}, 8, 540.0f},
        {"never below 5", {Letter('z')}, 40, 5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera_->orthographicSize = 540.0f;
        tuto_->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        Hold(c.keys, c.frames);
        EXPECT_NEAR(Size(), c.size, 1e-3f);
    }
    // At half-height 340 the view may move 960 x 200/540 across and 200 up.
    camera_->orthographicSize = 340.0f;
    Hold({KeyCode::RightArrow, KeyCode::UpArrow}, 30);
    EXPECT_NEAR(Position().x, 960.0f * 200.0f / 540.0f, 1e-2f);
    EXPECT_NEAR(Position().y, 200.0f, 1e-2f);
    Hold({KeyCode::LeftArrow, KeyCode::DownArrow}, 60);
    EXPECT_NEAR(Position().x, -960.0f * 200.0f / 540.0f, 1e-2f);
    EXPECT_NEAR(Position().y, -200.0f, 1e-2f);
}

TEST_F(CameraVideoTutoTest, ADiagonalPansAtTheSameSpeed) {
    Make();
    camera_->orthographicSize = 100.0f;
    Hold({KeyCode::UpArrow, KeyCode::RightArrow}, 1);
    const core::Vector3 p = Position();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 300.0f * kFrame, 1e-3f);
    EXPECT_NEAR(p.x, p.y, 1e-4f);
}

TEST_F(CameraVideoTutoTest, TheGlideBackTakesTwoSecondsAndOverridesPanAndZoom) {
    Make();
    camera_->orthographicSize = 140.0f;
    tuto_->transform()->SetPosition({400.0f, 200.0f, -10.0f});
    Hold({Letter('r')}, 1);
    EXPECT_TRUE(tuto_->isResetting);
    // Halfway (1 s in), with pan and zoom keys held, the blend alone decides.
    Hold({KeyCode::LeftArrow, Letter('z')}, 8);
    EXPECT_NEAR(Size(), 140.0f + (540.0f - 140.0f) * 1.0f / 2.0f, 1e-2f);
    EXPECT_NEAR(Position().x, 200.0f, 1e-2f);
    EXPECT_NEAR(Position().y, 100.0f, 1e-2f);
    Hold({}, 7);
    EXPECT_TRUE(tuto_->isResetting);
    Hold({}, 1);
    EXPECT_FALSE(tuto_->isResetting);
    EXPECT_FLOAT_EQ(tuto_->timerReset, 0.0f);
    EXPECT_FLOAT_EQ(Size(), 540.0f);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
}

TEST_F(CameraVideoTutoTest, AtTimeScaleZeroNothingMovesButSpaceStillEndsTheTurn) {
    LoadArena();
    Make();
    rounds().player_turn = control().player_owner;
    rounds().isPlaying = true;
    camera_->orthographicSize = 300.0f;
    engine::Time::SetTimeScale(0.0f);
    Hold({KeyCode::UpArrow, Letter('z')}, 5);
    EXPECT_FLOAT_EQ(Size(), 300.0f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
    Hold({KeyCode::KeypadMultiply}, 5);
    EXPECT_TRUE(tuto_->isResetting);
    EXPECT_FLOAT_EQ(Size(), 300.0f);

    ASSERT_FALSE(control().isEndTurnRequested);
    pressed_ = {KeyCode::Space};
    Step(kFrame);
    pressed_.clear();
    EXPECT_TRUE(control().isEndTurnRequested);
}

TEST_F(CameraVideoTutoTest, TheKeypadHidesAndShowsTheHud) {
    LoadArena();
    Make();
    Player_UI* ui = rounds().Players_UI.get();
    ASSERT_NE(ui, nullptr);
    Hold({KeyCode::Keypad0, KeyCode::Keypad1}, 1);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    Hold({KeyCode::Keypad1}, 1);
    EXPECT_TRUE(ui->gameObject()->activeSelf());
}

}  // namespace
