/*
 * Routes each message from Log::Write to captures, expectations, the violation list, stderr and
 * the added sinks. One LogState, reached through State() and guarded by its mutex, holds the
 * settings and records that the Log functions and the LogCapture objects share. Write updates the
 * records and copies the receivers under that lock, then releases it before calling out, so a sink
 * may itself use the log. Text is made terminal-safe only for stderr; captures, sinks and the
 * strict handler get it as logged.
 */
#include "core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <utility>

#include "core/SafeText.h"
#include "core/Statics.h"

namespace core {

namespace {

struct Expectation {
    LogLevel level;
    std::string substring;
    // Stays 0 until a message matches, which is what UnmetExpectations looks for.
    int hits = 0;
};

struct LogState {
    std::mutex mutex;
    bool stderrEnabled = true;
    LogLevel minimum = LogLevel::Info;
    std::vector<std::pair<int, LogSink>> sinks;
    // Ids only grow and a reset does not rewind them, so a stale id cannot remove a later sink.
    int nextSinkId = 1;
    bool strict = false;
    std::function<void(const LogMessage&)> strictHandler;
    std::vector<Expectation> expectations;
    std::vector<LogMessage> violations;
    // Keyed by LogCapture id. The mere presence of an entry makes warnings and errors from every
    // thread count as accounted for.
    std::map<int, std::vector<LogMessage>> captures;
    int nextCaptureId = 1;
};

LogState& State() {
    static LogState state;
    // Registers the reset callback once, on first use and after state is built, because the
    // callback comes back through State().
    static const bool registered = [] {
        Statics::Register("core::Log", [] { Log::ResetConfiguration(); });
        return true;
    }();
    (void)registered;
    return state;
}

double WallNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string Stamp(double time) {
    const auto seconds = static_cast<std::time_t>(time);
    // The fraction is truncated: 12.5 gives 500, and 12.9996 gives 999 rather than carrying into
    // the next second. A time before the epoch can leave a negative fraction, which the clamp
    // below prints as 000.
    const int millis = static_cast<int>((time - static_cast<double>(seconds)) * 1000.0);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  millis < 0 ? 0 : (millis > 999 ? 999 : millis));
    return buf;
}

// One message, one line, in the terminal-safe form: control characters and escape sequences
// from outside data can neither forge log lines nor drive the terminal. Long messages are cut.
constexpr size_t kLogDomainMax = 64;
constexpr size_t kLogTextMax = 16 * 1024;

void WriteStderr(const LogMessage& m) {
    // Separate from the state mutex, so slow terminal output does not hold up threads that only
    // read or change the log state. The line is built before locking and written in one call,
    // which keeps lines from different threads whole.
    static std::mutex stderrMutex;
    const char level = m.level == LogLevel::Info ? 'I' : (m.level == LogLevel::Warning ? 'W' : 'E');
    std::string line = Stamp(m.time) + ' ' + level + " [" + TerminalSafe(m.domain, kLogDomainMax) +
                       "] " + TerminalSafe(m.text, kLogTextMax) + '\n';
    std::lock_guard lock(stderrMutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The levels must be equal: an expected Warning does not cover an Error with the same text.
bool Matches(const Expectation& e, const LogMessage& m) {
    return e.level == m.level && (m.text.find(e.substring) != std::string::npos ||
                                  m.domain.find(e.substring) != std::string::npos);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

void Log::Info(std::string_view domain, std::string_view text) {
    Write(LogLevel::Info, domain, text);
}

void Log::Warning(std::string_view domain, std::string_view text) {
    Write(LogLevel::Warning, domain, text);
}

void Log::Error(std::string_view domain, std::string_view text) {
    Write(LogLevel::Error, domain, text);
}

void Log::Write(LogLevel level, std::string_view domain, std::string_view text) {
    // Stamped before the lock is taken, so messages from different threads can be recorded
    // slightly out of time order.
    LogMessage message{level, std::string(domain), std::string(text), WallNow()};
    std::vector<LogSink> sinks;
    bool toStderr = false;
    bool violation = false;
    std::function<void(const LogMessage&)> handler;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        bool accounted = !s.captures.empty();
        // Done ahead of the minimum level test, so a capture records Info messages even while the
        // sinks are limited to Error.
        for (auto& [id, messages] : s.captures) {
            messages.push_back(message);
        }
        // There is no early exit: one message counts toward each expectation it matches.
        for (Expectation& e : s.expectations) {
            if (Matches(e, message)) {
                ++e.hits;
                accounted = true;
            }
        }
        // Independent of the minimum level. With the minimum at Error, an unaccounted Warning
        // skips the sinks, yet it is stored here and goes to the handler, or to stderr when no
        // handler is set.
        if (s.strict && level != LogLevel::Info && !accounted) {
            violation = true;
            s.violations.push_back(message);
            handler = s.strictHandler;
        }
        if (level >= s.minimum) {
            toStderr = s.stderrEnabled;
            for (const auto& [id, sink] : s.sinks) {
                // Copied because the calls happen after unlocking: the mutex is not recursive, so
                // a sink that logs or removes itself would otherwise deadlock. A sink removed
                // meanwhile by another thread can still receive this message.
                sinks.push_back(sink);
            }
        }
    }
    // A violation nobody handles must still be seen.
    if (toStderr || (violation && !handler)) {
        WriteStderr(message);
    }
    for (const LogSink& sink : sinks) {
        sink(message);
    }
    // Runs last, so the sinks have already seen the message if the handler throws.
    if (handler) {
        handler(message);
    }
}

Log::SinkId Log::AddSink(LogSink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

// An unknown or already removed id matches nothing and is ignored.
void Log::RemoveSink(SinkId id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

LogLevel Log::MinimumLevel() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.minimum;
}

void Log::SetStrict(bool strict) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.strict = strict;
}

bool Log::IsStrict() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.strict;
}

std::function<void(const LogMessage&)> Log::SetStrictHandler(
    std::function<void(const LogMessage&)> handler) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.strictHandler, std::move(handler));
}

void Log::ExpectMessage(LogLevel level, std::string_view substring) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.expectations.push_back({level, std::string(substring), 0});
}

std::vector<std::string> Log::UnmetExpectations() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> unmet;
    for (const Expectation& e : s.expectations) {
        if (e.hits == 0) {
            unmet.push_back(std::string(LogLevelName(e.level)) + " containing \"" + e.substring +
                            "\"");
        }
    }
    return unmet;
}

void Log::ClearExpectations() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.expectations.clear();
}

// Moves the list out and leaves an empty one, so a second call returns only the violations logged
// since.
std::vector<LogMessage> Log::TakeViolations() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.violations, {});
}

void Log::Reset() {
    // Must come before the lock below, since it takes the same non-recursive mutex.
    ResetConfiguration();
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.expectations.clear();
    s.violations.clear();
}

void Log::ResetConfiguration() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = true;
    s.minimum = LogLevel::Info;
}

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    id_ = s.nextCaptureId++;
    // Indexing inserts an empty entry; from here on Write records into it.
    s.captures[id_];
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(id_);
}

// Returns a copy made under the lock. Count and Contains search such a snapshot, so other threads
// can keep logging meanwhile, at the price of a full copy per call.
std::vector<LogMessage> LogCapture::Messages() const {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.captures[id_];
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const LogMessage& m : Messages()) {
        n += m.level == level ? 1 : 0;
    }
    return n;
}

// Searches the text alone, whereas an expectation also matches on the domain.
bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    for (const LogMessage& m : Messages()) {
        if (m.level == level && m.text.find(substring) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::Contains(std::string_view substring) const {
    for (const LogMessage& m : Messages()) {
        if (m.text.find(substring) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Empties the record but keeps the entry, so the capture goes on recording and accounting for
// warnings.
void LogCapture::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures[id_].clear();
}

std::string Redact(std::string_view secret) {
    if (secret.empty()) {
        return "[empty]";
    }
    std::string prefix;
    if (secret.size() >= 16) {
        bool plain = true;
        for (size_t i = 0; i < 3; ++i) {
            const auto c = static_cast<unsigned char>(secret[i]);
            // The three characters are shown together or not at all, and a space disqualifies
            // them: 20 characters starting with "a b" give "...[20 chars]".
            plain = plain && c > 0x20 && c < 0x7f;
        }
        if (plain) {
            prefix = std::string(secret.substr(0, 3));
        }
    }
    // The size is in bytes, so a non-ASCII UTF-8 character adds more than one.
    return prefix + "...[" + std::to_string(secret.size()) + " chars]";
}

}  // namespace core
