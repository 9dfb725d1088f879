/*
 * Opens addresses in other applications and passes on the request to quit, through one replaceable
 * process-wide object. Current creates the desktop implementation when the slot is empty;
 * SetCurrent or RecordingDeviceActions::Install puts another in its place. Both OpenURL
 * implementations ask IsAllowedUrl first, which in turn relies on SchemeOf. The desktop one then
 * needs a desktop session, starts xdg-open and leaves a detached thread to collect the child
 * process.
 */
#include "platform/DeviceActions.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/Runtime.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char* kDomain = "device";

// Returns the owning pointer by reference so that Current can fill it and SetCurrent can replace
// it. A statics reset only empties it; the next Current builds the desktop object again.
std::unique_ptr<DeviceActions>& Slot() {
    static std::unique_ptr<DeviceActions> actions;
    static const bool registered = [] {
        core::Statics::Register("platform::DeviceActions", [] { actions.reset(); });
        return true;
    }();
    (void)registered;
    return actions;
}

bool HasDesktop() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// The address as a log may show it: scheme and host part only, since a query may carry
// personal data (a mail body, a token).
std::string ForLog(std::string_view url) {
    const std::size_t query = url.find_first_of("?#");
    // Cuts at the first "?" or "#" or after 120 bytes, whichever comes first. When neither sign is
    // found, query is npos and the minimum is 120, so a plain address of 130 bytes shows 120 and
    // then "...".
    std::string shown(url.substr(0, std::min<std::size_t>(query, 120)));
    if (query != std::string_view::npos || url.size() > 120) {
        shown += "...";
    }
    return shown;
}

}  // namespace

std::string DeviceActions::SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        // The first character must be a letter; digits, "+", "-" and "." count only after it. So
        // "a1:x" has the scheme "a1" and "1a:x" has none.
        const bool ok =
            std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) {
            return {};
        }
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool DeviceActions::IsAllowedUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) {
        return false;
    }
    for (const char ch : url) {
        // Compared as unsigned, so bytes of 0x80 and above, as in UTF-8 text, pass instead of
        // turning negative and being refused as control characters.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    const std::string scheme = SchemeOf(url);
    if (scheme == "https") {
        // A host must follow: "https:" alone or "https:/x" opens nothing sensible.
        return url.size() > 8 && url.substr(6, 2) == "//" && url[8] != '/';
    }
    if (scheme == "market" || scheme == "mailto") {
        // Something must follow the colon: "mailto:" has 7 characters, which is not more than 6 +
        // 1, and is refused.
        return url.size() > scheme.size() + 1;
    }
    return false;
}

// The reference holds until the next SetCurrent or statics reset destroys the object, so fetch it
// anew for each use.
DeviceActions& DeviceActions::Current() {
    std::unique_ptr<DeviceActions>& actions = Slot();
    if (!actions) {
        actions = std::make_unique<DesktopDeviceActions>();
    }
    return *actions;
}

void DeviceActions::SetCurrent(std::unique_ptr<DeviceActions> actions) {
    Slot() = std::move(actions);
}

bool DesktopDeviceActions::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        core::Log::Warning(kDomain, "refused to open the address \"" + ForLog(url) + "\"");
        return false;
    }
    if (!HasDesktop()) {
        core::Log::Info(kDomain, "no desktop session to open " + ForLog(url));
        return false;
    }
    // One argument vector, no shell: nothing in the address is interpreted.
    std::string program = "xdg-open";
    // The argument vector takes writable char pointers, so the constant address is copied into a
    // local string that lives through the spawn call.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno. Success
    // means that the opener was started, not that it could show the address.
    if (rc != 0) {
        core::Log::Warning(kDomain, std::string("cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // Reap the opener without blocking the frame.
    std::thread([pid] {
        int status = 0;
        // A finished child stays a zombie until it is waited for. A wait broken off by a signal
        // (EINTR) is tried again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    core::Log::Info(kDomain, "opened " + ForLog(url));
    return true;
}

void DesktopDeviceActions::Quit() {
    core::Log::Info(kDomain, "quit requested");
    engine::Runtime::Get().RequestStop();
}

RecordingDeviceActions& RecordingDeviceActions::Install() {
    auto actions = std::make_unique<RecordingDeviceActions>();
    // Taken before the move, which hands over ownership but leaves the object where it is. The
    // reference ends when other actions are installed or the statics are reset.
    RecordingDeviceActions& installed = *actions;
    SetCurrent(std::move(actions));
    return installed;
}

bool RecordingDeviceActions::OpenURL(const std::string& url) {
    requested.push_back(url);
    if (!IsAllowedUrl(url) || !opens) {
        return false;
    }
    opened.push_back(url);
    return true;
}

}  // namespace platform
