#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "lobby/GameScreenLoading.h"

// The loading screen of the boot scene, shown while a scene loads behind it. It has a progress
// bar that its own timer fills until a real progress is reported, and three looks: the replay
// background, the local or tutorial loading text, or the versus panel of a match.
class ScreenLoading : public engine::Behaviour {
public:
    ScreenLoading();
    ~ScreenLoading() override;

    void Awake() override;
    void Update() override;

    // Switches the screen on, starts its timer (`time` seconds, of which time x coeff count as
    // already gone) and picks its look: the replay background for a replay, the local or
    // tutorial text for a local game, the versus panel otherwise.
    void Init(int32_t time, bool isLocal, bool isTuto, bool isReplay, bool firstGameScreenLoading,
              float coeff);
    // Restarts the timer: `time` seconds, of which time x coeff count as already gone.
    void SetTime(float time, float coeff);
    // Widens the bar to fullWidth x progress when that is wider than it is (never narrower,
    // never beyond the full width), and stops the timer.
    void SetProgress(float progress);
    // Empties the bar (its height kept) and stops the timer.
    void ResetProgress();

    float GetBarWidth() const;
    bool IsTimerRunning() const { return timerRunning; }

    // Scene settings.
    engine::Ref<engine::RectTransform> progressBar;
    float fullWidth = 800.0f;
    engine::Ref<engine::GameObject> replayBackground;
    engine::Ref<engine::GameObject> localText;
    engine::Ref<engine::GameObject> tutoText;
    engine::Ref<engine::GameObject> versusPanel;
    // The template of both sides' illustrations shown while a local match loads: made anew at
    // each showing, so that it reads the rosters of the match being loaded.
    std::string heroesIllustrations;
    engine::Ref<engine::GameObject> heroesIllustrationsShown;
    // The versus screen of an online match; built under the versus panel when the scene gives
    // none.
    engine::Ref<GameScreenLoading> gameScreenLoading;
    // The two sides of the online match being loaded, told by the match session before it loads
    // the match scene.
    GameScreenLoading::Sides versusSides;

    // The timer: total seconds and the part gone.
    float timerDuration = 0.0f;
    float timerElapsed = 0.0f;
    bool timerRunning = false;
    bool firstGameScreenLoading = false;

    static void Register();

private:
    void Widen(float width);
};
