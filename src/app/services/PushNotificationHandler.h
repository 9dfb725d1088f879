#pragma once

#include <string>

#include "engine/Behaviour.h"

// Holds the push provider's settings. Its three callbacks only log; nothing subscribes them
// to the push client (platform::PushNotifications), so they run only when called.
class PushNotificationHandler : public engine::Behaviour {
public:
    std::string applicationCode;
    std::string gcmProjectNumber;

    void Start() override {}

    // The token is a secret: only its arrival is logged.
    void OnRegisteredForPushNotifications(const std::string& token);
    void OnFailedToRegisteredForPushNotifications(const std::string& error);
    void OnPushNotificationsReceived(const std::string& payload);

    static void Register();
};
