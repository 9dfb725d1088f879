/*
 * Writes each push callback to the log under one domain, at info level even for a failed
 * registration, and registers the component with its two settings by name.
 */
#include "app/services/PushNotificationHandler.h"

#include "core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
constexpr const char* kDomain = "push";
}

// The parameter is left unnamed, so the body can't put the token in the message by accident; the
// logged text ends after its label.
void PushNotificationHandler::OnRegisteredForPushNotifications(const std::string& /*token*/) {
    core::Log::Info(kDomain, "Received token: \n");
}

void PushNotificationHandler::OnFailedToRegisteredForPushNotifications(const std::string& error) {
    core::Log::Info(kDomain, "Error ocurred while registering to push notifications: \n" + error);
}

void PushNotificationHandler::OnPushNotificationsReceived(const std::string& payload) {
    core::Log::Info(kDomain, "Received push notificaiton: \n" + payload);
}

void PushNotificationHandler::Register() {
    engine::ComponentRegistry::Register<PushNotificationHandler>("PushNotificationHandler")
        .Member("applicationCode", &PushNotificationHandler::applicationCode)
        .Member("gcmProjectNumber", &PushNotificationHandler::gcmProjectNumber);
}
