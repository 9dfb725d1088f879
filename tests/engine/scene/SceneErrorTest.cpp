/*
 * Feeds scene files with one fault each to the loader, first by a direct load and then by a
 * background load, and expects the same message from both. Every case starts from a good scene
 * that is already loaded, and that scene must survive the failed load untouched. Install has to
 * run before the loads of a case, because it writes the files and points the engine at them. The
 * last test covers names that are refused whatever the files hold.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTestComponents.h"
#include "engine/scene/TempAssets.h"

using engine::LoadSceneMode;
using engine::SceneLoadError;
using engine::SceneManager;

namespace {

struct BadCase {
    const char* what;
    std::string scene;                             // scenes/Bad.json
    std::map<std::string, std::string> templates;  // name -> text, under templates/
    std::string message;  // the whole message, or its start when it ends in "..."
};

// Wraps a JSON object of fields in a scene with a single object "A" holding a single TestSpinner.
// Every message for such a case therefore has a path starting objects[0].components[0].fields, so
// {"count": 1.5} is reported at objects[0].components[0].fields.count.
std::string Spinner(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "TestSpinner", "fields": )" +
           fields + "}]}]}";
}

// Each message starts with the file that holds the fault, which is the template's own file when
// the fault lies inside a template, and then gives the path within that file. Indexes count from
// 0, so a bad field on the second object is under objects[1]. In the cycle case the fault is
// placed in loop/B, whose second child closes the ring.
const BadCase kCases[] = {
    {"JSON syntax",
     "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     {},
     "scenes/Bad.json: JSON syntax error at line 2, column ..."},
    {"field of the wrong type",
     R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "TestSpinner", "fields": {"speed": "fast"}}]}]})",
     {},
     "scenes/Bad.json: objects[1].components[0].fields.speed: expected a number, got text"},
    {"fraction for an integer field",
     Spinner(R"({"count": 1.5})"),
     {},
     "scenes/Bad.json: objects[0].components[0].fields.count: expected a whole number, got a "
     "number"},
    {"reference for a plain field",
     Spinner(R"({"label": {"ref": "A"}})"),
     {},
     "scenes/Bad.json: objects[0].components[0].fields.label: expected text, got a reference"},
    {"unknown component type",
     R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     {},
     "scenes/Bad.json: objects[0].components[0].type: unknown component type 'Nope'"},
    {"unknown field",
     Spinner(R"({"sped": 1})"),
     {},
     "scenes/Bad.json: objects[0].components[0].fields.sped: unknown field 'sped' of TestSpinner"},
    {"unknown key",
     R"({"objects": [{"naem": "A"}]})",
     {},
     "scenes/Bad.json: objects[0]: unknown key 'naem'"},
    {"layer out of range",
     R"({"objects": [{"name": "A", "layer": 32}]})",
     {},
     "scenes/Bad.json: objects[0].layer: a layer is a whole number from 0 to 31"},
    {"id used twice",
     R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
     {},
     "scenes/Bad.json: objects[1].id: id 'x' is used twice in this file"},
    {"reference to a missing id",
     Spinner(R"({"target": {"ref": "#nobody"}})"),
     {},
     "scenes/Bad.json: objects[0].components[0].fields.target: bad reference '#nobody': no id "
     "'nobody'"},
    {"reference to a missing path",
     Spinner(R"({"other": {"ref": "A/Missing"}})"),
     {},
     "scenes/Bad.json: objects[0].components[0].fields.other: bad reference 'A/Missing': no object "
     "at that path"},
    {"reference to a missing component",
     Spinner(R"({"title": {"ref": "A"}})"),
     {},
     "scenes/Bad.json: objects[0].components[0].fields.title: object 'A' has no TestLabel"},
    {"id chain through a plain object",
     R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "TestSpinner", "fields": {"other": {"ref": "#a#b"}}}]}]})",
     {},
     "scenes/Bad.json: objects[0].components[0].fields.other: bad reference '#a#b': 'a' is not a "
     "template instance"},
    {"missing template",
     R"({"objects": [{"template": "missing/T"}]})",
     {},
     "scenes/Bad.json: objects[0].template: template 'missing/T' not found "
     "(templates/missing/T.json)"},
    {"template name leaving its folder",
     R"({"objects": [{"template": "../scenes/Bad"}]})",
     {},
     "scenes/Bad.json: objects[0].template: invalid template name '../scenes/Bad'"},
    {"template cycle",
     R"({"objects": [{"template": "loop/A"}]})",
     {{"loop/A", R"({"root": {"children": [{"template": "loop/B"}]}})"},
      {"loop/B", R"({"root": {"children": [{"name": "x"}, {"template": "loop/A"}]}})"}},
     "templates/loop/B.json: root.children[1].template: template cycle loop/A -> loop/B -> loop/A"},
    {"fault inside a template",
     R"({"objects": [{"template": "broken/T"}]})",
     {{"broken/T",
       R"({"root": {"components": [{"type": "TestSpinner", "fields": {"flag": 1}}]}})"}},
     "templates/broken/T.json: root.components[0].fields.flag: expected a boolean, got a number"},
    // Places several steps below a stored path: spelled out only for the error.
    {"number of a rect placement",
     R"({"objects": [{"name": "A", "rectTransform": {"sizeDelta": [4, "wide"]}}]})",
     {},
     "scenes/Bad.json: objects[0].rectTransform.sizeDelta[1]: expected a number, got text"},
    {"reference deep in a field",
     R"({"objects": [{"name": "A", "components": [{"type": "TestSpinner", "fields": {"speed": {"calls": [{"x": 1}, {"target": {"ref": ""}}]}}}]}]})",
     {},
     "scenes/Bad.json: objects[0].components[0].fields.speed.calls[1].target.ref: empty "
     "reference"},
    {"flag of a component in a child",
     R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "components": [{"type": "TestSpinner", "enabled": 0}]}]}]})",
     {},
     "scenes/Bad.json: objects[0].children[1].components[0].enabled: expected a boolean, got a "
     "number"},
    {"override target missing",
     R"({"objects": [{"template": "ok/T", "overrides": [{"target": "Nope", "active": false}]}]})",
     {{"ok/T", R"({"root": {"name": "T"}})"}},
     "scenes/Bad.json: objects[0].overrides[0].target: no object 'Nope' in the template"},
};

// With "column ..." as the ending, the text before the three dots must open the message and the
// rest is free; without dots the two must be equal. The size test comes first because size() - 3
// would wrap round for a shorter text.
bool Matches(const std::string& message, const std::string& expected) {
    if (expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0)
        return message.rfind(expected.substr(0, expected.size() - 3), 0) == 0;
    return message == expected;
}

class SceneErrorTest : public scenetest::SceneFixture {
protected:
    // A new root each time, so no template read for an earlier case is reused.
    void Install(const BadCase& c) {
        // The new folder is created before the assignment lets go of the old one, and it is filled
        // completely before SetRoot makes the engine read from it.
        assets = std::make_unique<scenetest::TempAssets>();
        // "Bad" has to be listed, or the load would be refused for its name and its file would
        // never be looked at.
        assets->Write("scenes/build.json", R"(["Good", "Bad"])");
        assets->Write("scenes/Good.json", R"({"objects": [{"name": "Keeper"}]})");
        assets->Write("scenes/Bad.json", c.scene);
        // A template name may contain folders: "loop/A" becomes templates/loop/A.json.
        for (const auto& [name, text] : c.templates)
            assets->Write("templates/" + name + ".json", text);
        engine::Assets::SetRoot(assets->root());
    }

    // Held by the fixture because the loads happen after Install has returned.
    std::unique_ptr<scenetest::TempAssets> assets;
};

}  // namespace

TEST_F(SceneErrorTest, BadFilesFailWithTheFileAndFieldAndLeaveNothingBehind) {
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Install(c);
        // Single mode replaces what the previous case left, so each case begins with exactly one
        // scene.
        engine::Scene* good = SceneManager::LoadScene("Good", LoadSceneMode::Single);
        // Counted after the good scene is up, so its objects are part of the number to return to.
        const int32_t objects = runtime().objectCount();

        try {
            SceneManager::LoadScene("Bad", LoadSceneMode::Single);
            ADD_FAILURE() << "loaded";
        } catch (const SceneLoadError& e) {
            EXPECT_TRUE(Matches(e.what(), c.message)) << e.what();
        }
        // A Single load would normally replace the good scene, so these checks hold only if the
        // fault is found before that scene is given up and if anything already built is removed
        // again.
        EXPECT_EQ(runtime().objectCount(), objects);
        EXPECT_EQ(SceneManager::sceneCount(), 1);
        // Compares pointers: it must be the same scene, not one loaded afresh.
        EXPECT_EQ(SceneManager::GetActiveScene(), good);
        EXPECT_EQ(SceneManager::GetSceneByName("Bad"), nullptr);
    }
}

TEST_F(SceneErrorTest, BackgroundLoadOfABadFileEndsFailedWithTheSameMessage) {
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Install(c);
        SceneManager::LoadScene("Good", LoadSceneMode::Single);
        const int32_t objects = runtime().objectCount();

        // Created inside the loop, after the good load, so an error logged for an earlier case
        // cannot satisfy the check below.
        core::LogCapture capture;
        auto op = SceneManager::LoadSceneAsync("Bad", LoadSceneMode::Single);
        // The limit of ten frames turns a load that never ends into a failed assertion instead of
        // a hang.
        for (int i = 0; i < 10 && !op->isDone(); ++i)
            Step(0.02);
        ASSERT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed());
        EXPECT_TRUE(Matches(op->error(), c.message)) << op->error();
        EXPECT_EQ(op->scene(), nullptr);
        // The log names the faulty file, which is either the scene or one of its templates.
        EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "scenes/Bad.json") ||
                    capture.Contains(core::LogLevel::Error, "templates/"));
        EXPECT_EQ(runtime().objectCount(), objects);
        EXPECT_EQ(SceneManager::sceneCount(), 1);
        // Must stop the test on null, as the next line dereferences the scene.
        ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Good");
    }
}

// A direct load throws for a refused name, whereas a background load gives back an operation that
// carries the error.
TEST_F(SceneErrorTest, NamesOutsideTheBuildListAreRefused) {
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), SceneLoadError);
    EXPECT_THROW(SceneManager::LoadScene("../Menu"), SceneLoadError);
    EXPECT_THROW(SceneManager::LoadScene(7), SceneLoadError);
    core::LogCapture capture;
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    // Finished on return, with no Step in between, since the name is refused before any reading
    // starts.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find("not in scenes/build.json"), std::string::npos) << op->error();
    // Template names follow the same rule and may not climb out of their folder to reach a scene
    // file.
    EXPECT_THROW(engine::Instantiate("../scenes/Menu"), SceneLoadError);
}
