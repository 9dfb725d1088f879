// The alteration manager and the timed-effect manager of a hero: stacking, consumption,
// countdowns, the hooks of special alterations and the order in which effects end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/heroes/HeroAlterationMgr.h"
#include "match/heroes/HeroArena.h"
#include "match/heroes/HeroSpellsEffectManager.h"
#include "match/session/Round_Manager.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;

TEST(HeroAlterationMgrTest, StatAlterationsStackAndAreConsumedInOrder) {
    HeroAlterationMgr mgr;
    mgr.AddAlterationCaract("speed", 100.0f, 2);
    mgr.AddAlterationCaract("speed", 50.0f, -1);
    EXPECT_FLOAT_EQ(mgr.GetCaractAlterationsValue("speed"), 150.0f);
    mgr.RemoveCaractValue("speed", 120.0f);
    ASSERT_EQ(mgr.alterationsCaract["speed"].size(), 1u);
    EXPECT_FLOAT_EQ(mgr.alterationsCaract["speed"][0]->value, 30.0f);
    EXPECT_EQ(mgr.alterationsCaract["speed"][0]->roundCounter, -1);
    // Consumed entirely, the key stays known with nothing in it.
    mgr.RemoveCaractValue("speed", 30.0f);
    EXPECT_TRUE(mgr.hasCaractAlterations("speed"));
    EXPECT_FLOAT_EQ(mgr.GetCaractAlterationsValue("speed"), 0.0f);
    EXPECT_FLOAT_EQ(mgr.GetCaractAlterationsValue("absent"), 0.0f);
    EXPECT_FALSE(mgr.RemoveAlterationCaract(nullptr));
}

TEST(HeroAlterationMgrTest, ASpecialAlterationAddedTwiceOnlyTakesTheNewCountAndHooksRunOnce) {
    HeroAlterationMgr mgr;
    int added = 0;
    int removed = 0;
    mgr.addNewAlterationFunctionList[static_cast<size_t>(ALT::ALT_OCTOPUS)] = [&] { ++added; };
    mgr.removeAlterationFunctionList[static_cast<size_t>(ALT::ALT_OCTOPUS)] = [&] { ++removed; };
    const auto first = mgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 3);
    const auto second = mgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 5);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->roundCounter, 5);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(mgr.alterationsSpecial.size(), 1u);
    EXPECT_TRUE(mgr.RemoveAlterationSpecialByID(ALT::ALT_OCTOPUS));
    EXPECT_FALSE(mgr.RemoveAlterationSpecialByID(ALT::ALT_OCTOPUS));
    EXPECT_EQ(removed, 1);
}

TEST(HeroAlterationMgrTest, CountersRunDownAtEachSwitchAndPermanentEntriesStay) {
    HeroAlterationMgr mgr;
    int ended = 0;
    mgr.removeAlterationFunctionList[static_cast<size_t>(ALT::ALT_QTE_BREAK)] = [&] { ++ended; };
    mgr.AddAlterationCaract("heroAttack", 5.0f, 2);
    mgr.AddAlterationCaract("heroAttack", 1.0f, -1);
    mgr.AddAlterationCaract("shield", 9.0f, 0);
    mgr.AddAlterationSpecial(ALT::ALT_QTE_BREAK, 1);
    mgr.AddAlterationSpecial(ALT::ALT_NO_DAMAGE, -1);

    mgr.OnSwitchTurn(1);
    EXPECT_FLOAT_EQ(mgr.GetCaractAlterationsValue("heroAttack"), 6.0f);
    EXPECT_FLOAT_EQ(mgr.GetCaractAlterationsValue("shield"), 0.0f);  // counter 0: next switch
    EXPECT_FALSE(mgr.HasSpecialAlterationID(ALT::ALT_QTE_BREAK));
    EXPECT_EQ(ended, 1);
    mgr.OnSwitchTurn(2);
    EXPECT_FLOAT_EQ(mgr.GetCaractAlterationsValue("heroAttack"), 1.0f);
    for (int round = 3; round < 20; ++round) {
        mgr.OnSwitchTurn(round);
    }
    EXPECT_FLOAT_EQ(mgr.GetCaractAlterationsValue("heroAttack"), 1.0f);
    EXPECT_TRUE(mgr.HasSpecialAlterationID(ALT::ALT_NO_DAMAGE));
    mgr.RemoveAllAlterations();
    EXPECT_FALSE(mgr.HasSpecialAlterationID(ALT::ALT_NO_DAMAGE));
    EXPECT_FALSE(mgr.hasCaractAlterations("heroAttack"));
}

TEST(HeroSpellsEffectManagerTest, RemovingByIdWithoutClearAllTakesOnlyTheLatest) {
    Effects mgr;
    const auto older = mgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_FLAG, -1);
    const auto newer = mgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_FLAG, -1);
    mgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_FLAG, false);
    ASSERT_EQ(mgr.spellEffectList.size(), 1u);
    EXPECT_EQ(mgr.spellEffectList[0], older);
    EXPECT_TRUE(mgr.HasSpellEffect(Effects::SPELL_EFFECT_FLAG));
    mgr.RemoveEffect(newer);  // no longer listed: nothing happens
    EXPECT_EQ(mgr.spellEffectList.size(), 1u);
    mgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_FLAG, true);
    EXPECT_FALSE(mgr.HasSpellEffect(Effects::SPELL_EFFECT_FLAG));
}

class HeroAlterationsOnHeroTest : public matchtest::HeroArenaTest {};

TEST_F(HeroAlterationsOnHeroTest, LifeAlterationsMoveTheMaximumAndCapTheLife) {
    StartFirstTurn();
    HeroScript& h = hero(2);
    ASSERT_EQ(h.HP(), 100);
    const auto bonus = h.heroAlterationMgr.AddAlterationCaract("life", 30.0f, 1);
    EXPECT_EQ(h.get_baseHP(), 130);
    EXPECT_EQ(h.HP(), 130);  // a raised maximum raises the life by as much
    h.heroAlterationMgr.UpdateAlterationCaract(bonus, 50.0f);
    EXPECT_EQ(h.HP(), 130);  // capped at the maximum before the change
    EXPECT_EQ(h.get_baseHP(), 150);
    h.heroAlterationMgr.OnSwitchTurn(2);
    EXPECT_EQ(h.get_baseHP(), 100);
    EXPECT_EQ(h.HP(), 100);  // an ending alteration lowers and caps, never raises
}

// A power that starts with its side's turn adds its alterations while that switch runs: on the
// buyer's client among the switch's handlers, on the other client and in a replay when its
// record plays, before or after the heroes' handlers. Either way the switch that began the turn
// does not count them, so a life power's 2 turns last its side's turn and the reply.
TEST_F(HeroAlterationsOnHeroTest, TheSwitchUnderWayDoesNotCountWhatItsTurnAdded) {
    StartFirstTurn();
    HeroScript& h = hero(2);
    Round_Manager* rounds = Round_Manager::instance.get();
    ASSERT_NE(rounds, nullptr);
    h.heroAlterationMgr.AddAlterationCaract("speed", 10.0f, 1);  // added in the turn before
    rounds->roundCounter = 7;                                    // the switch into round 7
    h.heroAlterationMgr.AddAlterationCaract("life", 40.0f, 2);
    h.heroAlterationMgr.AddAlterationSpecial(ALT::ALT_QTE_BREAK, 1);
    EXPECT_EQ(h.get_baseHP(), 140);
    h.heroAlterationMgr.OnSwitchTurn(7);
    EXPECT_EQ(h.get_baseHP(), 140);
    EXPECT_TRUE(h.heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_QTE_BREAK));
    EXPECT_FLOAT_EQ(h.heroAlterationMgr.GetCaractAlterationsValue("speed"), 0.0f);
    rounds->roundCounter = 8;
    h.heroAlterationMgr.OnSwitchTurn(8);
    EXPECT_EQ(h.get_baseHP(), 140);
    EXPECT_FALSE(h.heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_QTE_BREAK));
    rounds->roundCounter = 9;
    h.heroAlterationMgr.OnSwitchTurn(9);
    EXPECT_EQ(h.get_baseHP(), 100);
}

TEST_F(HeroAlterationsOnHeroTest, EffectsEndAfterEveryCounterIsLoweredAndTakeTheirAlteration) {
    StartFirstTurn();
    HeroScript& h = hero(2);
    Effects& mgr = h.spellEffectMgr;
    const int32_t attack = h.get_heroAttack(false);
    std::vector<std::string> log;
    auto linked = h.heroAlterationMgr.AddAlterationCaract("heroAttack", 4.0f, -1);
    EXPECT_EQ(h.get_heroAttack(false), attack + 4);
    mgr.AddSpellEffect(
        nullptr, Effects::SPELL_EFFECT_SEED_ATTACK_BUFF, 1, -1, nullptr,
        [&](const Effects::SpellEffectPtr&) {
            const auto charge = mgr.GetSpellEffects(Effects::SPELL_EFFECT_CHARGE);
            log.push_back("charge at " + std::to_string(charge[0]->roundCounter) + ", attack " +
                          std::to_string(h.get_heroAttack(false)));
        },
        linked);
    mgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_CHARGE, 2);
    mgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_FLAG, -1);

    mgr.OnSwitchTurn(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "charge at 1, attack " + std::to_string(attack));
    mgr.OnSwitchTurn(2);
    EXPECT_FALSE(mgr.HasSpellEffect(Effects::SPELL_EFFECT_CHARGE));
    EXPECT_TRUE(mgr.HasSpellEffect(Effects::SPELL_EFFECT_FLAG));
}

TEST_F(HeroAlterationsOnHeroTest, ADeadHeroTakesNoTimedEffect) {
    StartFirstTurn();
    hero(2).deadNbRound = 2;
    EXPECT_EQ(hero(2).spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_FLAG, 1),
              nullptr);
    EXPECT_FALSE(hero(2).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_FLAG));
}

}  // namespace
