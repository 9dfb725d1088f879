/*
 * Animates four display pieces by frame time: two lights that turn, a wave that destroys itself
 * and a text that hides itself. The lights check their owner against the local side in Update and
 * switch their object off on a mismatch. The wave and the text each count seconds in a field of
 * their own, and the four share no state.
 */
#include "match/arena/CoreVisuals.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/TowerScript.h"
#include "match/session/MatchDefines.h"

void LightsCore::Update() {
    if (ArenaSession::LocalSide() != owner) {
        gameObject()->SetActive(false);
        return;
    }
    transform()->Rotate({0.0f, 0.0f, RotationSpeed * engine::Time::deltaTime()});
}

void LightsCore::Register() {
    engine::ComponentRegistry::Register<LightsCore>("LightsCore")
        .Member("RotationSpeed", &LightsCore::RotationSpeed)
        .Member("owner", &LightsCore::owner);
}

void FoxLightEndGame::Update() {
    if (ArenaSession::LocalSide() != owner) {
        gameObject()->SetActive(false);
        return;
    }
    // The sign of RotationSpeed holds the direction of the swing. The angle is brought into 0 to
    // 360 first, so the limits must lie in that range too.
    float step = RotationSpeed * engine::Time::deltaTime();
    float angle = std::fmod(transform()->localEulerAngles().z, 360.0f);
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    // The step is tested before it is made, so the light turns back without passing a limit. With
    // limits 30 and 60, angle 59.5 and step 1, 60.5 is too far: the speed changes sign and the
    // light goes to 58.5.
    if (angle + step < LimitRotation1 || angle + step > LimitRotation2) {
        RotationSpeed = -RotationSpeed;
        step = -step;
    }
    transform()->Rotate({0.0f, 0.0f, step});
}

void FoxLightEndGame::Register() {
    engine::ComponentRegistry::Register<FoxLightEndGame>("FoxLightEndGame")
        .Member("RotationSpeed", &FoxLightEndGame::RotationSpeed)
        .Member("owner", &FoxLightEndGame::owner)
        .Member("LimitRotation1", &FoxLightEndGame::LimitRotation1)
        .Member("LimitRotation2", &FoxLightEndGame::LimitRotation2);
}

void ReflectionWave::Awake() {
    if (auto* picture = GetComponent<engine::Image>()) {
        mat = picture->material;
    }
}

void ReflectionWave::Update() {
    elapsedTime += engine::Time::deltaTime();
    if (mat) {
        // With the default speed and life the value runs from 0 to 2.0 * 0.5 * 0.1 = 0.1.
        mat->SetFloat("_wave_percent", elapsedTime * speed * 0.1f);
    }
    if (elapsedTime >= lifeTime) {
        engine::Destroy(gameObject());
    }
}

void ReflectionWave::Register() {
    engine::ComponentRegistry::Register<ReflectionWave>("ReflectionWave")
        .Member("speed", &ReflectionWave::speed)
        .Member("lifeTime", &ReflectionWave::lifeTime);
}

void TowerStats::Awake() {
    diplayDuration = MatchDefines::Float("HERO_STATS_DISPLAY_DURATION", diplayDuration);
}

// Restarts the count from 0, even while the text is already showing. The text itself is enabled by
// the next Update.
void TowerStats::Show() {
    Stop(false);
    time = 0.0f;
    auto* text = GetComponent<engine::Text>();
    TowerScript* tower = GetComponentInParent<TowerScript>();
    if (text != nullptr && tower != nullptr) {
        text->SetText(std::to_string(tower->Attack(nullptr)));
    }
}

void TowerStats::Update() {
    if (time == -1.0f) {
        return;
    }
    time += engine::Time::deltaTime();
    if (auto* text = GetComponent<engine::Text>()) {
        text->SetEnabled(true);
    }
    if (time > 2.0f * diplayDuration) {
        Stop(false);
    }
}

// With onlyDesactive the count goes on, so the next Update shows the text again; without it, time
// returns to -1 and Update rests.
void TowerStats::Stop(bool onlyDesactive) {
    if (!onlyDesactive) {
        time = -1.0f;
    }
    if (auto* text = GetComponent<engine::Text>()) {
        text->SetEnabled(false);
    }
}

void TowerStats::Register() {
    engine::ComponentRegistry::Register<TowerStats>("TowerStats");
}
