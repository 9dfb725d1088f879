#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <string>

#include "core/Color.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Text;
}

// A text that counts down (chest unlock, next quests, end of season...) or up (time since a
// game), in wall-clock seconds from the moment it was started, so that pauses and slow frames
// do not put it wrong. A countdown colours its text by the time left and fires onTimerReached
// when it reaches zero; its default listener broadcasts "ON_TIMER_END".
class QGTimer : public engine::Behaviour {
public:
    enum class TimerMode : int32_t { Counter = 0, Countdown = 1 };

    static constexpr BusEvent<> ON_TIMER_END{"ON_TIMER_END"};
    static constexpr const char* LOAD_TIMER_COMMAND = "TimerManager_loadTimer";

    TimerMode mode = TimerMode::Countdown;
    engine::Ref<engine::Text> globalText;
    // A second label (the rich-text one) that gets the same text and colour.
    engine::Ref<engine::Text> richTextLabel;
    std::string textNbDayRemaining;
    std::string textNbHourRemaining;
    std::string textNbMinuteRemaining;
    std::string textNbSecondRemaining;
    std::string textNbDay = "d";
    std::string textNbHour = "h";
    std::string textNbMinute = "m";
    std::string textNbSecond = "s";
    int32_t maxTime = 0;
    float timer = 0.0f;
    // Wall-clock seconds since 1970 when started; 0 = never started.
    double timeReference = 0.0;
    bool greyMode = false;
    bool endTimer = true;
    bool loadDico = false;
    int32_t redTime = 0;
    int32_t orangeTime = 0;
    engine::UIEvent<> onTimerReached;
    core::Color standardColor{0.0f, 1.0f, 0.0f, 1.0f};
    core::Color middleStateColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    core::Color lastStateColor{1.0f, 0.0f, 0.0f, 1.0f};

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitTimer(float timerValue, int32_t maxTimeValue = 0);
    // Seconds left of a countdown.
    float GetTimer() const;
    void SetTimer(float value) { timer = value; }
    int32_t GetMaxTime() const { return maxTime; }
    void SetMaxTime(int32_t seconds) { maxTime = seconds; }
    void SetTimerMode(TimerMode timerMode) { mode = timerMode; }
    void Stop() { endTimer = true; }
    void TimeReached();
    void ResetTime();
    void ResetCounter();

    void SetText(const std::string& text, bool append = true);
    void SetTextColor(const core::Color& color);
    void SetGreyMode(bool value);
    void SetStandardColor(float r, float g, float b) { standardColor = {r, g, b, 1.0f}; }
    void SetMiddleStateColor(float r, float g, float b) { middleStateColor = {r, g, b, 1.0f}; }
    void SetLastStateColor(float r, float g, float b) { lastStateColor = {r, g, b, 1.0f}; }
    void InitText(bool load);

    void UpdateTimeDisplay(float t);
    void ShowHideDisplay(float t);
    void ChangeColor(float t);

    // Asks the web gateway for the timer's value; the reply goes to LoadTimer (only while this
    // widget still exists).
    void CallQGateway();
    // {"time"} starts a timer without maximum, {"time", "maxTime"} one with; anything else is
    // logged and ignored.
    void LoadTimer(const core::Value& data);

    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    engine::Routine WaitForTexts();
    void FireEnd();

    engine::Coroutine textsRoutine_;
};
