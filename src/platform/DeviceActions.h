#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the game asks of the device that leaves the game: opening an address in another
// application (browser, store, mail) and quitting. Tests install a RecordingDeviceActions.
class DeviceActions {
public:
    // Longest address handed over.
    static constexpr std::size_t kMaxUrlLength = 4096;

    virtual ~DeviceActions() = default;

    // Hands the address to the desktop's opener as one argument, never through a shell. False
    // (logged) when the address is refused (IsAllowedUrl) or nothing could open it.
    virtual bool OpenURL(const std::string& url) = 0;
    // Ends the frame loop after the current frame; the process then exits.
    virtual void Quit() = 0;

    // The scheme of an address, lower-cased ("https" of "HTTPS://x"); empty when it has none.
    static std::string SchemeOf(std::string_view url);
    // An address the device may open: https, the store's "market" or "mailto", no longer than
    // kMaxUrlLength, without white space or control characters (they could end an argument
    // or hide the real target).
    static bool IsAllowedUrl(std::string_view url);

    // The process-wide actions (the desktop ones unless a test installed others); statics
    // reset puts the desktop ones back.
    static DeviceActions& Current();
    static void SetCurrent(std::unique_ptr<DeviceActions> actions);
};

// Opens through xdg-open when a desktop session is there (DISPLAY or WAYLAND_DISPLAY);
// without one the request is only logged. Quit stops the engine's frame loop.
class DesktopDeviceActions final : public DeviceActions {
public:
    bool OpenURL(const std::string& url) override;
    void Quit() override;
};

// A test double that records what was asked. OpenURL applies the same address rules and
// answers `opens` for an allowed address.
class RecordingDeviceActions final : public DeviceActions {
public:
    static RecordingDeviceActions& Install();

    bool OpenURL(const std::string& url) override;
    void Quit() override { ++quitCalls; }

    bool opens = true;
    // Every address asked for, refused ones included, in order.
    std::vector<std::string> requested;
    // The addresses that were handed over.
    std::vector<std::string> opened;
    int quitCalls = 0;
};

}  // namespace platform
