/*
 * Checks the version table in memory, its trip through versions.bin and the exact bytes of that
 * file. Records are kept by category and then by file name; writing runs in the background, so a
 * test must wait for it, or destroy the manager, before it looks at the disk. Reading is all or
 * nothing: damaged input leaves an empty table, not a partial one. The tests work in a folder of
 * their own, which the fixture creates and removes.
 */
#include "app/pictures/ImageVersionManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ImageVersionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("arena-versions-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left a folder under the same process id and test name, and an old
        // versions.bin in it would be read as input.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string FileBytes() const {
        std::ifstream in(folder_ / "versions.bin", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& bytes) const {
        // The stream is a temporary, so the bytes are flushed and the file closed before the
        // caller starts reading.
        std::ofstream(folder_ / "versions.bin", std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path folder_;
};

TEST_F(ImageVersionManagerTest, UnknownCategoriesAndFilesAreNotStored) {
    ImageVersionManager versions(folder_);
    EXPECT_EQ(versions.GetImageVersion("league", "gold.png"), -1);
    versions.SetImageVersion("league", "gold.png", 2, "png");
    EXPECT_EQ(versions.GetImageVersion("league", "silver.png"), -1);
    EXPECT_EQ(versions.GetImageVersion("league", "gold.png"), 2);
}

TEST_F(ImageVersionManagerTest, ASecondRecordReplacesTheFirstWithItsFormat) {
    ImageVersionManager versions(folder_);
    versions.SetImageVersion("entity/icon", "a.png", 2, "png");
    versions.SetImageVersion("entity/icon", "a.png", 3, "jpg");
    EXPECT_EQ(versions.GetRecord("entity/icon", "a.png"), (ImageVersion{"a.png", 3, "jpg"}));
    EXPECT_EQ(versions.Snapshot().at("entity/icon").size(), 1u);
}

TEST_F(ImageVersionManagerTest, WhatIsWrittenReadsBackEqual) {
    {
        ImageVersionManager versions(folder_);
        versions.SetImageVersion("league", "gold.png", 2, "png");
        versions.SetImageVersion("entity_item/illustration", "bomb.jpg", 1, "jpg");
        versions.SetImageVersion("league", "negative.png", -7, "png");
        versions.WriteVersions();
    }  // the destructor waits for the writer
    ImageVersionManager reread(folder_);
    reread.ReadVersions();
    EXPECT_EQ(reread.GetRecord("league", "gold.png"), (ImageVersion{"gold.png", 2, "png"}));
    EXPECT_EQ(reread.GetRecord("entity_item/illustration", "bomb.jpg"),
              (ImageVersion{"bomb.jpg", 1, "jpg"}));
    EXPECT_EQ(reread.GetImageVersion("league", "negative.png"), -7);
    // Counts categories, not records: two of the three records share "league".
    EXPECT_EQ(reread.Snapshot().size(), 2u);
}

TEST_F(ImageVersionManagerTest, RewritesAskedTogetherLeaveEveryRecordOnDisk) {
    ImageVersionManager versions(folder_);
    for (int i = 0; i < 50; ++i) {
        versions.SetImageVersion("ability/icon", "s" + std::to_string(i) + ".png", i, "png");
        versions.WriteVersions();
    }
    versions.WaitForWrites();
    // Requests that arrive while a write is pending may be merged, so the number of writes depends
    // on timing and only its bounds can be checked. The last state must reach the disk in any
    // case.
    EXPECT_GE(versions.WritesDone(), 1);
    EXPECT_LE(versions.WritesDone(), 50);
    const auto table = ImageVersionManager::Decode(FileBytes());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->at("ability/icon").size(), 50u);
    EXPECT_EQ(*table, versions.Snapshot());
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& item : fs::directory_iterator(folder_)) {
        (void)item;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(ImageVersionManagerTest, AFileCutShortAnywhereReadsAsAnEmptyTable) {
    ImageVersionManager::Table table;
    table["league"]["gold.png"] = {"gold.png", 2, "png"};
    table["entity/icon"]["B_brutus.png"] = {"B_brutus.png", 3, "png"};
    const std::string whole = ImageVersionManager::Encode(table);
    // Proves the uncut bytes decode, so a failure to read below comes from the cut alone.
    ASSERT_EQ(ImageVersionManager::Decode(whole), table);
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        WriteFile(whole.substr(0, length));
        ImageVersionManager versions(folder_);
        // Put in before reading to show that a failed read also clears what was in memory.
        versions.SetImageVersion("stale", "x.png", 1, "png");
        versions.ReadVersions();
        EXPECT_TRUE(versions.Snapshot().empty());
    }
}

TEST_F(ImageVersionManagerTest, ForeignOrDamagedFilesReadAsAnEmptyTable) {
    ImageVersionManager::Table table;
    table["league"]["gold.png"] = {"gold.png", 2, "png"};
    const std::string good = ImageVersionManager::Encode(table);
    std::string flipped = good;
    // Byte 14 is the third byte of the category name's length, after 12 bytes of header. The flip
    // turns 6 into 6 + 65536 = 65542, far more than the file holds.
    flipped[14] = static_cast<char>(flipped[14] ^ 0x01);
    ImageVersionManager::Table unsafe;
    // Encoded normally, so layout and checksum hold and the name itself must cause the refusal. A
    // slash alone is fine in a category, as in "entity/icon", but not in a file name.
    unsafe["../up"]["x.png"] = {"x.png", 1, "png"};
    ImageVersionManager::Table unsafeFile;
    unsafeFile["league"]["a/b.png"] = {"a/b.png", 1, "png"};
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"another layout", "\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x0b\x00\x00\x00"},
        {"a flipped bit", flipped},
        {"bytes after the end", good + "x"},
        {"a name that leaves the folder", ImageVersionManager::Encode(unsafe)},
        {"a file name with a slash", ImageVersionManager::Encode(unsafeFile)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteFile(bytes);
        ImageVersionManager versions(folder_);
        versions.ReadVersions();
        EXPECT_TRUE(versions.Snapshot().empty());
    }

    fs::remove(folder_ / "versions.bin");
    fs::create_directory(folder_ / "versions.bin");  // not even a file
    ImageVersionManager versions(folder_);
    versions.ReadVersions();
    EXPECT_TRUE(versions.Snapshot().empty());
}

TEST_F(ImageVersionManagerTest, TheFileLayoutIsFixed) {
    ImageVersionManager::Table table;
    table["a"]["b.png"] = {"b.png", 258, "png"};
    const std::string bytes = ImageVersionManager::Encode(table);
    // "ARVB", format 1, 1 category, "a", 1 file, "b.png", 258, "png", then the CRC-32.
    const std::string body(
        "ARVB\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00"
        "a\x01\x00\x00\x00\x05\x00\x00\x00"
        "b.png\x02\x01\x00\x00\x03\x00\x00\x00png",
        41);
    // The length 41 is passed because the literal holds zero bytes and would otherwise end after
    // five characters. It is also split before "a" and "b.png", since a hex escape would swallow
    // those letters as further digits. Numbers are four bytes, lowest first: 258 is 02 01 00 00.
    ASSERT_EQ(bytes.size(), body.size() + 4);
    EXPECT_EQ(bytes.substr(0, body.size()), body);
}

}  // namespace
