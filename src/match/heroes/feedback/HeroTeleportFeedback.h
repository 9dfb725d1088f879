#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

// The recall gauge (one on the hero, one on its spawn point): fills over the recall time.
class HeroTeleportFeedback : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;  // the gauge; its own image when not set
    float recallTime = 0.0f;           // seconds of game time
    float timer = 0.0f;
    bool isInit = false;

    void Awake() override;
    void Update() override;
    void InitFeedback(float recallTime);

    static void Register();
};
