/*
 * Checks what a hero shows in play: the frame of its face sheet, its scales and collider radius,
 * the segments of its life bar, and its level labels. The tests on HeroDisplayTest make a bare
 * hero with MakeHero, give it the fields or child objects that the method under test reads, call
 * that method and compare the transforms or images it leaves behind. Where float defines matter,
 * they are set by name before the hero is made. The level test loads the arena instead and reads
 * the objects that its hero brings along.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "match/api/GameConstants.h"
#include "match/api/MatchEntry.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/LifecycleSupport.h"
#include "match/support/MatchArena.h"
#include "support/EngineFixture.h"

using PLAYER_ID = GameConstants::PLAYER_ID;
using ALT = GameConstants::ALTERATION_TYPES;

namespace {

using HeroDisplayTest = lifecycletest::ComponentsFixture;

TEST_F(HeroDisplayTest, TheFaceShowsItsSheetFrameByFrameAndWrapsAfterTheLast) {
    HeroScript* hero = lifecycletest::MakeHero(PLAYER_ID::PLAYER_1, 0);
    auto* face = engine::GameObject::CreateUI("Hero_Image", hero->transform())
                     ->AddComponent<engine::RawImage>();
    face->texture = engine::Texture2D::Create(1024, 1024);
    hero->heroImage = engine::Ref<engine::RawImage>(face);
    Frames(1);  // the hero's start hook reads its catalogue row first
    hero->framerate = 0.1f;
    hero->UpdateAnim();  // sets the sheet up
    EXPECT_TRUE(hero->AnimInit);
    EXPECT_EQ(hero->FramesPerSide, 4);
    // The last index, not the count: 4 x 4 cells give frames 0 to 15.
    EXPECT_EQ(hero->maxFrames, 15);
    EXPECT_FLOAT_EQ(hero->uvOffset, 0.25f);
    EXPECT_GE(hero->currentFrames, 0);
    EXPECT_LT(hero->currentFrames, 15);

    // Frames run from the top left while uv y grows from the bottom. Frame 5 is column 5 % 4 = 1
    // and row 5 / 4 = 1, so x = 1 * 0.25 and y = 1 - 2 * 0.25 = 0.5; frame 0 sits in the top row
    // at y = 0.75.
    const core::Rect five = hero->FrameRect(5);
    EXPECT_EQ(five, (core::Rect{0.25f, 0.5f, 0.25f, 0.25f}));
    EXPECT_EQ(hero->FrameRect(0), (core::Rect{0.0f, 0.75f, 0.25f, 0.25f}));

    hero->PlayAnim = true;
    // Starts on the last cell, column 3 of row 3, which is x 0.75 and y 0. The 0.12 seconds that
    // follow pass one framerate of 0.1 but not two, so the frame moves once, from 15 to 0.
    hero->currentFrames = 15;
    hero->UpdateAnim();
    EXPECT_EQ(face->uvRect, (core::Rect{0.75f, 0.0f, 0.25f, 0.25f}));
    Advance(0.12);
    EXPECT_EQ(hero->currentFrames, 0);
    hero->hasBeenMovedByPlayer = true;  // a hero moved this turn stops on its frame
    // Half a second is worth about five frames at 0.1 each, so a face still running would have
    // left frame 0.
    Advance(0.5);
    EXPECT_EQ(hero->currentFrames, 0);
}

// The hero's own scale is a size define over HERO_SIZE_N: 130 / 100 = 1.3 with three stacks, 110 /
// 100 = 1.1 with one, 70 / 100 = 0.7 when shrunk. The graphics container below it has a separate
// scale. With stacks the radius stays at 45, where the octopus alone gives 77 and growth alone
// gives 58.
TEST_F(HeroDisplayTest, SizesFollowTheFirstMatchingCaseOfEffectsAndForms) {
    lifecycletest::SetFloatDefine("HERO_SIZE_N", 100.0f);
    lifecycletest::SetFloatDefine("HERO_SIZE_N3", 130.0f);
    lifecycletest::SetFloatDefine("HERO_SIZE_N1", 110.0f);
    lifecycletest::SetFloatDefine("HERO_SIZE_LESS_N", 70.0f);
    struct Case {
        const char* name;
        int32_t stacks;
        bool necromancy, octopus, growth, shrink;
        float rootScale, radius, heroScale;
    };
    const Case cases[] = {
        {"plain", 0, false, false, false, false, 0.8f, 45.0f, 1.0f},
        {"three stacks keep the catalogue radius under the octopus", 3, true, true, false, false,
         1.55f, 45.0f, 1.3f},
        {"the octopus alone", 0, false, true, false, false, 1.55f, 77.0f, 1.0f},
        {"one stack grown", 1, true, false, true, false, 1.23f, 45.0f, 1.1f},
        {"poison growth", 0, false, false, true, false, 1.23f, 58.0f, 1.0f},
        {"poison shrink", 0, false, false, false, true, 1.0f, 45.0f, 0.7f},
    };
    for (const Case& c : cases) {
        // A new hero for each row, so that no effect or form carries over into the next one.
        HeroScript* hero = lifecycletest::MakeHero(PLAYER_ID::PLAYER_1, 0);
        engine::GameObject* root =
            hero->transform()->Find("Animated_Graphics_Container")->gameObject();
        hero->normalSize = 0.8f;
        hero->CollisionRadius = 45.0f;
        if (c.necromancy)
            hero->spellEffectMgr.AddSpellEffect(
                nullptr, HeroSpellsEffectManager::SPELL_EFFECT_NECROMENCY, -1);
        if (c.octopus)
            hero->heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 2);
        if (c.growth)
            hero->spellEffectMgr.AddSpellEffect(
                nullptr, HeroSpellsEffectManager::SPELL_EFFECT_POISON_INCREASE_SIZE, -1);
        if (c.shrink)
            hero->spellEffectMgr.AddSpellEffect(
                nullptr, HeroSpellsEffectManager::SPELL_EFFECT_POISON_REDUCE_SIZE, -1);
        // Comes after the effects, because the sizes depend on what the hero carries at this
        // moment. The stack count is handed in: the first stacked row adds one effect yet asks for
        // three stacks.
        hero->RefreshLocalScale(c.stacks);
        EXPECT_FLOAT_EQ(root->transform()->localScale().x, c.rootScale) << c.name;
        EXPECT_FLOAT_EQ(hero->ColliderRadius(), c.radius) << c.name;
        EXPECT_FLOAT_EQ(hero->transform()->localScale().x, c.heroScale) << c.name;
        EXPECT_EQ(hero->currentNecromencyStackCount, c.stacks) << c.name;
    }
}

// Traced for 950 life: n = 950 / 200 = 4.75, so five segments, a full one being u = 400 / 4.75 -
// 10, about 74.2 wide, and the last 0.75 of that. With 800 life n is 4, u is 90 and the last is
// full; with 100 life the single segment is half of u = 790.
TEST_F(HeroDisplayTest, TheLifeBarHasOneSegmentPerBarSizeOfLifeAndAShortenedLastOne) {
    struct Case {
        int32_t life;
        size_t segments;
        float lastShare;  // of a full segment's width
    };
    for (const Case& c : {Case{950, 5, 0.75f}, Case{800, 4, 1.0f}, Case{100, 1, 0.5f}}) {
        lifecycletest::SetFloatDefine("HEALTH_HERO_BAR_SIZE", 200.0f);
        HeroScript* hero = lifecycletest::MakeHero(PLAYER_ID::PLAYER_1, 0);
        engine::GameObject* container = engine::GameObject::CreateUI("LifeBar", hero->transform());
        static_cast<engine::RectTransform*>(container->transform())->SetSizeDelta({430.0f, 20.0f});
        engine::GameObject* bar = engine::GameObject::CreateUI("Bar", container->transform());
        engine::GameObject::CreateUI("Segment", bar->transform())->AddComponent<engine::Image>();
        hero->goLifeBarContainer = engine::Ref<engine::GameObject>(container);
        hero->colorToApply = GameConstants::PLAYER_1_COLOR;
        hero->set_HP(c.life);
        hero->BuildLifeBarSegments();

        // Stops the test on a wrong count, since back() below needs at least one segment and the
        // loop indexes by the expected number.
        ASSERT_EQ(hero->lifeBarSegments.size(), c.segments) << c.life;
        // The template must not remain as a child beyond the counted segments.
        EXPECT_EQ(bar->transform()->childCount(), static_cast<int32_t>(c.segments)) << c.life;
        const float n = static_cast<float>(c.life) / 200.0f;
        const float u = (430.0f - 30.0f) / n - 10.0f;
        // Leaves out the last segment, whose width has its own check; with one segment the body
        // does not run at all.
        for (size_t k = 0; k + 1 < c.segments; ++k) {
            EXPECT_FLOAT_EQ(hero->lifeBarSegments[k]->sizeDelta().x, u);
            EXPECT_FLOAT_EQ(hero->lifeBarSegments[k]->anchoredPosition().x,
                            static_cast<float>(k) * (u + 10.0f) + 40.0f);
        }
        EXPECT_NEAR(hero->lifeBarSegments.back()->sizeDelta().x, c.lastShare * u, 1e-3f) << c.life;
        // Each in the side's colour, not the template's white.
        for (const auto& segment : hero->lifeBarSegments) {
            const auto* image = segment->gameObject()->GetComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->color, GameConstants::PLAYER_1_COLOR) << c.life;
        }
    }
}

// 500 life over a size of 0 has no finite result, and over -5 it gives -100, so neither yields a
// usable number of segments.
TEST_F(HeroDisplayTest, NoSegmentSizeOrNoLifeBuildsNoSegmentsInsteadOfDividingByZero) {
    for (float size : {0.0f, -5.0f}) {
        lifecycletest::SetFloatDefine("HEALTH_HERO_BAR_SIZE", size);
        HeroScript* hero = lifecycletest::MakeHero(PLAYER_ID::PLAYER_1, 0);
        engine::GameObject* container = engine::GameObject::CreateUI("LifeBar", hero->transform());
        engine::GameObject* bar = engine::GameObject::CreateUI("Bar", container->transform());
        engine::GameObject::CreateUI("Segment", bar->transform());
        hero->goLifeBarContainer = engine::Ref<engine::GameObject>(container);
        hero->set_HP(500);
        hero->BuildLifeBarSegments();
        EXPECT_TRUE(hero->lifeBarSegments.empty());
        // The one child is the template, neither copied nor removed.
        EXPECT_EQ(bar->transform()->childCount(), 1);
    }
}

}  // namespace

namespace {

// The shipped hero shows its level twice: the number in its badge (_textHeroLevel) and "LvL"
// over its level and tier ("ShowLevel"); each level change rewrites both.
using ShippedHeroLevelTest = matchtest::MatchFixture;

TEST_F(ShippedHeroLevelTest, TheShippedHeroShowsItsLevelAndItsTier) {
    LoadArena();
    HeroScript& h = hero(0);
    ASSERT_TRUE(h._textHeroLevel);
    engine::Transform* show =
        h.transform()->Find("Animated_Graphics_Container/Animated_Graphics/ShowLevel");
    ASSERT_NE(show, nullptr);
    const auto* label = show->gameObject()->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    // The hero's reference and the label found by path must be the same object, so the text read
    // below is the one the hero writes.
    EXPECT_EQ(h.textShowLevel.get(), label);
    // Set before the level change, because that call writes the tier into the label: level 2 of
    // tier 3 reads "2/3".
    h.heroEntityTier = 3;
    h.LevelUpHero(2, true);
    EXPECT_EQ(h._textHeroLevel->text(), "2");
    EXPECT_EQ(label->text(), "LvL\n2/3");
}

}  // namespace
