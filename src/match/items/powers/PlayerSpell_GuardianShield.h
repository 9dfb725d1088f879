#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

// The rampart's shield over a building: it shrinks into place when it appears, grows and
// flashes its damaged look when it absorbs a hit with charges left, and grows, turns broken,
// fades and goes back to its pool when its last charge is spent. The three animations run
// independently, on the game's scaled time; sizes are canvas units.
class PlayerSpell_GuardianShield : public engine::Behaviour {
public:
    static constexpr const char* kName = "GuardianShield";
    static constexpr float kRestSize = 100.0f;
    static constexpr float kAlpha = 0.75f;

    std::shared_ptr<engine::Sprite> sprite_ShieldActive;
    std::shared_ptr<engine::Sprite> sprite_ShieldDamaged;
    std::shared_ptr<engine::Sprite> sprite_ShieldBroken;
    bool isShieldInitializing = false;
    bool isShieldDamaged = false;
    bool isShieldBroken = false;
    float timerInit = 0.0f;
    float timerDamage = 0.0f;
    float timerDestruction = 0.0f;

    engine::Ref<engine::RectTransform> picture;  // the drawn shield

    // Its picture child ("Picture"), made when missing.
    void Awake() override;
    engine::Image* PictureImage() const;
    void InitShield();
    void OnShieldHit() { isShieldDamaged = true; }
    void OnShieldBreak() { isShieldBroken = true; }
    void Update() override;
    void Step(float t);
    float Size() const;

    // What a building does with its absorb count: a first charge shows a shield under
    // `holder` (as its first child); a hit tells the shield, with the count left after it.
    static void OnChargeAdded(engine::Transform* holder, int32_t countBefore);
    static void OnChargeUsed(engine::Transform* holder, int32_t countAfter);
    static PlayerSpell_GuardianShield* Find(engine::Transform* holder);

    static void Register();

private:
    void SetSize(float size);
};
