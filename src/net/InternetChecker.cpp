/*
 * Runs an endless ping loop as a coroutine and publishes each result in the static flag
 * HasInternetAccess. Awake settles which component is the single instance, and Start then hands
 * the loop to the game manager, or to this component when there is none. The loop works on copies
 * of the settings and on static members, so it doesn't depend on the component that started it.
 */
#include "net/InternetChecker.h"

#include "app/async/WaitForUnscaledSeconds.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/http/Ping.h"

bool InternetChecker::HasInternetAccess = false;
bool InternetChecker::CheckConnection = false;
engine::Ref<InternetChecker> InternetChecker::instance;

namespace {

void RegisterReset() {
    static const bool registered = [] {
        core::Statics::Register("InternetChecker", [] {
            InternetChecker::instance.reset();
            InternetChecker::HasInternetAccess = false;
            InternetChecker::CheckConnection = false;
        });
        return true;
    }();
    (void)registered;
}

engine::Behaviour* Host(InternetChecker* self) {
    GameManager* manager = GameManager::instance().get();
    return manager ? static_cast<engine::Behaviour*>(manager) : self;
}

}  // namespace

void InternetChecker::Awake() {
    RegisterReset();
    HasInternetAccess = false;
    // A second component destroys only its own object. Its OnDestroy then leaves the reference
    // alone, because that still points to the first one.
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    transform()->SetAsFirstSibling();
    instance = this;
}

void InternetChecker::OnDestroy() {
    if (instance == this) {
        instance.reset();
    }
}

void InternetChecker::Start() {
    CheckConnection = true;
    engine::Behaviour* host = Host(this);
    if (checkRoutine_.isRunning()) {
        host->StopCoroutine(checkRoutine_);
    }
    if (pingAddresses.empty()) {
        core::Log::Warning(
            "net", "InternetChecker: no address to ping; the internet reads as unreachable");
        return;
    }
    checkRoutine_ = host->StartCoroutine(
        CheckLoop(pingAddresses, timeToWaitBeforePingTimeOut, timeToWaitBetweenPings));
}

engine::Routine InternetChecker::CheckLoop(std::vector<std::string> addresses, float timeOut,
                                           float pause) {
    size_t counter = 0;
    while (CheckConnection) {
        // Counting up before the lookup makes the first ping use index 1 of two addresses, then 0,
        // then 1. With a single address the remainder is 0 each time.
        ++counter;
        std::shared_ptr<platform::Ping> ping =
            platform::PingService::Current().Start(addresses[counter % addresses.size()]);
        float waited = 0.0f;
        while (!ping->isDone() && waited <= timeOut) {
            co_await engine::NextFrame();
            waited += engine::Time::deltaTime();
        }
        // A ping that ran out of time and one that finished with time -1 both count as no access.
        HasInternetAccess = ping->isDone() && ping->time() != -1;
        WaitForUnscaledSeconds between(pause);
        co_await between;
    }
    // The handle is cleared through the static reference, which may be empty by the time the loop
    // ends.
    if (instance) {
        instance->checkRoutine_ = engine::Coroutine();
    }
}

void InternetChecker::Register() {
    engine::ComponentRegistry::Register<InternetChecker>("InternetChecker")
        .Member("timeToWaitBeforePingTimeOut", &InternetChecker::timeToWaitBeforePingTimeOut)
        .Member("timeToWaitBetweenPings", &InternetChecker::timeToWaitBetweenPings)
        .Member("pingAddresses", &InternetChecker::pingAddresses)
        .Member("popupConnectionLost", &InternetChecker::popupConnectionLost);
}
