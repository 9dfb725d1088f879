#include "framework/languages/LanguageLoader.h"

#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/Statics.h"
#include "framework/FrameworkFakes.h"
#include "framework/resources/ResourceManager.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/PluginManager.h"
#include "serializer/ULog.h"

namespace Ostrel {
namespace {

using frameworktest::RecordingSender;
using frameworktest::TempFolder;

class LanguageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { core::Statics::ResetAll(); }
    void TearDown() override { core::Statics::ResetAll(); }
};

TEST_F(LanguageLoaderTest, LocalListFillsTheStoreAndMakesTheFirstLanguageCurrent) {
    TempFolder folder;
    folder.Write("languages/list.ini", "; codes\nen=English\nfr=Français\n");
    ResourceManager::BasePath = folder.Path();
    LanguageLoader::moduleSection = "menu";
    LanguageLoader::Init(true);
    std::vector<std::string> queried;
    LanguageManager::AddQueryLanguage(LanguageManager::LanguageEvent(
        [&](const std::string& l, const std::string& m) { queried.push_back(l + "/" + m); }));
    LanguageLoader::LoadList("list.ini", core::Value());
    EXPECT_EQ(LanguageManager::Languages(), (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(LanguageLoader::GetLanguageLabel("fr"), "Français");
    EXPECT_EQ(LanguageLoader::GetLanguageLabel("de"), "de");
    EXPECT_EQ(LanguageManager::Language(), "en");
    EXPECT_EQ(LanguageManager::Module(), "menu");
    EXPECT_EQ(queried, (std::vector<std::string>{"en/menu"}));
}

TEST_F(LanguageLoaderTest, AMissingListIsLoggedAndChangesNothing) {
    TempFolder folder;
    ResourceManager::BasePath = folder.Path();
    LanguageLoader::Init(true);
    ULog::UseDebug = true;
    core::LogCapture log;
    LanguageLoader::LoadList("list.ini", core::Value());
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ(log.Messages().back().text,
              folder.Path() + "/languages/list.ini is empty or not exist.");
    EXPECT_TRUE(LanguageManager::Languages().empty());
}

TEST_F(LanguageLoaderTest, QueriesGoToTheServerOnlyInServerModeAndOnceWhateverTheInits) {
    auto sender = RecordingSender::Install();
    LanguageLoader::Init(true);
    LanguageLoader::LoadTranslation("en", "menu");
    EXPECT_TRUE(sender->calls.empty()) << "local mode sends nothing";
    LanguageLoader::Init(false);
    LanguageLoader::Init(false);
    LanguageLoader::LoadTranslation("de", "menu");
    ASSERT_EQ(sender->calls.size(), 1u) << "one subscription, one call";
    const auto& call = sender->calls[0];
    EXPECT_EQ(call.target, core::Value("LanguageManager"));
    EXPECT_EQ(call.method, "LoadTranslation");
    EXPECT_EQ(call.parameter.AsTable()->Get("lang"), core::Value("de"));
    EXPECT_EQ(call.parameter.AsTable()->Get("section"), core::Value("menu"));
}

TEST_F(LanguageLoaderTest, RepliesAddTheirSectionAndMakeItCurrent) {
    auto sender = RecordingSender::Install();
    LanguageLoader::Init(false);
    int changes = 0;
    LanguageManager::AddTranslationChanged(
        LanguageManager::LanguageEvent([&](const std::string&, const std::string&) { ++changes; }));
    LanguageManager::AddLanguage("en");
    LanguageLoader::OnGetTranslationRemote(core::Value::Table(
        {{"lang", "en"}, {"section", "b"}, {"result", "[a]\nk=1\n[b]\nk=2\nj=3\n"}}));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(LanguageLoader::TranslationLoaded());
    EXPECT_EQ(LanguageManager::GetLabel("k"), "2");
    EXPECT_EQ(LanguageManager::GetTranslations("b", "en").Count(), 2u);

    LanguageLoader::OnGetTranslationRemote(
        core::Value::Table({{"lang", "en"}, {"section", "n"}, {"result", 5}}));
    EXPECT_EQ(LanguageManager::Module(), "n");
    EXPECT_EQ(LanguageManager::GetTranslations("n", "en").Count(), 0u);
    EXPECT_EQ(changes, 2);

    LanguageLoader::OnGetTranslationRemote(core::Value::Table(
        {{"lang", "en"}, {"section", "t"}, {"result", core::Value::Table({{"x", "y"}})}}));
    EXPECT_EQ(LanguageManager::GetLabel("x"), "y");
}

TEST_F(LanguageLoaderTest, BadRepliesAreLoggedAndLeaveTheStore) {
    ULog::UseDebug = true;
    core::LogCapture log;
    LanguageLoader::OnGetTranslationRemote(core::Value());
    LanguageLoader::OnGetTranslationRemote(core::Value("timeout"));
    LanguageLoader::OnGetTranslationRemote(
        core::Value::Table({{"lang", "zz"}, {"section", "s"}, {"result", "k=v"}}));
    ASSERT_EQ(log.Messages().size(), 3u);
    EXPECT_EQ(log.Messages()[0].text, "LanguageLoader:Error on OnGetTranslation : NULL");
    EXPECT_EQ(log.Messages()[1].text,
              "LanguageLoader:Error on OnGetTranslation : Type Text : as string  - timeout");
    EXPECT_FALSE(LanguageLoader::TranslationLoaded());
    EXPECT_TRUE(LanguageManager::Languages().empty());
    EXPECT_THROW(LanguageLoader::OnLoadListRemote(core::Value("no")), InvalidCastError);
}

TEST_F(LanguageLoaderTest, ServerListAndExtensions) {
    auto sender = RecordingSender::Install();
    LanguageLoader::Init(false);
    LanguageLoader::LoadList("ignored", core::Value("param"));
    ASSERT_EQ(sender->calls.size(), 1u);
    EXPECT_EQ(sender->calls[0].method, "LoadList");
    sender->calls[0].callBack(core::Value::Table({{"ru", "Русский"}}));
    EXPECT_EQ(LanguageManager::Languages(), (std::vector<std::string>{"ru"}));
    LanguageLoader::TranslationsExtensions("txt");
    EXPECT_EQ(LanguageLoader::TranslationsExtensions(), ".txt");
    LanguageLoader::TranslationsExtensions(".t.x");
    EXPECT_EQ(LanguageLoader::TranslationsExtensions(), ".tx");
}

TEST_F(LanguageLoaderTest, TheRussianLibraryIsAPluginThatChangesNothing) {
    auto ru = std::make_shared<ULanguageLibraryRu>();
    EXPECT_EQ(ru->Key(), "ru");
    EXPECT_EQ(ru->Label(), "Русский");
    EXPECT_EQ(ru->Translation().Count(), 0u);
    PluginManager::AddPlugin(ru);
    EXPECT_TRUE(LanguageManager::Languages().empty());
}

}  // namespace
}  // namespace Ostrel
