#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

// The lobby's match-search banner: the mode's title, the time in the queue (classic mode) and a
// cancel button, with a small window that pops up for 2 seconds when a search starts. The timer
// is static, so that it keeps counting while the banner is hidden.
class GameSearchNotification : public engine::Behaviour {
public:
    static constexpr int32_t CLASSIC_MODE = 0;
    static constexpr int32_t CHALLENGE_MODE = 1;
    static constexpr float FADE_OUT_SECONDS = 2.0f;

    static double beginningTime;  // device seconds; -1: no timer
    static double ellapsedTime;
    static int32_t nbPlayers;
    static bool hasAlreadyAskedToGoInTraining;

    GameSearchNotification();

    void Init();
    void SetMode(int32_t mode);
    static void ReactiveTimer();
    static void StopTimer();
    static void SetNbPlayersConnected(int32_t players) { nbPlayers = players; }
    void CancelMatchSearch();
    void ShowNotification(bool show);
    void ShowOrHideNotification();
    void ShowNotificationAndFadeOut();

    // "mm : ss" for a whole number of seconds in the queue: 65 -> "01 : 05", 605 -> "10 : 05".
    static std::string QueueTime(int64_t seconds);

    void Update() override;
    void OnApplicationPause(bool paused) override;
    const engine::MethodTable& Methods() const override;

    // ---- Scene settings ----
    engine::Ref<engine::Text> gameModeTxt;
    engine::Ref<engine::Text> waitingTimeTxt;
    engine::Ref<engine::Text> cancelMatchTxt;
    engine::Ref<engine::GameObject> notifWindow;
    engine::Ref<engine::GameObject> raycastTarget;

    // ---- State ----
    std::array<std::string, 2> gameModeTxtList;
    std::array<std::string, 2> waitingTimeTxtList;  // localisation keys
    std::array<std::string, 2> cancelMatchTxtList;
    int32_t gameMode = -1;
    float timeBeforeAskingToGoTraining = 0.0f;

    static void Register();

private:
    engine::Routine FadeOut();
    bool prepared_ = false;
    engine::Coroutine fadeOut_;
};
