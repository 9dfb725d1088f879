#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "ui/effects/FpsCounter.h"

// Shows its object's FpsCounter as "FPS : <n>" twice a second (the first frame already shows
// a value).
class ShowFPS : public engine::Behaviour {
public:
    static constexpr float kRefreshSeconds = 0.5f;

    engine::Ref<engine::Text> textFPS;
    float refreshCounter = kRefreshSeconds;

    void Start() override;
    void Update() override;

private:
    engine::Ref<FpsCounter> counter_;
};
