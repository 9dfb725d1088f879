/*
 * Measures time as the distance from a stored wall-clock reference instead of adding up frames.
 * InitTimer stores the starting value and the reference; Update derives the current value from
 * both and leaves them unchanged. For display, UpdateTimeDisplay must come first, since it fills
 * the parts that ShowHideDisplay then blanks or joins into the label text. An ending goes through
 * FireEnd and the onTimerReached event to TimeReached, which broadcasts it. Server values take the
 * path CallQGateway, LoadTimer, InitTimer.
 */
#include "ui/widgets/QGTimer.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/WebCommands.h"
#include "app/bus/Messenger.h"
#include "app/texts/TextManager.h"
#include "app/util/TimeUtils.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLogDomain = "ui";

// A whole number of seconds from server data; false (logged) for a missing key or any other
// kind of value.
bool ReadSeconds(const core::Table& data, const char* key, int32_t& out) {
    const core::Value* value = data.Find(key);
    if (value == nullptr || value->IsNull()) {
        core::Log::Warning(kLogDomain,
                           std::string("QGTimer: the timer reply has no \"") + key + "\"");
        return false;
    }
    if (value->IsNumber()) {
        // Whole and in range are both checked before the cast, since converting a double that does
        // not fit into int32_t is undefined. 90.0 passes as 90, 3.5 is refused, and `out` is left
        // untouched on failure.
        const double d = value->ToDouble();
        if (std::isfinite(d) && std::floor(d) == d &&
            d >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
            d <= static_cast<double>(std::numeric_limits<int32_t>::max())) {
            out = static_cast<int32_t>(d);
            return true;
        }
    }
    core::Log::Warning(kLogDomain, std::string("QGTimer: the timer reply's \"") + key +
                                       "\" is not a whole number of seconds");
    return false;
}

}  // namespace

void QGTimer::Awake() {
    // Only the starting value: nothing runs until InitTimer sets timeReference and clears
    // endTimer.
    timer = mode == TimerMode::Countdown ? static_cast<float>(maxTime) : 0.0f;
}

void QGTimer::Start() {
    onTimerReached.AddListener(Callback<>(this, &QGTimer::TimeReached));
}

void QGTimer::Update() {
    if (timeReference == 0.0) {
        return;
    }
    const float elapsed = static_cast<float>(TimeUtils::GetTimeStamp() - timeReference);
    if (endTimer) {
        return;
    }
    if (mode == TimerMode::Countdown) {
        // `timer` is the value at the reference moment, not a running one: started at 90, it gives
        // 60 left after 30 seconds.
        const float left = timer - elapsed;
        if (left <= 0.0f) {
            // Blanks the labels before the listeners run, so a listener may put its own text
            // there.
            SetText("", false);
            FireEnd();
            return;
        }
        UpdateTimeDisplay(left);
        ShowHideDisplay(left);
        ChangeColor(left);
        return;
    }
    const float value = timer + elapsed;
    // A maxTime of 0 means a counter without end. At the limit the labels keep the last value
    // shown.
    if (maxTime > 0 && value >= static_cast<float>(maxTime)) {
        FireEnd();
        return;
    }
    UpdateTimeDisplay(value);
    ShowHideDisplay(value);
}

void QGTimer::FireEnd() {
    // Makes the end fire once per start, as Update returns early while this is set.
    endTimer = true;
    onTimerReached.Invoke();
}

void QGTimer::InitTimer(float timerValue, int32_t maxTimeValue) {
    timeReference = TimeUtils::GetTimeStamp();
    if (maxTimeValue != 0 && timerValue > static_cast<float>(maxTimeValue)) {
        // A maximum below the starting value is raised to it, rounded up: 100.5 with a maximum of
        // 60 gives 101. Zero stays zero and means no maximum.
        maxTimeValue = static_cast<int32_t>(std::ceil(timerValue));
    }
    InitText(loadDico);
    // On an inactive object no routine is started, and the unit labels stay as InitText has just
    // set them.
    if (gameObject()->activeInHierarchy()) {
        // One waiting routine is enough however often the timer is started.
        if (textsRoutine_) {
            StopCoroutine(textsRoutine_);
        }
        textsRoutine_ = StartCoroutine(WaitForTexts());
    }
    timer = timerValue;
    maxTime = maxTimeValue;
    // Integer thirds of the maximum: 100 gives 33 and 66. A maximum below 3 gives 0 for both,
    // which ChangeColor takes as no colour stages.
    redTime = maxTime / 3;
    orangeTime = 2 * redTime;
    endTimer = false;
}

engine::Routine QGTimer::WaitForTexts() {
    // Looks every half second until the dictionary has entries, then swaps in the translated
    // units. loadDico stays true, so later starts use them at once.
    while (!loadDico) {
        if (TextManager::dictionaryUI.empty()) {
            co_await engine::WaitForSeconds(0.5f);
        } else {
            loadDico = true;
            InitText(true);
        }
    }
    co_await engine::NextFrame();
}

float QGTimer::GetTimer() const {
    // Not held at zero: it turns negative once the time is up. It needs a timeReference from
    // InitTimer to mean anything.
    return timer - static_cast<float>(TimeUtils::GetTimeStamp() - timeReference);
}

void QGTimer::TimeReached() {
    // Set here as well as in FireEnd, because this method can also be called by name through
    // Methods().
    endTimer = true;
    Messenger::Broadcast(ON_TIMER_END);
}

void QGTimer::ResetTime() {
    endTimer = false;
    timer = mode == TimerMode::Countdown ? static_cast<float>(maxTime) : 0.0f;
}

void QGTimer::ResetCounter() {
    endTimer = false;
    timer = 0.0f;
}

void QGTimer::SetText(const std::string& text, bool append) {
    for (engine::Text* label : {globalText.get(), richTextLabel.get()}) {
        // Either label may be missing; the other still gets the text.
        if (label != nullptr) {
            label->SetText(append ? label->text() + text : text);
        }
    }
}

void QGTimer::SetTextColor(const core::Color& color) {
    for (engine::Text* label : {globalText.get(), richTextLabel.get()}) {
        if (label != nullptr) {
            label->color = color;
        }
    }
}

void QGTimer::SetGreyMode(bool value) {
    greyMode = value;
    SetTextColor(middleStateColor);
}

void QGTimer::InitText(bool load) {
    if (!load) {
        textNbDay = "d";
        textNbHour = "h";
        textNbMinute = "m";
        textNbSecond = "s";
        return;
    }
    textNbDay = TextManager::Tr("_ABREVIATION_NB_JOURS", "d");
    textNbHour = TextManager::Tr("_ABREVIATION_NB_HEURES", "h");
    textNbMinute = TextManager::Tr("_ABREVIATION_NB_MINUTES", "m");
    textNbSecond = TextManager::Tr("_ABREVIATION_NB_SECONDES", "s");
}

void QGTimer::UpdateTimeDisplay(float t) {
    // Peels off the largest unit first: 93784 is 1 day with 7384 left, 2 hours with 184 left, then
    // 3 minutes and 4 seconds. `t` is a copy, so the caller passes the full time on to
    // ShowHideDisplay.
    const int32_t days = static_cast<int32_t>(t) / 86400;
    t -= static_cast<float>(days) * 86400.0f;
    const int32_t hours = static_cast<int32_t>(t) / 3600;
    t -= static_cast<float>(hours) * 3600.0f;
    int32_t minutes = static_cast<int32_t>(t) / 60;
    int32_t seconds = static_cast<int32_t>(std::ceil(t - static_cast<float>(minutes) * 60.0f));
    // The seconds round up, so that 59.2 s left show as 60; past a whole minute the 60 goes
    // into the minutes (899.5 s are 15m, not 14m60s).
    if (seconds == 60 && minutes > 0) {
        ++minutes;
        seconds = 0;
    }
    textNbDayRemaining = std::to_string(days);
    textNbHourRemaining = std::to_string(hours);
    textNbMinuteRemaining = std::to_string(minutes);
    // Zero seconds become an empty part, which ShowHideDisplay skips along with its unit: 15m, not
    // 15m0s.
    textNbSecondRemaining = seconds == 0 ? std::string() : std::to_string(seconds);
}

void QGTimer::ShowHideDisplay(float t) {
    // Leaves at most two neighbouring units: 93784 s show as 1d2h, 7384 s as 2h3m, 184 s as 3m4s.
    // The fmod tests drop a zero part in the middle, so a day and ten minutes is just 1d.
    if (t < 86400.0f) {
        textNbDayRemaining.clear();
    }
    if (t < 3600.0f || std::fmod(t, 86400.0f) < 3600.0f) {
        textNbHourRemaining.clear();
    }
    if (t < 60.0f || t > 86400.0f || std::fmod(t, 3600.0f) < 60.0f) {
        textNbMinuteRemaining.clear();
    }
    if (t >= 3600.0f) {
        textNbSecondRemaining.clear();
    }
    std::string text = textNbDayRemaining;
    if (!textNbDayRemaining.empty()) {
        text += textNbDay;
    }
    if (!textNbHourRemaining.empty()) {
        text += textNbHourRemaining + textNbHour;
    }
    if (!textNbMinuteRemaining.empty()) {
        text += textNbMinuteRemaining + textNbMinute;
    }
    if (!textNbSecondRemaining.empty()) {
        text += textNbSecondRemaining + textNbSecond;
    }
    SetText(text, false);
}

void QGTimer::ChangeColor(float t) {
    if (greyMode) {
        SetTextColor(middleStateColor);
        return;
    }
    SetTextColor(standardColor);
    // Without a usable maximum there are no stages, and the standard colour stays.
    if (redTime == 0 || orangeTime == 0) {
        return;
    }
    // The fraction is cut off before comparing. With a maximum of 90 the limits are 30 and 60: 75
    // keeps the standard colour, 45 gets the middle one, and 30.9 already counts as 30 and gets
    // the last.
    const int32_t n = static_cast<int32_t>(t);
    if (n <= redTime) {
        SetTextColor(lastStateColor);
    } else if (n <= orangeTime) {
        SetTextColor(middleStateColor);
    }
}

void QGTimer::CallQGateway() {
    // The reply may come after the widget's screen is gone: hold it weakly.
    engine::Ref<QGTimer> self(this);
    WebCommands::Send(LOAD_TIMER_COMMAND, core::Value::Table(),
                      WebCommands::Reply([self](const core::Value& reply) {
                          if (QGTimer* timerWidget = self.get()) {
                              timerWidget->LoadTimer(reply);
                          }
                      }));
}

void QGTimer::LoadTimer(const core::Value& data) {
    if (!data.IsTable()) {
        core::Log::Warning(kLogDomain, "QGTimer: the timer reply is not a table; ignored");
        return;
    }
    const core::Table& table = *data.AsTable();
    int32_t time = 0;
    if (!ReadSeconds(table, "time", time)) {
        return;
    }
    int32_t max = 0;
    // A table with one key can only be "time", so a missing maximum is not logged. In a larger
    // table a missing or bad "maxTime" is logged, and the timer still starts, without a maximum.
    if (table.Count() != 1 && !ReadSeconds(table, "maxTime", max)) {
        max = 0;
    }
    InitTimer(static_cast<float>(time), max);
}

const engine::MethodTable& QGTimer::Methods() const {
    // Built once and shared by all timers, extending the table of the base class.
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("TimeReached", &QGTimer::TimeReached)
                                                 .Add("Stop", &QGTimer::Stop)
                                                 .Add("ResetTime", &QGTimer::ResetTime)
                                                 .Add("ResetCounter", &QGTimer::ResetCounter)
                                                 .Add("CallQGateway", &QGTimer::CallQGateway)
                                                 .Add("SetGreyMode", &QGTimer::SetGreyMode);
    return table;
}

void QGTimer::Register() {
    engine::ComponentRegistry::Register<QGTimer>("QGTimer")
        .Member("mode", &QGTimer::mode)
        .Member("globalText", &QGTimer::globalText)
        .Member("richTextLabel", &QGTimer::richTextLabel)
        .Member("textNbDay", &QGTimer::textNbDay)
        .Member("textNbHour", &QGTimer::textNbHour)
        .Member("textNbMinute", &QGTimer::textNbMinute)
        .Member("textNbSecond", &QGTimer::textNbSecond)
        .Member("maxTime", &QGTimer::maxTime)
        .Member("timer", &QGTimer::timer)
        .Member("greyMode", &QGTimer::greyMode)
        .Property(
            "onTimerReached", [](const QGTimer& t) { return t.onTimerReached.persistent; },
            [](QGTimer& t, const engine::PersistentCalls& calls) {
                t.onTimerReached.persistent = calls;
            })
        .Member("standardColor", &QGTimer::standardColor)
        .Member("middleStateColor", &QGTimer::middleStateColor)
        .Member("lastStateColor", &QGTimer::lastStateColor);
}
