#pragma once

#include <cstdint>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class RawImage;
class RectTransform;
}  // namespace engine
class HeroScript;
class ItemMummy;

// A bandage between two mummies of the mummy item: it grows from the earlier mummy to the later
// one over 0.6 s, then stays where it was placed (mummies do not move). An opponent hero
// crossing it (once it is half a second old) is handed to the item, and two stakes fly at that
// hero from its ends. On the client of the line's opponent it is invisible but for 0.75 s after
// each contact. It lives on the "Bandage" child of a pooled line object (a UI object with the
// raw image, the box trigger and this component, made at first use).
class ItemMummyLine : public engine::Behaviour {
public:
    static constexpr const char* kChildName = "Bandage";
    static constexpr float SHOW_DURATION = 0.75f;
    static constexpr float kGrowDuration = 0.6f;
    static constexpr float kTextureLength = 256.0f;
    static constexpr float kSpawnDelay = 0.5f;

    engine::Ref<engine::GameObject> hero1;  // the earlier mummy
    engine::Ref<engine::GameObject> hero2;
    engine::Ref<HeroScript> hero;  // hero1's hero: the source of the line's damage
    ItemMummy* item = nullptr;     // the item hands its lines back before it goes
    bool spawned = true;
    float timeHide = -1.0f;
    bool isOnOppClient = false;
    bool isInInitializationStep = false;
    float initializationTimer = 0.0f;

    // The line component of a pooled line object, its parts made when missing.
    static ItemMummyLine* Of(engine::GameObject* line);

    void SetTargets(ItemMummy* _item, HeroScript* _hero, engine::GameObject* _hero1,
                    engine::GameObject* _hero2);
    void OnSpawnDelay() { spawned = false; }
    void Show();
    void UpdateTargetsPos();
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    engine::RectTransform* rect() const;
    engine::RawImage* image() const;
    engine::BoxCollider2D* box() const;
    // The pooled object the item knows.
    engine::GameObject* lineObject() const;

    // The 0.6 s pulse of the line's height, on the long-lived GameManager object when there
    // is one, else on the line.
    static void CoroutineSwingLine(engine::GameObject* _line);

    static void Register();

private:
    void EnsureParts();
    // Between two points: midpoint, the angle of hero1 - hero2, width, box and tiling.
    void PlaceBetween(const core::Vector3& a, const core::Vector3& b);
    static engine::Routine Swing(engine::Ref<ItemMummyLine> line);
    engine::Routine SpawnDelay(uint32_t generation);
    uint32_t generation_ = 0;
};

// A stake flying from a bandage's end at the hero that crossed it: it sticks within reach of
// its target, fades out over a second and goes back to its pool.
class ItemMummyStake : public engine::Behaviour {
public:
    static constexpr float kFadeDuration = 1.0f;

    engine::Ref<engine::GameObject> goTarget;
    bool isInit = false;
    bool hasHit = false;
    float fadeTimer = 0.0f;

    void InitStake(engine::GameObject* _goTarget, const core::Vector3& _startPosition);
    void Update() override;

    static void Register();
};

// The spikes a mummy strikes back with: their expand animation, then back to the pool 1.1 s
// later.
class ItemMummySpikes : public engine::Behaviour {
public:
    static constexpr float kLifetime = 1.1f;

    // Spikes from the pool on `hero`'s child at `path`, centred, named `name` and started. A
    // parked pool object stays under the pool's inactive container until it is given a parent,
    // and could neither play nor go back: without that child nothing is shown.
    static void StrikeBackOn(HeroScript& hero, const char* path, const char* name);
    void InitSpikes();

    static void Register();

private:
    engine::Routine ReleaseLater();
};
