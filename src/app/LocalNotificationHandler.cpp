#include "app/LocalNotificationHandler.h"

#include "platform/Prefs.h"

void LocalNotificationHandler::AddLocalNotification(const std::string&, int32_t, const std::string&,
                                                    const std::string&) {}

void LocalNotificationHandler::CancelLocalNotifiaction(const std::string& key) {
    // Asked and ignored, as on the platforms that keep scheduled keys in the preferences.
    (void)platform::Prefs::HasKey(key);
}

void LocalNotificationHandler::OnAppStarted() {}
