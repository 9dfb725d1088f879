#include "app/services/LocalNotificationHandler.h"

#include "core/Log.h"
#include "platform/Prefs.h"

void LocalNotificationHandler::AddLocalNotification(const std::string& key, int32_t seconde,
                                                    const std::string& message,
                                                    const std::string& title) {
    // This platform has no local notifications: the reminder is only told in the log.
    core::Log::Info("app", "local reminder \"" + key + "\" in " + std::to_string(seconde) +
                               " s: " + title + " / " + message);
}

void LocalNotificationHandler::CancelLocalNotifiaction(const std::string& key) {
    // Asked and ignored, as on the platforms that keep scheduled keys in the preferences.
    (void)platform::Prefs::HasKey(key);
}

void LocalNotificationHandler::OnAppStarted() {}
