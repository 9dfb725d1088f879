/*
 * Checks the site configuration record in three ways: a dotted version text becomes one integer,
 * reflection describes and builds the record, and a stored index leads to a TextManager language.
 * The reflection tests call ConfigSite::Register() before they look the type up by name, so
 * neither depends on the other having run. The version and language tests need no registration.
 */
#include "app/shell/ConfigSite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/util/FormatException.h"
#include "core/Reflect.h"

namespace {

// Each further part multiplies what came before by 1000: "2.10.3" gives (2 * 1000 + 10) * 1000 + 3
// = 2010003. Short texts are not padded on the right, so "1.2" is 1002, the same as "0.001.2" and
// far below "1.0.0".
TEST(ConfigSiteTest, IntegerVersionGivesThreeDigitsPerPart) {
    struct Case {
        std::string text;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {"1.0.0", 1000000},         {"0.0.17", 17},    {"1.2", 1002}, {"2.10.3", 2010003}, {"7", 7},
        {"999.999.999", 999999999}, {"0.001.2", 1002},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigSite::getIntegerVersion(c.text), c.expected) << c.text;
    }
}

// A part above 999 would spill into its neighbour: "1.1000" would come out as 1 * 1000 + 1000 =
// 2000, the number of "2.0".
TEST(ConfigSiteTest, IntegerVersionRefusesTextsThatWouldGiveAWrongNumber) {
    for (const char* text : {"1.x", "1.1000", "1.2.3.4", "", "1..2", "1.0.", ".1", "-1.0", "+1.0",
                             " 1.0", "1.0 ", "1e3", "99999999999"}) {
        EXPECT_THROW(ConfigSite::getIntegerVersion(text), FormatException) << '"' << text << '"';
    }
}

TEST(ConfigSiteTest, DefaultsAndReflectedFieldsInDeclarationOrder) {
    ConfigSite::Register();
    const core::ReflectClass* cls = core::Reflect::Find("ConfigSite");
    ASSERT_NE(cls, nullptr);
    std::vector<std::string> names;
    for (const auto& member : cls->Members()) {
        names.push_back(member.name);
    }
    // The comparison is by position, so a reflected field that is added, renamed or moved has to
    // change here too.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "url_root", "gateway_folder", "gateway_file", "gateway_debug_app_name",
                         "gameMasterLanguage", "url_root_forum", "url_root_image", "asset_folder",
                         "devVersionID", "devVersionDate", "androidProdVersion", "iosProdVersion",
                         "socket_tls", "tls_ca_file"}));

    auto site = std::static_pointer_cast<ConfigSite>(core::Reflect::Create("ConfigSite"));
    EXPECT_EQ(site->gameMasterLanguage, 1);
    EXPECT_EQ(site->devVersionID, "0.0.17");
    EXPECT_EQ(site->devVersionDate, "29_01_2016");
    EXPECT_EQ(site->androidProdVersion, "1.0.0");
    EXPECT_EQ(site->iosProdVersion, "1.0.0");
    EXPECT_EQ(site->url_root, "");
    EXPECT_EQ(site->socket_tls, "auto");
    EXPECT_EQ(site->tls_ca_file, "");
}

TEST(ConfigSiteTest, ARecordReadFromATableRefusesUnknownOrBadFields) {
    ConfigSite::Register();
    using Traits = core::ReflectTraits<std::shared_ptr<ConfigSite>>;
    auto site = Traits::FromValue(core::Value::Table({{"gateway_file", "gateway.php"}}));
    ASSERT_TRUE(site);
    EXPECT_EQ(site->gateway_file, "gateway.php");
    // Comparing shared pointers compares addresses, so a copy with equal fields would fail.
    EXPECT_EQ(Traits::FromValue(core::Value(site)), site) << "an object is taken as it is";
    EXPECT_FALSE(Traits::FromValue(core::Value()));

    EXPECT_THROW(Traits::FromValue(core::Value::Table({{"url_rot", "x"}})), core::ReflectError);
    EXPECT_THROW(Traits::FromValue(core::Value::Table({{"gameMasterLanguage", "one"}})),
                 std::exception);
    EXPECT_THROW(Traits::FromValue(core::Value("text")), core::ReflectError);
}

}  // namespace

TEST(ConfigSiteTest, TheGameMasterLanguageIsTheRecordOfItsIndex) {
    const struct {
        int32_t index;
        const TextManager::Language* expected;
    } cases[] = {
        {0, &TextManager::Language::FRENCH}, {1, &TextManager::Language::ENGLISH},
        {2, &TextManager::Language::GERMAN}, {4, &TextManager::Language::PORTUGUESE},
        {5, &TextManager::DEFAULT_LANGUAGE}, {-1, &TextManager::DEFAULT_LANGUAGE},
    };
    for (const auto& c : cases) {
        ConfigSite site;
        site.gameMasterLanguage = c.index;
        // Addresses are compared, so the method has to return the shared record itself. An index
        // outside the list, such as 5 or -1, falls back to DEFAULT_LANGUAGE.
        EXPECT_EQ(&site.GetGameMasterLanguage(), c.expected) << c.index;
    }
}
