#pragma once

#include <string>

#include "core/Color.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

class AsyncImage;
class GamePlay_Entity;

// The banner that announces a power that became active: it slides in over 1.5 s from below
// (a power of the local side) or from above (the opponent's), fades out between 1.5 s and
// 1.9 s and goes back to its pool at 2.5 s. The local side's banners stand at x = -400, the
// opponent's at 400. Times are the game's scaled seconds.
class GPE_ActivationFeedback : public engine::Behaviour {
public:
    static constexpr float kLifetime = 2.5f;    // seconds until it returns to the pool
    static constexpr float kSlideTime = 1.5f;   // seconds of the slide in
    static constexpr float kFadeStart = 1.5f;   // fade-out from ...
    static constexpr float kFadeLength = 0.4f;  // ... over this long
    static constexpr float kOffscreenY = 10000.0f;

    bool isInit = false;
    float timerFeedback = 0.0f;
    bool isPlayer1 = false;
    engine::Ref<engine::RawImage> entityImage;  // the power's icon
    engine::Ref<AsyncImage> entityImageLoader;
    core::Color indicatorColor;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::Text> textRarity;
    float startPosX = 0.0f;

    // Its backing, icon ("Icon") and texts ("Text_Level", "Text_Rarity"), made when missing.
    void Awake() override;
    void InitFeedback(const GamePlay_Entity& _gEntity);
    void Update() override;
    // One frame of dt seconds (Update runs it with the frame's time step).
    void Step(float dt);

    // The level and rarity texts of a power.
    static std::string LevelText(int32_t level);
    static std::string RarityText(int32_t rarity);

    static void Register();

private:
    float startY_ = 0.0f;  // -500 for a power of the local side, 500 for the opponent's
};
