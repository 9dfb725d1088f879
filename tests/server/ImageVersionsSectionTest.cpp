/*
 * Checks the section that lists a picture folder as rows of category, name and version. Each test
 * fills a scratch folder, asks for the section and compares it as one line of text, so a missing
 * row, an extra row or a wrong order all fail the same comparison. The last test reads the shipped
 * pictures instead of the scratch folder.
 */
#include "server/http/ImageVersionsSection.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/Log.h"

namespace {

namespace fs = std::filesystem;

class ImageVersionsSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Removing it first clears what an ended run with the same id may have left.
        root_ = fs::temp_directory_path() / ("arena-imageversions-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& relative, const std::string& bytes = "x") {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed before the next statement
        // scans the folder. An existing file is replaced.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Needs a list of tables, so it is not for the null section. Each row becomes
    // "category/name=version " with a trailing space, which the expected texts carry too.
    std::string Rows(const core::Value& section) {
        std::string out;
        for (const core::Value& row : *section.AsList()) {
            const core::Table& t = *row.AsTable();
            out += t.Get("category").AsText() + "/" + t.Get("name").AsText() + "=" +
                   std::to_string(t.Get("version").AsInt32()) + " ";
        }
        return out;
    }

    fs::path root_;
};

TEST_F(ImageVersionsSectionTest, EveryServedPictureIsListedInOrderWithItsVersion) {
    // Written before league_1.png, yet expected after it: the order comes from the names and not
    // from when the files were made.
    Write("league/league_2.png");
    Write("league/league_1.png");
    Write("shop/chest_packs/open/Runes_pack_1.png");
    Write("entity_item/illustration/bomb.jpg");
    Write("top-level.png");        // no category
    Write("league/bad name.png");  // the picture page would refuse it
    fs::create_symlink(root_ / "league/league_1.png", root_ / "league/link.png");
    // Covers three cases: a listed picture takes its version 3, pictures not listed get 1, and an
    // entry whose file is absent adds no row.
    Write("versions.json", R"({"league/league_2.png": 3, "league/absent.png": 9})");

    EXPECT_EQ(Rows(server::ImageVersionsSection(root_.string())),
              "entity_item/illustration/bomb.jpg=1 league/league_1.png=1 league/league_2.png=3 "
              "shop/chest_packs/open/Runes_pack_1.png=1 ");
}

// Each entry is told by its name in its open folder: a folder's pictures and those of the folders
// below it, links to files and to folders left out, a file above the page's size limit too.
TEST_F(ImageVersionsSectionTest, EachEntryIsToldFromItsFolder) {
    Write("entity/icon/B_a.png");
    Write("entity/icon/deep/er/B_b.png");
    Write("league/league_1.png");
    // Following this link would list league_1.png a second time, under entity/linked.
    fs::create_symlink(root_ / "league", root_ / "entity/linked");
    fs::create_symlink(root_ / "entity/icon/B_a.png", root_ / "entity/icon/B_link.png");
    Write("league/huge.png");
    // One byte above 16 MiB (16777216) is left out, while limit.png below, at exactly that size,
    // is listed.
    fs::resize_file(root_ / "league/huge.png", (16u << 20) + 1);  // sparse: no disk taken
    Write("league/limit.png");
    fs::resize_file(root_ / "league/limit.png", 16u << 20);
    EXPECT_EQ(Rows(server::ImageVersionsSection(root_.string())),
              "entity/icon/B_a.png=1 entity/icon/deep/er/B_b.png=1 league/league_1.png=1 "
              "league/limit.png=1 ");
}

TEST_F(ImageVersionsSectionTest, ABadVersionsFileIsIgnoredAndLogged) {
    Write("league/league_1.png");
    // Well-formed JSON of the wrong shape, a version of zero, a version as text, a fraction, and
    // text that does not parse.
    for (const char* manifest :
         {"[1, 2]", R"({"league/league_1.png": 0})", R"({"league/league_1.png": "2"})",
          R"({"league/league_1.png": 2.5})", "{not json"}) {
        SCOPED_TRACE(manifest);
        Write("versions.json", manifest);
        // Made anew in each pass, so every manifest has to log its own error.
        core::LogCapture log;
        // The picture stays listed with version 1, so a bad manifest costs only the versions.
        EXPECT_EQ(Rows(server::ImageVersionsSection(root_.string())), "league/league_1.png=1 ");
        EXPECT_TRUE(log.Contains(core::LogLevel::Error, "picture versions"));
    }
}

TEST_F(ImageVersionsSectionTest, NoFolderGivesNoSection) {
    // A missing folder gives null, which callers can tell from an empty list.
    EXPECT_TRUE(server::ImageVersionsSection((root_ / "missing").string()).IsNull());
    EXPECT_TRUE(server::ImageVersionsSection("").IsNull());
}

TEST_F(ImageVersionsSectionTest, TheShippedPicturesCoverEveryCategoryOfTheStartUp) {
    const core::Value section =
        server::ImageVersionsSection(std::string(ARENA_CONTENT_DIR) + "/pictures");
    ASSERT_TRUE(section.IsList());
    // The set folds the many pictures of a category into one entry. The comparison below works
    // both ways: a category without pictures fails, and so does a new one that is not in the
    // expected set.
    std::set<std::string> categories;
    for (const core::Value& row : *section.AsList()) {
        categories.insert(row.AsTable()->Get("category").AsText());
    }
    EXPECT_EQ(categories, (std::set<std::string>{
                              "ability/icon", "entity/icon", "entity_hero/face_loading_screen",
                              "entity_hero/face_v2", "entity_hero/illustration", "entity_hero/role",
                              "entity_item/illustration", "league", "player_spell/icon",
                              "shop/chest_packs/close", "shop/chest_packs/open",
                              // asked for when shown: the shop's and the chest opening's packs
                              "shop/hard_packs", "shop/soft_packs"}));
}

}  // namespace
