#pragma once

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// A short floating message of the tutorial's layer: the text rises 50 units in the first
// fifth of the fade time and 100 more in the rest while its opacity falls to 0, then it is
// hidden (or destroyed, when it destroys itself).
class TutorialTextFade : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> graphic;
    engine::Ref<engine::Text> textComponent;
    float fadeTime = 1.5f;
    float currentTimer = 0.0f;
    core::Vector3 startPosition{0.0f, 0.0f, 0.0f};
    bool destroyWhenFinished = true;

    // Before the first frame it hides itself.
    void Start() override;
    void Update() override;

    void SetText(const std::string& text);
    void SetFadeTime(float time) { fadeTime = time; }
    float GetFadeTime() const { return fadeTime; }
    void SetAutoDestroyWhenFinished(bool autodestroy) { destroyWhenFinished = autodestroy; }
    void Show();
    void Hide();

    static void Register();
};
