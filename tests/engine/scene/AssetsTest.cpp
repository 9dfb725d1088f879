/*
 * Checks where asset files are looked for, which names may become paths, and what the readers
 * return or throw. Root is worked out from an override, then the environment variable, then the
 * source tree, and ReadHead and BuildScenes look under it, while the readers ending in Under are
 * given a folder. Override and variable are shared by the whole process, so a test sets the root
 * it needs before reading, and the first one puts the variable back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/TempAssets.h"
#include "support/EngineFixture.h"

using engine::Assets;

namespace {

class AssetsTest : public testsupport::EngineFixture {};

}  // namespace

TEST_F(AssetsTest, RootComesFromTheOverrideThenTheEnvironmentThenTheSourceTree) {
    const char* old = std::getenv("ARENA_ASSETS");
    // Copied because setenv and unsetenv may invalidate the pointer from getenv. Afterwards the
    // pointer serves just to tell whether the variable was set.
    const std::string saved = old ? old : "";
    ::unsetenv("ARENA_ASSETS");
    EXPECT_EQ(Assets::Root(), engine::Assets::SourceDir() / "assets");
    ::setenv("ARENA_ASSETS", "/opt/arena/assets", 1);
    // The variable takes effect without any reset, so Root looks it up again instead of keeping
    // its first answer.
    EXPECT_EQ(Assets::Root(), std::filesystem::path("/opt/arena/assets"));
    Assets::SetRoot("/tmp/elsewhere");
    EXPECT_EQ(Assets::Root(), std::filesystem::path("/tmp/elsewhere"));
    // An empty path removes the override, and the variable, still set, counts again.
    Assets::SetRoot({});
    EXPECT_EQ(Assets::Root(), std::filesystem::path("/opt/arena/assets"));
    // The checks above are EXPECTs, which carry on after a failure, so the variable is put back
    // even then.
    if (old) {
        ::setenv("ARENA_ASSETS", saved.c_str(), 1);
    } else {
        ::unsetenv("ARENA_ASSETS");
    }
}

TEST_F(AssetsTest, NamesThatCouldLeaveTheFolderAreInvalid) {
    struct Case {
        const char* name;
        bool valid;
    };
    // A name is parts joined by single slashes. Dots are fine inside a part, as in Face-2.v2, but
    // a part that is empty, one dot or two dots is refused, as are a backslash and a line break.
    const Case cases[] = {
        {"popups/Basic", true},
        {"Boot", true},
        {"hero_1/Face-2.v2", true},
        {"", false},
        {"../x", false},
        {"a/../b", false},
        {"/etc/passwd", false},
        {"a//b", false},
        {"a/", false},
        {"./a", false},
        {"a\\b", false},
        {"a\nb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Assets::IsValidName(c.name), c.valid);
    }
    EXPECT_EQ(Assets::TemplatePath("popups/Basic"), "templates/popups/Basic.json");
    // Scene names are stricter than template names: they may not contain a folder.
    EXPECT_THROW(Assets::ScenePath("a/b"), engine::SceneLoadError);
}

TEST_F(AssetsTest, BuildListIsCheckedAndFollowsTheRoot) {
    scenetest::TempAssets a;
    a.Write("scenes/build.json", R"(["Boot", "Game"])");
    Assets::SetRoot(a.root());
    EXPECT_EQ(Assets::BuildScenes(), (std::vector<std::string>{"Boot", "Game"}));

    scenetest::TempAssets b;
    b.Write("scenes/build.json", R"(["Boot", 3])");
    // Moving the root is enough for the next call to read the new list; the first one is not kept.
    Assets::SetRoot(b.root());
    try {
        Assets::BuildScenes();
        ADD_FAILURE() << "accepted";
    } catch (const engine::SceneLoadError& e) {
        // The message gives the file, then the entry by its index from zero: the 3 is entry 1.
        EXPECT_STREQ(e.what(), "scenes/build.json: [1]: expected a scene name");
    }
    // The project's own list starts with the boot scene.
    Assets::SetRoot(engine::Assets::SourceDir() / "assets");
    // Asserted, since front() on an empty vector is undefined.
    ASSERT_FALSE(Assets::BuildScenes().empty());
    EXPECT_EQ(Assets::BuildScenes().front(), "Boot");
}

TEST_F(AssetsTest, EachReaderGivesTheWholeFileOrTheSameError) {
    scenetest::TempAssets a;
    // Zero bytes at the start and in the middle catch a reader that treats the text as a C string,
    // and the different last byte catches one that stops short.
    std::string big(70000, 'x');
    big[0] = '\0';
    big[40000] = '\0';
    big.back() = 'z';
    a.Write("big.json", big);
    a.Write("empty.json", "");
    std::filesystem::create_directories(a.root() / "folder.json");
    for (const std::string file : {"big.json", "empty.json"}) {
        SCOPED_TRACE(file);
        const std::string expected = file == "big.json" ? big : "";
        EXPECT_EQ(Assets::ReadTextUnder(a.root(), file), expected);
        EXPECT_EQ(Assets::ReadBytesUnder(a.root(), file).view(), expected);
        Assets::SetRoot(a.root());
        // ReadHead takes no folder, so the root is set for it. It gives at most 4096 bytes but the
        // size of the whole file: 4096 and 70000 for the big one.
        const Assets::Head head = Assets::ReadHead(file, 4096);
        EXPECT_EQ(head.bytes, expected.substr(0, 4096));
        EXPECT_EQ(head.fileSize, expected.size());
        Assets::SetRoot({});
    }
    // A missing file and a folder are refused alike by both whole-file readers.
    for (const std::string file : {"missing.json", "folder.json"}) {
        SCOPED_TRACE(file);
        // Both start empty, so a reader that does not throw leaves no message and fails the
        // comparison below.
        std::string byText;
        std::string byBytes;
        try {
            Assets::ReadTextUnder(a.root(), file);
        } catch (const engine::SceneLoadError& e) {
            byText = e.what();
        }
        try {
            Assets::ReadBytesUnder(a.root(), file);
        } catch (const engine::SceneLoadError& e) {
            byBytes = e.what();
        }
        EXPECT_EQ(byText, file + ": file not found under " + a.root().string());
        EXPECT_EQ(byBytes, byText);
    }
}

// The readers open a file once and tell its kind and size from the opening: a link is followed
// to its file, a fifo is refused as no file at once (no writer is waited for), and a file read
// twice through one opening gives its first bytes both times.
TEST_F(AssetsTest, AnOpenedFileIsToldByWhatItOpens) {
    scenetest::TempAssets a;
    a.Write("real.json", "{\"a\": 1}");
    std::filesystem::create_symlink(a.root() / "real.json", a.root() / "link.json");
    // The target of this link is never created, so the link exists but opening it fails.
    std::filesystem::create_symlink(a.root() / "gone.json", a.root() / "dangling.json");
    ASSERT_EQ(::mkfifo((a.root() / "pipe.json").c_str(), 0600), 0);
    EXPECT_EQ(Assets::ReadTextUnder(a.root(), "link.json"), "{\"a\": 1}");
    EXPECT_EQ(Assets::ReadBytesUnder(a.root(), "link.json").view(), "{\"a\": 1}");
    for (const std::string file : {"pipe.json", "dangling.json"}) {
        SCOPED_TRACE(file);
        try {
            Assets::ReadTextUnder(a.root(), file);
            ADD_FAILURE() << "read";
        } catch (const engine::SceneLoadError& e) {
            EXPECT_EQ(std::string(e.what()), file + ": file not found under " + a.root().string());
        }
    }
    const Assets::OpenedFile opened(a.root() / "real.json");
    ASSERT_TRUE(opened.regular());
    // The eight characters of the text written to real.json above.
    EXPECT_EQ(opened.size(), 8u);
    for (int read = 0; read < 2; ++read) {
        char bytes[4] = {};
        ASSERT_TRUE(opened.ReadExactly(bytes, sizeof bytes));
        EXPECT_EQ(std::string(bytes, sizeof bytes), "{\"a\"");
    }
    char more[9] = {};
    EXPECT_FALSE(opened.ReadExactly(more, sizeof more));  // one byte past its end
    const Assets::OpenedFile missing(a.root() / "missing.json");
    EXPECT_FALSE(missing.regular());
    // Even a read of no bytes fails when nothing was opened.
    EXPECT_FALSE(missing.ReadExactly(more, 0));
}
