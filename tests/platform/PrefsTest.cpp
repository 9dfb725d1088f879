/*
 * Checks that preferences survive a restart, that the file on disk stays private and readable, and
 * that bad input neither gets in nor stops the store. Each test works in its own temporary
 * directory, which the fixture hands to Files as the persistent data path. Tests write through the
 * Prefs setters, call Save, then Restart to throw away the memory copy, so the reads that follow
 * must come from prefs.json. Without the Restart an assertion would only prove what is held in
 * memory.
 */
#include "platform/Prefs.h"

#include "core/Log.h"
#include "core/Statics.h"
#include "platform/Files.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

#include <fstream>
#include <limits>

#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::Files;
using platform::Prefs;

namespace {

class PrefsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Files::SetPersistentDataPath(temp.path());
    }
    void TearDown() override { EngineFixture::TearDown(); }

    // Drops the in-memory preferences so the next call reads the file again, as a new run would.
    void Restart() {
        // The path is set again after the reset, so the next load looks in the same directory
        // whatever the reset cleared.
        core::Statics::ResetAll();
        Files::SetPersistentDataPath(temp.path());
    }

    void WriteFile(const std::string& text) {
        // Binary mode keeps the bytes exactly as given. The unnamed stream is destroyed at the end
        // of the statement, which flushes and closes the file before Prefs can read it.
        std::ofstream(temp.path() / "prefs.json", std::ios::binary) << text;
    }

    // A member of the fixture, so it exists before SetUp and outlives TearDown, and no test sees
    // another's files.
    TempDir temp;
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveARestartWithTheirTypes) {
    Prefs::SetInt("level", -42);
    // 0.1f has no exact binary value, so the exact comparison after the restart fails if the file
    // keeps too few digits.
    Prefs::SetFloat("volume", 0.1f);
    // A quote, a newline and a two-byte UTF-8 character: the first two need escaping in JSON, the
    // last must come back byte for byte.
    Prefs::SetString("token", "s3cr\"et\n\xc3\xa9");
    Prefs::SetInt("max", std::numeric_limits<int32_t>::max());
    Prefs::SetInt("min", std::numeric_limits<int32_t>::min());
    Prefs::Save();
    Restart();

    EXPECT_EQ(Prefs::GetInt("level"), -42);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Prefs::GetString("token"), "s3cr\"et\n\xc3\xa9");
    EXPECT_EQ(Prefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(Prefs::HasKey("volume"));
    EXPECT_FALSE(Prefs::HasKey("absent"));
}

TEST_F(PrefsTest, UnsavedChangesAreNotWritten) {
    Prefs::SetInt("level", 3);
    Restart();
    EXPECT_FALSE(Prefs::HasKey("level"));
    EXPECT_FALSE(fs::exists(temp.path() / "prefs.json"));
}

TEST_F(PrefsTest, ReadsOfAnotherTypeOrAbsentKeyGiveTheDefault) {
    Prefs::SetString("name", "12");
    Prefs::SetInt("count", 7);
    Prefs::SetFloat("ratio", 2.5f);
    // The text "12" is not parsed as a number, and below the int 7 is not widened to a float: a
    // type mismatch counts as no value.
    EXPECT_EQ(Prefs::GetInt("name", 5), 5);
    EXPECT_EQ(Prefs::GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("ratio", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetString("absent"), "");
    // Setting another type replaces the value.
    Prefs::SetInt("name", 9);
    EXPECT_EQ(Prefs::GetInt("name"), 9);
    EXPECT_EQ(Prefs::GetString("name", "gone"), "gone");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    // Both keys are saved first, so the later absence of "a" proves that the deletion reached the
    // file.
    Prefs::Save();
    Prefs::DeleteKey("a");
    Prefs::Save();
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);
    Prefs::DeleteAll();
    Prefs::Save();
    Restart();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, FileIsOwnerOnlyAndLeavesNoTemporaryFile) {
    // Even a file left readable by others is tightened by the next save.
    WriteFile(R"({"format": 1, "values": {}})");
    ::chmod((temp.path() / "prefs.json").c_str(), 0644);
    Prefs::SetString("token", "abc");
    Prefs::Save();
    struct stat st {};
    ASSERT_EQ(::stat((temp.path() / "prefs.json").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the nine permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(temp.path()))
        names.push_back(e.path().filename().string());
    // Comparing the whole listing catches a leftover under any name, not just an expected one.
    EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsTest, CorruptOrHostileFileIsSetAsideAndReadsEmpty) {
    // The int cases lie one past either end of the int32_t range, 1e300 is too large for a float,
    // and the run of spaces is one byte over the size limit.
    const std::string cases[] = {
        "{not json",
        "[1, 2]",
        R"({"format": 2, "values": {}})",
        R"({"format": 1, "values": {"a": 5}})",
        R"({"format": 1, "values": {"a": {"int": 2147483648}}})",
        R"({"format": 1, "values": {"a": {"int": -2147483649}}})",
        R"({"format": 1, "values": {"a": {"int": 1.5}}})",
        R"({"format": 1, "values": {"a": {"float": 1e300}}})",
        R"({"format": 1, "values": {"a": {"string": 3}}})",
        R"({"format": 1, "values": {"a": {"int": 1, "string": "x"}}})",
        R"({"format": 1, "values": {"a": {"blob": "x"}}})",
        std::string(Prefs::kMaxFileBytes + 1, ' '),
        "{\"format\": 1, \"values\": {\"a\": {\"string\": \"\xff\"}}}",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        Restart();
        // The copy set aside in the previous round is removed, so finding one below proves that
        // this round made it.
        fs::remove(temp.path() / "prefs.json.bad");
        WriteFile(text);
        core::LogCapture capture;
        // The first access after Restart loads the file, so the log capture has to exist before
        // this line.
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "prefs.json"));
        EXPECT_FALSE(fs::exists(temp.path() / "prefs.json"));
        EXPECT_TRUE(fs::exists(temp.path() / "prefs.json.bad"));
        // The store stays usable.
        Prefs::SetInt("a", 1);
        Prefs::Save();
        Restart();
        EXPECT_EQ(Prefs::GetInt("a"), 1);
    }
}

TEST_F(PrefsTest, NonFiniteFloatIsRefusedSoTheFileStaysReadable) {
    core::LogCapture capture;
    // A good value goes in first to show that a refused NaN leaves the old value in place instead
    // of clearing the key.
    Prefs::SetFloat("x", 1.0f);
    Prefs::SetFloat("x", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("y", std::numeric_limits<float>::infinity());
    Prefs::Save();
    Restart();
    EXPECT_EQ(Prefs::GetFloat("x"), 1.0f);
    EXPECT_FALSE(Prefs::HasKey("y"));
    // One warning for the NaN and one for the infinity; the valid 1.0f adds none.
    EXPECT_EQ(capture.Count(core::LogLevel::Warning), 2u);
}
