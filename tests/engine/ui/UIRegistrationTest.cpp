/*
 * Loads small JSON scenes from a temporary asset folder and checks what the registered UI
 * components make of them: field values, wired events, error messages and copies. The fixture
 * registers the component types, writes a build list naming the scene Form and points the asset
 * root at the folder. Load then writes Form's file anew and loads it, so a test supplies only the
 * objects it needs and may load several times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TempAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRegistration.h"
#include "support/EngineFixture.h"

namespace {

class UIRegistrationTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Scene files name components by strings such as "Text", so the types have to be
        // registered before the first Load.
        engine::RegisterUIComponents();
        assets_ = std::make_unique<scenetest::TempAssets>();
        assets_->Write("scenes/build.json", R"(["Form"])");
        engine::Assets::SetRoot(assets_->root());
    }
    void TearDown() override {
        // The base fixture is torn down first, while the asset root is still set. The root is then
        // cleared before the folder's owner is released, so it does not outlast it.
        EngineFixture::TearDown();
        engine::Assets::SetRoot({});
        assets_.reset();
    }

    // Takes the JSON of the scene's objects without the enclosing array, and replaces the Form
    // file of an earlier call. Bad content leaves as a SceneLoadError, which the bad-field test
    // catches.
    engine::Scene* Load(const std::string& objects) {
        assets_->Write("scenes/Form.json", R"({"objects": [)" + objects + "]}");
        return engine::SceneManager::LoadScene("Form");
    }

    std::unique_ptr<scenetest::TempAssets> assets_;
};

TEST_F(UIRegistrationTest, SceneFilesSetFieldsByNameAndWireEvents) {
    // The scene mixes the accepted spellings: enums by name or number, colours as a hex string or
    // an array. A call's target is found by id; with "component" it is that component, as for
    // SetText, and without it the object itself, as for SetActive.
    Load(R"(
      {"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
       "children": [
         {"name": "Row", "id": "row", "rectTransform": {},
          "components": [{"type": "HorizontalLayoutGroup",
                          "fields": {"padding": {"left": 4, "top": 2}, "childAlignment": "LowerCenter", "spacing": 3}}]},
         {"name": "Label", "id": "label", "rectTransform": {},
          "components": [{"type": "Text", "fields": {"text": "<b>Hi</b>", "alignment": 4, "fontStyle": "Italic",
                                                     "horizontalOverflow": "Overflow", "color": "#FF000080"}}]},
         {"name": "Go", "rectTransform": {},
          "components": [{"type": "Image"},
                         {"type": "Button", "fields": {
                            "transition": "ColorTint", "colors": {"pressedColor": [0.1, 0.2, 0.3, 1], "fadeDuration": 0},
                            "onClick": [{"target": {"ref": "#label", "component": "Text"}, "method": "SetText", "argument": "Go!"},
                                        {"target": {"ref": "#row"}, "method": "SetActive", "argument": false}]}}]}
       ]})");
    auto* row =
        engine::GameObject::Find("Canvas/Row")->GetComponent<engine::HorizontalLayoutGroup>();
    EXPECT_EQ(row->padding.left, 4);
    EXPECT_EQ(row->padding.top, 2);
    // The scene gives only left and top, so right keeps its default.
    EXPECT_EQ(row->padding.right, 0);
    EXPECT_EQ(row->childAlignment, engine::TextAnchor::LowerCenter);
    EXPECT_FLOAT_EQ(row->spacing, 3.0f);
    auto* label = engine::GameObject::Find("Canvas/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), "<b>Hi</b>");
    // The scene gives this enum as the number 4.
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(label->fontStyle, engine::FontStyle::Italic);
    // The last hex pair is the alpha: 80 is 128, hence 128/255.
    EXPECT_EQ(label->color, core::Color(1, 0, 0, 128.0f / 255.0f));
    auto* button = engine::GameObject::Find("Canvas/Go")->GetComponent<engine::Button>();
    EXPECT_EQ(button->colors.pressedColor, core::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(button->colors.normalColor,
              core::Color::white());  // untouched keys keep their defaults
    ASSERT_EQ(button->onClick.GetPersistentEventCount(), 2u);
    // One press runs both wired calls, each with the argument stored in the scene: the string goes
    // to the label's SetText, and false to the row's SetActive.
    button->Press();
    EXPECT_EQ(label->text(), "Go!");
    EXPECT_FALSE(row->gameObject()->activeSelf());
}

// One faulty scene: name labels the case in failure output, component is the JSON of a single
// component, and problem is a piece of text the error message must contain.
struct BadField {
    const char* name;
    const char* component;
    const char* problem;
};

TEST_F(UIRegistrationTest, BadFieldValuesFailTheLoadNamingTheField) {
    const BadField cases[] = {
        {"unknown enum name", R"({"type": "Text", "fields": {"alignment": "Middle"}})",
         "unknown TextAnchor 'Middle'"},
        {"enum number out of range", R"({"type": "Text", "fields": {"horizontalOverflow": 7}})",
         "HorizontalWrapMode 7 out of range"},
        {"padding of three", R"({"type": "VerticalLayoutGroup", "fields": {"padding": [1, 2, 3]}})",
         "expected [left, right, top, bottom]"},
        {"call without method",
         R"({"type": "Button", "fields": {"onClick": [{"target": {"ref": "Canvas"}}]}})",
         "expected a method name"},
        {"colour block typo",
         R"({"type": "Button", "fields": {"colors": {"pressColor": "#000000"}}})",
         "unknown key 'pressColor'"},
    };
    for (const BadField& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The component under test is always the first one of the first object, so the path
            // objects[0].components[0].fields. expected below fits all the cases.
            Load(std::string(R"({"name": "Canvas", "rectTransform": {}, "components": [)") +
                 c.component + "]}");
            // Reached only if the load did not throw. The failure is recorded without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("objects[0].components[0].fields."),
                      std::string::npos)
                << e.what();
        }
    }
}

// The scene wires a method that Toggle lacks. The load accepts it, and the error appears only when
// the event fires, unlike the bad values above, which fail the load.
TEST_F(UIRegistrationTest, CopiesKeepFieldsAndACallToAMissingMethodIsLogged) {
    Load(R"(
      {"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}],
       "children": [
         {"name": "Option", "id": "option", "rectTransform": {},
          "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"isOn": true, "toggleTransition": "None",
             "onValueChanged": [{"target": {"ref": "#option", "component": "Toggle"}, "method": "Flip"}]}}]}
       ]})");
    engine::GameObject* original = engine::GameObject::Find("Canvas/Option");
    // The copy goes under the same parent as the original, so it stands in the same canvas.
    engine::GameObject* copy = engine::Instantiate(original, original->transform()->parent());
    auto* toggle = copy->GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->toggleTransition, engine::ToggleTransition::None);
    EXPECT_EQ(toggle->onValueChanged.GetPersistentEventCount(), 1u);
    // The capture has to exist before the toggle changes, since the error is logged during
    // SetIsOn.
    core::LogCapture capture;
    // The scene set isOn to true, so this is a real change of value and fires onValueChanged.
    original->GetComponent<engine::Toggle>()->SetIsOn(false);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "no method 'Flip' on 'Option'"));
}

}  // namespace
