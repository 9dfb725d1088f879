#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The floating gold text of a purchase ("-" and the cost) or refund ("+" and the cost): it
// rises from (x, -600) to (x, -300) over 1 s and fades over its second half.
class FeedbackMenu_BuyItem : public engine::Behaviour {
public:
    static constexpr float kDuration = 1.0f;  // seconds
    static constexpr core::Color kTextColor{241.0f / 255.0f, 1.0f, 167.0f / 255.0f, 1.0f};

    bool isInit = false;
    float timerFeedback = 0.0f;  // seconds since start
    engine::Ref<engine::Text> textFeedback;
    engine::Ref<engine::Image> imgFeedback;
    float positionX = 0.0f;

    static std::string FeedbackText(int32_t cost, bool cancelled);
    // A feedback from its pool (or made on the spot when the match has no template for it),
    // under the players HUD's feedback container, started.
    static FeedbackMenu_BuyItem* Spawn(float x, int32_t cost, bool cancelled);

    void InitFeedback(float x, int32_t cost, bool cancelled);
    void Update() override;

    static void Register();

    bool pooled_ = false;
};

// The level-up picture of a purchase: it rises from (-630, -150) to (-630, 200) over 1.5 s
// and fades from 1 s to 1.4 s.
class LevelUpFeedbackMenu : public engine::Behaviour {
public:
    static constexpr float kDuration = 1.5f;  // seconds

    bool isInit = false;
    float timerFeedback = 0.0f;

    static LevelUpFeedbackMenu* Spawn();

    void InitFeedback();
    void Update() override;

    static void Register();

    bool pooled_ = false;
};

// Where the purchase feedbacks live: the players HUD's "Feedback_ItemActivation_Container",
// else null (the scene root).
engine::Transform* FeedbackContainer();
