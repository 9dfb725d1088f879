/*
 * Answers questions about the machine and the build: platform name, user language, screen size,
 * mobile or development build. Apart from isEditor, which is constant, the answers rest on one
 * mutex-guarded state object, where an empty optional means "no override" and sends the getter to
 * a built-in default or, for the language, to the environment. The screen size has no such second
 * layer: it starts at the defaults and SetScreenSize replaces it. A statics reset brings the whole
 * state back to its starting values.
 */
#include "platform/Device.h"

#include "core/Statics.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

struct DeviceState {
    std::mutex mutex;
    std::optional<std::string> platformName;
    std::optional<std::string> language;
    std::optional<bool> mobile;
    std::optional<bool> development;
    int width = Device::kDefaultScreenWidth;
    int height = Device::kDefaultScreenHeight;
};

DeviceState& State() {
    static DeviceState state;
    // The initialiser of this static runs once, so the reset callback is registered on the first
    // use of State and not again. The lambdas capture nothing because state has static storage.
    static const bool registered = [] {
        core::Statics::Register("platform::Device", [] {
            // The reset takes the same mutex as the getters and std::mutex is not recursive, so a
            // reset must not be started by a thread that holds it.
            std::lock_guard lock(state.mutex);
            state.platformName.reset();
            state.language.reset();
            state.mobile.reset();
            state.development.reset();
            state.width = Device::kDefaultScreenWidth;
            state.height = Device::kDefaultScreenHeight;
        });
        return true;
    }();
    (void)registered;
    return state;
}

// ISO 639 codes to the engine's language names.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
    {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string ChineseVariant(const std::string& lowerLocale) {
    // Taiwan, Hong Kong, Macau and the explicit traditional script write traditional characters.
    for (std::string_view mark : {"_tw", "_hk", "_mo", "hant"}) {
        if (lowerLocale.find(mark) != std::string::npos)
            return "ChineseTraditional";
    }
    return "ChineseSimplified";
}

}  // namespace

std::string Device::PlatformName() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.platformName.value_or("Linux");
}

// Cuts the language code off the lower-cased text and looks it up: "pt_BR.UTF-8" becomes "pt" and
// then "Portuguese". An empty text gives an empty code, which matches no entry and ends as
// "Unknown".
std::string Device::LanguageFromLocale(std::string_view locale) {
    const std::string lower = Lower(locale);
    // Without a separator find_first_of gives npos and substr keeps the whole text, so a bare "fr"
    // works too.
    const std::string code = lower.substr(0, lower.find_first_of("_.@-"));
    // The POSIX locale speaks untranslated, that is English, messages.
    if (code == "c" || code == "posix")
        return "English";
    // The code alone does not tell the script, so the whole locale is passed on: "zh_TW.UTF-8"
    // gives "ChineseTraditional", plain "zh" gives "ChineseSimplified".
    if (code == "zh")
        return ChineseVariant(lower);
    for (const auto& [iso, name] : kLanguages) {
        if (iso == code)
            return std::string(name);
    }
    return "Unknown";
}

std::string Device::SystemLanguage() {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.language)
            return *s.language;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty text counts as unset. The first non-empty one decides even
        // when its locale is not recognised: LC_ALL=xx gives "Unknown" without a look at LANG.
        if (value && *value)
            return LanguageFromLocale(value);
    }
    return "Unknown";
}

int Device::ScreenWidth() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.width;
}

int Device::ScreenHeight() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.height;
}

void Device::SetScreenSize(int width, int height) {
    // Checked before either assignment, so a refused size leaves the old pair whole.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("screen size must be positive");
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.width = width;
    s.height = height;
}

bool Device::isEditor() {
    return false;
}

bool Device::isMobile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.mobile.value_or(false);
}

bool Device::isDevelopmentBuild() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
#ifdef NDEBUG
    return s.development.value_or(false);
#else
    return s.development.value_or(true);
#endif
}

// An empty optional removes the override, and the getter answers with its default again; the other
// Override methods work the same way.
void Device::OverridePlatformName(std::optional<std::string> name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.platformName = std::move(name);
}

void Device::OverrideSystemLanguage(std::optional<std::string> language) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.language = std::move(language);
}

void Device::OverrideMobile(std::optional<bool> mobile) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mobile = mobile;
}

void Device::OverrideDevelopmentBuild(std::optional<bool> development) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.development = development;
}

}  // namespace platform
