/*
 * Checks the small data tables for regions and their flags, bundle versions, shop sections,
 * welcome news and player spells. Each table is a shared instance that a test fills through
 * LoadExternal and then queries. Much of the checking is about odd input: wrong types, missing
 * members, unknown keys and a second load over the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GDDefinesTestSupport.h"
#include "core/Json.h"
#include "core/Log.h"
#include "data/AssetsBundlesDatas.h"
#include "data/LocalizationDatas.h"
#include "data/PlayerSpellsDatas.h"
#include "data/ShopDatas.h"
#include "data/WelcomeDatas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/EngineFixture.h"

namespace {

class SmallTablesTest : public testsupport::EngineFixture {};

// The continent is a Value rather than text, so that a row can carry an empty code or null. The
// one name fills both name fields.
core::Value RegionEntry(const char* code, const char* name, core::Value continent) {
    return core::Value::Table(
        {{"code", code}, {"name", name}, {"fullName", name}, {"continentCode", continent}});
}

// A region without a name shows as "?", so it appears in the comparison instead of an empty
// optional being read.
std::vector<std::string> RegionNames(
    const std::vector<LocalizationDatas::LocalizationPtr>& regions) {
    std::vector<std::string> names;
    for (const auto& region : regions) {
        names.push_back(region->name.value_or("?"));
    }
    return names;
}

TEST_F(SmallTablesTest, RegionsComeWorldFirstThenContinentsThenCountries) {
    LocalizationDatas& regions = LocalizationDatas::instance();
    regions.LoadExternal(
        core::Value::List({RegionEntry("FR", "France", "EU"), RegionEntry("EU", "Europe", ""),
                           RegionEntry("W", "World", ""), RegionEntry("DE", "Germany", "EU"),
                           RegionEntry("AS", "Asia", "")}));
    // World leads although W was loaded third. Asia and Europe have an empty continent code and
    // come next by name, followed by France and Germany, which belong to a continent.
    EXPECT_EQ(RegionNames(regions.getAllRegions()),
              (std::vector<std::string>{"World", "Asia", "Europe", "France", "Germany"}));
}

TEST_F(SmallTablesTest, RegionNamesFollowTheCulturesOrderNotTheBytes) {
    LocalizationDatas& regions = LocalizationDatas::instance();
    // Bytes would put "Zambia" before "arctic" and "Österreich" after both.
    regions.LoadExternal(
        core::Value::List({RegionEntry("ZM", "Zambia", "AF"), RegionEntry("AT", "Österreich", "EU"),
                           RegionEntry("AQ", "arctic", "AN"), RegionEntry("EC", "Ecuador", "SA"),
                           RegionEntry("AF", "Africa", nullptr)}));
    // Africa has null as its continent code. The other rows name a continent and sort without
    // regard to case, with Ö next to O.
    EXPECT_EQ(RegionNames(regions.getAllRegions()),
              (std::vector<std::string>{"Africa", "arctic", "Ecuador", "Österreich", "Zambia"}));
}

TEST_F(SmallTablesTest, RegionLookupsUpperCaseTheCode) {
    LocalizationDatas& regions = LocalizationDatas::instance();
    regions.LoadExternal(
        core::Value::List({RegionEntry("FR", "France", "EU"), RegionEntry("it", "Italy", "EU")}));
    // The query is upper-cased but the stored codes are not: "fr" becomes "FR" and matches, while
    // "it" becomes "IT" and misses the row stored as "it".
    ASSERT_TRUE(regions.getLocalizationFromCode("fr"));
    EXPECT_EQ(regions.getLocalizationFromCode("fr")->code, "FR");
    EXPECT_FALSE(regions.getLocalizationFromCode("fr")->isContinent);
    EXPECT_FALSE(regions.getLocalizationFromCode("it"));  // stored in lower case: never found
    EXPECT_EQ(regions.getNameFromCode("Fr"), "France");
    // "undefined" gives World although no such row is loaded here. Any other unknown code comes
    // back as it was given.
    EXPECT_EQ(regions.getNameFromCode("undefined"), "World");
    EXPECT_EQ(regions.getNameFromCode("xx"), "xx");
}

TEST_F(SmallTablesTest, FlagsAreCachedAndUnsafeCodesShowTheWorld) {
    // The two pictures differ in width, 4 against 2, so the width tells which flag an icon was
    // made from.
    engine::TextureCache::Add("CountryFlags/W", engine::Texture2D::Create(4, 4));
    engine::TextureCache::Add("CountryFlags/fr", engine::Texture2D::Create(2, 2));
    const auto world = LocalizationDatas::GetIcon("UNDEFINED");
    ASSERT_TRUE(world);
    EXPECT_EQ(world->texture()->width(), 4);
    // The code becomes part of a picture's path, so one with a slash must not be used and gets the
    // world flag. Comparing pointers also shows that the same cached sprite is returned each time.
    for (const char* code : {"undefined", "", "../secret", "a/b", "W"}) {
        EXPECT_EQ(LocalizationDatas::GetIcon(code), world) << code;
    }
    const auto france = LocalizationDatas::GetIcon("fr");  // the code as given, not upper-cased
    ASSERT_TRUE(france);
    EXPECT_EQ(france->texture()->width(), 2);
    EXPECT_EQ(LocalizationDatas::GetIcon("fr"), france);
    // A region whose flag is not shipped: no picture, cached as none.
    EXPECT_EQ(LocalizationDatas::GetIcon("QQ"), nullptr);
    // The picture arrives only after the first look-up, so a null here proves that the miss itself
    // was remembered.
    engine::TextureCache::Add("CountryFlags/QQ", engine::Texture2D::Create(2, 2));
    EXPECT_EQ(LocalizationDatas::GetIcon("QQ"), nullptr);
    // A shipped one (tools/make-flag-pictures.py draws one for every region of the content).
    const auto germany = LocalizationDatas::GetIcon("DE");
    ASSERT_TRUE(germany);
    EXPECT_EQ(germany->texture()->width(), 96);
}

TEST_F(SmallTablesTest, BundleVersionsByName) {
    AssetsBundlesDatas& bundles = AssetsBundlesDatas::instance();
    core::LogCapture log;
    bundles.LoadExternal(core::ParseJson(
        R"([{"name": "arena", "version": 3}, {"name": "ui", "version": "x"}, {"version": 2}])"));
    EXPECT_EQ(bundles.GetAllDatas()->Get("arena"), core::Value(int32_t{3}));
    EXPECT_FALSE(bundles.GetAllDatas()->Contains("ui"));
    EXPECT_EQ(bundles.GetAllDatas()->Count(), 1u);
    // One warning for the version that is text and one for the entry without a name. Both are
    // skipped, which leaves arena alone.
    EXPECT_EQ(log.Count(core::LogLevel::Warning), 2u);
}

TEST_F(SmallTablesTest, ShopSectionsAreListsOrNull) {
    ShopDatas& shop = ShopDatas::instance();
    shop.LoadExternal(core::ParseJson(R"({"soft": [{"soft": 500, "hard": 50}], "pack": "none"})"));
    ASSERT_TRUE(shop.GetShopDatas("soft"));
    EXPECT_EQ(shop.GetShopDatas("soft")->Count(), 1u);
    EXPECT_EQ(shop.GetShopDatas("missing"), nullptr);
    // Opened only now, so the captured warning belongs to "pack", which exists with the wrong
    // type.
    core::LogCapture log;
    EXPECT_EQ(shop.GetShopDatas("pack"), nullptr);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "\"pack\" is not a list"));
    // A list where a table of sections is expected clears the data, so "soft" from the first load
    // is no longer found.
    shop.LoadExternal(core::Value::List());
    EXPECT_EQ(shop.shopDatas, nullptr);
    EXPECT_EQ(shop.GetShopDatas("soft"), nullptr);
}

TEST_F(SmallTablesTest, WelcomeClockRunsOnRealTime) {
    WelcomeDatas& welcome = WelcomeDatas::instance();
    EXPECT_TRUE(welcome.GetNewsDatas()->Empty());
    EXPECT_TRUE(welcome.GetTopClanDatas()->Empty());
    // Time passes before the load so that a clock counting from the start would show: the answer
    // must be 1000 + 30 = 1030, not 1042.
    Advance(12.0);
    welcome.LoadExternal(core::ParseJson(R"({"news": [{"name": "Season 2"}], "time": 1000})"));
    Advance(30.0);
    EXPECT_EQ(welcome.GetTime(), 1030);
    ASSERT_EQ(welcome.GetNewsDatas()->Count(), 1u);

    // The news member decides whether a load counts at all, so the time of 5000 is ignored along
    // with the rest.
    welcome.LoadExternal(core::ParseJson(R"({"time": 5000})"));  // without news: nothing changes
    EXPECT_EQ(welcome.GetTime(), 1030);
    EXPECT_EQ(welcome.GetNewsDatas()->Count(), 1u);
    welcome.LoadExternal(core::ParseJson(R"({"news": 3})"));
    // News that is present but no list does count as a load: the list becomes null, not empty, and
    // the clock reads 0.
    EXPECT_EQ(welcome.GetNewsDatas(), nullptr);
    EXPECT_EQ(welcome.GetTime(), 0);
}

TEST_F(SmallTablesTest, PlayerSpellsByClientId) {
    // The first spell's name contains a define, so TURNS must be loaded before the name is asked
    // for.
    datatest::LoadDefines({{"TURNS", "number", 2}});
    PlayerSpellsDatas& spells = PlayerSpellsDatas::instance();
    spells.LoadExternal(core::ParseJson(R"([
        {"id": 1, "client_id": 4, "cost": 300, "name": "Shield for #GD_TURNS# turns"},
        {"id": 2, "client_id": 4, "cost": 999, "name": "Second"},
        {"id": 3, "client_id": 5, "cost": 100}])"));
    // Spells 1 and 2 share client id 4. The first one wins, so the cost is 300 and not 999.
    EXPECT_EQ(spells.GetSpellByClientId(4)->id, 1);  // the first added
    EXPECT_EQ(spells.GetSpellCost(4), 300);
    EXPECT_EQ(spells.GetSpellName(4), "Shield for 2 turns");
    // An unknown client id gives cost 0 and an empty name rather than an error. Spell 3 exists
    // without a name and reads the same way.
    EXPECT_EQ(spells.GetSpellCost(9), 0);
    EXPECT_EQ(spells.GetSpellName(9), "");
    EXPECT_EQ(spells.GetSpellName(5), "");
    EXPECT_EQ(spells.GetPlayerSpell(3)->cost, 100);
}

}  // namespace
