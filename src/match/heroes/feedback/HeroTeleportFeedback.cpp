/*
 * Fills an image in step with a timer. InitFeedback restarts the timer and sets isInit, and Update
 * then writes the fill each frame until the recall time is reached and clears isInit.
 */
#include "match/heroes/feedback/HeroTeleportFeedback.h"

#include <algorithm>

#include "app/pools/QGSoundManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

void HeroTeleportFeedback::Awake() {
    if (!image) {
        image = engine::Ref<engine::Image>(gameObject()->GetComponent<engine::Image>());
    }
}

void HeroTeleportFeedback::InitFeedback(float recallTime_) {
    recallTime = recallTime_;
    // A call during a running recall starts the gauge over from 0.
    timer = 0.0f;
    isInit = true;
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot("AudioS Shockwave");
    }
}

void HeroTeleportFeedback::Update() {
    if (!isInit) {
        return;
    }
    timer += engine::Time::deltaTime();
    // A recall time of 0 or less is full at once.
    const float fill = recallTime > 0.0f ? std::clamp(timer / recallTime, 0.0f, 1.0f) : 1.0f;
    if (engine::Image* gauge = image.get()) {
        gauge->SetFillAmount(fill);
    }
    // Checked after the fill is written, so the last frame leaves the gauge full: at 3.1 seconds
    // of 3 the fill is clamped to 1 first.
    if (timer >= recallTime) {
        isInit = false;
    }
}

void HeroTeleportFeedback::Register() {
    engine::ComponentRegistry::Register<HeroTeleportFeedback>("HeroTeleportFeedback")
        .Member("image", &HeroTeleportFeedback::image);
}
