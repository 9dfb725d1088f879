/*
 * Checks the cache that stores a checked scene as bytes and gives it back while the scene's text,
 * its templates' texts and the build are unchanged. The direct tests check a scene, encode it with
 * its stamps, decode it and compare both as text, or alter one input and expect a miss. The later
 * ones run the real path: ReadAhead prepares the files, SceneManager loads them, and a second
 * start should find the entry. ReadAhead, the template library, the cache folder and the asset
 * root are shared state, so these tests stop and clear between starts.
 */
#include "engine/scene/CheckedSceneCache.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "core/BuildStamp.h"
#include "core/Json.h"
#include "core/JsonCache.h"
#include "engine/GameObject.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ReadAhead.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneParser.h"
#include "engine/scene/ScenePath.h"
#include "engine/scene/SceneTestComponents.h"
#include "engine/scene/TempAssets.h"
#include "engine/scene/TemplateLibrary.h"

namespace {

namespace fs = std::filesystem;
using engine::Assets;
using engine::scenefile::CheckedSceneCache;
using engine::scenefile::ReadAhead;
using engine::scenefile::TextStamp;

// Every part of a checked scene as text, numbers to the bit, templates where they are used.
class Dump {
public:
    // Two scenes are compared through this text, so a part left out here could differ without any
    // test noticing.
    static std::string Of(const engine::scenefile::SceneDoc& doc) {
        Dump d;
        d.out_ << doc.name << '|' << doc.file << '\n';
        for (const auto& o : doc.objects)
            d.Object(o);
        return d.out_.str();
    }

private:
    // Printed as bit patterns because decimal output rounds, and two floats that differ in the
    // last bit could then look equal.
    void Floats(std::initializer_list<float> fs) {
        for (const float f : fs)
            out_ << std::bit_cast<uint32_t>(f) << ',';
    }
    // Absent values must not look like present ones: a name that is not set prints as -? while one
    // that really is a dash prints as - alone. Active has three outcomes: 1, 0 and a dash for not
    // set.
    void Props(const engine::scenefile::ObjectProps& p) {
        out_ << "name " << p.name.value_or("-") << (p.name ? "" : "?") << " tag "
             << p.tag.value_or("-") << (p.tag ? "" : "?") << " layer " << p.layer.value_or(-1)
             << " active " << (p.active ? (*p.active ? "1" : "0") : "-") << '\n';
        if (const auto& t = p.transform) {
            out_ << "transform " << t->rect << ':';
            // The semicolon is written for absent vectors too, so the place tells which one is
            // set. With a scale alone the line reads ;;x,y,z,; and cannot be taken for a position.
            for (const auto* v : {&t->position, &t->rotation, &t->scale}) {
                if (*v)
                    Floats({(*v)->x, (*v)->y, (*v)->z});
                out_ << ';';
            }
            for (const auto* v :
                 {&t->anchorMin, &t->anchorMax, &t->pivot, &t->anchoredPosition, &t->sizeDelta}) {
                if (*v)
                    Floats({(*v)->x, (*v)->y});
                out_ << ';';
            }
            out_ << '\n';
        }
    }
    void Components(const std::vector<engine::scenefile::ComponentDesc>& components) {
        for (const auto& c : components) {
            out_ << "component " << c.type << " #" << c.id << ' ' << c.path << " enabled "
                 << (c.enabled ? (*c.enabled ? "1" : "0") : "-") << '\n';
            // The path is worked out from the component and the field, so both scenes must also
            // give the same paths for use in messages.
            for (const auto& f : c.fields)
                out_ << "field " << f.name << ' ' << engine::scenefile::FieldPath(c, f) << ' '
                     << f.hasRefs << ' ' << core::ToJson(f.value) << '\n';
        }
    }
    void Object(const engine::scenefile::ObjectDesc& o) {
        out_ << "object #" << o.id << '\n';
        Props(o.props);
        Components(o.components);
        // The count and the closing line keep nesting clear: the same objects arranged as children
        // or as siblings give different text.
        out_ << "children " << o.children.size() << '\n';
        for (const auto& child : o.children)
            Object(child);
        // A template is written out in full wherever it is used. The comparison thus covers what
        // each object builds, not whether two objects share one template in memory.
        if (o.templ) {
            out_ << "template " << o.templateName << " = " << o.templ->name << '|' << o.templ->file
                 << '\n';
            Object(o.templ->root);
        }
        for (const auto& ov : o.overrides) {
            out_ << "override " << ov.target << ' ' << ov.path << '\n';
            Props(ov.props);
            Components(ov.components);
        }
        out_ << "end #" << o.id << '\n';
    }

    std::ostringstream out_;
};

// A scene checked as the loads check it, with the stamps of the template files it read.
struct Checked {
    engine::scenefile::SceneDoc doc;
    TextStamp scene;
    std::map<std::string, TextStamp> templates;
};

// Uses a library of its own rather than the shared instance, so the templates checked here do not
// stay behind for later loads.
Checked Check(const std::string& sceneName) {
    Checked c;
    const std::string file = Assets::ScenePath(sceneName);
    const std::string text = Assets::ReadText(file);
    c.scene = TextStamp::Of(text);
    engine::scenefile::TemplateLibrary library;
    c.doc = engine::scenefile::ReadScene(sceneName, file,
                                         engine::scenefile::ParseJsonFile(file, text), library);
    // The library lists what it checked along the way, which gives a stamp for each of those
    // templates. The files are read again for this, so they must not change during the call.
    for (const auto& [name, doc] : library.checked())
        c.templates[name] = TextStamp::Of(Assets::ReadText(Assets::TemplatePath(name)));
    return c;
}

// The returned function keeps its own copy of the map, so callers may pass a temporary. A name
// without a stamp gives nullopt, which stands for a template file that is not there.
CheckedSceneCache::StampOf StampsOf(const std::map<std::string, TextStamp>& stamps) {
    return [stamps](const std::string& name) -> std::optional<TextStamp> {
        const auto it = stamps.find(name);
        if (it == stamps.end())
            return std::nullopt;
        return it->second;
    };
}

class CheckedSceneCacheTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // mkdtemp replaces the six X's in place, so it needs a writable string, and the path is
        // read from that string afterwards. The cache folder is one level further down and does
        // not exist yet.
        std::string pattern = (fs::temp_directory_path() / "arena-checked-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = fs::path(pattern) / "cache";
    }
    // Reading ahead stops first, before the cache folder is unset and deleted. The parent is
    // removed because it is the folder mkdtemp made, and the error code keeps a failed removal
    // from throwing.
    void TearDown() override {
        ReadAhead::Stop();
        core::JsonCache::SetFolder({});
        std::error_code ec;
        fs::remove_all(folder_.parent_path(), ec);
        SceneFixture::TearDown();
    }

    // Reads the scene ahead and waits for its file to be on offer and its check done.
    static void ReadAheadAndWait(const std::string& scene, const std::vector<std::string>& files) {
        ReadAhead::Start({scene});
        // One limit of thirty seconds covers the waits together. When it passes, the function just
        // returns, and the checks in the test show what was not ready.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (const std::string& file : files) {
            while (!ReadAhead::Offers(file) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The check is asked for by the first file in the list, so callers put the scene's own
        // file first.
        while (ReadAhead::Checking(files.front()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The three suffixes go into the object names, so a loaded tree shows which version of each
    // file it came from: "3", "2", "2" gives Shop3/Row2/Cell2. The scene names Row alone, and Cell
    // is reached through Row, which makes it a template two deep.
    void WriteShop(const scenetest::TempAssets& assets, const std::string& scene,
                   const std::string& row, const std::string& cell) {
        assets.Write("scenes/build.json", R"(["Shop"])");
        assets.Write("scenes/Shop.json",
                     R"({"objects": [{"name": "Shop)" + scene +
                         R"(", "children": [{"template": "Row", "id": "row"}]}]})");
        assets.Write("templates/Row.json", R"({"root": {"name": "Row)" + row +
                                               R"(", "children": [{"template": "Cell"}]}})");
        assets.Write("templates/Cell.json", R"({"root": {"name": "Cell)" + cell + R"("}})");
    }

    fs::path folder_;
};

}  // namespace

TEST(BuildStampTest, TheBuildHasAnIdentity) {
    EXPECT_FALSE(core::BuildStamp().empty());
    // Comparing addresses shows that each call returns the same object, so the stamp stays the
    // same for the whole run.
    EXPECT_EQ(&core::BuildStamp(), &core::BuildStamp());
}

// The shipped scenes and the fixtures, decoded to the very scene the check makes: names, ids,
// paths, flags, transforms, field values and the templates each object builds.
TEST_F(CheckedSceneCacheTest, AnEntryDecodesToTheCheckedScene) {
    const fs::path roots[] = {Assets::SourceDir() / "tests/fixtures/scenes",
                              Assets::SourceDir() / "assets"};
    for (const fs::path& root : roots) {
        Assets::SetRoot(root);
        for (const std::string& scene : Assets::BuildScenes()) {
            SCOPED_TRACE(root.string() + " " + scene);
            const Checked c = Check(scene);
            // The build is passed in as plain text, so the tests can choose it. Decode must be
            // given the same text to accept the entry.
            const auto bytes = CheckedSceneCache::Encode(c.doc, c.scene, c.templates, "build");
            ASSERT_TRUE(bytes);
            const auto entry =
                CheckedSceneCache::Decode(*bytes, c.scene, StampsOf(c.templates), "build");
            ASSERT_TRUE(entry);
            EXPECT_EQ(Dump::Of(entry->doc), Dump::Of(c.doc));
            EXPECT_EQ(entry->templates.size(), c.templates.size());
            // The templates a scene names must come out the same from the decoded scene as from
            // its raw JSON.
            EXPECT_EQ(engine::scenefile::ReferencedTemplates(entry->doc),
                      engine::scenefile::ReferencedTemplates(
                          engine::scenefile::ParseJsonFile("", Assets::ReadText(c.doc.file))));
        }
    }
}

// An entry stands for the files it was checked from and the build that checked them: any other
// scene text, template text, missing template or build, and any damage, is a miss.
TEST_F(CheckedSceneCacheTest, AnEntryIsTakenOnlyForTheFilesAndBuildItWasMadeFrom) {
    const Checked c = Check("Menu");
    // The changes below take the first and the last entry of this map, which needs at least one
    // template.
    ASSERT_FALSE(c.templates.empty());
    const core::Bytes bytes = *CheckedSceneCache::Encode(c.doc, c.scene, c.templates, "build");
    const auto taken = [&](std::span<const uint8_t> b, TextStamp scene,
                           const std::map<std::string, TextStamp>& templates, const char* build) {
        return CheckedSceneCache::Decode(b, scene, StampsOf(templates), build).has_value();
    };
    ASSERT_TRUE(taken(bytes, c.scene, c.templates, "build"));

    // Hash and size are changed one at a time, so each is shown to matter by itself.
    TextStamp otherScene = c.scene;
    otherScene.hash ^= 1;
    TextStamp longerScene = c.scene;
    longerScene.size += 1;
    std::map<std::string, TextStamp> otherTemplate = c.templates;
    otherTemplate.begin()->second.hash ^= 1;
    std::map<std::string, TextStamp> missingTemplate = c.templates;
    missingTemplate.erase(std::prev(missingTemplate.end()));
    EXPECT_FALSE(taken(bytes, otherScene, c.templates, "build"));
    EXPECT_FALSE(taken(bytes, longerScene, c.templates, "build"));
    EXPECT_FALSE(taken(bytes, c.scene, otherTemplate, "build"));
    EXPECT_FALSE(taken(bytes, c.scene, missingTemplate, "build"));
    EXPECT_FALSE(taken(bytes, c.scene, c.templates, "other"));
    EXPECT_FALSE(taken(bytes, c.scene, c.templates, ""));
    // A template the scene reaches without a stamp: nothing to store.
    EXPECT_FALSE(CheckedSceneCache::Encode(c.doc, c.scene, missingTemplate, "build"));

    // Each byte in turn gets one bit flipped, and each shorter length is tried, from nothing up to
    // one byte missing. No place in the entry may be damaged without the decoder noticing.
    for (size_t i = 0; i < bytes.size(); ++i) {
        core::Bytes flipped = bytes;
        flipped[i] ^= 0x20;
        EXPECT_FALSE(taken(flipped, c.scene, c.templates, "build")) << "byte " << i;
        EXPECT_FALSE(taken(std::span(bytes).first(i), c.scene, c.templates, "build"))
            << "cut at " << i;
    }
}

// An entry is outside input: one whose hashes match but that holds what no check lets through
// (written by hand, or by another program) is refused, and a count larger than its bytes
// allocates nothing for it.
TEST_F(CheckedSceneCacheTest, AnEntryHoldingWhatTheCheckRefusesIsNotTaken) {
    using engine::scenefile::ObjectDesc;
    using engine::scenefile::SceneDoc;
    using engine::scenefile::TemplateDoc;
    // A made-up stamp is enough, because encoding and decoding are given the same one and no file
    // is read.
    const TextStamp scene{10, 20};
    // False when either side refuses: Encode may give no bytes, or Decode may turn them down.
    const auto taken = [&](const SceneDoc& doc, const std::map<std::string, TextStamp>& stamps) {
        const auto bytes = CheckedSceneCache::Encode(doc, scene, stamps, "build");
        return bytes && CheckedSceneCache::Decode(*bytes, scene, StampsOf(stamps), "build");
    };
    SceneDoc doc;
    doc.name = "S";
    doc.file = "scenes/S.json";
    doc.objects.emplace_back();
    // The plain scene is accepted, so each refusal below comes from the one thing changed in its
    // copy.
    ASSERT_TRUE(taken(doc, {}));

    SceneDoc layer = doc;
    layer.objects[0].props.layer = 32;
    EXPECT_FALSE(taken(layer, {}));

    // Objects nested one deeper than a file may nest them.
    SceneDoc deep = doc;
    // Follows the newest object down. Each list of children gets a single element, so no list
    // grows again and moves the object the pointer refers to.
    ObjectDesc* at = &deep.objects[0];
    for (int i = 0; i <= engine::scenefile::ParseLimits::kMaxObjectDepth; ++i)
        at = &at->children.emplace_back();
    EXPECT_FALSE(taken(deep, {}));
    deep.objects[0].children.clear();

    // Templates nested as deep as a file may nest them, then one deeper.
    const auto chain = [&](int length) {
        // Builds from the innermost template outwards: length 3 gives T0, T1 using T0 and T2 using
        // T1, and the scene uses T2. The length must be at least 1, since the last template is
        // dereferenced after the loop. Every template gets a stamp, because Encode stores nothing
        // without one.
        SceneDoc chained = doc;
        std::map<std::string, TextStamp> stamps;
        std::shared_ptr<const TemplateDoc> inner;
        for (int i = 0; i < length; ++i) {
            auto t = std::make_shared<TemplateDoc>();
            t->name = "T" + std::to_string(i);
            t->file = "templates/" + t->name + ".json";
            if (inner) {
                t->root.templateName = inner->name;
                t->root.templ = inner;
            }
            stamps[t->name] = {1, static_cast<uint64_t>(i)};
            inner = t;
        }
        chained.objects[0].templateName = inner->name;
        chained.objects[0].templ = inner;
        return taken(chained, stamps);
    };
    // Both sides of the limit are tried, so the refusal is due to the one extra level and not to
    // templates being nested at all.
    EXPECT_TRUE(chain(engine::scenefile::ParseLimits::kMaxTemplateDepth));
    EXPECT_FALSE(chain(engine::scenefile::ParseLimits::kMaxTemplateDepth + 1));

    // The scene's list of objects, its last byte, claiming four thousand million, sealed again.
    SceneDoc empty = doc;
    empty.objects.clear();
    core::Bytes bytes = *CheckedSceneCache::Encode(empty, scene, {}, "build");
    // With no objects the entry ends in their count. This makes sure that the byte removed next is
    // that count.
    ASSERT_EQ(bytes.back(), 0);
    bytes.pop_back();
    for (const uint8_t b : {0xff, 0xff, 0xff, 0xff, 0x0f})
        bytes.push_back(b);
    // The sum is 30, where 5 is the length of the word build. The payload's size is stored in
    // bytes 30 to 37, its hash in bytes 38 to 45, and the payload starts at 46.
    const size_t sizeAt = 4 + 4 + 1 + 5 + 16;  // magic, format, the build's length and text
    const size_t payload = bytes.size() - (sizeAt + 16);
    // Taken after the count was replaced, and over the payload alone, so the entry matches its own
    // hash again.
    const uint64_t hash = core::JsonCache::Hash(std::span(bytes).subspan(sizeAt + 16));
    // Both numbers are stored lowest byte first: a size of 300 is written as 44, then 1, then
    // zeros.
    for (int i = 0; i < 8; ++i) {
        bytes[sizeAt + i] = static_cast<uint8_t>(payload >> (8 * i));
        bytes[sizeAt + 8 + i] = static_cast<uint8_t>(hash >> (8 * i));
    }
    // Size and hash are right, so what is left to refuse is the count, which claims far more
    // objects than there are bytes.
    EXPECT_FALSE(CheckedSceneCache::Decode(bytes, scene, StampsOf({}), "build"));
    // Puts the single zero back and seals the entry the same way. That it is accepted shows the
    // sealing above was right, and so that the count caused the refusal. Five bytes out and one in
    // make the payload 4 shorter.
    bytes.resize(bytes.size() - 5);
    bytes.push_back(0);
    const uint64_t again = core::JsonCache::Hash(std::span(bytes).subspan(sizeAt + 16));
    for (int i = 0; i < 8; ++i) {
        bytes[sizeAt + i] = static_cast<uint8_t>((payload - 4) >> (8 * i));
        bytes[sizeAt + 8 + i] = static_cast<uint8_t>(again >> (8 * i));
    }
    EXPECT_TRUE(CheckedSceneCache::Decode(bytes, scene, StampsOf({}), "build"));
}

// Through the reading ahead and the load, as the client starts: the second start takes the scene
// from the cache and builds the same tree; a changed scene or template is checked again.
TEST_F(CheckedSceneCacheTest, AStartTakesTheCheckedSceneUntilAFileChanges) {
    scenetest::TempAssets assets;
    Assets::SetRoot(assets.root());
    core::JsonCache::SetFolder(folder_);
    const std::vector<std::string> files = {"scenes/Shop.json", "templates/Row.json",
                                            "templates/Cell.json"};
    struct Start {
        const char* what;
        const char* scene;
        const char* row;
        const char* cell;
        bool cached;  // the reading ahead offers the scene checked from the cache
    };
    // The rows run in order on the same folders, each building on the files and the entry the one
    // before left. A row that repeats its predecessor is a hit, and a change in any of the three
    // files is a miss. In the last row Row goes from 1 to 2 at equal length, so the hash has to
    // tell the texts apart.
    const Start starts[] = {
        {"the first start", "1", "1", "1", false},
        {"the second start", "1", "1", "1", true},
        {"a template two deep changed", "1", "1", "2", false},
        {"then unchanged", "1", "1", "2", true},
        {"the scene changed", "3", "1", "2", false},
        {"a template changed to the same length", "3", "2", "2", false},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        WriteShop(assets, s.scene, s.row, s.cell);
        ReadAheadAndWait("Shop", files);
        std::optional<engine::scenefile::FileRead> read = ReadAhead::Take("scenes/Shop.json");
        ASSERT_TRUE(read);
        // A hit offers the checked scene and no raw JSON, and a miss offers the raw JSON and no
        // scene.
        EXPECT_EQ(read->scene != nullptr, s.cached);
        EXPECT_EQ(read->raw.IsNull(), s.cached);
        // Lists what the scene names itself. Cell is missing because Row brings it in.
        EXPECT_EQ(read->templates, std::vector<std::string>{"Row"});
        // The load below is to start from the files again, so the reading ahead is ended and the
        // templates held in the shared library are dropped.
        ReadAhead::Stop();
        engine::scenefile::TemplateLibrary::Instance().Clear();

        // A load that takes the files one a frame, as the client's lobby load does.
        ReadAheadAndWait("Shop", files);
        auto op = engine::SceneManager::LoadSceneAsync("Shop", engine::LoadSceneMode::Single);
        std::vector<float> progress;
        // At most 20 frames, so a load that gets stuck fails the test instead of hanging it.
        while (!op->isDone() && progress.size() < 20) {
            Step(0.02);
            progress.push_back(op->progress());
        }
        ASSERT_TRUE(op->isDone());
        EXPECT_FALSE(op->failed()) << op->error();
        // The same four steps are expected for hits and misses, so a cached scene does not change
        // the progress a caller sees.
        const std::vector<float> expected{0.45f, 0.6f, 0.9f, 1.0f};
        ASSERT_EQ(progress.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(progress[i], expected[i], 1e-6f) << "frame " << i;
        // The suffixes tell the versions apart: the third row has to build Shop1/Row1/Cell2, and a
        // stale entry would still hold Cell1.
        const std::string path = std::string("Shop") + s.scene + "/Row" + s.row + "/Cell" + s.cell;
        EXPECT_NE(engine::GameObject::Find(path), nullptr) << path;
        ReadAhead::Stop();
        engine::scenefile::TemplateLibrary::Instance().Clear();
    }
}

// A fault that comes after the scene was cached is the load's, with the text it has without the
// cache: a template that is gone or no longer JSON is never taken from the entry.
TEST_F(CheckedSceneCacheTest, AFaultAfterTheSceneWasCachedIsReportedAsWithout) {
    struct Case {
        const char* what;
        const char* cell;  // null: the file is removed
        const char* expected;
    };
    const Case cases[] = {
        {"a template removed", nullptr, "template 'Cell' not found"},
        {"a template that is no longer JSON", R"({"root": )", "JSON syntax error at line 1"},
        {"a template with an unknown key", R"({"root": {"name": "C", "colour": 1}})",
         "unknown key 'colour'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The assets are new for each case but the cache folder is kept, and the first files
        // written have the same texts every time.
        scenetest::TempAssets assets;
        Assets::SetRoot(assets.root());
        core::JsonCache::SetFolder(folder_);
        WriteShop(assets, "1", "1", "1");
        ReadAheadAndWait("Shop", {"scenes/Shop.json"});
        // This load has to succeed: it runs on intact files, before one of them is spoiled.
        engine::SceneManager::LoadScene("Shop", engine::LoadSceneMode::Single);
        ReadAhead::Stop();
        // Without this the library could still hold the good Cell, and the second load would not
        // have to look at the changed file.
        engine::scenefile::TemplateLibrary::Instance().Clear();
        if (c.cell)
            assets.Write("templates/Cell.json", c.cell);
        else
            fs::remove(assets.root() / "templates/Cell.json");

        // The wait names just the scene's file, because Cell may be gone by now.
        ReadAheadAndWait("Shop", {"scenes/Shop.json"});
        try {
            engine::SceneManager::LoadScene("Shop", engine::LoadSceneMode::Single);
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneLoadError& e) {
            // Part of the text is enough here, since the full message also says where the fault
            // is.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        // Runs after a failed load too, so the next case does not meet files or templates from
        // this one.
        ReadAhead::Stop();
        engine::scenefile::TemplateLibrary::Instance().Clear();
    }
}
