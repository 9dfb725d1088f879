#include "framework/files/FileManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/Statics.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/PluginManager.h"

namespace Ostrel {
namespace {

namespace fs = std::filesystem;

class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Statics::ResetAll();
        dir_ =
            fs::temp_directory_path() /
            ("fm-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        core::Statics::ResetAll();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& content) const {
        fs::create_directories(fs::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const { return FileManager::LoadText(Path(name)); }

    fs::path dir_;
};

TEST_F(FileManagerTest, SaveBytesWithoutRewriteKeepsAnExistingFile) {
    const core::Bytes bytes{1, 2, 3};
    EXPECT_EQ(FileManager::SaveBytes(Path("b.bin"), bytes, false), 3);
    EXPECT_EQ(FileManager::SaveBytes(Path("b.bin"), core::Bytes{9}, false), 0);
    EXPECT_EQ(FileManager::LoadBytes(Path("b.bin")), bytes);
    EXPECT_EQ(FileManager::SaveBytes(Path("b.bin"), core::Bytes{9}, true), 1);
    EXPECT_EQ(FileManager::LoadBytes(Path("b.bin")), core::Bytes{9});
}

TEST_F(FileManagerTest, TextsOfEmptyAndMissingFilesAreEmpty) {
    Write("empty.txt", "");
    EXPECT_EQ(FileManager::LoadText(Path("empty.txt")), "");
    EXPECT_EQ(FileManager::LoadText(Path("missing.txt")), "");
    EXPECT_TRUE(FileManager::LoadBytes(Path("missing.txt")).empty());
    EXPECT_TRUE(FileManager::LoadTexts(Path("missing.txt")).empty());
}

TEST_F(FileManagerTest, LoadTextsSplitsAtLineFeedsOnly) {
    Write("lines.txt", "a\r\nb");
    EXPECT_EQ(FileManager::LoadTexts(Path("lines.txt")), (std::vector<std::string>{"a\r", "b"}));
    FileManager::SaveText(Path("t.txt"), "x\ny\n");
    EXPECT_EQ(FileManager::LoadTexts(Path("t.txt")), (std::vector<std::string>{"x", "y", ""}));
}

TEST_F(FileManagerTest, ObjectFilesRoundTripPlainAndCompressed) {
    const core::Value object = core::Value::Table({{"name", "hero"}, {"life", 12}});
    for (bool compressed : {false, true}) {
        const std::string file = Path(compressed ? "z.obj" : "p.obj");
        EXPECT_GT(FileManager::SaveObject(file, object, true, compressed), 0);
        const core::Bytes bytes = FileManager::LoadBytes(file);
        ASSERT_GE(bytes.size(), 3u);
        EXPECT_EQ(bytes[2] == 254, compressed);
        EXPECT_EQ(bytes[0], 4);
        EXPECT_EQ(bytes[1], 0);
        const core::Value back = FileManager::LoadObject(file);
        ASSERT_TRUE(back.IsTable());
        EXPECT_EQ(back.AsTable()->Get("name"), core::Value("hero"));
        EXPECT_EQ(back.AsTable()->Get("life"), core::Value(12));
    }
    EXPECT_TRUE(FileManager::LoadObject(Path("none.obj")).IsNull());
    EXPECT_EQ(FileManager::SaveObject(Path("p.obj"), object, false), 0);
}

TEST_F(FileManagerTest, ListingsMatchNamesAndExtensionsAndPutFoldersFirst) {
    Write("x.png", "");
    Write("x.pngz", "");
    Write("x.jpg", "");
    Write("sub/y.png", "");
    auto names = [&](std::vector<std::string> paths) {
        for (std::string& p : paths) {
            p = fs::relative(p, dir_).string();
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    EXPECT_EQ(names(FileManager::GetFiles(dir_.string(), false, "", "png")),
              (std::vector<std::string>{"x.png", "x.pngz"}));
    EXPECT_EQ(names(FileManager::GetFiles(dir_.string(), true, "", "png")),
              (std::vector<std::string>{"sub/y.png", "x.png", "x.pngz"}));
    EXPECT_EQ(names(FileManager::GetFiles(dir_.string(), true, "x.*")),
              (std::vector<std::string>{"x.jpg", "x.png", "x.pngz"}))
        << "a pattern also filters folders, so sub is not entered";
    EXPECT_EQ(names(FileManager::GetFolders(dir_.string(), true)),
              (std::vector<std::string>{"sub"}));
    const std::vector<std::string> all = FileManager::GetAll(dir_.string(), true, "", "png");
    auto at = [&](const std::string& name) {
        return std::find(all.begin(), all.end(), Path(name)) - all.begin();
    };
    EXPECT_LT(at("sub"), at("sub/y.png"));
    EXPECT_EQ(all.size(), 4u);
}

TEST_F(FileManagerTest, ListingAMissingFolderFails) {
    EXPECT_THROW(FileManager::GetFiles(Path("nowhere"), false), fs::filesystem_error);
}

TEST_F(FileManagerTest, FilePluginsLoadAndSaveByType) {
    EXPECT_TRUE(FileManager::Load(Path("a.obj"), "obj").IsNull());
    FileManager::Save(Path("a.obj"), "obj", core::Value("ignored"));
    EXPECT_FALSE(fs::exists(Path("a.obj")));

    Write("a.obj", "v 1 2 3\n");
    PluginManager::AddPlugin(std::make_shared<ObjFilePlugin>());
    EXPECT_TRUE(FileManager::PluginExists(core::Value("obj")));
    EXPECT_EQ(FileManager::Load(Path("a.obj"), "obj"), core::Value("v 1 2 3\n"));
    EXPECT_THROW(ObjFilePlugin().Save(Path("a.obj"), core::Value()), NotImplementedError);
    EXPECT_TRUE(FileManager::PluginRemove(nullptr));
    EXPECT_TRUE(FileManager::PluginExists(core::Value("obj")));
}

TEST_F(FileManagerTest, PsdHeaderFieldsAreReadBigEndian) {
    std::string header = "8BPS";
    header += std::string("\x00\x01", 2);          // version
    header += std::string(6, '\0');                // reserved
    header += std::string("\x00\x03", 2);          // channels
    header += std::string("\x00\x00\x01\x02", 4);  // rows
    header += std::string("\x00\x01\x00\x00", 4);  // columns
    header += std::string("\x00\x08", 2);          // depth
    header += std::string("\x00\x03", 2);          // mode
    Write("a.psd", header);
    PsdReader psd(Path("a.psd"));
    EXPECT_EQ(psd.Info(), (std::map<std::string, int32_t>{{"version id", 1},
                                                          {"channels", 3},
                                                          {"rows", 258},
                                                          {"columns", 65536},
                                                          {"colorDepth", 8},
                                                          {"colorMode", 3}}));
    Write("b.psd", "8BPX" + header.substr(4));
    Write("c.psd", header.substr(0, 25));
    EXPECT_TRUE(PsdReader(Path("b.psd")).Info().empty());
    EXPECT_TRUE(PsdReader(Path("c.psd")).Info().empty());
}

}  // namespace
}  // namespace Ostrel
