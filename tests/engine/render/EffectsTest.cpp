/*
 * Runs particles, trails, lines, lights and the headless presenter over simulated time and checks
 * their counts, states and draw list. The particle playback tests start from one helper's short
 * one-shot system and alter its fields; Frames and Advance then move time in fixed steps, so the
 * expected counts can be worked out by hand. The last test sets a particle system's fields by name
 * through the component registry instead.
 */
#include <gtest/gtest.h>

#include "core/Json.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MediaSystems.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Presenter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

class EffectsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // At 8 particles a second, one step of 0.125 s emits exactly one.
        runtime().SetStepSize(0.125);  // exact in binary: counts do not hang on rounding
    }
    // A one-shot: 1 s of 8 particles a second plus a burst of 5 at the start, each living
    // 0.5 s.
    ParticleSystem* OneShot(const char* name = "Burst") {
        auto* go = GameObject::Create(name);
        // Kept inactive while the fields are filled in: activation starts playback, and a system
        // already running would have begun with its default settings.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.duration = 1.0f;
        ps->main.loop = false;
        ps->main.startLifetime = 0.5f;
        ps->emission.rateOverTime = 8.0f;
        ps->emission.bursts = {engine::ParticleBurst{0.0f, 5, 1, 0.01f}};
        go->SetActive(true);  // plays on awake
        return ps;
    }
};

TEST_F(EffectsTest, OneShotEmitsThenDiesAfterDurationPlusLifetime) {
    ParticleSystem* ps = OneShot();
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5 + 1);  // the burst and one frame of rate
    Advance(0.875);                         // emission ends at 1 s
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // Playing outlasts emitting: it ends only when the last particle has died.
    EXPECT_TRUE(ps->isPlaying());
    // The burst died at 0.5 s. The rate gave one particle a step, and only those of the last four
    // steps are still younger than 0.5 s.
    EXPECT_EQ(ps->particleCount(), 4);  // the last 0.5 s of rate
    Advance(0.5);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

// A visual effect may play on one client and not the other, or not in a replay: its draws must
// not move the generator the match's rules draw (a critical hit, a loot roll).
TEST_F(EffectsTest, ABurstBetweenTwoRuleDrawsLeavesTheSecondAlone) {
    // The first run records the second draw after this seed; the second run repeats the seed and
    // the first draw, then plays the effect before drawing again.
    core::Random::Shared().Seed(11);
    core::Random::Shared().Value();
    const float expected = core::Random::Shared().Value();

    core::Random::Shared().Seed(11);
    core::Random::Shared().Value();
    ParticleSystem* ps = OneShot();
    // A range instead of a fixed lifetime, so that the effect has something random to pick for
    // each particle.
    ps->main.startLifetime = engine::MinMax{0.25f, 0.5f};
    ps->Emit(20);
    Frames(2);
    // Without live particles the comparison below would pass without testing anything.
    ASSERT_GT(ps->particleCount(), 20);
    EXPECT_EQ(core::Random::Shared().Value(), expected);
}

TEST_F(EffectsTest, LoopingSystemRepeatsItsBurstsEachLoop) {
    ParticleSystem* ps = OneShot();
    // The helper's system is already playing, so it is stopped and emptied before its settings
    // change; Play then begins again at time 0.
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->main.loop = true;
    ps->emission.rateOverTime = 0.0f;
    // Longer than the whole test, so no particle dies and the count is everything emitted: 3
    // bursts of 5 = 15.
    ps->main.startLifetime = 10.0f;
    ps->Play();
    Advance(2.55);  // bursts at 0, 1, 2
    EXPECT_EQ(ps->particleCount(), 15);
    // Time wraps at the 1 s duration, 2.55 - 2 = 0.55, while the total time keeps growing.
    EXPECT_NEAR(ps->time(), 0.55f, 1e-3f);
    EXPECT_NEAR(ps->totalTime(), 2.55f, 1e-3f);
}

TEST_F(EffectsTest, StopClearAndChildren) {
    ParticleSystem* parent = OneShot("Parent");
    ParticleSystem* child = OneShot("Child");
    // Parenting matters here: Stop, Clear and IsAlive reach the children by default, and passing
    // false keeps Clear and IsAlive to the system itself.
    child->transform()->SetParent(parent->transform());
    Frames(1);
    parent->Stop();  // StopEmitting: particles live on
    EXPECT_FALSE(child->isEmitting());
    EXPECT_GT(child->particleCount(), 0);
    EXPECT_TRUE(parent->IsAlive());
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_TRUE(parent->IsAlive()) << "the child still has particles";
    EXPECT_FALSE(parent->IsAlive(false));
    parent->Clear();
    EXPECT_FALSE(parent->IsAlive());
    // Emit works on a stopped system too.
    parent->Emit(3);
    EXPECT_EQ(parent->particleCount(), 3);
    // Three are alive, so only one of the next ten fits under the limit of 4; the rest are
    // dropped.
    parent->main.maxParticles = 4;
    parent->Emit(10);
    EXPECT_EQ(parent->particleCount(), 4);
}

TEST_F(EffectsTest, StopActionRunsWhenTheLastParticleDies) {
    ParticleSystem* ps = OneShot();
    ps->main.stopAction = engine::ParticleSystemStopAction::Disable;
    // Emission ends at 1 s and the last particle lives 0.5 s more, so the action is due at about
    // 1.5 s: not yet at 1.45, done by 1.65.
    Advance(1.45);
    EXPECT_TRUE(ps->gameObject()->activeSelf());
    Advance(0.2);
    EXPECT_FALSE(ps->gameObject()->activeSelf());
}

TEST_F(EffectsTest, PauseFreezesAndSimulationSpeedScales) {
    ParticleSystem* ps = OneShot();
    // Paused before the first step, so not even the burst at time 0 comes out, though 5 s would
    // outlast the whole effect.
    ps->Pause();
    Advance(5.0);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    ps->main.simulationSpeed = 2.0f;
    Advance(0.5);  // a whole second of simulation
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(EffectsTest, TrailKeepsRecentPointsAndAutodestructs) {
    auto* go = GameObject::Create("Hero");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 1.0f;
    Frames(1);
    EXPECT_EQ(trail->positionCount(), 1);
    go->transform()->SetPosition(core::Vector3(0.5f, 0, 0));
    Frames(1);
    EXPECT_EQ(trail->positionCount(), 1) << "moved less than minVertexDistance";
    // Two units from the last recorded point, which is still the origin since the half-unit move
    // was not recorded.
    go->transform()->SetPosition(core::Vector3(2, 0, 0));
    Frames(1);
    ASSERT_EQ(trail->positionCount(), 2);
    EXPECT_EQ(trail->GetPosition(1), core::Vector3(2, 0, 0));
    trail->autodestruct = true;
    // The raw pointer dangles once the object is destroyed; the handle can still be asked and then
    // reads as false.
    engine::Ref<GameObject> handle(go);
    // Twice the trail's time with no movement, so its points run out and it counts as idle.
    Advance(1.0);
    EXPECT_FALSE(handle) << "destroyed once idle for its time";
}

TEST_F(EffectsTest, LineRendererPositionsAreBoundsChecked) {
    auto* line = GameObject::Create("Aim")->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, core::Vector3(3, 4, 0));
    EXPECT_EQ(line->GetPosition(1), core::Vector3(3, 4, 0));
    core::LogCapture capture;
    // With two positions the valid indexes are 0 and 1. A bad write is logged and dropped, and a
    // bad read gives the zero vector.
    line->SetPosition(2, core::Vector3(9, 9, 9));
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "out of bounds"));
    EXPECT_EQ(line->GetPosition(-1), core::Vector3());
    line->startWidth = 1.0f;
    line->endWidth = 0.0f;
    // The width runs evenly from start to end: 1 + (0 - 1) * 0.25 = 0.75.
    EXPECT_NEAR(line->WidthAt(0.25f), 0.75f, 1e-6f);
    // Position 0 was never set and sits at the origin, so the box spans (0, 0, 0) to (3, 4, 0).
    // The refused (9, 9, 9) would have stretched it, and the line's width is not counted.
    EXPECT_EQ(line->bounds().size(), core::Vector3(3, 4, 0));
}

TEST_F(EffectsTest, LightsExposeAnimatableChannels) {
    auto* light = GameObject::Create("Glow")->AddComponent<engine::Light2D>();
    float v = 0.0f;
    EXPECT_TRUE(light->TrySetAnimated("intensity", 2.5f));
    EXPECT_TRUE(light->TryGetAnimated("intensity", v));
    EXPECT_EQ(v, 2.5f);
    // "alpha" is a channel name of its own that writes the colour's a.
    EXPECT_TRUE(light->TrySetAnimated("alpha", 0.25f));
    EXPECT_EQ(light->color.a, 0.25f);
    EXPECT_FALSE(light->TrySetAnimated("warmth", 1.0f));
    EXPECT_FALSE(light->shadowsEnabled());
}

TEST_F(EffectsTest, HeadlessPresenterRecordsTheSortedDrawList) {
    engine::MediaSystems::EnsureHooks();
    // The order given here ranks the layers, and sortingOrder only decides within one: "back" with
    // 10 is still drawn before "front" with -5.
    engine::SortingLayers::Set({"Background", "Default", "Front"});
    auto* presenter = engine::Presenters::Headless();
    ASSERT_NE(presenter, nullptr);
    presenter->SetRecording(true);
    auto add = [](const char* name, const char* layer, int order) {
        auto* sr = GameObject::Create(name)->AddComponent<engine::SpriteRenderer>();
        sr->sortingLayerName = layer;
        sr->sortingOrder = order;
        return sr;
    };
    // Added out of order on purpose, so the expected list can't come from creation order.
    add("front", "Front", -5);
    add("back", "Background", 10);
    add("mid2", "Default", 2);
    add("mid1", "Default", 1);
    add("hidden", "Default", 0)->SetEnabled(false);
    // Called for each frame's list; its item comes after the sprites. The returned number is
    // needed to remove it again.
    const int32_t source = engine::Presenters::AddSource([](engine::DrawList& list) {
        engine::DrawItem ui;
        ui.kind = engine::DrawKind::UI;
        list.items.push_back(ui);
    });
    // The presenter isn't made by this test, so its frame count may not start at zero; only the
    // difference is checked.
    const int64_t before = presenter->framesPresented();
    Frames(2);
    EXPECT_EQ(presenter->framesPresented(), before + 2);
    const auto& items = presenter->lastList().items;
    // Four enabled sprites and the UI item; the disabled one is left out. Must hold before the
    // items are indexed below.
    ASSERT_EQ(items.size(), 5u);
    const char* order[] = {"back", "mid1", "mid2", "front"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(items[static_cast<std::size_t>(i)].source->name(), order[i]);
    EXPECT_EQ(items[4].kind, engine::DrawKind::UI);
    // Sources are registered globally, so a forgotten one would keep adding items in later tests.
    // The next frame's list, down to 4, also shows that lists don't pile up.
    engine::Presenters::RemoveSource(source);
    Frames(1);
    EXPECT_EQ(presenter->lastList().items.size(), 4u);
}

TEST_F(EffectsTest, SceneFilesSetModuleFieldsFlat) {
    engine::RegisterMediaComponents();
    const auto* entry = engine::ComponentRegistry::Find("ParticleSystem");
    ASSERT_NE(entry, nullptr);
    auto* go = GameObject::Create("FromScene");
    // Inactive, so that the system doesn't start playing while its fields are being set.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    // Scene names are flat: "loop" lands in the main module and "bursts" in emission, without
    // either being named.
    entry->reflect->Set(*ps, "loop", core::Value(false));
    // Two numbers give a range's min and max; three are refused below.
    entry->reflect->Set(*ps, "startLifetime", core::ParseJson("[1, 2]"));
    entry->reflect->Set(*ps, "bursts", core::ParseJson(R"([{"time": 0.5, "count": 7}])"));
    entry->reflect->Set(*ps, "stopAction", core::Value(2));
    EXPECT_FALSE(ps->main.loop);
    EXPECT_EQ(ps->main.startLifetime.min, 1.0f);
    EXPECT_EQ(ps->main.startLifetime.max, 2.0f);
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].count, 7);
    EXPECT_EQ(ps->main.stopAction, engine::ParticleSystemStopAction::Destroy);
    // Bad values throw instead of being cut or clamped, here a range of three numbers and then a
    // negative count.
    EXPECT_THROW(entry->reflect->Set(*ps, "startLifetime", core::ParseJson("[1, 2, 3]")),
                 core::ReflectError);
    EXPECT_THROW(entry->reflect->Set(*ps, "bursts", core::ParseJson(R"([{"count": -1}])")),
                 core::ReflectError);
    for (const char* name : {"SpriteRenderer", "LineRenderer", "TrailRenderer", "Light2D",
                             "ShadowCaster2D", "Animator", "AudioSource", "AudioListener"}) {
        EXPECT_NE(engine::ComponentRegistry::Find(name), nullptr) << name;
    }
}

}  // namespace
