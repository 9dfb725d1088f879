#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What the client knows of the machine it runs on. Every answer can be overridden by tests.
class Device {
public:
    // "Linux": also the "device" field of web commands.
    static std::string PlatformName();
    // The engine's language name ("English", "French", ... "Unknown") of the user's locale, read
    // from LC_ALL, then LC_MESSAGES, then LANG.
    static std::string SystemLanguage();
    // The language name of one locale text such as "fr_FR.UTF-8"; "Unknown" when not recognised.
    static std::string LanguageFromLocale(std::string_view locale);

    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    static bool isEditor();
    static bool isMobile();
    static bool isDevelopmentBuild();

    // Test overrides; Statics::ResetAll clears them.
    static void OverridePlatformName(std::optional<std::string> name);
    static void OverrideSystemLanguage(std::optional<std::string> language);
    static void OverrideMobile(std::optional<bool> mobile);
    static void OverrideDevelopmentBuild(std::optional<bool> development);

    static constexpr int kDefaultScreenWidth = 1920;
    static constexpr int kDefaultScreenHeight = 1080;
};

}  // namespace platform
