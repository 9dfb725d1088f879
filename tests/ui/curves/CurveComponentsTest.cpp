/*
 * Checks that the curve and animation components can be built and configured from JSON, through
 * the same registry the scene loader uses. The first test loads a whole carousel, drags it and
 * waits for it to settle on a place; the others set clip and mesh generator fields through
 * reflection, with good and bad values. The fixture registers the types and fills a temporary
 * asset root before any of them runs, and that root also serves clips looked up by name.
 */
#include "ui/curves/CurveComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Json.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TempAssets.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "ui/curves/QGCurveMesh.h"
#include "ui/curves/QGCurvePanel.h"
#include "ui/curves/QGCurvePanelScroller.h"
#include "ui/curves/ScalingAnimation.h"
#include "ui/curves/TranslateAnimation.h"

namespace {

class CurveComponentsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUIComponents();
        RegisterCurveComponents();
        engine::Screen::SetResolution(800, 600);
        assets_ = std::make_unique<scenetest::TempAssets>();
        assets_->Write("scenes/build.json", R"(["Carousel"])");
        // Curve keys are pairs of time and value, and a _mode of 1 is read back below as Unified.
        // A clip is found by its file name without the extension, here pulse.
        assets_->Write("curveclips/pulse.json",
                       R"({"_mode": 1, "_unifiedCurve": [[0, 1], [10, 21]]})");
        engine::Assets::SetRoot(assets_->root());
    }
    void TearDown() override {
        // Objects are torn down before the asset root is cleared, and the directory goes last, so
        // the root does not outlive the files it names.
        EngineFixture::TearDown();
        engine::Assets::SetRoot({});
        assets_.reset();
    }

    // Writes one scene object with a curve key. The id equals the name, so a panel can refer to it
    // as #p0, and the scene must contain an object with the id curve. The name is inserted without
    // escaping, so it must be plain text that needs none in JSON.
    static std::string Key(const std::string& name, float percent) {
        return R"({"name": ")" + name + R"(", "id": ")" + name +
               R"(", "components": [{"type": "QGCurveInstanceKey", "fields": {"curve": {"ref": "#curve"}, "percentPosition": )" +
               std::to_string(percent) + "}}]}";
    }

    std::unique_ptr<scenetest::TempAssets> assets_;
};

TEST_F(CurveComponentsTest, ASceneCarouselRollsUnderADragAndSnapsToAPlace) {
    // The drag area is stretched over the canvas to receive the pointer, and the label turns
    // raycastTarget off so that it cannot intercept the drag. The scroller's onSnap entry calls
    // SetText on the label, which makes the snap observable as text.
    assets_->Write("scenes/Carousel.json", R"({"objects": [
      {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"name": "Curve", "id": "curve",
       "components": [{"type": "QGCurveInstance", "fields": {"degre": 2,
           "controls": [{"ref": "#c0"}, {"ref": "#c1"}, {"ref": "#c2"}]}}],
       "children": [{"name": "C0", "id": "c0", "transform": {"position": [0, 0]}},
                    {"name": "C1", "id": "c1", "transform": {"position": [100, 200]}},
                    {"name": "C2", "id": "c2", "transform": {"position": [200, 0]}}]},
      )" + Key("p0", 0) + "," + Key("p1", 0.25f) +
                                               "," + Key("p2", 0.5f) + "," + Key("p3", 0.75f) +
                                               "," + Key("i0", 0) + "," + Key("i1", 0) + "," +
                                               Key("i2", 0) + "," + Key("i3", 0) + R"(,
      {"name": "Panel", "id": "panel", "components": [{"type": "QGCurvePanel", "fields": {
          "curve": {"ref": "#curve"},
          "curveKeys": [{"ref": "#p0"}, {"ref": "#p1"}, {"ref": "#p2"}, {"ref": "#p3"}],
          "items": [{"ref": "#i0"}, {"ref": "#i1"}, {"ref": "#i2"}, {"ref": "#i3"}]}}]},
      {"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
       "children": [
         {"name": "DragArea", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          "components": [{"type": "Image"}, {"type": "QGCurvePanelScroller", "fields": {
              "curvePanel": {"ref": "#panel"},
              "onSnap": [{"target": {"ref": "#label"}, "method": "SetText", "argument": "snapped"}]}}]},
         {"name": "Label", "id": "label", "rectTransform": {},
          "components": [{"type": "Text", "fields": {"raycastTarget": false}}]}
       ]},
      {"name": "Pulse", "components": [{"type": "ScalingAnimation", "fields": {"_clip": "pulse"}}]},
      {"name": "Pulse2", "components": [{"type": "ScalingAnimation", "fields": {"_clip": "pulse"}}]}
    ]})");
    ASSERT_NE(engine::SceneManager::LoadScene("Carousel"), nullptr);
    engine::testing::UIDriver ui;
    auto& scroller = ui.Get<QGCurvePanelScroller>("Canvas/DragArea");
    auto& panel = ui.Get<QGCurvePanel>("Panel");
    ASSERT_EQ(panel.items.size(), 4u);
    EXPECT_EQ(ui.Get<QGCurveInstance>("Curve").degre, 2);

    ui.Frame();
    // Before any drag the roll is at the first place, so that place is already the snap target.
    EXPECT_EQ(scroller.snapTarget.get(), panel.curveKeys[0].get());
    ui.Drag("Canvas/DragArea", {100.0f, 0.0f});
    // The roll moved by the part of the drag after it began (past the drag threshold).
    EXPECT_GT(panel.GetRollPosition(), 0.1f);
    EXPECT_LE(panel.GetRollPosition(), 0.2f + 1e-6f);
    // Places are 0.25 apart. A roll near 0.2 is 0.05 from the second place and 0.2 from the first,
    // so the release picks the second.
    EXPECT_EQ(scroller.snapTarget.get(), panel.curveKeys[1].get());
    EXPECT_EQ(ui.TextOf("Canvas/Label"), "snapped");

    // The target is chosen on release but the items still have to travel there, so sixty frames
    // let the movement finish before positions are compared.
    ui.Frame(60);
    EXPECT_NEAR(panel.items[0]->percentPosition, 0.25f, 1e-6f);
    // Comparing with the place's own transform checks that item and place are put on the curve in
    // the same way, without repeating the curve's arithmetic here.
    const core::Vector3 onPlace = ui.Find("p1")->transform()->position();
    const core::Vector3 item = ui.Find("i0")->transform()->position();
    EXPECT_NEAR(item.x, onPlace.x, 1e-3f);
    EXPECT_NEAR(item.y, onPlace.y, 1e-3f);

    // Both animations play the same shared clip, Unified: 1 + 2 t.
    auto& a = ui.Get<ScalingAnimation>("Pulse");
    auto& b = ui.Get<ScalingAnimation>("Pulse2");
    // Equal pointers mean that both components hold one clip object, so changing it through one of
    // them would affect the other.
    EXPECT_EQ(a._clip, b._clip);
    ASSERT_NE(a._clip, nullptr);
    EXPECT_EQ(a._clip->Mode(), ScalingAnimationMode::Unified);
    const float s = 1.0f + 2.0f * a.Elapsed();
    // The z axis is a useful witness: separate default curves would leave it at 1.
    EXPECT_NEAR(ui.Find("Pulse")->transform()->localScale().z, s, 1e-4f);
}

TEST_F(CurveComponentsTest, ClipFieldsTakeANameATableOrNothing) {
    const auto* scaling = engine::ComponentRegistry::Find("ScalingAnimation");
    const auto* translate = engine::ComponentRegistry::Find("TranslateAnimation");
    ASSERT_NE(scaling, nullptr);
    ASSERT_NE(translate, nullptr);
    auto* go = engine::GameObject::Create("Anim");
    // The object stays inactive, so the fields change through reflection alone and no animation
    // step interferes.
    go->SetActive(false);
    auto* s = go->AddComponent<ScalingAnimation>();
    auto* t = go->AddComponent<TranslateAnimation>();

    scaling->reflect->Set(*s, "_clip", core::Value("pulse"));
    const auto loaded = s->_clip;
    scaling->reflect->Set(*s, "_clip", core::Value("pulse"));
    EXPECT_EQ(s->_clip, loaded);  // read once, shared
    // A null value removes the clip, so a component can be returned to its own curves.
    scaling->reflect->Set(*s, "_clip", core::Value());
    EXPECT_EQ(s->_clip, nullptr);

    // A table defines a clip in place. Its y curve runs from 5 to 9 over two seconds, so it is 7
    // at t = 1, and the x curve that was not given stays at 0.
    translate->reflect->Set(*t, "_clip", core::ParseJson(R"({"_yCurve": [[0, 5], [2, 9]]})"));
    ASSERT_NE(t->Clip(), nullptr);
    EXPECT_FLOAT_EQ(t->Clip()->YCurve().Evaluate(1.0f), 7.0f);
    EXPECT_FLOAT_EQ(t->Clip()->XCurve().Evaluate(1.0f), 0.0f);

    // The cases are a name with no file, a name that climbs out of the clip directory, a table
    // with an unknown field and a value of the wrong kind. Each message must mention its own
    // problem, so that a bad scene can be corrected from the error.
    const struct {
        core::Value value;
        const char* problem;
    } bad[] = {
        {core::Value("missing"), "curve clip 'missing'"},
        {core::Value("../pulse"), "invalid curve clip name"},
        {core::ParseJson(R"({"_wCurve": []})"), "_wCurve"},
        {core::Value(3), "TranslateAnimationClip"},
    };
    for (const auto& c : bad) {
        try {
            translate->reflect->Set(*t, "_clip", c.value);
            // Reached only when Set did not throw, so a bad value that is accepted fails the test.
            ADD_FAILURE() << "accepted " << c.problem;
        } catch (const core::ReflectError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST_F(CurveComponentsTest, MeshGeneratorsComeFromRegisteredClassesOnly) {
    const auto* entry = engine::ComponentRegistry::Find("QGCurveMeshInstance");
    ASSERT_NE(entry, nullptr);
    auto* mesh = engine::GameObject::Create("Mesh")->AddComponent<QGCurveMeshInstance>();
    entry->reflect->Set(*mesh, "meshGenerator",
                        core::ParseJson(R"({"type": "QGCurveMeshStroke", "precision": 12})"));
    // The cast proves that the type name chose the concrete class, and the precision check proves
    // that the remaining fields were applied to it.
    auto* stroke = dynamic_cast<QGCurveMeshStroke*>(mesh->meshGenerator.get());
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->precision, 12);
    // Reading the field gives a table again and not an opaque value, matching the form in which it
    // was set.
    EXPECT_TRUE(entry->reflect->Get(*mesh, "meshGenerator").IsTable());

    // These are refused in turn: a curve component that is no generator, the name QGCurveMesh, an
    // unknown name, a table without a type, and a bare string where a table is required.
    for (const char* json :
         {R"({"type": "QGCurveInstance"})", R"({"type": "QGCurveMesh"})", R"({"type": "Nope"})",
          R"({"precision": 3})", R"("QGCurveMeshStroke")"}) {
        EXPECT_THROW(entry->reflect->Set(*mesh, "meshGenerator", core::ParseJson(json)),
                     core::ReflectError)
            << json;
    }
}

}  // namespace
