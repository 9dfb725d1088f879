#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}  // namespace engine
class QGProgressBar;

// The lobby's tutorial progress: "p/max" and a bar filled to p / max, and the skip button,
// shown to administrators and when the define "TUTORIAL_SKIPABLE" is on.
class TutorialGameProgress : public engine::Behaviour {
public:
    engine::Ref<engine::Text> progressValue;
    engine::Ref<QGProgressBar> progressbar;
    engine::Ref<engine::GameObject> skipTutoBtn;

    // Before the first frame: the skip button's visibility.
    void Start() override;

    void SetProgression(int32_t progression, int32_t maxGameProgression);
    // The skip confirmation; its positive button skips the tutorial.
    void SkipTutorial();
    // An administrator, or the define "TUTORIAL_SKIPABLE" (a missing define reads as off).
    static bool CanSkip();

    const engine::MethodTable& Methods() const override;
    static void Register();
};
