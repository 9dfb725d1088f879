#pragma once

#include <string>

#include "core/Color.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// A short notice that rises by 100 units while it fades out, then goes. It is not a pop-up of
// the stack: callers instantiate VornhalPopupTemplateBehaviour's fading-text template and call
// Show. The fade runs on GameManager, so it goes on whatever happens to the notice's parent.
class PopupFadingText : public engine::Behaviour {
public:
    static constexpr float kRise = 100.0f;

    engine::Ref<engine::Text> popupText;
    // The running fade, or none.
    engine::Coroutine routineFadeOut;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Awake() override;
    void OnDestroy() override;

    // Show at the origin of the pop-up parent.
    bool Show(const std::string& text, float durationStay, float durationFade);
    // False (and nothing changes) for a fade of 0 or less; false and the notice destroys itself
    // for an empty text. Otherwise the notice stands `durationStay` seconds of game time at
    // `position` under the pop-up parent, then fades over `durationFade` seconds and is
    // destroyed.
    bool Show(const std::string& text, float durationStay, float durationFade,
              const core::Vector3& position);
    void SetBackgroundColor(const core::Color& color);

    // Instantiates the fading-text template of VornhalPopupTemplateBehaviour (null, logged,
    // when there is none).
    static PopupFadingText* Create();

    static void Register();

private:
    static engine::Routine FadeOutRoutine(engine::Ref<PopupFadingText> notice, float durationFade,
                                          float durationStay);

    engine::Ref<engine::Behaviour> fadeHost_;
};
