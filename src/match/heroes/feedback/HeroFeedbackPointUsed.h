#pragma once

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// The mark of a recall or resurrection point used (pool key PREFAB_HERO_FEEDBACK_POINT_USED;
// this component sits on a child of the pooled object).
class HeroFeedbackPointUsed : public engine::Behaviour {
public:
    engine::Ref<engine::Image> imgFeedback;
    std::shared_ptr<engine::Sprite> spriteRecall;
    std::shared_ptr<engine::Sprite> spriteResurrect;
    engine::Ref<engine::Text> textCurrentPointsValue;
    // The animation last asked for ("AnimToRight" or "AnimToLeft").
    const char* playedAnimation = nullptr;

    // Shows the sprite and the points left, then slides towards the middle of the arena:
    // "AnimToRight" from x 0 or left of it, else "AnimToLeft".
    void InitFeedback(bool isRecall, int32_t currentPointsValue);
    // The end of the animation: the pooled parent goes back to its pool.
    void OnEndAnimation();

    static void Register();
};
