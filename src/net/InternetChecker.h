#pragma once

#include "app/bus/BusEvent.h"

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

// Pings two addresses in turn and keeps a global flag telling whether the device reaches the
// internet. Single instance; its loop is hosted by GameManager's object (which outlives scenes).
// The pings go through platform::PingService, which tests replace.
class InternetChecker : public engine::Behaviour {
public:
    static constexpr BusEvent<> ON_INTERNET_CONNECTION{"ON_INTERNET_CONNECTION"};

    static bool HasInternetAccess;
    // The loop runs while set; clearing it ends the loop after the current pause.
    static bool CheckConnection;
    static engine::Ref<InternetChecker> instance;

    // Scene settings.
    float timeToWaitBeforePingTimeOut = 2.0f;  // game seconds one ping may take
    float timeToWaitBetweenPings = 2.0f;       // real seconds after each ping
    std::vector<std::string> pingAddresses = {"1.1.1.1", "8.8.8.8"};
    engine::Ref<engine::GameObject> popupConnectionLost;  // not used

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const engine::Coroutine& checkRoutine() const { return checkRoutine_; }

    static void Register();

private:
    // Takes its settings when it starts; never touches the component, which may go first.
    static engine::Routine CheckLoop(std::vector<std::string> addresses, float timeOut,
                                     float pause);

    engine::Coroutine checkRoutine_;
};
