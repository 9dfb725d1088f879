/*
 * Tests reading and writing files on background threads through QGAsyncFile. Each test starts an
 * operation, waits until the background threads are idle and then looks at the object or at the
 * disk.
 */
#include "app/async/QGAsyncFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/async/BackgroundThreads.h"

namespace {

namespace fs = std::filesystem;

class QGAsyncFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("arena-asyncfile-" + std::to_string(::getpid()));
        // The folder is removed and not created again, so the write test also proves that missing
        // parent folders are made.
        fs::remove_all(folder_);
    }
    void TearDown() override {
        // A write still in progress could put files back while the folder is being deleted, so the
        // threads are waited for first.
        BackgroundThreads::WaitIdle();
        fs::remove_all(folder_);
    }
    static void WaitEnded(const QGAsyncFile& file) {
        ASSERT_TRUE(BackgroundThreads::WaitIdle());
        ASSERT_FALSE(file.IsBusy());
    }
    fs::path folder_;
};

TEST_F(QGAsyncFileTest, AMissingFileEndsDoneWithoutData) {
    QGAsyncFile file;
    EXPECT_FALSE(file.IsDone());
    file.ReadBytes((folder_ / "missing.bin").string());
    WaitEnded(file);
    // Done means that the operation ended, not that it succeeded; ContainData tells whether any
    // bytes were read.
    EXPECT_TRUE(file.IsDone());
    EXPECT_FALSE(file.ContainData());
}

TEST_F(QGAsyncFileTest, AWriteCreatesTheFolderAndAReadGetsTheBytesBack) {
    const std::string path = (folder_ / "a" / "b" / "data.bin").string();
    QGAsyncFile writer;
    writer.SetPriority(ThreadPriority::Lowest);
    // The 0 and 255 bytes would expose a path that treats the data as text and stops at a zero.
    writer.WriteBytes(path, core::Bytes{1, 2, 3, 0, 255});
    EXPECT_TRUE(writer.ContainData());
    WaitEnded(writer);
    EXPECT_TRUE(writer.IsDone());

    QGAsyncFile reader;
    reader.ReadBytes(path);
    WaitEnded(reader);
    EXPECT_EQ(reader.GetData(), (core::Bytes{1, 2, 3, 0, 255}));
    EXPECT_EQ(reader.GetPath(), path);

    // Done stays set; a new read drops the data first.
    reader.ReadBytes((folder_ / "none").string());
    WaitEnded(reader);
    EXPECT_TRUE(reader.IsDone());
    EXPECT_FALSE(reader.ContainData());
}

TEST_F(QGAsyncFileTest, DroppingTheObjectWhileItWorksIsSafe) {
    {
        // The object is destroyed at the end of this block, possibly before the write has run. The
        // file must still receive its full 65536 bytes, so the work cannot depend on the object
        // staying alive.
        QGAsyncFile file;
        file.WriteBytes((folder_ / "late.bin").string(), core::Bytes(1 << 16, 7));
    }
    ASSERT_TRUE(BackgroundThreads::WaitIdle());
    EXPECT_EQ(fs::file_size(folder_ / "late.bin"), 1u << 16);
}

}  // namespace
