// A match of its own (--match local, --replay FILE) reads its labels from the content's texts:
// no site hands it a texts page, and without them the end screen's cards read the code's raw
// defaults ("rarity_1").

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/texts/TextManager.h"
#include "engine/scene/Assets.h"
#include "main/LocalSite.h"
#include "support/EngineFixture.h"

namespace {

class LocalSiteTextsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const auto found =
            LocalSite::FindContentDir((engine::Assets::SourceDir() / "content").string());
        ASSERT_TRUE(found);
        content_ = *found;
        TextManager::Reset();
    }
    void TearDown() override {
        TextManager::Reset();
        EngineFixture::TearDown();
    }
    std::filesystem::path content_;
};

// The end screen's deck card of rarity 1 in each language; a language the game does not speak
// reads English, as the site answers it.
TEST_F(LocalSiteTextsTest, TheShippedTextsNameTheRarityInTheDevicesLanguage) {
    struct Case {
        const char* language;
        const char* rarity;
    };
    for (const Case& c :
         {Case{"English", "Common"}, Case{"us", "Common"}, Case{"French", "Commune"},
          Case{"fr", "Commune"}, Case{"Klingon", "Common"}, Case{"", "Common"}}) {
        TextManager::Reset();
        ASSERT_TRUE(LocalSite::LoadShippedTexts(content_, c.language)) << c.language;
        EXPECT_EQ(TextManager::Tr("_TXT_RARITY_1_SHORT", "rarity_1"), c.rarity) << c.language;
        EXPECT_EQ(TextManager::Tr("_TXT_LEVEL_IN_GAME_SHORT", "Lvl {0}", 2).find("{0}"),
                  std::string::npos)
            << c.language;
    }
}

TEST_F(LocalSiteTextsTest, AContentWithoutTextsLeavesTheTextsAsTheyWere) {
    TextManager::dictionaryUI = {{"_TXT_RARITY_1_SHORT", "kept"}};
    const std::filesystem::path empty = dataHome() / "no-texts";
    std::filesystem::create_directories(empty);
    EXPECT_FALSE(LocalSite::LoadShippedTexts(empty, "English"));
    EXPECT_EQ(TextManager::Tr("_TXT_RARITY_1_SHORT", "rarity_1"), "kept");
}

}  // namespace
