#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/ContentFolder.h"

namespace {

namespace fs = std::filesystem;

// A folder given by name is used only when it holds the defines; none otherwise, so that the
// caller says which folder is wrong instead of starting on another one.
TEST(ContentFolder, AGivenFolderIsUsedOnlyWhenItHoldsTheDefines) {
    const fs::path root = fs::temp_directory_path() /
                          ("arena-content-folder-" +
                           std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                           std::to_string(::getpid()));
    fs::create_directories(root / "good");
    fs::create_directories(root / "empty");
    std::ofstream(root / "good" / "defines.json") << "{}";
    fs::create_directories(root / "file-not-folder" / "defines.json");

    const auto good = content::FindContentFolder((root / "good").string(), "/nonexistent");
    ASSERT_TRUE(good.has_value());
    EXPECT_TRUE(fs::equivalent(*good, root / "good"));
    EXPECT_TRUE(good->is_absolute());
    for (const char* name : {"empty", "missing", "file-not-folder"}) {
        EXPECT_FALSE(content::FindContentFolder((root / name).string(), root / "good").has_value())
            << name;
    }
    fs::remove_all(root);
}

}  // namespace
