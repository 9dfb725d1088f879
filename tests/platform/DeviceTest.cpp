/*
 * Checks how a language name is derived from locale strings and from the process environment, and
 * how device overrides give way to defaults after a statics reset. The fixture saves the locale
 * variables before each test and puts them back afterwards, so a test body may change them without
 * affecting later ones.
 */
#include "platform/Device.h"

#include "core/Statics.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

#include <cstdlib>
#include <optional>

using platform::Device;

namespace {

class DeviceTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* name : kVars) {
            const char* v = std::getenv(name);
            // The text is copied, because the pointer from getenv may go stale at the next setenv.
            // nullopt records that the variable was unset, which differs from set but empty.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        // saved_ was filled in the order of kVars, so one index pairs each name with its old
        // value.
        for (size_t i = 0; i < std::size(kVars); ++i) {
            if (saved_[i])
                ::setenv(kVars[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kVars[i]);
        }
        EngineFixture::TearDown();
    }
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

}  // namespace

TEST_F(DeviceTest, LocaleNamesMapToLanguageNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Encoding and modifier suffixes do not matter, nor does case. The region decides for Chinese:
    // CN gives simplified, TW and HK traditional. A full word such as "french" is no locale name.
    const Case cases[] = {
        {"fr_FR.UTF-8", "French"},
        {"en_US.UTF-8", "English"},
        {"en", "English"},
        {"de_DE@euro", "German"},
        {"es_ES", "Spanish"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"it_IT", "Italian"},
        {"ru_RU.KOI8-R", "Russian"},
        {"ja_JP.UTF-8", "Japanese"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"FR_fr", "French"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"xx_YY", "Unknown"},
        {"", "Unknown"},
        {"french", "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language);
    }
}

TEST_F(DeviceTest, SystemLanguageReadsLcAllThenLcMessagesThenLang) {
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    ::setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(Device::SystemLanguage(), "German");
    ::setenv("LC_ALL", "", 1);
    // An empty LC_ALL counts as unset, so the lookup moves on to LC_MESSAGES.
    EXPECT_EQ(Device::SystemLanguage(), "French");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(Device::SystemLanguage(), "Spanish");
    ::unsetenv("LANG");
    EXPECT_EQ(Device::SystemLanguage(), "Unknown");
    Device::OverrideSystemLanguage("Korean");
    EXPECT_EQ(Device::SystemLanguage(), "Korean");
}

TEST_F(DeviceTest, DefaultsAndOverridesAreResetBetweenTests) {
    EXPECT_EQ(Device::PlatformName(), "Linux");
    EXPECT_EQ(Device::ScreenWidth(), 1920);
    EXPECT_EQ(Device::ScreenHeight(), 1080);
    EXPECT_FALSE(Device::isEditor());
    EXPECT_FALSE(Device::isMobile());

    Device::SetScreenSize(800, 600);
    Device::OverrideMobile(true);
    Device::OverridePlatformName("Android");
    EXPECT_EQ(Device::ScreenWidth(), 800);
    EXPECT_TRUE(Device::isMobile());
    EXPECT_EQ(Device::PlatformName(), "Android");
    EXPECT_THROW(Device::SetScreenSize(0, 600), std::invalid_argument);

    // Drops all three overrides at once, so no test sees another's screen size or platform.
    core::Statics::ResetAll();
    EXPECT_EQ(Device::ScreenWidth(), 1920);
    EXPECT_FALSE(Device::isMobile());
    EXPECT_EQ(Device::PlatformName(), "Linux");
}
