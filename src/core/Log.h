#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogMessage {
    LogLevel level = LogLevel::Info;
    std::string domain;
    std::string text;
    double time = 0.0;  // wall clock, seconds since the Unix epoch
};

using LogSink = std::function<void(const LogMessage&)>;

// The process log. Every message has a level and a domain (the subsystem that speaks). Messages
// go to the sinks (by default one that writes "2024-05-01T12:30:00.123Z W [domain] text" to
// stderr) at or above the minimum level. Thread-safe; sinks run outside the lock, on the
// thread that logged.
//
// Strict mode (for tests): a warning or an error that no expectation and no live LogCapture
// accounts for is a violation. Violations are handed to the strict handler (the test support
// installs one that fails the running test) and kept for TakeViolations().
class Log {
public:
    static void Info(std::string_view domain, std::string_view text);
    static void Warning(std::string_view domain, std::string_view text);
    static void Error(std::string_view domain, std::string_view text);
    static void Write(LogLevel level, std::string_view domain, std::string_view text);

    using SinkId = int;
    static SinkId AddSink(LogSink sink);
    static void RemoveSink(SinkId id);
    static void SetStderrEnabled(bool enabled);
    static void SetMinimumLevel(LogLevel level);  // for the sinks only; captures see everything
    static LogLevel MinimumLevel();

    static void SetStrict(bool strict);
    static bool IsStrict();
    // Returns the handler it replaces, so that a test can put it back.
    static std::function<void(const LogMessage&)> SetStrictHandler(
        std::function<void(const LogMessage&)> handler);
    // Allows warnings/errors of that level whose text or domain contains the substring, any
    // number of times, until ClearExpectations.
    static void ExpectMessage(LogLevel level, std::string_view substring);
    // Descriptions of expectations that no message has met so far.
    static std::vector<std::string> UnmetExpectations();
    static void ClearExpectations();
    static std::vector<LogMessage> TakeViolations();

    // Back to the start-up state: default stderr sink on, extra sinks kept, minimum level info,
    // expectations and violations cleared, strict mode and handler unchanged.
    static void Reset();
    // What Statics::ResetAll does for the log: stderr on and minimum level info only. It leaves
    // expectations and violations alone, so that a test fixture can still check them after
    // resetting the statics.
    static void ResetConfiguration();
};

// Records every message logged while it lives (on any thread), and in strict mode accounts for
// the warnings and errors it records: the test asserts on them instead.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogMessage> Messages() const;
    size_t Count(LogLevel level) const;
    // A message of that level whose text contains the substring.
    bool Contains(LogLevel level, std::string_view substring) const;
    bool Contains(std::string_view substring) const;  // any level
    void Clear();

private:
    friend class Log;
    int id_;
};

// A loggable stand-in for a secret: its length and, for secrets of 16 characters or more, its
// first three characters when they are plain ASCII ("abc...[40 chars]"); shorter ones show
// nothing of their content ("...[6 chars]"); an empty one is "[empty]".
std::string Redact(std::string_view secret);

}  // namespace core
