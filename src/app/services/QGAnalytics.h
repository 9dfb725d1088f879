#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Value.h"

// The engine's analytics service: named custom events with parameters. There is no analytics
// back end on this platform; the default service writes each event to the log (info level), saying
// that analytics are not available.
class QGAnalyticsService {
public:
    virtual ~QGAnalyticsService() = default;
    virtual void CustomEvent(const std::string& name,
                             const std::map<std::string, core::Value>& parameters) = 0;

    static QGAnalyticsService& Current();
    // Null puts the logging service back (tests install a recorder).
    static void SetCurrent(std::shared_ptr<QGAnalyticsService> service);
};

// Usage events: to the analytics service, or as web commands to the game server (sent through
// QGateway, so nothing leaves before the gateway exists).
class QGAnalytics {
public:
    // One parameter eventAction -> eventLabel; value is not sent.
    static void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                         const core::Value& eventLabel, int64_t value);
    static void LogEvent(const std::string& eventCategory,
                         const std::map<std::string, core::Value>& dicEvents);
    // "eventAction" = timingName, "eventLabel" = timingLabel, "value" = timingInterval.
    static void LogTiming(const std::string& timingCategory, int64_t timingInterval,
                          const std::string& timingName, const std::string& timingLabel);
    // "Analytics_logActivity" {"activity", "activity_params": its text, "" for null}; no callback.
    static void LogActivity(const std::string& activity, const core::Value& activity_params);
    // "Analytics_logItemGame" {"gameID", "itemClientID"} as decimal texts; no callback.
    static void LogItemGame(int64_t gameID, int32_t itemClientID);

    // No effect on this platform.
    static void StartTracking(const std::string& trackID, const std::string& appName,
                              const std::string& appID, const std::string& appVersion);
    static void LogScreen(const std::string& screen);
    static void LogItem(const std::string& transID, const std::string& name, const std::string& sku,
                        const std::string& category, double price, int64_t quantity,
                        const std::string& currency);
    static void EventTagManager(const std::string& gameState);
};
