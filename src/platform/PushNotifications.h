#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"

namespace platform {

// The push-notification client: registration with the provider and the three events it
// raises. Linux has no provider: the stand-in never registers. Events are raised on the main
// thread.
class PushNotifications {
public:
    virtual ~PushNotifications() = default;
    virtual bool IsAvailable() const = 0;
    // Asks the provider for a device token; the answer comes as one of the events.
    virtual void Register(const std::string& applicationCode, const std::string& senderId) = 0;

    core::Event<const std::string&> onRegistered;          // the device token (a secret)
    core::Event<const std::string&> onRegistrationFailed;  // the error text
    core::Event<const std::string&> onReceived;            // the payload

    static PushNotifications& Current();
    // Null puts the unavailable stand-in back (as the statics reset does).
    static void SetCurrent(std::unique_ptr<PushNotifications> client);
};

// Registration fails at once with a "not available" error.
class UnavailablePushNotifications final : public PushNotifications {
public:
    bool IsAvailable() const override { return false; }
    void Register(const std::string& applicationCode, const std::string& senderId) override;
};

// A test double: records registrations; the test raises the events itself.
class ScriptedPushNotifications final : public PushNotifications {
public:
    static ScriptedPushNotifications& Install();

    bool IsAvailable() const override { return true; }
    void Register(const std::string& applicationCode, const std::string& senderId) override {
        registrations.push_back(applicationCode + "/" + senderId);
    }

    std::vector<std::string> registrations;
};

}  // namespace platform
