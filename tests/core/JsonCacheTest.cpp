#include "core/JsonCache.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "core/Json.h"

namespace {

namespace fs = std::filesystem;
using core::JsonCache;

// A scene-like file: nested tables and lists, texts met many times, whole and fractional
// numbers, -0, large and tiny numbers, booleans, null, an empty table and list, escapes.
const char* const kText = R"({"objects": [
  {"name": "Panel", "layer": 5, "active": true, "transform": {"position": [1, -2.5, 0]},
   "components": [{"type": "Image", "fields": {"color": [0.1, 0.2, 0.3, 1], "sprite": null}}],
   "children": [{"name": "Title", "active": false, "components": []}]},
  {"name": "Panel", "tag": "caf\u00e9 \"q\"", "big": 1e300, "tiny": -4.9e-324, "neg": -0.0,
   "ints": [0, 1073741823, -1073741824, 1073741824, 4294967296, -7], "empty": {}}
]})";

// A fresh folder for the entries, set as the cache's for the test and turned off after it.
class JsonCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "arena-json-cache-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = fs::path(pattern) / "cache";
        JsonCache::SetFolder(folder_);
    }
    void TearDown() override {
        JsonCache::SetFolder({});
        std::error_code ec;
        fs::remove_all(folder_.parent_path(), ec);
    }

    fs::path Entry() const { return JsonCache::EntryPath(folder_, "scenes/A.json"); }

    std::string ReadEntry() const {
        std::ifstream in(Entry(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteEntry(const std::string& bytes) const {
        std::ofstream(Entry(), std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path folder_;
};

// Same kinds, same order, same numbers to the bit: the JSON writer shows all three.
void ExpectSameTree(const core::Value& a, const core::Value& b) {
    EXPECT_EQ(core::ToJson(a), core::ToJson(b));
}

TEST_F(JsonCacheTest, AnEntryDecodesToWhatTheParserMakes) {
    const core::Value parsed = core::ParseJson(kText);
    const core::Bytes bytes = JsonCache::Encode(parsed);
    const auto decoded = JsonCache::Decode(bytes);
    ASSERT_TRUE(decoded);
    ExpectSameTree(*decoded, parsed);
    const core::Value& second = decoded->AsTable()->Get("objects").AsList()->At(1);
    EXPECT_TRUE(std::signbit(second.AsTable()->Get("neg").AsDouble()));
    EXPECT_EQ(second.AsTable()->Get("ints").AsList()->At(1).kind(), core::ValueKind::Double);
    EXPECT_TRUE(second.AsTable()->Get("empty").IsTable());
    // The many repeated texts are stored once: the entry is far smaller than the text.
    EXPECT_LT(bytes.size(), std::string(kText).size());
}

TEST_F(JsonCacheTest, TheSecondReadIsTheEntryAndAChangedTextIsParsedAgain) {
    ExpectSameTree(JsonCache::Parse("scenes/A.json", kText), core::ParseJson(kText));
    ASSERT_TRUE(fs::exists(Entry()));
    const std::string entry = ReadEntry();
    ExpectSameTree(JsonCache::Parse("scenes/A.json", kText), core::ParseJson(kText));
    EXPECT_EQ(ReadEntry(), entry);  // taken, not written again
    // The same length with one character changed: a stale entry is never used.
    std::string changed = kText;
    changed[changed.find("Title")] = 'X';
    const core::Value fresh = JsonCache::Parse("scenes/A.json", changed);
    ExpectSameTree(fresh, core::ParseJson(changed));
    EXPECT_NE(ReadEntry(), entry);
    ExpectSameTree(JsonCache::Parse("scenes/A.json", changed), core::ParseJson(changed));
}

TEST_F(JsonCacheTest, ADamagedEntryIsParsedAgainAndRewritten) {
    JsonCache::Parse("scenes/A.json", kText);
    const std::string whole = ReadEntry();
    ASSERT_GT(whole.size(), 48u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = whole;
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0x10);
    std::string header = whole;
    header[9] = static_cast<char>(header[9] ^ 0x01);  // the text's length
    const Case cases[] = {
        {"a byte of the payload flipped", flipped},
        {"the header's length changed", header},
        {"cut short", whole.substr(0, whole.size() - 7)},
        {"only the header", whole.substr(0, 40)},
        {"empty", ""},
        {"another file's bytes", std::string(200, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteEntry(c.bytes);
        ExpectSameTree(JsonCache::Parse("scenes/A.json", kText), core::ParseJson(kText));
        EXPECT_EQ(ReadEntry(), whole);
    }
}

TEST_F(JsonCacheTest, BadTextIsTheParsersErrorAndLeavesNoEntry) {
    EXPECT_THROW(JsonCache::Parse("scenes/A.json", R"({"objects": [)"), core::JsonError);
    EXPECT_FALSE(fs::exists(Entry()));
}

TEST_F(JsonCacheTest, WithoutAFolderOrWithOneThatCannotBeWrittenTheTextIsParsed) {
    JsonCache::SetFolder({});
    ExpectSameTree(JsonCache::Parse("scenes/A.json", kText), core::ParseJson(kText));
    EXPECT_FALSE(fs::exists(folder_));
    // A file where the folder should be.
    std::ofstream(folder_) << "not a folder";
    JsonCache::SetFolder(folder_);
    ExpectSameTree(JsonCache::Parse("scenes/A.json", kText), core::ParseJson(kText));
    fs::remove(folder_);
}

TEST_F(JsonCacheTest, NamesGetEntriesOfTheirOwn) {
    EXPECT_NE(JsonCache::EntryPath(folder_, "a-b/c.json"),
              JsonCache::EntryPath(folder_, "a/b-c.json"));
    EXPECT_EQ(JsonCache::EntryPath(folder_, "../x.json").parent_path(), folder_);
    JsonCache::Parse("scenes/A.json", kText);
    JsonCache::Parse("scenes/B.json", R"({"objects": []})");
    ExpectSameTree(JsonCache::Parse("scenes/A.json", kText), core::ParseJson(kText));
}

// The entries' and texts' hash is XXH64 with seed 0: the published values of its reference
// implementation, for texts shorter than a lane, than four lanes and longer.
TEST(JsonCacheHashTest, IsTheReferenceXxh64) {
    const auto hash = [](std::string_view text) {
        return JsonCache::Hash({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    };
    EXPECT_EQ(hash(""), 0xEF46DB3751D8E999ULL);
    EXPECT_EQ(hash("a"), 0xD24EC4F1A98C6E5BULL);
    EXPECT_EQ(hash("abc"), 0x44BC2CF5AD770999ULL);
    EXPECT_EQ(hash("Nobody inspects the spammish repetition"), 0xFBCEA83C8A378BF1ULL);
}

TEST_F(JsonCacheTest, DecodingRefusesWhatTheEncoderNeverWrites) {
    const core::Bytes bytes = JsonCache::Encode(core::ParseJson(kText));
    for (size_t n = 0; n < bytes.size(); n += 7) {
        const auto decoded = JsonCache::Decode(std::span(bytes).first(n));
        EXPECT_FALSE(decoded) << n;
    }
    // No texts, then a table claiming more entries than bytes are left.
    const core::Bytes huge = {0, 6, 0xff, 0xff, 0xff, 0xff, 0x0f};
    EXPECT_FALSE(JsonCache::Decode(huge));
    // A list nested deeper than the parser allows.
    core::Bytes deep = {0};
    for (int i = 0; i < 600; ++i) {
        deep.push_back(7);
        deep.push_back(1);
    }
    deep.push_back(0);
    EXPECT_FALSE(JsonCache::Decode(deep));
    EXPECT_THROW(JsonCache::Encode(core::Value(int32_t{3})), core::ValueError);
}

}  // namespace
