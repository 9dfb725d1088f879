/*
 * Checks that effect components can be set up from scene files. The fixture registers the
 * component types and points the asset root at a temporary folder; each test writes its own
 * Effects scene there and loads it. The first test then reads fields and links back and runs two
 * frames to see them take effect, and the second expects loading to fail.
 */
#include "ui/effects/EffectComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/MediaSystems.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TempAssets.h"
#include "engine/ui/UIRegistration.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "ui/effects/FadeImageLoop.h"
#include "ui/effects/FixRotation.h"
#include "ui/effects/FluidLayer.h"
#include "ui/effects/GreyScalerObject.h"
#include "ui/effects/ParticleSystemController.h"
#include "ui/effects/SelfDestroy.h"
#include "ui/effects/TransformPositionCopy.h"

namespace {

class EffectComponentsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene names its components by string, so the types have to be registered before a
        // scene is loaded.
        engine::RegisterUIComponents();
        engine::RegisterMediaComponents();
        RegisterEffectComponents();
        assets_ = std::make_unique<scenetest::TempAssets>();
        // The build list names the scene that the tests load; the scene file itself is written by
        // each test.
        assets_->Write("scenes/build.json", R"(["Effects"])");
        engine::Assets::SetRoot(assets_->root());
    }
    void TearDown() override {
        // The base class tears down first, then the asset root is cleared, and only then does the
        // owner of the temporary folder go.
        EngineFixture::TearDown();
        engine::Assets::SetRoot({});
        assets_.reset();
    }

    std::unique_ptr<scenetest::TempAssets> assets_;
};

TEST_F(EffectComponentsTest, ScenesSetTheComponentsFieldsAndLinks) {
    assets_->Write("scenes/Effects.json", R"({"objects": [
      {"name": "Card", "rectTransform": {}, "components": [
          {"type": "Image"},
          {"type": "GreyScalerObject", "fields": {"greyScaleMaterial": {"shader": "UI/Grey"}}},
          {"type": "FadeImageLoop", "fields": {"TIME_TO_FADE": 2, "TIME_TO_STAY": 0.25, "AlphaMin": 0.3}}],
       "children": [{"name": "Flag", "rectTransform": {},
                     "components": [{"type": "Image"}, {"type": "GrayScaleIgnore"}]}]},
      {"name": "Spark", "components": [{"type": "SelfDestroy", "fields": {"mode": 0, "delay": 2}}]},
      {"name": "Copy", "id": "copy", "components": [{"type": "TransformPositionCopy",
          "fields": {"target": {"ref": "#hero"}, "mode": 1, "x": false}}]},
      {"name": "Hero", "id": "hero", "transform": {"position": [4, 5, 6]}},
      {"name": "Fluid", "components": [{"type": "FluidLayer", "fields": {"fluidSimulator": {"ref": "#sim"}}}]},
      {"name": "Simulation", "id": "sim", "components": [{"type": "FluidSimulation2D"}]},
      {"name": "Burst", "components": [{"type": "ParticleSystem", "fields": {"loop": false}},
          {"type": "ParticleSystemController", "fields": {"actionOnDone": 2, "transformSizeToBoxShapeScaleRatio": 100}}]},
      {"name": "Label", "components": [{"type": "FixRotation"}]}
    ]})");
    ASSERT_NE(engine::SceneManager::LoadScene("Effects"), nullptr);
    engine::testing::UIDriver ui;

    auto& greyer = ui.Get<GreyScalerObject>("Card");
    ASSERT_NE(greyer.greyScaleMaterial, nullptr);
    EXPECT_EQ(greyer.greyScaleMaterial->shader(), "UI/Grey");
    greyer.SetGrey();
    EXPECT_EQ(greyer.snapshots.size(), 1u);  // the flag is left in colour
    auto& fade = ui.Get<FadeImageLoop>("Card");
    EXPECT_EQ(fade.TIME_TO_FADE, 2.0f);
    EXPECT_EQ(fade.TIME_TO_STAY, 0.25f);
    EXPECT_EQ(fade.AlphaMin, 0.3f);
    // Enumerations are written as numbers in the scene: 0 is Frames here, and below 1 is Local and
    // 2 is DestroyOnDone.
    EXPECT_EQ(ui.Get<SelfDestroy>("Spark").mode, SelfDestroy::SelfDestroyMode::Frames);
    auto& copy = ui.Get<TransformPositionCopy>("Copy");
    EXPECT_EQ(copy.mode, TransformPositionCopy::CopySpaceMode::Local);
    EXPECT_FALSE(copy.x);
    // Fluid comes before Simulation in the file, and Copy before Hero, so a reference may point to
    // an object listed later.
    EXPECT_EQ(ui.Get<FluidLayer>("Fluid").FluidPlane(), &ui.Get<FluidSimulation2D>("Simulation"));
    auto& companion = ui.Get<ParticleSystemController>("Burst");
    EXPECT_EQ(companion.actionOnDone, ParticleSystemController::ActionOnDone::DestroyOnDone);
    EXPECT_EQ(companion.transformSizeToBoxShapeScaleRatio, 100.0f);
    // The scene doesn't set this field; the controller finds the particle system on its own
    // object.
    EXPECT_NE(companion.pSystem.get(), nullptr);

    ui.Frame(2);
    EXPECT_EQ(ui.TryFind("Spark"), nullptr);  // two frames
    // With x switched off the copy keeps its own 0 and takes just y and z from the hero at (4, 5,
    // 6).
    EXPECT_EQ(ui.Find("Copy")->transform()->localPosition(), core::Vector3(0.0f, 5.0f, 6.0f));
}

TEST_F(EffectComponentsTest, AMisspeltFieldIsASceneError) {
    assets_->Write("scenes/Effects.json", R"({"objects": [
      {"name": "Spark", "components": [{"type": "SelfDestroy", "fields": {"dealy": 2}}]}]})");
    // An unknown field stops the load, so a typing error can't pass as a default value.
    EXPECT_THROW(engine::SceneManager::LoadScene("Effects"), engine::SceneLoadError);
}

}  // namespace
