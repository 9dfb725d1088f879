/*
 * Checks where persistent data lives, which relative paths may be resolved inside that folder, and
 * how files are written and read there. Each test gets its own temporary directory, and the
 * fixture points the persistent folder at "data" beneath it, leaving the user's real data alone.
 * Tests that need a neighbouring location create it beside "data", still within the temporary
 * directory.
 */
#include "platform/Files.h"

#include "core/Statics.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

#include <fstream>

#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::Files;
using platform::FilesError;

namespace {

mode_t ModeOf(const fs::path& p) {
    // Zero-initialised, so a failed stat yields mode 0 after the recorded failure. The mask below
    // drops the file type bits and keeps the permissions.
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FilesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Files::SetPersistentDataPath(temp.path() / "data");
    }
    void TearDown() override { EngineFixture::TearDown(); }
    // A member of the fixture, so the directory exists before SetUp uses it and outlives TearDown.
    TempDir temp;
};

}  // namespace

TEST_F(FilesTest, PersistentFolderIsCreatedOwnerOnly) {
    const fs::path folder = Files::PersistentDataPath();
    EXPECT_EQ(folder, temp.path() / "data");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ModeOf(folder), 0700u);
}

TEST_F(FilesTest, DefaultFolderFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied before the first setenv, which may invalidate the pointer. oldXdg itself then serves
    // only as a was-it-set flag.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    EXPECT_EQ(Files::DefaultPersistentDataPath(), fs::path("/srv/xdg/arena"));
    // A relative XDG value is invalid by the standard and ignored.
    ::setenv("XDG_DATA_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    if (home && *home == '/') {
        EXPECT_EQ(Files::DefaultPersistentDataPath(), fs::path(home) / ".local/share/arena");
    }
    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(FilesTest, ResolveKeepsPathsInsideTheFolder) {
    struct Case {
        const char* relative;
        bool accepted;
    };
    // Both "a/.." and the empty string name the folder itself, which is refused like a path
    // outside it. A "." in the middle is accepted and normalised away.
    const Case cases[] = {
        {"pictures/a.png", true}, {"versions.bin", true}, {"pictures/./league/b.png", true},
        {"../x", false},          {"/etc/passwd", false}, {"a/../../x", false},
        {"a/..", false},          {"..", false},          {"", false},
    };
    // Resolve returns canonical paths, so the expected base must be canonical too, in case the
    // temporary directory is reached through a link.
    const fs::path base = fs::canonical(Files::PersistentDataPath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        if (c.accepted) {
            const fs::path p = Files::Resolve(c.relative);
            EXPECT_EQ(p, (base / c.relative).lexically_normal());
        } else {
            EXPECT_THROW(Files::Resolve(c.relative), FilesError);
        }
    }
    // The explicit length keeps the zero byte in the string; a plain literal would end at "a" and
    // be a valid name.
    EXPECT_THROW(Files::Resolve(std::string("a\0b", 3)), FilesError);
}

TEST_F(FilesTest, ResolveRefusesLinksThatLeaveTheFolder) {
    const fs::path base = Files::PersistentDataPath();
    fs::create_directories(temp.path() / "outside");
    fs::create_directories(base / "inner");
    fs::create_directory_symlink(temp.path() / "outside", base / "escape");
    fs::create_directory_symlink(base / "inner", base / "alias");
    // The target does not exist, so a check that looks only at existing files would miss that this
    // link leads outside.
    fs::create_symlink(temp.path() / "outside" / "missing", base / "dangling");

    EXPECT_THROW(Files::Resolve("escape/file"), FilesError);
    EXPECT_THROW(Files::Resolve("escape"), FilesError);
    EXPECT_THROW(Files::Resolve("dangling"), FilesError);
    // A link that stays inside is allowed.
    EXPECT_EQ(Files::Resolve("alias/file"), fs::canonical(base) / "alias" / "file");
}

TEST_F(FilesTest, WriteAtomicReplacesContentAndLeavesNoTemporaryFile) {
    const fs::path file = Files::Resolve("state.json");
    Files::WriteAtomic(file, "first", 0600);
    // The second call must apply its own mode as well as its content: 0640 replaces the 0600 of
    // the first.
    Files::WriteAtomic(file, "second, longer", 0640);
    EXPECT_EQ(ReadText(file), "second, longer");
    EXPECT_EQ(ModeOf(file), 0640u);
    std::size_t entries = 0;
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "state.json");
    }
    EXPECT_EQ(entries, 1u);
}

TEST_F(FilesTest, WriteAtomicIntoMissingFolderFailsWithoutLeftovers) {
    // Joined by hand, so the failure comes from the write and not from Resolve.
    const fs::path file = Files::PersistentDataPath() / "missing" / "x.json";
    EXPECT_THROW(Files::WriteAtomic(file, "x", 0600), FilesError);
    EXPECT_TRUE(fs::is_empty(Files::PersistentDataPath()));
}

TEST_F(FilesTest, ReadAllBoundsTheSize) {
    const fs::path file = Files::Resolve("blob.bin");
    // A file that does not exist gives an empty optional, while one over the limit throws. The
    // limit is inclusive: 32 bytes pass at 32 and fail at 31.
    EXPECT_FALSE(Files::ReadAll(file, 16).has_value());
    Files::WriteAtomic(file, std::string(32, 'x'), 0600);
    EXPECT_EQ(Files::ReadAll(file, 32).value(), std::string(32, 'x'));
    EXPECT_THROW(Files::ReadAll(file, 31), FilesError);
}
