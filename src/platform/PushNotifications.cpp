/*
 * Keeps the process-wide push client in one slot and hands it out, creating the unavailable client
 * whenever the slot is empty. The reset registered with core::Statics empties the slot, so the
 * next Current() starts from that client again.
 */
#include "platform/PushNotifications.h"

#include <utility>

#include "core/Statics.h"

namespace platform {
namespace {

std::unique_ptr<PushNotifications>& Slot() {
    static std::unique_ptr<PushNotifications> client;
    static const bool registered = [] {
        core::Statics::Register("platform::PushNotifications", [] { client.reset(); });
        return true;
    }();
    (void)registered;
    return client;
}

}  // namespace

PushNotifications& PushNotifications::Current() {
    std::unique_ptr<PushNotifications>& client = Slot();
    if (!client) {
        client = std::make_unique<UnavailablePushNotifications>();
    }
    return *client;
}

void PushNotifications::SetCurrent(std::unique_ptr<PushNotifications> client) {
    Slot() = std::move(client);
}

void UnavailablePushNotifications::Register(const std::string&, const std::string&) {
    // Both arguments are ignored; raising the failure event is all a registration does here.
    onRegistrationFailed.Invoke(
        std::string("Push notifications are not available on this platform"));
}

ScriptedPushNotifications& ScriptedPushNotifications::Install() {
    auto client = std::make_unique<ScriptedPushNotifications>();
    // Taken before the move empties the local pointer.
    ScriptedPushNotifications& installed = *client;
    SetCurrent(std::move(client));
    return installed;
}

}  // namespace platform
