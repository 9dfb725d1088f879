#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Statics.h"
#include "framework/files/Configuration.h"
#include "framework/files/FileManager.h"
#include "serializer/OstrelExceptions.h"

namespace Ostrel {
namespace {

namespace fs = std::filesystem;

TEST(ParseIniTest, Cases) {
    struct Case {
        const char* name;
        std::string text;
        std::string section;
        IniTable expected;
    };
    const std::string sections = "[s1]\nk=1\n[s2]\nk=2\n";
    const std::vector<Case> cases = {
        {"plain", "k=v", "", {{"k", "v"}}},
        {"comments, short and empty lines", " ;a=1\n#b=2\n\nab\nk=v\n", "", {{"k", "v"}}},
        {"quotes and blanks trimmed, tab kept", "key  =  \"\tval\"  ", "", {{"key", "\tval"}}},
        {"a value ends at a second '='", "a=b=c", "", {{"a", "b"}}},
        {"all sections as one, first key wins", sections, "", {{"k", "1"}}},
        {"one section", sections, "s2", {{"k", "2"}}},
        {"absent section", sections, "s3", {}},
        {"blanks in the brackets stay", "[ s2 ]\nk=2\n", "s2", {}},
        {"every bracket is removed", "[[s2]]\nk=2\n", "s2", {{"k", "2"}}},
        {"case-sensitive header", "[S2]\nk=2\n", "s2", {}},
        {"carriage returns end lines", "a=1\rb=2\r\nc=3", "", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"a line without '=' is skipped", "a=1\nnoequals\nb=2", "", {{"a", "1"}, {"b", "2"}}},
        {"also inside a section", "[s]\nnoequals\nb=2", "s", {{"b", "2"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileManager::ParseIni(c.text, c.section), c.expected) << c.name;
    }
}

TEST(ParseIniTest, ARepeatedKeyInTheWantedSectionFails) {
    EXPECT_THROW(FileManager::ParseIni("[s]\nk=1\nk=2\n", "s"), DuplicateKeyError);
}

TEST(ValueToStringTest, FloatArraysJoinWithCommas) {
    EXPECT_EQ(FileManager::ValueToString(core::Value::TypedList("float", {1.5f, 2.0f})), "1.5,2");
    EXPECT_EQ(FileManager::ValueToString(core::Value::TypedList("float")), "");
    EXPECT_EQ(FileManager::ValueToString(core::Value(7)), "7");
}

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Statics::ResetAll();
        dir_ =
            fs::temp_directory_path() /
            ("ini-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(IniFileTest, FlatSaveMergesOrReplaces) {
    const std::string file = Path("sub/flat.ini");
    FileManager::SaveIni(file, {{"a", core::Value(1)}, {"b", core::Value(1)}}, false);
    EXPECT_EQ(FileManager::LoadText(file), "a=1\nb=1\n") << "the folder is made";
    FileManager::SaveIni(file, {{"b", core::Value(2)}}, true);
    EXPECT_EQ(FileManager::LoadText(file), "a=1\nb=2\n");
    FileManager::SaveIni(file, {{"b", core::Value(2)}}, false);
    EXPECT_EQ(FileManager::LoadText(file), "b=2\n");
}

TEST_F(IniFileTest, SectionedSaveWritesTheLayoutAndReadsBack) {
    const std::string file = Path("s.ini");
    FileManager::SaveIni(
        file,
        {{"one", {{"k", core::Value("v")}, {"f", core::Value::TypedList("float", {1.5f, 2.0f})}}},
         {"two", {{"x", core::Value(3)}}}},
        true);
    EXPECT_EQ(FileManager::LoadText(file), "[one]\nk = v\nf = 1.5,2\n\n[two]\nx = 3\n\n");
    EXPECT_EQ(FileManager::LoadIni(file),
              (IniSections{{"one", {{"k", "v"}, {"f", "1.5,2"}}}, {"two", {{"x", "3"}}}}));
}

TEST_F(IniFileTest, SectionedSaveKeepsCommentsWhenMergingAndDropsTheFileOtherwise) {
    const std::string file = Path("c.ini");
    FileManager::SaveText(file, ";top\n[one]\n;about k\nk = old\n[gone]\ny = 1\n");
    FileManager::SaveIni(file, {{"one", {{"k", core::Value("new")}}}}, true);
    EXPECT_EQ(FileManager::LoadText(file), ";top\n[one]\n;about k\nk = new\n\n[gone]\ny = 1\n\n");
    FileManager::SaveIni(file, {{"one", {{"k", core::Value("new")}}}}, false);
    EXPECT_EQ(FileManager::LoadText(file), "[one]\nk = new\n\n");
}

TEST_F(IniFileTest, StrictReaderRefusesRepeatsAndAMissingFileIsEmpty) {
    EXPECT_TRUE(FileManager::LoadIni(Path("none.ini")).empty());
    FileManager::SaveText(Path("d1.ini"), "[a]\nk=1\n[a]\nk=2\n");
    FileManager::SaveText(Path("d2.ini"), "[a]\nk=1\nk=2\n");
    FileManager::SaveText(Path("lead.ini"), "early=1\n[a]\nk=1\n");
    EXPECT_THROW(FileManager::LoadIni(Path("d1.ini")), IniParseError);
    EXPECT_THROW(FileManager::LoadIni(Path("d2.ini")), IniParseError);
    EXPECT_EQ(FileManager::LoadIni(Path("lead.ini")), (IniSections{{"a", {{"k", "1"}}}}));
}

TEST(ConfigurationTest, SectionsAndParameters) {
    ConfigSection section;
    section.SectionName("audio");
    section.SectionName("");
    EXPECT_EQ(section.SectionName(), "audio");
    auto volume = std::make_shared<UValue>();
    EXPECT_TRUE(section.AddParameter("volume", volume));
    EXPECT_FALSE(section.AddParameter("volume", std::make_shared<UValue>()));
    EXPECT_EQ(section["volume"], volume);
    EXPECT_EQ(section["none"], nullptr);

    Configuration config("main");
    EXPECT_EQ(config.Label(), "main");
    EXPECT_TRUE(config.AddSection("audio"));
    auto first = config["audio"];
    EXPECT_FALSE(config.AddSection("audio"));
    EXPECT_EQ(config["audio"], first);
    EXPECT_EQ(config["none"], nullptr);
    config.RemoveSection("none");
    EXPECT_EQ(config.Count(), 1u);
}

TEST(ConfigurationTest, SetSectionSharesANewTableAndCopiesIntoAnExistingOne) {
    Configuration config("main", "Main");
    auto fresh = std::make_shared<ParameterTable>();
    config.SetSection("video", fresh);
    fresh->Set("w", std::make_shared<UValue>());
    EXPECT_TRUE(config["video"]->ContainsKey("w"));

    auto other = std::make_shared<ParameterTable>();
    config.SetSection("video", other);
    other->Set("h", std::make_shared<UValue>());
    EXPECT_FALSE(config["video"]->ContainsKey("h"));
    EXPECT_FALSE(config["video"]->ContainsKey("w"));
}

}  // namespace
}  // namespace Ostrel
