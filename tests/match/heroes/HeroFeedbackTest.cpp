/*
 * Checks the small signs around a hero: the attack and life labels, the recall gauge, the point
 * mark, the return effect, the move checker, and the vision and shadow children. Each test builds
 * the objects by hand, starts the component through its own method or the hero's state, and lets
 * time pass with Advance in seconds or Frames in single updates. It then reads back the labels,
 * fill, colours or transforms. Two things are shared by the whole program and not by one test: the
 * defines set by name and the Prefabs_Container instance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/bus/Messenger.h"
#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "match/api/MatchEntry.h"
#include "match/heroes/LifecycleSupport.h"
#include "match/heroes/feedback/HeroFeedbackPointUsed.h"
#include "match/heroes/feedback/HeroMoveChecker.h"
#include "match/heroes/feedback/HeroRezFeedback.h"
#include "match/heroes/feedback/HeroSmallFeedback.h"
#include "match/heroes/feedback/HeroStats.h"
#include "match/heroes/feedback/HeroTeleportFeedback.h"
#include "match/heroes/feedback/ScriptedParticleEffect.h"
#include "match/session/MatchEvents.h"
#include "support/EngineFixture.h"

using PLAYER_ID = GameConstants::PLAYER_ID;

namespace {

using FeedbackTest = lifecycletest::ComponentsFixture;

// Starts inactive, so a label found active later was switched on by the component under test.
engine::Text* Label(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->SetActive(false);
    return go->AddComponent<engine::Text>();
}

// The define is set before the object wakes, and the first test then finds it in diplayDuration.
// The component belongs to its GameObject, so callers do not delete the pointer they get.
HeroStats* MakeStats(float duration) {
    lifecycletest::SetFloatDefine("HERO_STATS_DISPLAY_DURATION", duration);
    engine::GameObject* go = engine::GameObject::CreateUI("Texts_Stats");
    go->SetActive(false);  // woken once its labels are set, as a scene would
    auto* stats = go->AddComponent<HeroStats>();
    stats->statAtt = engine::Ref<engine::Text>(Label("Text_Att", go->transform()));
    stats->statHp = engine::Ref<engine::Text>(Label("Text_HP", go->transform()));
    go->SetActive(true);
    return stats;
}

// Reads the label's own switch, which is what tells the two labels apart; it says nothing about
// the parent being active.
bool Shown(const engine::Ref<engine::Text>& label) {
    return label->gameObject()->activeSelf();
}

// With 0.5 seconds per label the checks fall at 0.2 (attack), 0.7 (life) and 1.2 (past both). A
// time of -1 means that the clock is not running.
TEST_F(FeedbackTest, StatsShowTheAttackThenTheLifeThenNothing) {
    HeroStats* stats = MakeStats(0.5f);
    EXPECT_EQ(stats->diplayDuration, 0.5f);
    stats->Show();
    Advance(0.2);
    EXPECT_TRUE(Shown(stats->statAtt));
    EXPECT_FALSE(Shown(stats->statHp));
    Advance(0.5);
    EXPECT_FALSE(Shown(stats->statAtt));
    EXPECT_TRUE(Shown(stats->statHp));
    Advance(0.5);
    EXPECT_FALSE(Shown(stats->statHp));
    EXPECT_EQ(stats->time, -1.0f);
}

TEST_F(FeedbackTest, StatsShownTwiceRestartFromTheAttackAndAStopHidesAtOnce) {
    HeroStats* stats = MakeStats(0.5f);
    stats->Show();
    Advance(0.7);
    ASSERT_TRUE(Shown(stats->statHp));
    // The life label must go at once, without waiting for a frame; the attack label is checked 0.1
    // seconds into the new run.
    stats->Show();
    EXPECT_FALSE(Shown(stats->statHp));
    Advance(0.1);
    EXPECT_TRUE(Shown(stats->statAtt));

    stats->Stop(true);  // hides only: the clock runs on and shows the next label
    EXPECT_FALSE(Shown(stats->statAtt));
    EXPECT_NE(stats->time, -1.0f);
    // The clock was at about 0.1 when the labels were hidden, so this brings it to 0.6, past the
    // attack's half second and into the life's.
    Advance(0.5);
    EXPECT_TRUE(Shown(stats->statHp));
    // With false the clock is reset too, so no label is due any more.
    stats->Stop(false);
    EXPECT_FALSE(Shown(stats->statHp));
    EXPECT_EQ(stats->time, -1.0f);
}

TEST_F(FeedbackTest, TheRecallGaugeFillsOverItsTimeAndARecallOfZeroIsFullAtOnce) {
    engine::GameObject* go = engine::GameObject::CreateUI("Gauge");
    auto* image = go->AddComponent<engine::Image>();
    auto* gauge = go->AddComponent<HeroTeleportFeedback>();
    gauge->InitFeedback(1.0f);
    Advance(0.5);
    // The tolerance leaves room for time passing in whole frames; the fill need not be read at
    // exactly half.
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(gauge->isInit);
    // 1.1 seconds in all, more than the gauge's time: the fill must stop at exactly 1 and the
    // gauge must end its run.
    Advance(0.6);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_FALSE(gauge->isInit);

    // Emptied first, or the full gauge left by the first run would pass the check. A time of zero
    // must fill it within one frame, with no division by that zero.
    image->SetFillAmount(0.0f);
    gauge->InitFeedback(0.0f);
    Frames(1);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_FALSE(gauge->isInit);
}

// The mark's x picks the way it slides: -10 lies left of the middle and goes right, 0.5 goes left,
// and exactly 0 counts with the left side. The objects are made anew for each case because the end
// of the animation destroys them.
TEST_F(FeedbackTest, APointUsedMarkSlidesTowardsTheMiddleAndGoesBackToItsPool) {
    struct Case {
        float x;
        const char* animation;
    };
    for (const Case& c :
         {Case{-10.0f, "AnimToRight"}, Case{0.0f, "AnimToRight"}, Case{0.5f, "AnimToLeft"}}) {
        engine::GameObject* pooled = engine::GameObject::CreateUI("PointUsed");
        engine::GameObject* child = engine::GameObject::CreateUI("Content", pooled->transform());
        child->transform()->SetPosition({c.x, 0.0f, 0.0f});
        auto* mark = child->AddComponent<HeroFeedbackPointUsed>();
        mark->textCurrentPointsValue =
            engine::Ref<engine::Text>(child->AddComponent<engine::Text>());
        mark->InitFeedback(true, 3);
        // Compares the characters, as playedAnimation is a plain C string and its address proves
        // nothing.
        EXPECT_STREQ(mark->playedAnimation, c.animation) << c.x;
        EXPECT_EQ(mark->textCurrentPointsValue->text(), "3");

        // A Ref can be asked whether its object still exists, which the raw pointer cannot. The
        // mark sits on a child of this parent and goes with it, so it must not be used after the
        // next frame.
        engine::Ref<engine::GameObject> parentRef(pooled);
        mark->OnEndAnimation();  // no pool loaded: the parent goes
        Frames(1);
        EXPECT_FALSE(parentRef);
    }
}

TEST_F(FeedbackTest, TheReturnEffectTakesTheGradientOfTheHerosSide) {
    engine::GameObject* poolGo = engine::GameObject::Create("Pools");
    // Kept inactive, as the test fills in the two gradients and the instance itself and does not
    // need the container to wake.
    poolGo->SetActive(false);
    auto* pool = poolGo->AddComponent<Prefabs_Container>();
    // A gradient with one colour key has the same colour at every point, so the 0.5 used below
    // could be any time.
    pool->gradColor_Red_4.SetKeys({{core::Color{1.0f, 0.0f, 0.0f, 1.0f}, 0.0f}}, {});
    pool->gradColor_Blue_4.SetKeys({{core::Color{0.0f, 0.0f, 1.0f, 1.0f}, 0.0f}}, {});
    Prefabs_Container::instance = engine::Ref<Prefabs_Container>(pool);

    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        engine::GameObject* rez = engine::GameObject::Create("ParticleRez");
        auto* feedback = rez->AddComponent<HeroRezFeedback>();
        auto* own = rez->AddComponent<ScriptedParticleEffect>();
        // A second effect on a child object, to show that the gradient reaches the nested effects
        // as well as the one beside the component.
        auto* nested = engine::GameObject::Create("Sparks", rez->transform())
                           ->AddComponent<ScriptedParticleEffect>();
        feedback->InitFeedback(side);
        const core::Color expected = side == PLAYER_ID::PLAYER_1
                                         ? core::Color{1.0f, 0.0f, 0.0f, 1.0f}
                                         : core::Color{0.0f, 0.0f, 1.0f, 1.0f};
        EXPECT_EQ(own->colorOverLifetime.Evaluate(0.5f), expected);
        EXPECT_EQ(nested->colorOverLifetime.Evaluate(0.5f), expected);
    }
    // The instance is static and would outlive this test, while the point mark test counts on no
    // pool being loaded. The checks above are EXPECTs, which do not leave the test, so a failed
    // one still gets here.
    Prefabs_Container::instance = {};
}

TEST_F(FeedbackTest, AMoveCheckerFollowsItsOwnerAndTellsTheBusWhatItMeets) {
    engine::GameObject* owner = engine::GameObject::Create("Hero");
    auto* checker = engine::GameObject::Create("Checker")->AddComponent<HeroMoveChecker>();
    Frames(1);
    checker->SetOwner(owner->transform());
    // A move of 30 across and 40 up is sqrt(900 + 1600) = 50 long, and the speed expected after
    // that one frame is this same number.
    owner->transform()->SetPosition({30.0f, 40.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(checker->transform()->position(), (core::Vector3{30.0f, 40.0f, 0.0f}));
    EXPECT_FLOAT_EQ(checker->GetSpeed(), 50.0f);
    Frames(1);  // the owner stood still: the last speed stays
    EXPECT_FLOAT_EQ(checker->GetSpeed(), 50.0f);

    std::vector<engine::Collider2D*> met;
    Messenger::AddListener<engine::Collider2D*>(
        MatchEvents::ON_MOVE_CHECKER_COLLIDE, [&met](engine::Collider2D* c) { met.push_back(c); });
    auto* wall = engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider2D>();
    // Called by hand, so the test needs no physics step to bring the two together. The comparison
    // asks for exactly one message carrying this collider.
    checker->OnTriggerEnter2D(wall);
    EXPECT_EQ(met, std::vector<engine::Collider2D*>{wall});
}

TEST_F(FeedbackTest, TheVisionColliderKeepsTheHerosSizeAndTheShadowItsParentsTurn) {
    HeroScript* hero = lifecycletest::MakeHero(PLAYER_ID::PLAYER_1, 0);
    engine::GameObject* vision = engine::GameObject::Create("Hero_Visibility", hero->transform());
    vision->transform()->SetLocalPosition({5.0f, 5.0f, 0.0f});
    auto* circle = vision->AddComponent<engine::CircleCollider2D>();
    circle->SetIsTrigger(true);
    vision->AddComponent<HeroVisibility>();
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", hero->transform());
    shadow->AddComponent<HeroShadow>();
    // Set before the hero's first frame, as its own update later returns the collider to the
    // radius it started with.
    hero->circleCollider()->SetRadius(77.0f);
    hero->transform()->SetEulerAngles({0.0f, 0.0f, 30.0f});
    // A turn of its own that must vanish: left alone, the shadow would stand at 30 + 45 = 75
    // degrees, but it has to end on its parent's 30.
    shadow->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    Frames(2);
    EXPECT_EQ(circle->radius(), 77.0f);
    EXPECT_EQ(vision->transform()->localPosition(), (core::Vector3{}));
    EXPECT_NEAR(shadow->transform()->eulerAngles().z, 30.0f, 1e-3f);
}

// Both keep what they learnt from one frame to the next (the shadow its last turn, the vision
// its circle): a later turn of the hero, of an object above it or of the shadow itself is
// still followed, and a circle put in place of the first one is the one kept at the size.
TEST_F(FeedbackTest, TheShadowFollowsEveryLaterTurnAndTheVisionItsNewCircle) {
    HeroScript* hero = lifecycletest::MakeHero(PLAYER_ID::PLAYER_1, 0);
    engine::GameObject* board = engine::GameObject::Create("Board");
    hero->transform()->SetParent(board->transform(), false);
    engine::GameObject* vision = engine::GameObject::Create("Hero_Visibility", hero->transform());
    auto* circle = vision->AddComponent<engine::CircleCollider2D>();
    vision->AddComponent<HeroVisibility>();
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", hero->transform());
    shadow->AddComponent<HeroShadow>();
    hero->circleCollider()->SetRadius(40.0f);
    Frames(2);
    EXPECT_EQ(circle->radius(), 40.0f);
    // Reads the world angle, so the turns of the hero and the board are both in it.
    const auto shadowTurn = [&] { return shadow->transform()->eulerAngles().z; };
    EXPECT_NEAR(shadowTurn(), 0.0f, 1e-3f);

    hero->transform()->SetEulerAngles({0.0f, 0.0f, 30.0f});
    Frames(1);
    EXPECT_NEAR(shadowTurn(), 30.0f, 1e-3f);
    Frames(3);  // nothing moved: still there
    EXPECT_NEAR(shadowTurn(), 30.0f, 1e-3f);
    // The hero keeps its 30 degrees relative to the board, so its world angle becomes 20 + 30 = 50
    // without the hero itself being touched.
    board->transform()->SetEulerAngles({0.0f, 0.0f, 20.0f});
    Frames(1);
    EXPECT_NEAR(shadowTurn(), 50.0f, 1e-3f) << "the hero turned with the board";
    // A local turn this time: 100 on top of the board's 20 gives 120.
    hero->transform()->SetLocalEulerAngles({0.0f, 0.0f, 100.0f});
    Frames(1);
    EXPECT_NEAR(shadowTurn(), 120.0f, 1e-3f);
    // Turns the shadow alone, to 165 in the world; one frame must bring it back to 120 although
    // nothing above it moved.
    shadow->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    Frames(1);
    EXPECT_NEAR(shadowTurn(), 120.0f, 1e-3f);

    // (The hero keeps the radius it started with: its own update puts it back every frame.)
    engine::Object::DestroyImmediate(circle);
    auto* second = vision->AddComponent<engine::CircleCollider2D>();
    // A new circle that already had a radius of 40 would make the last check pass without any work
    // being done.
    ASSERT_NE(second->radius(), 40.0f);
    Frames(1);
    EXPECT_EQ(second->radius(), 40.0f);
}

}  // namespace
