#pragma once

#include <cstdint>
#include <string>

// Local reminders. This platform delivers none: a scheduled one is only logged (info, domain
// "app"), and cancelling has no effect.
class LocalNotificationHandler {
public:
    static void AddLocalNotification(const std::string& key, int32_t seconde,
                                     const std::string& message, const std::string& title);
    static void CancelLocalNotifiaction(const std::string& key);
    static void OnAppStarted();
};
