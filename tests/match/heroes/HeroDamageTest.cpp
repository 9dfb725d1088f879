// A hero's life: shields, life steal, reflection and regeneration, criticals, death on the
// deciding client, healing, structure damage and the life bar, with the records each writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Json.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroArena.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/session/Analytics_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using Key = MoveRecordFormat::CollisionKeyArgsAdditional;
using Effects = HeroSpellsEffectManager;
using ALT = GameConstants::ALTERATION_TYPES;

// Deck powers with a critical chance and an attack bonus for side 1.
class PowersDouble : public GamePlayEntity_Manager {
public:
    bool HasEntityActive_WithOwner(int32_t id, PLAYER_ID side) const override {
        return side == PLAYER_ID::PLAYER_1 &&
               ((id == ENTITY_CRITICAL_SUPERIORITY && criticalChance > 0.0f) ||
                (id == ENTITY_ATTACK && attackBonus != 0));
    }
    int32_t AttackValue(PLAYER_ID) const override { return attackBonus; }
    float RequestCriticalHitChanceOnHero(HeroScript*) const override { return criticalChance; }
    float criticalChance = 0.0f;
    int32_t attackBonus = 0;
};

class HeroDamageTest : public matchtest::HeroArenaTest {
protected:
    void SetUp() override {
        HeroArenaTest::SetUp();
        StartFirstTurn();
        sync().Start_Sampler("test");
    }
    // Hero 0 (side 1) strikes hero 4 (side 2) as a contact would.
    void Strike(int32_t attack) {
        hero(0).heroAttack = attack;
        hero(4).AddHeroDmg(&hero(0), 90.0f, WorldOf(4), 1.0f);
    }
    PowersDouble& Powers() {
        return *engine::GameObject::Create("Powers")->AddComponent<PowersDouble>();
    }
};

TEST_F(HeroDamageTest, AShieldAbsorbsWhatItCoversAndPassesTheRest) {
    const struct {
        float shield;
        int32_t hit;
        int32_t life;
        float shieldLeft;
        bool chargeKept;
    } cases[] = {
        {30.0f, 50, 80, 0.0f, false}, {50.0f, 50, 100, 0.0f, true}, {80.0f, 50, 100, 30.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shield);
        HeroScript& h = hero(4);
        h.set_HP(100);
        h.assistHeroes.clear();
        h.heroAlterationMgr.alterationsCaract.clear();
        h.heroAlterationMgr.AddAlterationCaract("shield", c.shield, -1);
        h.spellEffectMgr.spellEffectList.clear();
        h.spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_CHARGE, 1);
        const int32_t blinks = h.lifeBarBlinks;
        Strike(c.hit);
        EXPECT_EQ(h.HP(), c.life);
        EXPECT_FLOAT_EQ(h.heroAlterationMgr.GetCaractAlterationsValue("shield"), c.shieldLeft);
        EXPECT_EQ(h.spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_CHARGE), c.chargeKept);
        // Fully absorbed: the bar blinks and nobody is noted as having hurt the hero.
        EXPECT_EQ(h.assistHeroes.empty(), c.life == 100);
        EXPECT_EQ(h.lifeBarBlinks > blinks, c.life == 100);
    }
}

TEST_F(HeroDamageTest, LifeStealHealsTheTruncatedShareAndRecordsTheHealAsked) {
    const struct {
        float ratio;
        int32_t hit;
        int32_t healed;
    } cases[] = {{0.004f, 25, 10}, {0.003f, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        HeroScript& attacker = hero(0);
        attacker.set_HP(50);
        attacker.heroAlterationMgr.alterationsCaract.clear();
        attacker.heroAlterationMgr.AddAlterationSpecial(ALT::ALT_PORTAL_LIFE_STEAL, 2);
        attacker.heroAlterationMgr.AddAlterationCaract("life_steal", c.ratio, 2);
        const size_t before = RecordsOf(CollisionType::HERO_HEAL).size();
        Strike(c.hit);
        EXPECT_EQ(attacker.HP(), 50 + c.healed);
        const std::vector<CollisionInfo> heals = RecordsOf(CollisionType::HERO_HEAL);
        ASSERT_EQ(heals.size(), before + 1);
        EXPECT_EQ(heals.back().idSrc, attacker.GetIndex());
        EXPECT_EQ(heals.back().idTarget, attacker.GetIndex());
        EXPECT_EQ(Arg(heals.back(), Key::COL_KEY_HEAL_VALUE), std::to_string(c.healed));
        EXPECT_EQ(Arg(heals.back(), Key::COL_KEY_HEAL_FEEDBACK_FORCED), "False");
        EXPECT_NE(OnSpellEffect(4, "LifeStealEffect"), nullptr);
    }
}

TEST_F(HeroDamageTest, ReflectionBelowOneEndsTheHitAndAboveItHurtsTheAttacker) {
    HeroScript& struck = hero(4);
    struck.heroAlterationMgr.AddAlterationSpecial(ALT::ALT_JUNGLE_REFLECTION, 2);
    struck.heroAlterationMgr.AddAlterationSpecial(ALT::ALT_PORTAL_REGEN, 2);
    struck.jungleRegen_HealRatio = 1.0f;
    struck.jungleReflection_DamageRatio = 0.1f;
    Strike(9);
    EXPECT_EQ(struck.HP(), 91);  // no regeneration after a reflection below 1
    EXPECT_TRUE(RecordsOf(CollisionType::HERO_DAMAGE).empty());
    EXPECT_TRUE(RecordsOf(CollisionType::HERO_HEAL).empty());

    struck.jungleReflection_DamageRatio = 0.5f;
    Strike(10);
    EXPECT_EQ(hero(0).HP(), 95);
    EXPECT_EQ(struck.HP(), 91);  // 81, then healed back the whole hit
    const std::vector<CollisionInfo> reflected = RecordsOf(CollisionType::HERO_DAMAGE);
    ASSERT_EQ(reflected.size(), 1u);
    EXPECT_EQ(reflected[0].idSrc, struck.GetIndex());
    EXPECT_EQ(reflected[0].idTarget, hero(0).GetIndex());
    EXPECT_EQ(Arg(reflected[0], Key::COL_KEY_DMG_VALUE), "5");

    // Under the scorched jungle the struck hero takes its own reflection.
    struck.spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_SCORCHED_JUNGLE, 2);
    struck.heroAlterationMgr.RemoveAlterationSpecialByID(ALT::ALT_PORTAL_REGEN);
    Strike(10);
    EXPECT_EQ(hero(0).HP(), 95);
    EXPECT_EQ(struck.HP(), 76);
    EXPECT_EQ(RecordsOf(CollisionType::HERO_DAMAGE).back().idTarget, struck.GetIndex());
}

TEST_F(HeroDamageTest, ACriticalHitRemovesTheAttackAndRecordsItsMultiplier) {
    ASSERT_TRUE(Analytics_Manager::instance);
    Analytics_Manager::instance->Init(77, 1);
    PowersDouble& powers = Powers();
    powers.criticalChance = 1.0f;
    powers.attackBonus = 3;
    Strike(10);
    EXPECT_EQ(hero(4).HP(), 87);
    const std::vector<CollisionInfo> hits = RecordsOf(CollisionType::HERO_OPPHERO);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(Arg(hits[0], Key::COL_KEY_ADD_CRITIC), "2");
    EXPECT_EQ(Arg(hits[0], Key::COL_KEY_DMG_VALUE), "13");
    EXPECT_EQ(Playing("pref_particleHitCritical").size(), 1u);
    EXPECT_EQ(Playing("pref_particleHit").size(), 1u);
    // The match telemetry notes the hit with its multiplier (slots counted from 1).
    const core::Value& telemetry = Analytics_Manager::instance->analyticsGameHeroesHit;
    ASSERT_TRUE(telemetry.IsList());
    ASSERT_EQ(telemetry.AsList()->Count(), 1u);
    EXPECT_EQ(
        core::ToJson(telemetry.AsList()->At(0)),
        core::ToJson(core::Value::Table(
            {{"id_slot", 1}, {"id_slot_target", 5}, {"dmg", 13}, {"id_round", 1}, {"critic", 2}})));
}

// A hero's seed bonus, as the seeds give it: a "heroAttack" alteration linked to the effect.
void GiveSeedBonus(HeroScript& h, float bonus) {
    auto alteration = h.heroAlterationMgr.AddAlterationCaract("heroAttack", bonus, -1);
    h.spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_SEED_ATTACK_BUFF, -1, -1,
                                    nullptr, nullptr, alteration);
}

// A loss of the hero's own doing (venom, drill) and the record of a loss no hero dealt, which
// names the damaged hero as its source (a tentacle's lash, sourceless where it was decided),
// take the life alike: the hit is nobody's, so the hero keeps its seed bonus and gains no
// damage given nor an assist of its own; a death by its own doing stays its own kill. Another
// hero's hit still spends the bonus of its source.
TEST_F(HeroDamageTest, ALossOfTheHerosOwnDoingOrUnderItsOwnNameIsNobodysHit) {
    const struct {
        const char* how;
        int32_t id;
        int32_t life;
        bool recorded;
    } cases[] = {
        {"own source", 4, 100, false},
        {"record under its own name", 5, 100, true},
        {"own source, lethal", 6, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        HeroScript& h = hero(c.id);
        h.heroAttack = 20;
        h.set_HP(c.life);
        GiveSeedBonus(h, 4.0f);
        if (c.recorded) {
            CollisionInfo lash;
            lash.idSrc = lash.idTarget = h.GetIndex();
            lash.type = CollisionType::HERO_DAMAGE;
            auto args = std::make_shared<RecordArgs>();
            args->Set("COL_KEY_DMG_VALUE", "40");
            lash.args = args;
            h.OnReplaySimulation_CollisionEnter(lash);
        } else {
            EXPECT_TRUE(h.LoseHP(40, &h, "test", 1));
        }
        EXPECT_EQ(h.HP(), std::max(c.life - 40, 0));
        EXPECT_EQ(h.damageDoneThisMove, 0);
        EXPECT_EQ(h.get_total_damage_given(), 0);
        for (const auto& [round, ids] : h.assistHeroes) {
            EXPECT_EQ(std::count(ids.begin(), ids.end(), h.uniqueID), 0) << "round " << round;
        }
        if (c.life > 40) {
            EXPECT_TRUE(h.spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_SEED_ATTACK_BUFF));
            EXPECT_EQ(h.get_heroAttack(false), 24);
        } else {
            EXPECT_EQ(h.death, 1);
            EXPECT_EQ(h.get_kill(), 1);
        }
    }

    GiveSeedBonus(hero(0), 4.0f);
    Strike(10);
    EXPECT_FALSE(hero(0).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_SEED_ATTACK_BUFF));
    EXPECT_EQ(hero(0).get_heroAttack(false), 10);
    EXPECT_GT(hero(0).damageDoneThisMove, 0);
}

TEST_F(HeroDamageTest, TheWarHornLowersTheAttackRoundedUp) {
    hero(0).heroAttack = 11;
    hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_ITEM_HORN_ATTACK, -1);
    EXPECT_EQ(hero(0).get_heroAttack(false), 11 - 3);  // ceil(0.2 x 11)
    EXPECT_EQ(hero(0).get_heroAttack(true), 11);
    hero(0).heroAlterationMgr.AddAlterationCaract("heroAttack", -20.0f, -1);
    EXPECT_EQ(hero(0).get_heroAttack(true), 0);
}

TEST_F(HeroDamageTest, ALethalHitOnTheDecidingClientAppliesTheDeathThenRecordsIt) {
    hero(4).set_HP(5);
    Strike(10);
    EXPECT_EQ(hero(4).HP(), 0);
    EXPECT_GT(hero(4).deadNbRound, 0);
    EXPECT_EQ(hero(4).damageReceive, 0);
    const std::vector<CollisionInfo> records = Records();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.back().type, CollisionType::HERO_DEATH);
    EXPECT_EQ(records.back().idSrc, hero(4).GetIndex());
    EXPECT_EQ(records.back().idTarget, hero(0).GetIndex());
    // Dead: further damage and healing are ignored, and nothing more is recorded.
    const size_t count = Records().size();
    Strike(10);
    hero(4).HealHero(10, false, false);
    EXPECT_EQ(hero(4).HP(), 0);
    EXPECT_EQ(Records().size(), count);
}

// A hero whose death left no rounds to wait stands at no life until its return: nothing
// takes it out of that state early, and nothing of it reaches the other client, whose own
// return of the hero may have come sooner.
TEST_F(HeroDamageTest, AHeroAwaitingItsReturnTakesNoHitHealOrLifeAndRecordsNone) {
    HeroScript& h = hero(4);
    h.setHP(0);
    ASSERT_EQ(h.deadNbRound, 0);
    const size_t count = Records().size();
    EXPECT_FALSE(h.LoseHP(10, &hero(0), "test", 1));
    h.HealHero(10, false, false);
    h.OnHpMaxAlteration(35.0f, false);
    h.jungleDotRemainingTickNumber = 2;  // a burn's tick
    h.jungleDot_DamageReceived = 4;
    h.OnJungleDot_Damage();
    EXPECT_EQ(h.HP(), 0);
    EXPECT_EQ(h.death, 0);
    EXPECT_EQ(Records().size(), count);
    h.setHP(40);
    EXPECT_TRUE(h.LoseHP(10, &hero(0), "test", 1));
    EXPECT_EQ(h.HP(), 30);
}

// The octopus form ends with its hero's death: the hero keeps no life (not the life it had
// before the form) until its return.
TEST_F(HeroDamageTest, AnOctopusKilledEndsItsFormAtNoLife) {
    GDDefines::instance().AddValue(
        "QTE_SPELL_FADEOUT_TIME",
        core::Value::Table({{"type", GDDefines::DEFINE_TYPE_FLOAT}, {"value", "0.3"}}));
    HeroScript& h = hero(4);
    h.set_HP(60);
    h.heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 3);
    ASSERT_TRUE(h.heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS));
    h.set_HP(5);
    Strike(10);
    EXPECT_FALSE(h.heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS));
    EXPECT_EQ(h.death, 1);
    EXPECT_EQ(h.HP(), 0);
    EXPECT_TRUE(h.IsDown());
}

TEST_F(HeroDamageTest, ALethalHitOnTheOtherClientWaitsForTheDeathRecord) {
    sync().Stop_Sampler("test");
    ASSERT_FALSE(sync().isSamplerActive);
    hero(4).set_HP(5);
    hero(4).ReceiveHeroDmg(&hero(0), 10, 1, 0.0f, WorldOf(4), false);
    EXPECT_EQ(hero(4).HP(), 0);
    EXPECT_EQ(hero(4).deadNbRound, 0);
    EXPECT_EQ(hero(4).damageReceive, 10);
}

// The record carries the points gained: played on the other client, where the hero's life
// may stand lower under its maximum by then (a transformation that ended there before the
// record came, and here after the heal), it lifts the hero only as far as it rose here.
TEST_F(HeroDamageTest, HealingIsCappedAtTheMaximumAndRecordsThePointsGained) {
    HeroScript& h = hero(1);
    h.set_HP(100);
    h.HealHero(20, false, false);
    EXPECT_EQ(h.HP(), 100);
    h.set_HP(70);
    h.HealHero(50, false, true);
    EXPECT_EQ(h.HP(), 100);
    const std::vector<CollisionInfo> heals = RecordsOf(CollisionType::HERO_HEAL);
    ASSERT_EQ(heals.size(), 2u);
    EXPECT_EQ(Arg(heals[0], Key::COL_KEY_HEAL_VALUE), "0");
    EXPECT_EQ(Arg(heals[1], Key::COL_KEY_HEAL_VALUE), "30");
    EXPECT_EQ(Arg(heals[1], Key::COL_KEY_HEAL_FEEDBACK_FORCED), "True");
    // The first heal played where the hero holds 90: it stays at 90, as it ended here.
    h.set_HP(90);
    EXPECT_EQ(h.HealHero_Replay(std::stoi(Arg(heals[0], Key::COL_KEY_HEAL_VALUE)), false), 0);
    EXPECT_EQ(h.HP(), 90);
    EXPECT_EQ(h.HealHero_Replay(std::stoi(Arg(heals[1], Key::COL_KEY_HEAL_VALUE)), true), 10);
    EXPECT_EQ(h.HP(), 100);
    h.set_HP(90);
    h.Regen(30);
    EXPECT_EQ(h.HP(), 100);
    EXPECT_EQ(RecordsOf(CollisionType::HERO_HEAL).size(), 2u);
}

TEST_F(HeroDamageTest, StructureDamageGrowsWithTheLevelAndSwordsDealThirty) {
    HeroScript& h = hero(0);
    h.FireballTourDamage = 10.0f;
    h.level = 3;
    h.heroForceImpact = 7;
    const struct {
        float reduc;
        float damage;
    } cases[] = {{0.0f, 12.0f}, {25.0f, 7.0f}, {-1.0f, 7.0f}};
    for (const auto& c : cases) {
        float impact = -1.0f;
        EXPECT_FLOAT_EQ(h.CalculateDamages(impact, &h, c.reduc), c.damage) << c.reduc;
        EXPECT_FLOAT_EQ(impact, c.damage);
    }
    EXPECT_FLOAT_EQ(HeroScript::WeaponDamage(12.0f, "Sword"), 3.0f);
    EXPECT_FLOAT_EQ(HeroScript::WeaponDamage(12.0f, "GreatSword"), 3.0f);
    EXPECT_FLOAT_EQ(HeroScript::WeaponDamage(12.0f, "Fireball"), 12.0f);
    h.deadNbRound = 1;
    float impact = 0.0f;
    EXPECT_FLOAT_EQ(h.CalculateDamages(impact, &h, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(impact, static_cast<float>(h.get_heroAttack(false)));
}

TEST_F(HeroDamageTest, TheJungleBurnTicksAndEndsItsAlteration) {
    HeroScript& h = hero(4);
    h.heroAlterationMgr.AddAlterationSpecial(ALT::ALT_JUNGLE_DOT, -1);
    h.jungleDotRemainingTickNumber = 2;
    h.jungleDot_DamageReceived = 4;
    h.OnJungleDot_Damage();
    h.OnJungleDot_Damage();
    EXPECT_EQ(h.HP(), 92);
    EXPECT_EQ(h.jungleDotRemainingTickNumber, 0);
    EXPECT_FALSE(h.heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_JUNGLE_DOT));
    const std::vector<CollisionInfo> ticks = RecordsOf(CollisionType::HERO_JUNGLE_DOT_TICK);
    ASSERT_EQ(ticks.size(), 2u);
    // The other side holds no burn: each tick carries its amount.
    EXPECT_EQ(Arg(ticks[0], Key::COL_KEY_DMG_VALUE), "4");
    EXPECT_NE(OnSpellEffect(4, "JungleDotParticle"), nullptr);
}

TEST_F(HeroDamageTest, ABurnTickAfterTheMoveWasSentOpensAMoveOfItsOwn) {
    sync().Stop_Sampler("test");
    ASSERT_FALSE(sync().isSamplerActive);
    HeroScript& h = hero(4);
    h.heroAlterationMgr.AddAlterationSpecial(ALT::ALT_JUNGLE_DOT, -1);
    h.jungleDotRemainingTickNumber = 1;
    h.jungleDot_DamageReceived = 7;
    h.OnJungleDot_Damage();
    EXPECT_EQ(h.HP(), 93);
    EXPECT_TRUE(sync().isSamplerActive);
    const std::vector<CollisionInfo> ticks = RecordsOf(CollisionType::HERO_JUNGLE_DOT_TICK);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(Arg(ticks[0], Key::COL_KEY_DMG_VALUE), "7");
}

TEST_F(HeroDamageTest, NoBurnTicksOnTheClientThatHasHandedTheTurnOver) {
    // Online, after this side's switch: the tick could be written in no record.
    sync().Stop_Sampler("test");
    const GameConstants::GAME_MODE mode = GameConstants::GAME_MODE_CURRENT;
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
    rounds().player_turn = PlayerControl::Instance()->player_owner == PLAYER_ID::PLAYER_1
                               ? PLAYER_ID::PLAYER_2
                               : PLAYER_ID::PLAYER_1;
    HeroScript& h = hero(4);
    h.heroAlterationMgr.AddAlterationSpecial(ALT::ALT_JUNGLE_DOT, -1);
    h.jungleDotRemainingTickNumber = 1;
    h.jungleDot_DamageReceived = 7;
    const int32_t life = h.HP();
    h.OnJungleDot_Damage();
    GameConstants::GAME_MODE_CURRENT = mode;
    EXPECT_EQ(h.HP(), life);
    EXPECT_FALSE(sync().isSamplerActive);
    EXPECT_TRUE(RecordsOf(CollisionType::HERO_JUNGLE_DOT_TICK).empty());
    EXPECT_EQ(h.jungleDotRemainingTickNumber, 1);
}

TEST_F(HeroDamageTest, TheLifeBarFollowsTheLifeAndBlinksOnlyForLossesFromTheFirstRound) {
    HeroScript& h = hero(1);
    const int32_t blinks = h.lifeBarBlinks;
    h.DamagePopupHero(0, true, false);
    EXPECT_EQ(h.lifeBarBlinks, blinks);
    h.DamagePopupHero(0, false, false);
    EXPECT_EQ(h.lifeBarBlinks, blinks + 1);
    rounds().roundCounter = 0;
    h.DamagePopupHero(0, false, false);
    EXPECT_EQ(h.lifeBarBlinks, blinks + 1);
}

}  // namespace

namespace {

class HeroDamagePlaybackTest : public matchtest::HeroArenaTest {};

// Records come from the other client: values that are not plain counts change nothing.
TEST_F(HeroDamagePlaybackTest, MalformedOrNegativeRecordedValuesChangeNoLife) {
    StartFirstTurn();
    hero(4).set_HP(50);
    const char* values[] = {"-30", "abc", "", "12x", "99999999999"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        auto args = std::make_shared<RecordArgs>();
        args->Set("COL_KEY_DMG_VALUE", value);
        for (const CollisionType type : {CollisionType::HERO_OPPHERO, CollisionType::HERO_DAMAGE}) {
            CollisionInfo record;
            record.idSrc = hero(0).GetIndex();
            record.idTarget = hero(4).GetIndex();
            record.type = type;
            record.args = args;
            hero(0).OnReplaySimulation_CollisionEnter(record);
        }
        hero(4).HealHero_Replay(-20, false);
        EXPECT_EQ(hero(4).HP(), 50);
    }
    // A recorded burn tick costs the burning hero (source and target) what it says.
    CollisionInfo tick;
    tick.idSrc = tick.idTarget = hero(4).GetIndex();
    tick.type = CollisionType::HERO_JUNGLE_DOT_TICK;
    for (const char* value : values) {
        auto args = std::make_shared<RecordArgs>();
        args->Set("COL_KEY_DMG_VALUE", value);
        tick.args = args;
        hero(4).OnReplaySimulation_CollisionEnter(tick);
    }
    tick.args = nullptr;
    hero(4).OnReplaySimulation_CollisionEnter(tick);
    EXPECT_EQ(hero(4).HP(), 50);
    auto burn = std::make_shared<RecordArgs>();
    burn->Set("COL_KEY_DMG_VALUE", "44");
    tick.args = burn;
    hero(4).OnReplaySimulation_CollisionEnter(tick);
    EXPECT_EQ(hero(4).HP(), 6);
    hero(4).set_HP(50);
    // A target index outside the list is no one.
    CollisionInfo stray;
    stray.idSrc = hero(0).GetIndex();
    stray.idTarget = 4000;
    stray.type = CollisionType::HERO_DAMAGE;
    hero(0).OnReplaySimulation_CollisionEnter(stray);
    EXPECT_EQ(hero(4).HP(), 50);
}

}  // namespace
