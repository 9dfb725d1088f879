#pragma once

#include <cstdint>
#include <string>

// Local reminders. This platform delivers none: scheduling and cancelling have no effect.
class LocalNotificationHandler {
public:
    static void AddLocalNotification(const std::string& key, int32_t seconde,
                                     const std::string& message, const std::string& title);
    static void CancelLocalNotifiaction(const std::string& key);
    static void OnAppStarted();
};
