#pragma once

#include <string>

namespace engine {
class Object;
}

// Log lines of development builds; a release build writes nothing. The forms with a context
// name the engine object the line concerns.
class QGLog {
public:
    static void Log(const std::string& message);
    static void Log(const std::string& message, const engine::Object* context);
    static void LogError(const std::string& message);
    static void LogError(const std::string& message, const engine::Object* context);
    static void LogWarning(const std::string& message);
    static void LogWarning(const std::string& message, const engine::Object* context);

    // What the forms above do in a development build.
    static void LogIntoConsole(const std::string& message, const engine::Object* context = nullptr);
    static void LogErrorIntoConsole(const std::string& message,
                                    const engine::Object* context = nullptr);
    static void LogWarningIntoConsole(const std::string& message,
                                      const engine::Object* context = nullptr);
    static void LogIntoWindow(const std::string& message);
};
