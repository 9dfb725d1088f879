/*
 * Tests the check that holds the texts and pictures the code asks for against a content folder.
 * The fixture writes a small folder with an English and a French language file and one picture,
 * and the tests compare the exact list of what is missing. The last test goes the whole way: names
 * are noted while recording is on, then WarnUnserved checks them and logs what is not served.
 */
#include "app/ServedNames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Statics.h"

namespace {

namespace fs = std::filesystem;
using Kind = engine::AskedNames::Kind;
using Name = engine::AskedNames::Name;
using ServedNames::Unserved;

class ServedNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders; the removal clears what an earlier run with the same id may have left.
        content_ = fs::temp_directory_path() / ("arena-served-" + std::to_string(::getpid()));
        fs::remove_all(content_);
        fs::create_directories(content_ / "texts");
        fs::create_directories(content_ / "pictures/entity_hero/face_v2");
        // The two languages differ on purpose: _A is in both, _B only here, and _EMPTY is present
        // but empty in both.
        Write("texts/us.xml",
              "<texts lang=\"us\"><group name=\"g\"><string key=\"_A\">A</string>"
              "<string key=\"_B\">B</string><string key=\"_EMPTY\"></string></group></texts>");
        Write("texts/fr.xml",
              "<texts lang=\"fr\"><group name=\"g\"><string key=\"_A\">A fr</string>"
              "<string key=\"_EMPTY\"></string></group></texts>");
        Write("pictures/entity_hero/face_v2/B_brutus.png", "png");
    }
    void TearDown() override {
        fs::remove_all(content_);
        core::Statics::ResetAll();
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(content_ / relative, std::ios::binary) << text;
    }
    fs::path content_;
};

TEST_F(ServedNamesTest, EachNameIsHeldAgainstEveryLanguageAndThePicturesFolder) {
    struct Case {
        Kind kind;
        const char* name;
        std::vector<Unserved> missing;
    };
    // A text is reported once for each language file that lacks it, fr.xml ahead of us.xml, while
    // a picture is reported once against the pictures folder. The reported paths begin with
    // "content/" whatever the real folder is called.
    const std::vector<Case> cases = {
        {Kind::Text, "_A", {}},
        // In English only: the French player would read the code's default.
        {Kind::Text, "_B", {{"content/texts/fr.xml", "text \"_B\""}}},
        // An empty text defines nothing.
        {Kind::Text,
         "_EMPTY",
         {{"content/texts/fr.xml", "text \"_EMPTY\""},
          {"content/texts/us.xml", "text \"_EMPTY\""}}},
        {Kind::Text,
         "_NONE",
         {{"content/texts/fr.xml", "text \"_NONE\""}, {"content/texts/us.xml", "text \"_NONE\""}}},
        {Kind::Picture, "entity_hero/face_v2/B_brutus.png", {}},
        {Kind::Picture,
         "entity_hero/face_v2/B_volt.png",
         {{"content/pictures", "picture \"entity_hero/face_v2/B_volt.png\""}}},
        // A folder is not a picture, and a name never leaves the pictures folder.
        {Kind::Picture,
         "entity_hero/face_v2",
         {{"content/pictures", "picture \"entity_hero/face_v2\""}}},
        {Kind::Picture, "../texts/us.xml", {{"content/pictures", "picture \"../texts/us.xml\""}}},
    };
    for (const Case& c : cases) {
        // Each name is checked alone, so an entry in the result can come only from that case.
        EXPECT_EQ(ServedNames::Check(content_, {Name{c.kind, c.name}}), c.missing) << c.name;
    }
}

TEST_F(ServedNamesTest, ALanguageFileThatDoesNotParseServesNothing) {
    // The closing texts tag is left out, so the file is malformed although _A can be read in it.
    // Only fr.xml is reported, because us.xml still parses and serves the text.
    Write("texts/fr.xml", "<texts><string key=\"_A\">A</string>");
    EXPECT_EQ(ServedNames::Check(content_, {{Kind::Text, "_A"}}),
              (std::vector<Unserved>{{"content/texts/fr.xml", "text \"_A\""}}));
    // With no language file at all there is nothing to hold names against, so the missing folder
    // content is itself reported, even for an empty list of names.
    fs::remove_all(content_ / "texts");
    EXPECT_EQ(ServedNames::Check(content_, {}),
              (std::vector<Unserved>{{"content/texts", "language file"}}));
}

// The names are recorded only while recording is on, each once, and the warning names each
// one not served.
TEST_F(ServedNamesTest, RecordedNamesAreWarnedAsMissingPieces) {
    // Noted before StartRecording, so it must leave no trace; the same name counts once recording
    // is on.
    engine::AskedNames::Note(Kind::Text, "_B");
    EXPECT_TRUE(engine::AskedNames::Recorded().empty());
    engine::AskedNames::StartRecording();
    engine::AskedNames::Note(Kind::Text, "_B");
    engine::AskedNames::Note(Kind::Text, "_B");
    engine::AskedNames::Note(Kind::Picture, "entity_hero/face_v2/B_brutus.png");
    // An empty name is not recorded, which is why the expected list holds two entries after four
    // calls.
    engine::AskedNames::Note(Kind::Text, "");
    EXPECT_EQ(engine::AskedNames::Recorded(),
              (std::vector<Name>{Name{Kind::Text, "_B"},
                                 Name{Kind::Picture, "entity_hero/face_v2/B_brutus.png"}}));
    core::LogCapture log;
    // One of the two recorded names is unserved: _B is missing in French, while the picture
    // exists.
    EXPECT_EQ(ServedNames::WarnUnserved(content_), 1u);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning,
                             "missing piece: content/texts/fr.xml has no text \"_B\""));
}

}  // namespace
