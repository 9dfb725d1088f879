#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "match/api/GameConstants.h"

namespace engine {
class Material;
}

// The ring of lights around a core; only the local player's core keeps it.
class LightsCore : public engine::Behaviour {
public:
    float RotationSpeed = 50.0f;  // degrees per second
    GameConstants::PLAYER_ID owner = GameConstants::PLAYER_ID::PLAYER_1;

    void Update() override;

    static void Register();
};

// The end-of-game light: swings between two angles; only the local player's keeps it.
class FoxLightEndGame : public engine::Behaviour {
public:
    float RotationSpeed = 0.0f;  // degrees per second
    GameConstants::PLAYER_ID owner = GameConstants::PLAYER_ID::PLAYER_1;
    float LimitRotation1 = 0.0f;  // degrees
    float LimitRotation2 = 0.0f;  // degrees

    void Update() override;

    static void Register();
};

// The wave a fallen structure leaves: drives its material's "_wave_percent" and goes after
// lifeTime seconds.
class ReflectionWave : public engine::Behaviour {
public:
    float speed = 0.5f;
    float lifeTime = 2.0f;  // seconds
    std::shared_ptr<engine::Material> mat;
    float elapsedTime = 0.0f;

    void Awake() override;
    void Update() override;

    static void Register();
};

// A small attack text on a tower or portal, shown for twice the stats display time.
class TowerStats : public engine::Behaviour {
public:
    // Seconds shown; -1 when idle.
    float time = -1.0f;
    int32_t currentIndex = -1;
    float diplayDuration = 1.0f;

    void Awake() override;
    void Update() override;
    void Show();
    void Stop(bool onlyDesactive);

    static void Register();
};
