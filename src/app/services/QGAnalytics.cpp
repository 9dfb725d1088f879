/*
 * Sends usage events along two paths. LogEvent and LogTiming hand a custom event to the current
 * analytics service, while LogActivity and LogItemGame go out as web commands and don't touch that
 * service. The service sits in one shared slot, filled on first use and emptied when the statics
 * are reset, so one installed through SetCurrent lasts no longer than that.
 */
#include "app/services/QGAnalytics.h"

#include "app/WebCommands.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "core/TextForm.h"

namespace {

class LoggingAnalytics : public QGAnalyticsService {
public:
    void CustomEvent(const std::string& name,
                     const std::map<std::string, core::Value>& parameters) override {
        std::string text = "analytics event " + name;
        // The map is ordered, so parameters are written sorted by key: event "shop" with keys b
        // and a gives "analytics event shop a=... b=...".
        for (const auto& [key, value] : parameters) {
            text += " " + key + "=" + core::ToText(value);
        }
        core::Log::Info("analytics", text + " (analytics not available on this platform)");
    }
};

std::shared_ptr<QGAnalyticsService>& Slot() {
    static std::shared_ptr<QGAnalyticsService> service;
    // Runs as the initialiser of a static during the first call, so the reset is registered once,
    // before a service can be put in the slot.
    static const bool registered = [] {
        core::Statics::Register("QGAnalyticsService", [] { Slot().reset(); });
        return true;
    }();
    (void)registered;
    return service;
}

}  // namespace

// The reference lasts only while something keeps the service alive; SetCurrent or a statics reset
// drops the slot's share. Use it at once, as the callers below do, and don't store it.
QGAnalyticsService& QGAnalyticsService::Current() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_shared<LoggingAnalytics>();
    }
    return *slot;
}

void QGAnalyticsService::SetCurrent(std::shared_ptr<QGAnalyticsService> service) {
    Slot() = std::move(service);
}

void QGAnalytics::LogEvent(const std::string& eventCategory, const std::string& eventAction,
                           const core::Value& eventLabel, int64_t) {
    // The action becomes the parameter's key: category "menu", action "open" and label "shop" give
    // event "menu" with open=shop.
    QGAnalyticsService::Current().CustomEvent(eventCategory, {{eventAction, eventLabel}});
}

void QGAnalytics::LogEvent(const std::string& eventCategory,
                           const std::map<std::string, core::Value>& dicEvents) {
    QGAnalyticsService::Current().CustomEvent(eventCategory, dicEvents);
}

void QGAnalytics::LogTiming(const std::string& timingCategory, int64_t timingInterval,
                            const std::string& timingName, const std::string& timingLabel) {
    // Here the keys are fixed and the timing name travels as a value, unlike the single-pair
    // LogEvent.
    QGAnalyticsService::Current().CustomEvent(
        timingCategory,
        {{"eventAction", timingName}, {"eventLabel", timingLabel}, {"value", timingInterval}});
}

void QGAnalytics::LogActivity(const std::string& activity, const core::Value& activity_params) {
    WebCommands::Send(
        "Analytics_logActivity",
        core::Value::Table(
            {{"activity", activity},
             {"activity_params",
              activity_params.IsNull() ? std::string() : core::ToText(activity_params)}}),
        nullptr);
}

void QGAnalytics::LogItemGame(int64_t gameID, int32_t itemClientID) {
    WebCommands::Send("Analytics_logItemGame",
                      core::Value::Table({{"gameID", std::to_string(gameID)},
                                          {"itemClientID", std::to_string(itemClientID)}}),
                      nullptr);
}

void QGAnalytics::StartTracking(const std::string&, const std::string&, const std::string&,
                                const std::string&) {}
void QGAnalytics::LogScreen(const std::string&) {}
void QGAnalytics::LogItem(const std::string&, const std::string&, const std::string&,
                          const std::string&, double, int64_t, const std::string&) {}
void QGAnalytics::EventTagManager(const std::string&) {}
