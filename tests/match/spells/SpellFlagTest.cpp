// The flag: the hook's attack change, its playback, and the line that never grows past its
// longest on the client that owns the turn.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/marks/SpellFlag.h"
#include "match/support/MatchContacts.h"
#include "match/support/ReplayHarness.h"
#include "match/support/TwoClientHarness.h"

namespace {

using Effects = HeroSpellsEffectManager;

using matchtest::Touch;

// Pins the attack formula with plain numbers, then checks the hook on running clients. Hook places
// the two heroes and makes the contact, which stores the holder in the spell and puts the mark,
// the attack change and the forced vision in place. One test replays that on a watcher, and
// another stretches the line until all of it is undone. The cleansing test touches an ally
// instead, a path that stores no holder.
TEST(SpellFlagAttackTest, TheHoldersShareRoundsHalfToEvenAndTheRatioIsTruncated) {
    struct Case {
        float reduction;
        int32_t holderAttack;
        float ratio;
        int32_t casterAttack;
        int32_t change;
    };
    // The holder's share is rounded half to even, and the ratio itself is cut before it multiplies
    // the caster's attack. -0.25 x 10 is -2.5, rounded to -2, and 0.5 is cut to 0, which leaves
    // -2. In the third row -3.5 becomes -4 and 1.5 becomes 1, so -4 + 1 x 8 = 4.
    for (const Case& c : {Case{-0.25f, 10, 0.5f, 8, -2}, Case{-0.25f, 14, 0.5f, 8, -4},
                          Case{-0.25f, 14, 1.5f, 8, 4}, Case{-0.5f, 5, -1.0f, 3, -5}}) {
        EXPECT_EQ(SpellFlag::AttackChange(c.reduction, c.holderAttack, c.ratio, c.casterAttack),
                  c.change)
            << c.reduction << " " << c.holderAttack << " " << c.ratio;
    }
}

class SpellFlagTest : public matchtest::ReplayFixture {
protected:
    void SetUp() override {
        ReplayFixture::SetUp();
        // A ratio of 0.5 is cut to 0, so in the tests below the caster's attack adds nothing to
        // the change.
        for (const auto& [key, value] : {std::pair{"SPELL_FLAG_ATTACK_REDUCTION", "-0.25"},
                                         std::pair{"SPELL_FLAG_ATTACK_REDUCTION_RATIO", "0.5"}}) {
            GDDefines::instance().AddValue(
                key,
                core::Value::Table({{"type", GDDefines::DEFINE_TYPE_FLOAT}, {"value", value}}));
        }
        SetSpells(0, HeroSpellsManager::SPELL_FLAG, -1);
    }
    SpellFlag& Flag() {
        return *static_cast<SpellFlag*>(
            hero(0).GetSpellMgr()->GetSpellByID(HeroSpellsManager::SPELL_FLAG));
    }
    // Hero 0 hooks hero 5, `distance` apart, far from the others.
    void Hook(float distance) {
        // Both heroes share the same y, so the length of the line is exactly the difference in x.
        hero(0).transform()->SetPosition({4000.0f, 4000.0f, 0.0f});
        hero(5).transform()->SetPosition({4000.0f + distance, 4000.0f, 0.0f});
        Frames(1);
        Flag().OnCollide(Touch(hero(5)), false);
        // On failure this returns from Hook alone, and the test that called it goes on.
        ASSERT_EQ(Flag().heroFlagHolder.get(), &hero(5));
    }
};

TEST_F(SpellFlagTest, TheHookMarksAndWeakensTheHolderOnBothClients) {
    StartDecider();
    AddPool();
    Hook(300.0f);
    EXPECT_TRUE(hero(5).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_FLAG));
    // The holder's attack already includes the change by now, so the alteration is subtracted to
    // get back the value the spell started from. With 14 the change is -4 and the attack reads 10;
    // 10 - (-4) is 14 again.
    const float change = static_cast<float>(SpellFlag::AttackChange(
        -0.25f,
        hero(5).get_heroAttack(false) -
            static_cast<int32_t>(hero(5).heroAlterationMgr.GetCaractAlterationsValue("heroAttack")),
        0.5f, hero(0).get_heroAttack(false)));
    EXPECT_EQ(hero(5).heroAlterationMgr.GetCaractAlterationsValue("heroAttack"), change);
    EXPECT_TRUE(hero(5).forceVisionInBush);
    EXPECT_TRUE(hero(0).forceVisionInBush);
    const std::vector<MoveMessage> moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();

    StartWatcher(GAME_MODE::REPLAY);
    AddPool();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    // The watcher must know the holder as well as show its effects, since the holder is what the
    // line is tied to.
    EXPECT_EQ(Flag().heroFlagHolder.get(), &hero(5));
}

TEST_F(SpellFlagTest, TheLineNeverExceedsItsLongestOnTheDecidingClient) {
    StartDecider();
    AddPool();
    Hook(300.0f);
    hero(5).transform()->SetPosition({4400.0f, 4000.0f, 0.0f});
    // Moving the hero is not enough; the length is checked when a frame runs.
    Frames(1);
    EXPECT_EQ(Flag().heroFlagHolder.get(), &hero(5));  // 400: still hooked
    hero(5).transform()->SetPosition({4401.0f, 4000.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(Flag().heroFlagHolder);  // 401: ended in that frame
    EXPECT_FALSE(hero(5).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_FLAG));
    // The whole attack change is handed back, with no remainder left on the former holder.
    EXPECT_EQ(hero(5).heroAlterationMgr.GetCaractAlterationsValue("heroAttack"), 0.0f);
    EXPECT_FALSE(hero(5).forceVisionInBush);
    const std::vector<MoveMessage> moves = FinishMove();
    const auto records = matchtest::SpellRecords(moves);
    // Guards back(), which is undefined on an empty vector.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().idTarget, -1);  // the end record
}

TEST_F(SpellFlagTest, TouchingASporedAllyCleansesIt) {
    StartDecider();
    AddPool();
    hero(1).spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_SPORE, 2);
    Flag().OnCollide(Touch(hero(1)), false);
    EXPECT_FALSE(hero(1).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_SPORE));
    // An ally is cleansed but never becomes the holder.
    EXPECT_FALSE(Flag().heroFlagHolder);
    const auto records = matchtest::SpellRecords(FinishMove());
    ASSERT_EQ(records.size(), 1u);
    // A record can come without arguments, so the pointer is checked before Find. Only the
    // presence of the key matters here, not its text.
    ASSERT_NE(records[0].args, nullptr);
    EXPECT_NE(records[0].args->Find("ally_debuff"), nullptr);
}

}  // namespace
