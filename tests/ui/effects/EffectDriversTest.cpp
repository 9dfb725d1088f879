/*
 * Tests components that steer particles, fluid emitters and picture materials, by stepping the
 * runtime and looking at the objects afterwards. The shared fixture fixes the step at 0.125 s,
 * which turns durations into whole numbers of frames. Derived fixtures add a fluid layer with its
 * simulation, a pooled trail with a recording releaser, and a card with pictures to turn grey; the
 * particle companion's tests build their own objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/pools/EffectPool.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/effects/FluidLayer.h"
#include "ui/effects/GreyScaler.h"
#include "ui/effects/GreyScalerObject.h"
#include "ui/effects/ParticleSystemController.h"
#include "ui/effects/TrailParticles.h"

namespace {

using core::Vector3;
using engine::GameObject;

// Compares each axis within a tolerance, since positions and directions that went through
// rotations are rarely exact.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

class EffectDriversTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // An eighth of a second is exact in binary, so adding up steps gives 0.25, 0.5 and 1
        // without rounding, and a deadline falls on a predictable frame.
        runtime().SetStepSize(0.125);
    }
};

// ---- FluidLayer ----

class FluidLayerTest : public EffectDriversTest {
protected:
    void SetUp() override {
        EffectDriversTest::SetUp();
        auto* go = GameObject::Create("FluidLayer");
        // The turn makes the layer's own y axis run along world z. Its local x and z then span the
        // plane of world x and y, and a height above the layer is a local y.
        go->transform()->SetPosition({0.0f, 0.0f, 50.0f});
        go->transform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});  // lies in the arena's plane
        layer = go->AddComponent<FluidLayer>();
        simulation = GameObject::Create("Simulation")->AddComponent<FluidSimulation2D>();
        layer->fluidSimulator = simulation;
    }
    // A launch's fluid object: an emitter on the root, a velocity emitter on a child.
    GameObject* FluidObject() {
        auto* go = GameObject::Create("LaunchFluid");
        go->AddComponent<FluidParticleEmitter>();
        auto* child = GameObject::Create("Push", go->transform());
        child->AddComponent<FluidVelocityEmitter>();
        return go;
    }

    FluidLayer* layer = nullptr;
    FluidSimulation2D* simulation = nullptr;
};

TEST_F(FluidLayerTest, BindsEveryEmitterOfTheObjectToTheArenasSimulation) {
    GameObject* fluid = FluidObject();
    fluid->transform()->SetPosition({3.0f, 4.0f, 0.0f});
    layer->AddFluid(fluid, false);
    EXPECT_EQ(fluid->GetComponent<FluidParticleEmitter>()->simulation.get(), simulation);
    EXPECT_EQ(fluid->transform()->Find("Push")->GetComponent<FluidVelocityEmitter>()->fluid.get(),
              simulation);
    // With false as the second argument only the emitters are bound; parent and position stay as
    // they were.
    EXPECT_EQ(fluid->transform()->parent(), nullptr);  // left where it was
    ExpectNear(fluid->transform()->position(), {3.0f, 4.0f, 0.0f});
    EXPECT_EQ(layer->FluidPlane(), simulation);
}

TEST_F(FluidLayerTest, AParentedObjectSitsAtTheLayersHeightFacingItsWay) {
    GameObject* fluid = FluidObject();
    fluid->transform()->SetPosition({3.0f, 4.0f, 0.0f});
    // Turns the object's forward along world y, at right angles to the up direction the layer asks
    // for, so that both can be met in full.
    fluid->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    const Vector3 forward = fluid->transform()->forward();
    layer->AddFluid(fluid, true);
    EXPECT_EQ(fluid->transform()->parent(), layer->transform());
    const Vector3 local = fluid->transform()->localPosition();
    // The object started 50 units from the layer along the layer's y axis; that distance is
    // replaced by the fixed layer height.
    EXPECT_NEAR(local.y, FluidLayer::kLayerHeight, 1e-4f);
    // x and z of its place under the layer are those of its world position.
    const Vector3 keptLocal = layer->transform()->InverseTransformPoint({3.0f, 4.0f, 0.0f});
    EXPECT_NEAR(local.x, keptLocal.x, 1e-4f);
    EXPECT_NEAR(local.z, keptLocal.z, 1e-4f);
    ExpectNear(fluid->transform()->forward(), forward);
    // Its up leans towards (0, 0, -1).
    EXPECT_GT(Vector3::Dot(fluid->transform()->up(), {0.0f, 0.0f, -1.0f}), 0.99f);
    EXPECT_EQ(fluid->GetComponent<FluidParticleEmitter>()->simulation.get(), simulation);
}

TEST_F(FluidLayerTest, AnUnturnedObjectKeepsFacingForwards) {
    GameObject* fluid = FluidObject();  // its forward is the up direction asked for, reversed
    layer->AddFluid(fluid, true);
    // Forward and the requested up lie on one line here, which leaves the turn about that line
    // open. So only the forward direction is checked.
    ExpectNear(fluid->transform()->forward(), {0.0f, 0.0f, 1.0f});
}

TEST_F(FluidLayerTest, ANewGradientIsFlaggedForOneFrame) {
    engine::Gradient red;
    // A single colour key gives red at any point of the gradient, so sampling at 0.5 is enough.
    red.SetKeys({{core::Color::red(), 0.0f}}, {{1.0f, 0.0f}});
    layer->ChangePlaneColorGradiant(red);
    EXPECT_EQ(simulation->colorGradient.Evaluate(0.5f), core::Color::red());
    EXPECT_TRUE(simulation->updateGradient);
    // The flag lasts until the layer's next frame, which gives the simulation one chance to see it
    // before it is lowered.
    Frames(1);
    EXPECT_FALSE(simulation->updateGradient);
    // Called by name, this raises the flag again without a new gradient.
    layer->SendMessage("RefreshFluidPlaneGradiant");
    EXPECT_TRUE(simulation->updateGradient);
    Frames(1);
    EXPECT_FALSE(simulation->updateGradient);
}

TEST_F(FluidLayerTest, WithoutASimulationTheEmittersAreLeftUnbound) {
    layer->fluidSimulator = nullptr;
    GameObject* fluid = FluidObject();
    // Without a simulation these calls and the frame after them have to pass quietly, and the
    // emitter keeps its null link.
    layer->AddFluid(fluid, false);
    layer->ChangePlaneColorGradiant({});
    Frames(1);
    EXPECT_EQ(fluid->GetComponent<FluidParticleEmitter>()->simulation.get(), nullptr);
}

// ---- TrailParticles ----

class TrailParticlesTest : public EffectDriversTest {
protected:
    void SetUp() override {
        EffectDriversTest::SetUp();
        auto* go = GameObject::Create("BuffRecall");
        // Switched off while it is put together, so that playOnAwake is already false when the
        // object first becomes active.
        go->SetActive(false);
        particles = go->AddComponent<engine::ParticleSystem>();
        particles->main.playOnAwake = false;
        trail = go->AddComponent<TrailParticles>();
        go->SetActive(true);
        // Takes the place of the pool: it notes the name and category of a returned object and
        // leaves the object itself alone.
        EffectPool::SetReleaser([this](GameObject* o, int32_t category) {
            released.emplace_back(o->name(), category);
        });
    }

    engine::ParticleSystem* particles = nullptr;
    TrailParticles* trail = nullptr;
    std::vector<std::pair<std::string, int32_t>> released;
};

TEST_F(TrailParticlesTest, TravelsToItsTargetThenGoesBackToItsPoolAfterAFifthOfASecond) {
    Frames(1);  // started from a frame's update, as the jungle camps do
    // Start, target, pool category, and travel time in seconds.
    trail->InitTrailParticle({100.0f, 0.0f}, {100.0f, 200.0f}, 17, 1.0f);
    EXPECT_TRUE(particles->isPlaying());
    ExpectNear(trail->transform()->position(), {100.0f, 0.0f, 0.0f});
    // Four frames make 0.5 s of a 1 s journey, and the motion is even, so y is half of 200.
    Frames(4);  // half-way
    ExpectNear(trail->transform()->position(), {100.0f, 100.0f, 0.0f});
    Frames(4);  // 1 s: the target
    ExpectNear(trail->transform()->position(), {100.0f, 200.0f, 0.0f});
    EXPECT_TRUE(released.empty());
    // 0.125 s after arrival is still within the linger of 0.2 s, so nothing has been released yet.
    Frames(1);
    EXPECT_TRUE(released.empty());
    Frames(1);  // 0.25 s later (frames of 0.125): past the 0.2 s linger
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0], (std::pair<std::string, int32_t>{"BuffRecall", 17}));
}

TEST_F(TrailParticlesTest, TurnsItsParticlesAlongTheWay) {
    // From (100, 0) to (100, 200): 90 degrees from (-100, 0), so 270 degrees of start rotation.
    trail->InitTrailParticle({100.0f, 0.0f}, {100.0f, 200.0f}, 1, 1.0f);
    EXPECT_NEAR(trail->orientationAngle, 90.0f, 1e-3f);
    // The particle system takes its rotation in radians: 270 degrees is about 4.712.
    EXPECT_NEAR(particles->main.startRotation.constant(), 270.0f * 3.14159265f / 180.0f, 1e-4f);
    // Sent off again while the first journey is still running.
    trail->InitTrailParticle({100.0f, 0.0f}, {0.0f, 0.0f}, 1, 1.0f);  // towards -x: 0 degrees
    EXPECT_NEAR(trail->orientationAngle, 0.0f, 1e-3f);
    EXPECT_EQ(trail->RunningCoroutineCount(), 1);  // the new journey replaced the old one
}

TEST_F(TrailParticlesTest, WithoutAPoolTheTrailIsSwitchedOff) {
    EffectPool::SetReleaser(nullptr);
    // The journey of 0.25 s and the linger of 0.2 s are both over well within the second that
    // follows.
    trail->InitTrailParticle({0.0f, 0.0f}, {10.0f, 0.0f}, 3, 0.25f);
    Advance(1.0);
    // With nobody to hand the object to, it is switched off, so it doesn't stay on screen at its
    // target.
    EXPECT_FALSE(trail->gameObject()->activeSelf());
}

// ---- ParticleSystemController ----

TEST_F(EffectDriversTest, ParticleCompanionActsOnceItsParticlesAreDone) {
    for (auto action : {ParticleSystemController::ActionOnDone::DestroyOnDone,
                        ParticleSystemController::ActionOnDone::DisableOnDone,
                        ParticleSystemController::ActionOnDone::Nothing}) {
        SCOPED_TRACE(static_cast<int>(action));
        auto* go = GameObject::Create("Hit");
        // Keeps the object inactive until duration, looping and the action are set, so that both
        // components wake up with their final values.
        go->SetActive(false);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->main.duration = 0.25f;
        ps->main.loop = false;
        ps->main.startLifetime = 0.25f;
        auto* controller = go->AddComponent<ParticleSystemController>();
        controller->actionOnDone = action;
        go->SetActive(true);
        // Becomes empty when the object is destroyed, so it can be tested afterwards, which the
        // raw pointer can't.
        engine::Ref<GameObject> ref = go;
        EXPECT_EQ(controller->pSystem.get(), ps);
        // Emission ends at 0.25 s and the last particles live 0.25 s more; they die in a
        // frame's drawing step, after the updates...
        int frames = 0;
        // The limit of ten frames ends the loop if the particles never die, and the count below
        // then fails.
        while (ps->IsAlive() && frames < 10) {
            EXPECT_TRUE(ref->activeSelf());
            Frames(1);
            ++frames;
        }
        // 0.25 s of emission and 0.25 s of lifetime make 0.5 s, which is four frames of 0.125 s.
        EXPECT_EQ(frames, 4);
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->activeSelf());
        Frames(1);  // ...so the companion acts in the next frame's update
        switch (action) {
            case ParticleSystemController::ActionOnDone::DestroyOnDone:
                EXPECT_FALSE(ref);
                break;
            case ParticleSystemController::ActionOnDone::DisableOnDone:
                ASSERT_TRUE(ref);
                EXPECT_FALSE(ref->activeSelf());
                break;
            case ParticleSystemController::ActionOnDone::Nothing:
                ASSERT_TRUE(ref);
                EXPECT_TRUE(ref->activeSelf());
                break;
        }
    }
}

TEST_F(EffectDriversTest, ParticleCompanionFitsABoxEmitterToItsParentsRectangle) {
    auto* panel = GameObject::CreateUI("Panel");
    dynamic_cast<engine::RectTransform*>(panel->transform())->SetSizeDelta({400.0f, 100.0f});
    for (bool box : {true, false}) {
        auto* go = GameObject::CreateUI("Sparkles", panel->transform());
        go->SetActive(false);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->shape.shapeType =
            box ? engine::ParticleSystemShapeType::Box : engine::ParticleSystemShapeType::Cone;
        auto* controller = go->AddComponent<ParticleSystemController>();
        // Set before activation, so the controller already has it when it looks for its parent's
        // rectangle.
        controller->scaleParticleBoxShapeToParent = true;
        go->SetActive(true);
        Frames(1);
        if (box) {
            // Both sides are divided by 200: 400 gives 2 and 100 gives 0.5. The depth is set to 0.
            ExpectNear(ps->shape.scale, {2.0f, 0.5f, 0.0f});
            EXPECT_EQ(controller->parentRect.get(), panel->transform());
        } else {
            // A cone has no box to fit, so the scale stays at 1 and the parent's rectangle isn't
            // even looked up.
            ExpectNear(ps->shape.scale, {1.0f, 1.0f, 1.0f});
            EXPECT_EQ(controller->parentRect.get(), nullptr);
        }
    }
}

// ---- GreyScaler and GreyScalerObject ----

class GreyScalerTest : public EffectDriversTest {
protected:
    void SetUp() override {
        EffectDriversTest::SetUp();
        grey = engine::Material::Create("UI/Grey");
        grey->SetFloat("_Amount", 1.0f);
        root = GameObject::CreateUI("Card");
        ownMaterial = engine::Material::Create("UI/Own");
        // One picture has a material of its own and the other has none, so restoring is tested for
        // both, including going back to null.
        icon = Picture("Icon", root, ownMaterial);
        frame = Picture("Frame", root, nullptr);
        // An uneven tint, so that a grey copy which lost it or mixed up its channels would show.
        frame->color = {1.0f, 0.5f, 0.25f, 1.0f};
    }
    engine::Image* Picture(const char* name, GameObject* parent,
                           std::shared_ptr<engine::Material> material) {
        auto* image =
            GameObject::CreateUI(name, parent->transform())->AddComponent<engine::Image>();
        image->material = std::move(material);
        return image;
    }

    std::shared_ptr<engine::Material> grey;
    std::shared_ptr<engine::Material> ownMaterial;
    GameObject* root = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* frame = nullptr;
};

TEST_F(GreyScalerTest, GreysItsTargetsOnceAndPutsTheirMaterialsBack) {
    auto* greyer = root->AddComponent<GreyScaler>();
    greyer->greyScaleMaterial = grey;
    greyer->targets = {icon, frame};
    greyer->SetGrey();
    ASSERT_EQ(greyer->snapshots.size(), 2u);
    const auto iconGrey = icon->material;
    // Each picture gets a separate copy of the grey material, with its shader and values, so
    // changing one copy leaves the other picture and the shared material alone.
    EXPECT_NE(iconGrey, grey);  // its own copy
    EXPECT_EQ(iconGrey->shader(), "UI/Grey");
    EXPECT_EQ(iconGrey->GetFloat("_Amount"), 1.0f);
    EXPECT_NE(frame->material, iconGrey);

    // A second snapshot taken now would record the grey copy as the original, and Reset would then
    // put grey back.
    greyer->SetGrey();  // already grey: nothing changes
    EXPECT_EQ(greyer->snapshots.size(), 2u);
    EXPECT_EQ(icon->material, iconGrey);

    greyer->Reset();
    EXPECT_EQ(icon->material, ownMaterial);
    EXPECT_EQ(frame->material, nullptr);
    EXPECT_TRUE(greyer->snapshots.empty());
}

TEST_F(GreyScalerTest, GoingAwayPutsTheColoursBack) {
    // Sits on an object apart from the pictures, so destroying it leaves the icon in place to be
    // checked.
    auto* greyer = GameObject::Create("Greyer")->AddComponent<GreyScaler>();
    greyer->greyScaleMaterial = grey;
    greyer->targets = {icon};
    greyer->SendMessage("SetGrey");
    EXPECT_NE(icon->material, ownMaterial);
    // Destroys at once and without a call to Reset, so the materials are put back as part of the
    // component's own end.
    engine::DestroyImmediate(greyer->gameObject());
    EXPECT_EQ(icon->material, ownMaterial);
}

TEST_F(GreyScalerTest, ObjectGreyerTakesEveryPictureBelowButTextsAndIgnoredOnes) {
    auto* hidden = Picture("Locked", root, nullptr);
    // Inactive pictures must be included, or one that is shown later would appear in full colour
    // on a grey card.
    hidden->gameObject()->SetActive(false);
    auto* kept = Picture("Flag", root, nullptr);
    kept->gameObject()->AddComponent<GrayScaleIgnore>();
    auto* label = GameObject::CreateUI("Name", root->transform())->AddComponent<engine::Text>();
    auto* greyer = root->AddComponent<GreyScalerObject>();
    greyer->greyScaleMaterial = grey;

    greyer->SetGrey();
    greyer->SetGrey();                        // twice: still one grey copy per picture
    ASSERT_EQ(greyer->snapshots.size(), 3u);  // icon, frame, the inactive one
    for (engine::Image* picture : {icon, frame, hidden}) {
        ASSERT_NE(picture->material, nullptr);
        EXPECT_EQ(picture->material->shader(), "UI/Grey");
    }
    // The marked picture and the text were passed over, so their materials are still null.
    EXPECT_EQ(kept->material, nullptr);
    EXPECT_EQ(label->material, nullptr);
    // The grey copy keeps the picture's tint.
    EXPECT_EQ(frame->material->GetColor("_Color"), (core::Color{1.0f, 0.5f, 0.25f, 1.0f}));
    // The icon is the first child and so the first snapshot. It holds the original material even
    // after the second SetGrey.
    EXPECT_EQ(greyer->snapshots[0].material, ownMaterial);  // what it had before, not a grey

    greyer->Reset();
    EXPECT_EQ(icon->material, ownMaterial);
    EXPECT_EQ(frame->material, nullptr);
    EXPECT_EQ(hidden->material, nullptr);
}

TEST_F(GreyScalerTest, ObjectGreyerSkipsPicturesThatAreGone) {
    auto* greyer = root->AddComponent<GreyScalerObject>();
    greyer->greyScaleMaterial = grey;
    greyer->SetGrey();
    // The snapshot of this picture now refers to a destroyed image. Reset has to step over it,
    // still restore the icon, and empty the list.
    engine::DestroyImmediate(frame->gameObject());
    greyer->Reset();
    EXPECT_EQ(icon->material, ownMaterial);
    EXPECT_TRUE(greyer->snapshots.empty());
}

TEST_F(GreyScalerTest, WithoutAGreyMaterialNothingTurnsGrey) {
    auto* greyer = root->AddComponent<GreyScalerObject>();
    // The expected warning is announced before the call that logs it, once for each of the two
    // components.
    core::Log::ExpectMessage(core::LogLevel::Warning, "has no grey material");
    greyer->SetGrey();
    EXPECT_TRUE(greyer->snapshots.empty());
    EXPECT_EQ(icon->material, ownMaterial);
    auto* list = root->AddComponent<GreyScaler>();
    list->targets = {icon};
    core::Log::ExpectMessage(core::LogLevel::Warning, "has no grey material");
    list->SetGrey();
    // The version with a target list behaves the same: it warns and leaves the icon's material
    // alone.
    EXPECT_EQ(icon->material, ownMaterial);
}

}  // namespace
