#pragma once

#include <functional>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/ui/Input.h"

// A developer's camera controller for recording tutorial videos of a match. Placed on the match
// scene's orthographic camera, it pans and zooms over the arena from the keyboard, glides back
// to the full view, hides or shows the match HUD and ends the turn. No other code refers to it.
//
// Its limits frame the 1920 x 1080 arena centred on the origin: the half-height stays within
// 5..540 and the view never leaves the arena; at the full view (540) the camera is held at the
// centre, at depth -10. Every movement counts scaled time, so at time scale 0 it stands still
// (the space key still ends the turn).
//
// Keys (held unless said): arrows pan, Z / keypad plus zoom in, A / keypad minus zoom out,
// keypad 0 hides the HUD and the top bar, keypad 1 shows them again, R / keypad multiply starts
// the glide back, space (pressed) ends the turn like the end-turn button.
class CameraVideoTuto : public engine::Behaviour {
public:
    static constexpr float kFullHalfHeight = 540.0f;
    static constexpr float kMinHalfHeight = 5.0f;
    static constexpr float kHalfWidth = 960.0f;
    static constexpr float kDepth = -10.0f;

    // World units per second of scaled time.
    float MoveSpeed = 300.0f;
    // Half-height units per second.
    float ZoomSpeed = 200.0f;
    // Seconds of the glide back to the full view.
    float ResetTime = 2.0f;
    bool isResetting = false;
    float timerReset = 0.0f;
    core::Vector3 reset_startPosition;
    float reset_startSize = kFullHalfHeight;

    // Where the keys come from: by default the engine's input, which the window presenter feeds
    // while a window is open (a headless run has no keyboard). Tests put their own here.
    std::function<bool(engine::KeyCode)> keyHeld;
    std::function<bool(engine::KeyCode)> keyPressed;

    void Start() override;
    void Update() override;

    static void Register();

private:
    bool Held(engine::KeyCode key) const;
    bool Pressed(engine::KeyCode key) const;
    void SetHudShown(bool shown);
};
