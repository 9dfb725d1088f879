#include "framework/languages/LanguageManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/Statics.h"

namespace Ostrel {
namespace {

using Raised = std::vector<std::pair<std::string, std::string>>;

class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Statics::ResetAll();
        LanguageManager::AddTranslationChanged(LanguageManager::LanguageEvent(
            [this](const std::string& l, const std::string& m) { changed.emplace_back(l, m); }));
        LanguageManager::AddQueryLanguage(LanguageManager::LanguageEvent(
            [this](const std::string& l, const std::string& m) { queried.emplace_back(l, m); }));
    }
    void TearDown() override { core::Statics::ResetAll(); }

    static TextTablePtr Table(std::vector<std::pair<std::string, std::string>> pairs) {
        auto t = std::make_shared<TextTable>();
        for (auto& [k, v] : pairs) {
            t->Set(k, v);
        }
        return t;
    }

    Raised changed;
    Raised queried;
};

TEST_F(LanguageManagerTest, LabelsAreKeysUntilASectionIsCurrent) {
    EXPECT_EQ(LanguageManager::GetLabel("title"), "title");
    LanguageManager::AddLanguage("en");
    LanguageManager::AddTranslations(
        "en", "menu", Table({{"title", "Line\\nbreak"}, {"greet", "Hello %tag!"}}), false);
    LanguageManager::Change("en", "menu");
    EXPECT_EQ(changed, (Raised{{"en", "menu"}}));
    EXPECT_TRUE(queried.empty());
    EXPECT_EQ(LanguageManager::GetLabel("title"), "Line\nbreak");
    EXPECT_EQ(LanguageManager::GetLabel("title", "menu"), "Line\nbreak");
    EXPECT_EQ(LanguageManager::GetLabel("title", "other"), "title");
    EXPECT_EQ(LanguageManager::GetReplacedLabel("greet", "Ann"), "Hello Ann!");
    EXPECT_EQ(LanguageManager::GetLabels("greet", "missing", "|"), "Hello %tag!|missing");
    EXPECT_EQ(*LanguageManager::GetTranslations("menu", "en").Find("title"), "Line\\nbreak")
        << "tables come back unconverted";
    EXPECT_EQ(LanguageManager::Instance()["title"], "Line\\nbreak");
}

TEST_F(LanguageManagerTest, SettingANewLanguageQueriesItOnce) {
    LanguageManager::Language("fr");
    LanguageManager::Language("fr");
    EXPECT_EQ(queried, (Raised{{"fr", ""}}));
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(LanguageManager::Languages(), (std::vector<std::string>{"fr"}));
}

TEST_F(LanguageManagerTest, ANewModuleIsAnEmptySectionAndAKnownMissingOneIsQueried) {
    LanguageManager::Language("en");
    queried.clear();
    LanguageManager::Module("menu");
    EXPECT_EQ(changed, (Raised{{"en", "menu"}}));
    LanguageManager::Language("de");
    EXPECT_EQ(queried, (Raised{{"de", "menu"}})) << "de lacks the section that en has";
}

TEST_F(LanguageManagerTest, AddTranslationsReplacesOnlyWhenAsked) {
    LanguageManager::AddLanguage("en");
    LanguageManager::AddTranslations("en", "s", Table({{"a", "1"}}), false);
    LanguageManager::AddTranslations("en", "s", Table({{"b", "2"}}), false);
    EXPECT_EQ(LanguageManager::GetTranslations("s", "en").Count(), 1u);
    LanguageManager::AddTranslations("en", "s", Table({{"b", "2"}}), true);
    const TextTable now = LanguageManager::GetTranslations("s", "en");
    EXPECT_FALSE(now.Contains("a")) << "the section is replaced, not merged";
    EXPECT_TRUE(now.Contains("b"));
}

TEST_F(LanguageManagerTest, AddTranslationKeepsOrOverwritesAndAddsNewKeys) {
    LanguageManager::AddLanguage("en");
    LanguageManager::AddTranslation("en", "s", "k", "one", false);
    LanguageManager::AddTranslation("en", "s", "k", "two", false);
    LanguageManager::AddTranslation("en", "s", "n", "new", false);
    EXPECT_EQ(*LanguageManager::GetTranslations("s", "en").Find("k"), "one");
    LanguageManager::AddTranslation("en", "s", "k", "two", true);
    EXPECT_EQ(*LanguageManager::GetTranslations("s", "en").Find("k"), "two");
    EXPECT_EQ(*LanguageManager::GetTranslations("s", "en").Find("n"), "new");
}

TEST_F(LanguageManagerTest, AnUnknownLanguageFailsAndAddsNothing) {
    EXPECT_THROW(LanguageManager::AddTranslation("xx", "s", "k", "v", true), KeyNotFoundError);
    EXPECT_THROW(LanguageManager::AddTranslations("xx", "s", Table({}), true), KeyNotFoundError);
    EXPECT_THROW(LanguageManager::GetLabel("k", "s"), KeyNotFoundError);
    EXPECT_TRUE(LanguageManager::Languages().empty());
    EXPECT_EQ(LanguageManager::GetTranslations("s", "xx").Count(), 0u);
}

TEST_F(LanguageManagerTest, PartKeySelectsAndConverts) {
    LanguageManager::AddLanguage("en");
    LanguageManager::AddTranslations(
        "en", "ui", Table({{"btn_ok", "O\\nK"}, {"btn_cancel", "Cancel"}, {"title", "T"}}), false);
    const TextTable buttons = LanguageManager::GetTranslations("ui", "en", "btn_");
    EXPECT_EQ(buttons.Count(), 2u);
    EXPECT_EQ(*buttons.Find("btn_ok"), "O\nK");
    EXPECT_FALSE(buttons.Contains("title"));
}

TEST(TranslationTablesTest, SectionsAndLanguages) {
    UTranslationSection section;
    section.SectionName("menu");
    section.SectionName("");
    EXPECT_EQ(section.SectionName(), "menu");
    EXPECT_TRUE(section.AddTranslation("a", "A"));
    EXPECT_FALSE(section.AddTranslation("a", "other"));
    section.SetTranslation("b", "B");
    EXPECT_EQ(section.Texts(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(section["missing"], "missing");

    UTranslationLanguage language("en");
    EXPECT_EQ(language.Label(), "en");
    auto shared = std::make_shared<TextTable>();
    language.SetSection("s", shared);
    shared->Set("k", "v");
    EXPECT_TRUE(language["s"]->ContainsKey("k")) << "a new section holds the table itself";
    auto other = std::make_shared<TextTable>();
    language.SetSection("s", other);
    other->Set("x", "y");
    EXPECT_FALSE(language["s"]->ContainsKey("x")) << "an existing one takes a copy";
    EXPECT_FALSE(language.AddSection("s"));
    EXPECT_EQ(language["none"], nullptr);
}

}  // namespace
}  // namespace Ostrel
