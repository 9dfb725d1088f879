/*
 * Drives the camera from the keyboard, one frame at a time. Update works out a position and a size
 * from the held keys, clamps both to the arena, lets a running glide replace them, and only then
 * writes them to the transform and the camera. The glide lives across frames in isResetting,
 * timerReset and the start values captured when it began. Keys are read through Held and Pressed,
 * which prefer the injected functions to the engine's input.
 */
#include "match/tutorial/CameraVideoTuto.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/control/Player_UI.h"
#include "match/session/Round_Manager.h"

namespace {
using engine::KeyCode;

// Relies on a letter's KeyCode having the value of its character; the callers pass lower case.
constexpr KeyCode Letter(char c) {
    return static_cast<KeyCode>(c);
}
}  // namespace

bool CameraVideoTuto::Held(KeyCode key) const {
    return keyHeld ? keyHeld(key) : engine::Input::GetKey(key);
}

bool CameraVideoTuto::Pressed(KeyCode key) const {
    return keyPressed ? keyPressed(key) : engine::Input::GetKeyDown(key);
}

void CameraVideoTuto::Start() {
    isResetting = false;
    timerReset = 0.0f;
}

void CameraVideoTuto::SetHudShown(bool shown) {
    Round_Manager* rounds = Round_Manager::Instance();
    if (rounds == nullptr) {
        return;
    }
    engine::GameObject* bar = rounds->topBar.get();
    // Only hiding touches the animator; showing activates the bar and leaves the animator as it
    // is.
    if (!shown && bar != nullptr) {
        if (auto* animator = bar->GetComponent<engine::Animator>()) {
            animator->SetEnabled(false);
        }
    }
    if (Player_UI* ui = rounds->Players_UI.get()) {
        ui->gameObject()->SetActive(shown);
    }
    if (bar != nullptr) {
        bar->SetActive(shown);
    }
}

void CameraVideoTuto::Update() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    engine::Transform* t = transform();
    const float dt = engine::Time::deltaTime();

    // Pan: the held arrows' directions summed, at MoveSpeed whatever the diagonal.
    core::Vector3 direction;
    if (Held(KeyCode::UpArrow)) {
        direction = direction + t->up();
    }
    if (Held(KeyCode::DownArrow)) {
        direction = direction - t->up();
    }
    if (Held(KeyCode::RightArrow)) {
        direction = direction + t->right();
    }
    if (Held(KeyCode::LeftArrow)) {
        direction = direction - t->right();
    }
    core::Vector3 position = t->position() + direction.normalized() * (MoveSpeed * dt);

    if (Held(KeyCode::Keypad0)) {
        SetHudShown(false);
    } else if (Held(KeyCode::Keypad1)) {
        SetHudShown(true);
    }

    // Zoom: in and out held together cancel out.
    float size = camera != nullptr ? camera->orthographicSize : kFullHalfHeight;
    float rate = 0.0f;
    if (Held(Letter('z')) || Held(KeyCode::KeypadPlus)) {
        rate -= ZoomSpeed;
    }
    if (Held(Letter('a')) || Held(KeyCode::KeypadMinus)) {
        rate += ZoomSpeed;
    }
    // Must come before the limits below: a size above 540 would make them negative and give
    // std::clamp a low bound above its high one, which is undefined.
    size = std::clamp(size + rate * dt, kMinHalfHeight, kFullHalfHeight);

    // Framing: the view stays inside the arena (16:9), centred at the full view.
    const float xLimit = kHalfWidth * (1.0f - size / kFullHalfHeight);
    // At size 270 the limits are x 480 and y 270. The view is then 480 by 270 to each side of its
    // centre, so its edge just reaches 960 by 540. At 540 both limits are 0, which pins the camera
    // to the centre.
    const float yLimit = kFullHalfHeight - size;
    position.x = std::clamp(position.x, -xLimit, xLimit);
    position.y = std::clamp(position.y, -yLimit, yLimit);
    position.z = kDepth;

    // The glide back overrides this frame's pan and zoom.
    if (!isResetting && (Held(Letter('r')) || Held(KeyCode::KeypadMultiply))) {
        isResetting = true;
        timerReset = 0.0f;
        reset_startPosition = t->position();
        reset_startSize = camera != nullptr ? camera->orthographicSize : kFullHalfHeight;
    }
    if (isResetting) {
        const core::Vector3 full{0.0f, 0.0f, kDepth};
        // The time is tested before it advances, so the first frame draws the start itself and the
        // last lands exactly on the full view. From size 100 with ResetTime 2, a timer at 0.5
        // gives f 0.25 and size 210. A ResetTime of 0 jumps there at once.
        if (timerReset >= ResetTime) {
            size = kFullHalfHeight;
            position = full;
            isResetting = false;
            timerReset = 0.0f;
        } else {
            const float f = ResetTime > 0.0f ? timerReset / ResetTime : 1.0f;
            size = reset_startSize + (kFullHalfHeight - reset_startSize) * f;
            position = reset_startPosition + (full - reset_startPosition) * f;
            timerReset += dt;
        }
    }
    if (camera != nullptr) {
        camera->orthographicSize = size;
    }
    t->SetPosition(position);

    if (Pressed(KeyCode::Space)) {
        if (Round_Manager* rounds = Round_Manager::Instance()) {
            rounds->Btn_EndTurn();
        }
    }
}

void CameraVideoTuto::Register() {
    engine::ComponentRegistry::Register<CameraVideoTuto>("CameraVideoTuto")
        .Member("MoveSpeed", &CameraVideoTuto::MoveSpeed)
        .Member("ZoomSpeed", &CameraVideoTuto::ZoomSpeed)
        .Member("ResetTime", &CameraVideoTuto::ResetTime);
}
