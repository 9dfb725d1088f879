/*
 * Sends messages to core::Log at three severities under one domain. Log, LogError and LogWarning
 * test for a development build and then call their IntoConsole counterparts, which add the
 * context's name and write without testing the build themselves.
 */
#include "app/util/QGLog.h"

#include "core/Log.h"
#include "engine/Object.h"
#include "platform/Device.h"

namespace {

constexpr const char* kDomain = "game";

// "Loaded" with an object named "Door" becomes "Loaded (Door)"; a null context leaves the message
// as it is.
std::string WithContext(const std::string& message, const engine::Object* context) {
    return context ? message + " (" + context->name() + ")" : message;
}

}  // namespace

// The explicit nullptr selects the two-argument overload, where the build test is made.
void QGLog::Log(const std::string& message) {
    Log(message, nullptr);
}
void QGLog::Log(const std::string& message, const engine::Object* context) {
    if (platform::Device::isDevelopmentBuild()) {
        LogIntoConsole(message, context);
    }
}

void QGLog::LogError(const std::string& message) {
    LogError(message, nullptr);
}
void QGLog::LogError(const std::string& message, const engine::Object* context) {
    if (platform::Device::isDevelopmentBuild()) {
        LogErrorIntoConsole(message, context);
    }
}

void QGLog::LogWarning(const std::string& message) {
    LogWarning(message, nullptr);
}
void QGLog::LogWarning(const std::string& message, const engine::Object* context) {
    if (platform::Device::isDevelopmentBuild()) {
        LogWarningIntoConsole(message, context);
    }
}

void QGLog::LogIntoConsole(const std::string& message, const engine::Object* context) {
    core::Log::Info(kDomain, WithContext(message, context));
}
void QGLog::LogErrorIntoConsole(const std::string& message, const engine::Object* context) {
    core::Log::Error(kDomain, WithContext(message, context));
}
void QGLog::LogWarningIntoConsole(const std::string& message, const engine::Object* context) {
    core::Log::Warning(kDomain, WithContext(message, context));
}
void QGLog::LogIntoWindow(const std::string&) {}
