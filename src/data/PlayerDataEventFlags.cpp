// The poll of the player's event flags and of the server status: a plain GET of the site's
// "pullinfo.php" page at a fixed period of game time, independent of the web gateway.

#include <algorithm>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/DatasFromServer.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "engine/Time.h"
#include "net/QGateway.h"
#include "platform/Http.h"

namespace {

constexpr const char* kLog = "data";
constexpr int32_t kHighestFlagCombination = 7;

// The condition the poll's start waits on. It is evaluated repeatedly, possibly before the game
// manager or the app exists, so a null one counts as not ready.
bool ConnectedAndLoaded() {
    const engine::Ref<GameManager> manager = GameManager::instance();
    const engine::Ref<App> app = App::Instance;
    return manager && manager->IsConnected() && app && app->GetState() == AppState::Loaded;
}

// The "event" member of a status reply: an integer, or its decimal text; 0 when absent.
bool ReadEventWord(const JsonNode& status, int32_t& word) {
    const auto it = status.find("event");
    if (it == status.end() || it->is_null()) {
        word = 0;
        return true;
    }
    // Integers go through their text because a direct get<int32_t>() would silently narrow a
    // larger number. A value of any other kind, or text that does not parse, makes the function
    // return false.
    if (it->is_number_integer()) {
        return core::TryParseInt32(it->dump(), word);
    }
    if (it->is_number_float()) {
        return core::TryParseInt32(core::DoubleToText(it->get<double>()), word);
    }
    if (it->is_string()) {
        return core::TryParseInt32(it->get<std::string>(), word);
    }
    return false;
}

}  // namespace

// Entering either scene restarts the poll with that scene's periods; other scenes leave a running
// poll as it is.
void PlayerData::OnLevelLoaded(int32_t buildIndex, const std::string& sceneName) {
    (void)buildIndex;
    if (sceneName == "Game") {
        ExecutePullInfoLoop(true);
    } else if (sceneName == "MainMenu") {
        ExecutePullInfoLoop(false);
    }
}

// Two coroutines take part: the start, which waits and reads the periods, and the timer it
// launches. Both are stopped first, otherwise an earlier start that is still waiting would launch
// a second timer beside the new one.
void PlayerData::ExecutePullInfoLoop(bool isInGame) {
    KillPullInfoLoop();
    if (pullInfoStart) {
        StopCoroutine(pullInfoStart);
    }
    pullInfoStart = StartCoroutine(CoroutineExecutePullInfoLoop(isInGame));
}

// Stops the ticking only; a start that is still waiting is stopped by ExecutePullInfoLoop.
void PlayerData::KillPullInfoLoop() {
    if (pullInfoTimer) {
        StopCoroutine(pullInfoTimer);
    }
    pullInfoTimer = engine::Coroutine();
    pullInfoPeriod = 0;
}

// Waits for the connection, reads the periods, launches the timer and ends. In a match both
// periods are the status one, so each tick there asks for the status too.
engine::Routine PlayerData::CoroutineExecutePullInfoLoop(bool isInGame) {
    engine::WaitUntil ready(ConnectedAndLoaded);
    co_await ready;
    try {
        refreshStatusTime = GDDefines::GetInt("REFRESH_STATUS_SECONDS");
        refreshEventTime =
            isInGame ? refreshStatusTime : GDDefines::GetInt("REFRESH_EVENT_RATE_SECONDS");
    } catch (const std::exception& e) {
        core::Log::Error(kLog, std::string("PlayerData: no poll periods: ") + e.what());
        co_return;
    }
    lastRefreshStatus = 0;
    // The timer runs at the shorter period and UpdateEventFlag adds up the ticks for the longer
    // one. With events at 20 s and status at 50 s, ticks at 20 and 40 ask for flags and the one at
    // 60 asks for the status.
    const int32_t period = std::min(refreshEventTime, refreshStatusTime);
    if (period <= 0) {
        // A period of zero would poll every frame: refuse it rather than flood the site.
        core::Log::Warning(kLog, "PlayerData: poll period " + std::to_string(period) +
                                     " s is not positive; the event flags are not polled");
        co_return;
    }
    // Set before the timer starts, since each tick adds this value to lastRefreshStatus.
    pullInfoPeriod = period;
    pullInfoTimer = StartCoroutine(PullInfoTimer(period));
}

// The first poll comes one full period after the start. The period must be positive, or the inner
// loop would never end; the caller checks it.
engine::Routine PlayerData::PullInfoTimer(int32_t period) {
    // Ticks keep to their schedule (start + k * period) whatever the frame times.
    double next = engine::Time::timeAsDouble() + period;
    while (true) {
        engine::WaitUntil due([next] { return engine::Time::timeAsDouble() >= next; });
        co_await due;
        // Catches up after a long frame with one poll per missed deadline: with a period of 20,
        // next at 20 and the clock at 65, it polls three times and leaves next at 80.
        while (engine::Time::timeAsDouble() >= next) {
            UpdateEventFlag();
            next += period;
        }
    }
}

void PlayerData::UpdateEventFlag() {
    lastRefreshStatus += std::max(pullInfoPeriod, 0);
    SendPullInfoRequest();
}

void PlayerData::SendPullInfoRequest() {
    const engine::Ref<GameManager> manager = GameManager::instance();
    // lastRefreshStatus has already been advanced and is not reset here, so a status poll that was
    // due stays due for the next tick.
    if (!manager || !manager->GetCurrentConfig()) {
        core::Log::Warning(kLog, "PlayerData: no site to poll");
        return;
    }
    std::string url = manager->GetCurrentConfig()->url_root;
    if (!url.empty() && url.back() != '/') {
        url.push_back('/');
    }
    url += "pullinfo.php?pid=" + std::to_string(manager->GetPlayerID());
    const bool statusPoll = lastRefreshStatus >= refreshStatusTime;
    if (statusPoll) {
        url += "&status=1";
        // Reset on sending, not on the answer: a status poll that fails is not repeated until the
        // status period has run again.
        lastRefreshStatus = 0;
    }
    const engine::Ref<PlayerData> self(this);
    // statusPoll is captured because the two polls have different answer formats, and another poll
    // may change lastRefreshStatus before this answer arrives.
    platform::Http::Get(url, [self, statusPoll](const platform::HttpResponse& response) {
        if (!self) {
            return;
        }
        if (!response.ok()) {
            core::Log::Info(kLog, "PlayerData: poll failed: " + response.error);
            return;
        }
        self->OnPullInfoReceived(statusPoll, response.text());
    });
}

// A flag poll answers with a bare integer, a status poll with a JSON object. Any unreadable answer
// returns before eventFlag is assigned, so the last known flags stay and no listener is called.
void PlayerData::OnPullInfoReceived(bool statusPoll, const std::string& body) {
    int32_t word = 0;
    if (!statusPoll) {
        if (!core::TryParseInt32(body, word)) {
            core::Log::Warning(kLog, "PlayerData: the flag poll's answer is not an integer");
            return;
        }
        eventFlag = word;
    } else {
        JsonNode status;
        try {
            status = DatasFromServer::ParseJsonText(body);
        } catch (const std::exception& e) {
            core::Log::Warning(
                kLog, std::string("PlayerData: the status poll's answer is not JSON: ") + e.what());
            return;
        }
        if (!status.is_object() || !ReadEventWord(status, word)) {
            core::Log::Warning(kLog, "PlayerData: the status poll's answer is not a status object");
            return;
        }
        eventFlag = word;
        if (const engine::Ref<GameManager> manager = GameManager::instance()) {
            const auto maintenance = status.find("maintenance");
            // The game manager locks or unlocks the game and the social features from it.
            manager->OnMaintenanceJSONReceived(maintenance != status.end() ? *maintenance
                                                                           : JsonNode());
        }
    }
    // Runs after each readable answer, even when the flags have not changed, so listeners must
    // accept repeated calls.
    DispatchEventFlags();
}

// Each value from 1 to 7 is tested with IsFlag, and a listener is called once per value that
// passes. Values that do not pass are not reported, so nothing tells a listener that a flag went
// away.
void PlayerData::DispatchEventFlags() {
    for (int32_t flag = 1; flag <= kHighestFlagCombination; ++flag) {
        if (!IsFlag(flag)) {
            continue;
        }
        // A copy per value: a listener added or removed while called counts from the next one.
        const std::vector<EventFlagListener> listeners = eventFlagChangeListeners;
        for (EventFlagListener listener : listeners) {
            listener->OnEventFlagChange(flag);
        }
    }
}

// Duplicates are kept: a listener added twice is called twice per flag.
void PlayerData::AddEventFlagChangeListener(EventFlagListener listener) {
    if (listener) {
        eventFlagChangeListeners.push_back(listener);
    }
}

// Removes one registration at most, so each add needs its own remove. An unknown listener is
// ignored.
void PlayerData::RemoveEventFlagChangeListener(EventFlagListener listener) {
    auto it = std::find(eventFlagChangeListeners.begin(), eventFlagChangeListeners.end(), listener);
    if (it != eventFlagChangeListeners.end()) {
        eventFlagChangeListeners.erase(it);
    }
}

// Only asks the server; eventFlag keeps its value until a later poll brings a new one.
void PlayerData::ClearEventFlag(int32_t mask) {
    QGateway::ExecuteWithCallback("PlayerGateway_clearFlag", core::Value::Table({{"flag", mask}}),
                                  Ostrel::RemoteCallback([](const core::Value&) {}));
}
