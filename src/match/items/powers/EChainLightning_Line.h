#pragma once

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/CachedComponent.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class RawImage;
class RectTransform;
class Texture2D;
}  // namespace engine
class Entity_LightningChains;
class HeroScript;

// One lightning chain between two heroes of the chains power's side: an invisible line with a
// box trigger along it that follows its two heroes every frame. An opponent hero that crosses it
// (once the chain is half a second old) is handed to the power; the chain shows itself only
// while it flashes. It lives on the "Chain" child of a pooled line object (a UI object with
// the raw image, the box trigger and this component, made at first use).
class EChainLightning_Line : public engine::Behaviour {
public:
    static constexpr const char* kChildName = "Chain";
    // The texture repeats along the chain every this many scene units.
    static constexpr float kTextureLength = 512.0f;
    static constexpr float kSpawnDelay = 0.5f;

    std::shared_ptr<engine::Texture2D> textureRedTeam;
    std::shared_ptr<engine::Texture2D> textureBlueTeam;
    engine::Ref<HeroScript> hero1;  // the source of the chain's damage
    engine::Ref<HeroScript> hero2;
    Entity_LightningChains* eChainLightning = nullptr;  // the power outlives its chains
    bool spawned = true;
    bool isInInitializationStep = false;
    float initializationTimer = 0.0f;

    // The chain component of a pooled line object, its parts made when missing.
    static EChainLightning_Line* Of(engine::GameObject* line);

    void SetTargets(Entity_LightningChains* _eChainLightning, HeroScript* _hero1,
                    HeroScript* _hero2);
    void OnSpawnDelay() { spawned = false; }
    // Between the two heroes' positions: midpoint, angle, width, trigger box and texture tiling.
    void Place();
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    engine::RectTransform* rect() const;
    engine::RawImage* image() const;
    engine::BoxCollider2D* box() const;

    // The flash: shown, the height pulsed over 0.6 s, then hidden again. Runs on the long-lived
    // GameManager object when there is one, else on the chain.
    static void CoroutineSwingLine(engine::GameObject* _line);
    // The height of a swinging line of rest height h at e seconds.
    static float SwingHeight(float h, float e);

    static void Register();

private:
    void EnsureParts();
    static engine::Routine Swing(engine::Ref<EChainLightning_Line> line);
    engine::Routine SpawnDelay(uint32_t generation);
    uint32_t generation_ = 0;
    // Placed every frame: its parts are remembered rather than looked up each time.
    engine::CachedComponent<engine::RectTransform> rect_;
    engine::CachedComponent<engine::RawImage> image_;
    engine::CachedComponent<engine::BoxCollider2D> box_;
};
