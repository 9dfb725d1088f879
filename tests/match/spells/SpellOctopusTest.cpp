// The octopus spell adds nothing to the spell base; its numbered feedback picture counts from 1.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/map_objects/SpellOctopus.h"
#include "match/support/TwoClientHarness.h"

namespace {

using M = HeroSpellsManager;

// Drives the real spell through its manager's hooks and builds the feedback picture by hand. The
// fixture adds no state of its own, and the picture test needs no client started.
class SpellOctopusTest : public matchtest::TwoClientFixture {};

TEST_F(SpellOctopusTest, ItsHooksWriteNoRecordAndFinishNothing) {
    // The roster is set before the client starts, so the hero's manager holds the spell when it is
    // looked up; -1 leaves the second slot empty.
    SetSpells(0, M::SPELL_OCTOPUS, -1);
    StartDecider();
    auto* octopus =
        dynamic_cast<SpellOctopus*>(hero(0).GetSpellMgr()->GetSpellByID(M::SPELL_OCTOPUS));
    ASSERT_NE(octopus, nullptr);
    // The hero stands as if launched, so the hooks do not stay quiet merely because it is outside
    // its move.
    hero(0).playing = true;
    hero(0).isActivated = true;
    HeroSpellsManager& spells = *hero(0).GetSpellMgr();
    spells.OnJungleCollide(nullptr);
    spells.OnEndMove();
    spells.OnBeginTurn();
    spells.OnDead();
    EXPECT_FALSE(octopus->IsInProgress());
    EXPECT_FALSE(octopus->IsActived());
    EXPECT_EQ(control().GetCurrentSpell(), nullptr);
    EXPECT_TRUE(matchtest::SpellRecords(SentMoves()).empty());
}

TEST_F(SpellOctopusTest, TheFeedbackShowsTheOrderPlusOneInBlackOnAWhitePicture) {
    // The feedback component is handed neither text nor image, so both must hang under the picture
    // before InitOctopusFeedback runs.
    engine::GameObject* picture = engine::GameObject::CreateUI("OctopusFeedback");
    auto* text = engine::GameObject::CreateUI("Text_Order", picture->transform())
                     ->AddComponent<engine::Text>();
    auto* image = engine::GameObject::CreateUI("Image_Spell", picture->transform())
                      ->AddComponent<engine::Image>();
    // Both start red, so the black and the white below can only come from InitOctopusFeedback.
    text->color = core::Color::red();
    image->color = core::Color::red();
    auto* feedback = picture->AddComponent<SpellOctopusFeedback>();
    EXPECT_EQ(feedback->indexFeedback, -1);
    feedback->InitOctopusFeedback(0);
    EXPECT_EQ(text->text(), "1");
    EXPECT_EQ(text->color, core::Color::black());
    EXPECT_EQ(image->color, core::Color::white());
    EXPECT_EQ(feedback->indexFeedback, 0);
    feedback->FadeOutFeedBack();
    // After 30 frames the fade is under way; after 150 in all it has ended.
    Frames(30);
    EXPECT_LT(text->color.a, 1.0f);
    EXPECT_GT(text->color.a, 0.0f);
    Frames(120);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

}  // namespace
