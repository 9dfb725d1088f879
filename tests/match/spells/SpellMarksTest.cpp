// The marks put on enemies by contact: time in suspension, and the octopus form's black venom
// and deadly grip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/marks/SpellBlackVenom.h"
#include "match/spells/marks/SpellDeadlyGrip.h"
#include "match/spells/marks/SpellTimeInSuspension.h"
#include "match/support/MatchContacts.h"
#include "match/support/ReplayHarness.h"
#include "match/support/TwoClientHarness.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;
using M = HeroSpellsManager;

using matchtest::Touch;

// Applies each mark by calling the spell's contact handler on chosen heroes, then judges it by the
// effects on the victims and by the records of the move. The octopus member decides whether hero 0
// is transformed, and PrepareClient applies it while a client is being set up, so a test must set
// it before StartDecider. Three tests go on to replay the messages on a watcher and compare the
// full client state. The other two check contacts that must leave no mark or no target.
class SpellMarksTest : public matchtest::ReplayFixture {
protected:
    void SetUp() override {
        ReplayFixture::SetUp();
        // The duration of 3 is the value a refreshed mark must return to in the first test.
        GDDefines::instance().AddValue(
            "TIME_IN_SUSPENSION_DURATION",
            core::Value::Table({{"type", GDDefines::DEFINE_TYPE_INTEGER}, {"value", "3"}}));
    }
    // The transformation is not part of the replayed move, so the watcher has to be given it too
    // or the two states would differ from the start.
    void PrepareClient() override {
        if (octopus) {
            hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, -1);
        }
    }
    // The cast is unchecked: T has to be the class behind that id, and the id must have been given
    // to hero 0 through SetSpells.
    template <class T>
    T& Spell(int32_t id) {
        return *static_cast<T*>(hero(0).GetSpellMgr()->GetSpellByID(id));
    }
    // The spell records of hero 0's spell `id`, as (target) list.
    static std::vector<int32_t> Targets(const std::vector<MoveMessage>& moves, int32_t id) {
        // Keeps order and duplicates, since the tests count repeated records for one victim.
        std::vector<int32_t> out;
        for (const auto& record : matchtest::SpellRecords(moves)) {
            if (record.idSpell == id) {
                out.push_back(record.idTarget);
            }
        }
        return out;
    }
    bool octopus = false;
};

TEST_F(SpellMarksTest, TimeInSuspensionMarksEnemiesOnlyAndATouchRestartsTheCount) {
    SetSpells(0, M::SPELL_TIME_IN_SUSPENSION, -1);
    StartDecider();
    AddPool();
    auto& spell = Spell<SpellTimeInSuspension>(M::SPELL_TIME_IN_SUSPENSION);
    spell.OnCollide(Touch(hero(5)), false);
    spell.OnCollide(Touch(hero(1)), false);  // an ally: nothing
    auto marks = hero(5).spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_TIME_IN_SUSPENSION);
    ASSERT_EQ(marks.size(), 1u);
    // Lowered by hand so that the next touch has something to restore; a counter still at 3 would
    // look the same with or without a refresh.
    marks.front()->roundCounter = 1;
    spell.OnCollide(Touch(hero(5)), false);
    marks = hero(5).spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_TIME_IN_SUSPENSION);
    ASSERT_EQ(marks.size(), 1u);  // refreshed, no second visual
    EXPECT_EQ(marks.front()->roundCounter, 3);
    EXPECT_FALSE(hero(1).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_TIME_IN_SUSPENSION));

    const std::vector<MoveMessage> moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    // The refresh is recorded like the first touch, which lets the watcher restart the count as
    // well. The ally adds no record.
    EXPECT_EQ(Targets(moves, M::SPELL_TIME_IN_SUSPENSION).size(), 2u);
    StartWatcher();
    AddPool();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(SpellMarksTest, AnOctopusCasterPutsNoSuspensionMark) {
    octopus = true;
    SetSpells(0, M::SPELL_TIME_IN_SUSPENSION, -1);
    StartDecider();
    // The same touch marks hero 5 in the test above; only the caster's form differs.
    Spell<SpellTimeInSuspension>(M::SPELL_TIME_IN_SUSPENSION).OnCollide(Touch(hero(5)), false);
    EXPECT_FALSE(hero(5).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_TIME_IN_SUSPENSION));
}

TEST_F(SpellMarksTest, BlackVenomWritesTwoRecordsForANewVictimAndCuresAllWhenTheFormEnds) {
    octopus = true;
    SetSpells(0, M::SPELL_OCTOPUS_BLACK_VENOM, -1);
    StartDecider();
    AddPool();
    auto& venom = Spell<SpellBlackVenom>(M::SPELL_OCTOPUS_BLACK_VENOM);
    venom.OnCollide(Touch(hero(5)), false);
    venom.OnCollide(Touch(hero(5)), false);  // already venomed: one record, nothing more
    venom.OnCollide(Touch(hero(6)), false);
    venom.OnCollide(Touch(hero(1)), false);  // an ally
    const std::vector<MoveMessage> moves = FinishMove();
    // Records name heroes by their index in the synchronised objects, not by their number in the
    // match.
    const int32_t i5 = hero(5).GetIndex();
    const int32_t i6 = hero(6).GetIndex();
    // The first touch of hero 5 writes two records, its second touch one, and the first touch of
    // hero 6 two again. The ally writes none.
    EXPECT_EQ(Targets(moves, M::SPELL_OCTOPUS_BLACK_VENOM),
              (std::vector<int32_t>{i5, i5, i5, i6, i6}));
    const matchtest::ClientState live = matchtest::ReadClientState();
    // One effect despite two touches: the repeat is recorded but does not stack.
    EXPECT_EQ(live.heroes[5].effects, (std::vector<int32_t>{Effects::SPELL_EFFECT_BLACK_VENOM}));
    EXPECT_TRUE(live.heroes[1].effects.empty());

    StartWatcher();
    AddPool();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    // Runs on the watcher, so the cure has to find victims that were only ever marked by replay.
    Spell<SpellBlackVenom>(M::SPELL_OCTOPUS_BLACK_VENOM).OnOctopusRemove(&hero(0));
    EXPECT_FALSE(hero(5).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_BLACK_VENOM));
    EXPECT_FALSE(hero(6).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_BLACK_VENOM));
}

TEST_F(SpellMarksTest, DeadlyGripOpensUnderTheOctopusFormAndGripsTheFirstEnemyHit) {
    octopus = true;
    SetSpells(0, M::SPELL_OCTOPUS_DEADLY_GRIP, -1);
    StartDecider();
    AddPool();
    hero(0).playing = true;
    hero(0).isActivated = true;
    auto& grip = Spell<SpellDeadlyGrip>(M::SPELL_OCTOPUS_DEADLY_GRIP);
    grip.OnCollide(Touch(hero(5)), false);
    EXPECT_TRUE(grip.IsActived());  // the event is up although the hero is transformed
    grip.OnCollide(Touch(hero(6)), false);
    // The first enemy hit stays the target; the contact with hero 6 does not replace it.
    EXPECT_EQ(grip.goTargetOpponent.get(), &hero(5));
    // The contact only chose the target and opened the event. The effect is put on here, from the
    // stored target, as no target is passed in.
    grip.OnExecution(nullptr, nullptr);
    EXPECT_TRUE(hero(5).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DEADLY_GRIP));
    EXPECT_FALSE(hero(6).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DEADLY_GRIP));
    const std::vector<MoveMessage> moves = FinishMove();
    // The first record comes from the opening and names no target; the second comes from the
    // execution and names the gripped hero.
    EXPECT_EQ(Targets(moves, M::SPELL_OCTOPUS_DEADLY_GRIP),
              (std::vector<int32_t>{-1, hero(5).GetIndex()}));
    const matchtest::ClientState live = matchtest::ReadClientState();

    StartWatcher(GAME_MODE::REPLAY);
    AddPool();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(SpellMarksTest, ABreakingEnemyLeavesNoGripTargetSoALaterHitStillOffersTheEvent) {
    octopus = true;
    SetSpells(0, M::SPELL_OCTOPUS_DEADLY_GRIP, -1);
    StartDecider();
    hero(5).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_QTE_BREAK, 1);
    auto& grip = Spell<SpellDeadlyGrip>(M::SPELL_OCTOPUS_DEADLY_GRIP);
    grip.OnCollide(Touch(hero(5)), true);
    // The target must stay empty after this contact. A stored one would block hero 6 below, just
    // as a held target made the second hit count for nothing in the previous test.
    EXPECT_FALSE(grip.goTargetOpponent);
    grip.OnCollide(Touch(hero(6)), false);
    EXPECT_EQ(grip.goTargetOpponent.get(), &hero(6));
}

}  // namespace
