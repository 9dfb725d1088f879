// The marauder's cape: the distance a launched hero rolls turned into attack and life points
// (through the slots' entry points), its trail, the end-of-move heal, the break rule, and the
// "update_stat" records that give the other client the same points.
#include <gtest/gtest.h>

#include <string>

#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "match/heroes/HeroScript.h"
#include "match/items/AttachedItemArena.h"
#include "match/items/attached/ItemArmor.h"
#include "match/items/attached/ItemArmorTrail.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using A = GameConstants::ALTERATION_TYPES;
using I = Player_Items;
using ArmorStat = ItemArmor::HeroArmorStat;

class ItemArmorTest : public matchtest::AttachedItemFixture {
protected:
    void SetUp() override {
        AttachedItemFixture::SetUp();
        // One attack point per 100 units (3 at most), one life point per 200 (5 at most).
        SetDefine("CLOAK_CONVERT_ATTACK", GDDefines::DEFINE_TYPE_JSON_ARRAY,
                  core::Value::List({1, 100, 3}));
        SetDefine("CLOAK_CONVERT_HEALTH", GDDefines::DEFINE_TYPE_JSON_ARRAY,
                  core::Value::List({1, 200, 5}));
        SetDefine("CLOAK_HEALTH_LESS", GDDefines::DEFINE_TYPE_INTEGER, 50);
        SetDefine("CLOAK_REGEN", GDDefines::DEFINE_TYPE_INTEGER, 100);
        SetDefine("CLOAK_HEALTH_LOST", GDDefines::DEFINE_TYPE_FLOAT, 0.3);
    }
    ItemArmor& Start(int32_t upgrade) {
        StartDecider();
        AddPool();
        auto* armor =
            dynamic_cast<ItemArmor*>(Activate(PLAYER_ID::PLAYER_1, I::ITEM_ARMOR, upgrade));
        EXPECT_NE(armor, nullptr);
        return *armor;
    }
    ItemArmor* Armor() const {
        return dynamic_cast<ItemArmor*>(items().GetItemWithID(PLAYER_ID::PLAYER_1, I::ITEM_ARMOR));
    }
    // One move of the hero: launched, rolling `steps` steps of `length` units, stopped.
    void Move(int32_t id, int32_t steps, float length, bool end = true) {
        items().OnHeroPlay(&hero(id));
        core::Vector2 at{0.0f, 0.0f};
        for (int32_t i = 0; i < steps; ++i) {
            const core::Vector2 next{at.x + length, at.y};
            items().OnMovement(&hero(id), at, next);
            at = next;
        }
        if (end) {
            items().OnEndMove(&hero(id));
        }
    }
    float Caract(int32_t id, const char* caract) const {
        return hero(id).get_heroAlterationMgr().GetCaractAlterationsValue(caract);
    }
    bool Breaks(int32_t id) const {
        return hero(id).get_heroAlterationMgr().HasSpecialAlterationID(A::ALT_QTE_BREAK);
    }
};

TEST_F(ItemArmorTest, TheFractionCarriesOverBetweenMovesAndTheOtherClientGetsTheSamePoints) {
    ItemArmor& armor = Start(0);
    Move(0, 1, 60.0f);  // 0.6 attack, 0.3 life: nothing won
    EXPECT_EQ(Caract(0, "heroAttack"), 0.0f);
    EXPECT_FLOAT_EQ(armor.heroStats[0].attackBonusInProgress, 0.6f);
    Move(0, 1, 50.0f);  // 1.1 attack: one point, 0.1 carried on
    EXPECT_EQ(Caract(0, "heroAttack"), 1.0f);
    EXPECT_EQ(armor.heroStats[0].currentAttackBonus, 1);
    EXPECT_NEAR(armor.heroStats[0].attackBonusInProgress, 0.1f, 1e-5f);
    EXPECT_NEAR(armor.heroStats[0].healthBonusInProgress, 0.55f, 1e-5f);
    EXPECT_FALSE(armor.heroStats[0].isPlaying);
    const ArmorStat live = armor.heroStats[0];

    const auto moves = FinishMove();
    const auto records = ItemArgs(moves);
    // The first move's end, the point won, the second move's end.
    ASSERT_EQ(records.size(), 3u);
    for (const auto& r : records) {
        EXPECT_EQ(r.idItem, I::ITEM_ARMOR);
        EXPECT_EQ(*r.args->Find(ItemArmor::kActionKey), ItemArmor::kUpdateStat);
        EXPECT_EQ(*r.args->Find(ItemArmor::kHeroIdKey), "0");
    }
    EXPECT_EQ(*records[1].args->Find("isPlaying"), "True");
    EXPECT_EQ(*records[2].args->Find("isPlaying"), "False");
    const matchtest::ClientState state = matchtest::ReadClientState();

    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
        StartWatcher(mode);
        AddPool();
        Replay(moves);
        ASSERT_NE(Armor(), nullptr);
        EXPECT_EQ(Armor()->heroStats[0], live);
        EXPECT_EQ(matchtest::ReadClientState(), state);
    }
}

TEST_F(ItemArmorTest, ALongStepWinsSeveralPointsEachWithItsOwnAlterationAndTrail) {
    ItemArmor& armor = Start(0);
    Move(1, 1, 420.0f, false);  // 4.2 attack progress, 3 won (the maximum); 2.1 life, 2 won
    EXPECT_EQ(armor.heroStats[1].currentAttackBonus, 3);
    EXPECT_NEAR(armor.heroStats[1].attackBonusInProgress, 1.2f, 1e-5f);
    EXPECT_EQ(armor.heroStats[1].currentHealthBonus, 2);
    int32_t attackAlterations = 0;
    for (const auto& a : hero(1).get_heroAlterationMgr().alterationsCaract["heroAttack"]) {
        attackAlterations += a->value == 1.0f;
    }
    EXPECT_EQ(attackAlterations, 3);
    // A fresh trail after the last point, at no progress: white.
    ASSERT_TRUE(armor.goTrail);
    EXPECT_EQ(armor.goTrail->name(), "Trail_ItemArmor");
    auto* trail = armor.goTrail->GetComponent<ItemArmorTrail>();
    EXPECT_EQ(trail->material->GetColor(ItemArmorTrail::kTintProperty), core::Color::white());
    items().OnEndMove(&hero(1));
    EXPECT_FALSE(armor.goTrail);
    // At its maximum the hero gets no trail; progress still grows.
    Move(1, 1, 100.0f, false);
    EXPECT_FALSE(armor.goTrail);
    EXPECT_EQ(armor.heroStats[1].currentAttackBonus, 3);
    EXPECT_NEAR(armor.heroStats[1].attackBonusInProgress, 2.2f, 1e-5f);
    // An opponent's launch starts nothing.
    items().OnHeroPlay(&hero(5));
    EXPECT_EQ(armor.heroStats.count(5), 0u);
}

TEST(ItemArmorTrailTint, TheTintGoesTowardsMagentaThenOrange) {
    ItemArmorTrail trail;
    struct Case {
        float coeff;
        core::Color tint;
    };
    for (const Case c : {Case{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}}, Case{0.4f, {1.0f, 0.5f, 1.0f, 1.0f}},
                         Case{0.8f, {1.0f, 1.0f - 0.8f * (1.0f - 120.0f / 255.0f), 0.2f, 1.0f}},
                         Case{1.0f, {1.0f, 120.0f / 255.0f, 0.0f, 1.0f}},
                         Case{1.5f, {1.0f, 120.0f / 255.0f, 0.0f, 1.0f}}}) {
        SCOPED_TRACE(c.coeff);
        const core::Color got = trail.Tint(c.coeff);
        EXPECT_NEAR(got.r, c.tint.r, 1e-5f);
        EXPECT_NEAR(got.g, c.tint.g, 1e-5f);
        EXPECT_NEAR(got.b, c.tint.b, 1e-5f);
    }
}

struct LevelCase {
    int32_t upgrade;
    bool heals;
    bool breaks;
};
class ItemArmorLevelTest : public ItemArmorTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ItemArmorLevelTest, TheHealAndTheBreakRuleFollowTheLevel) {
    const LevelCase c = GetParam();
    Start(c.upgrade);
    // Below half its life at the end of its move: healed from level 1.
    hero(2).set_HP(400);
    Move(2, 1, 10.0f);
    EXPECT_EQ(hero(2).HP(), c.heals ? 500 : 400);
    // A hero above the threshold is not.
    hero(3).set_HP(900);
    Move(3, 1, 10.0f);
    EXPECT_EQ(hero(3).HP(), 900);

    // Life lost since the turn's start: 200 of 1000 stays below the share, 350 reaches it.
    items().OnEndSwitchTurn(7);
    hero(0).set_HP(800);
    items().OnHeroLoseHP(&hero(0), 1000);
    EXPECT_FALSE(Breaks(0));
    hero(0).set_HP(900);  // a heal does not lower the loss
    hero(0).set_HP(750);
    items().OnHeroLoseHP(&hero(0), 900);
    EXPECT_EQ(Breaks(0), c.breaks);
    // A later turn's first loss below the share takes a remaining break away.
    items().OnEndSwitchTurn(8);
    hero(0).set_HP(700);
    items().OnHeroLoseHP(&hero(0), 750);
    EXPECT_FALSE(Breaks(0));
}
INSTANTIATE_TEST_SUITE_P(Levels, ItemArmorLevelTest,
                         ::testing::Values(LevelCase{0, false, false}, LevelCase{1, true, false},
                                           LevelCase{2, true, true}));

// Both clients start with hero 2 below the heal threshold.
class ItemArmorEndOfMoveTest : public ItemArmorTest {
protected:
    void PrepareClient() override {
        ItemArmorTest::PrepareClient();
        hero(2).set_HP(400);
    }
};

// The end of a hero's move often comes after its move was sent: the heal then opens a move of
// its own instead of waiting in the tables for the next move to clear them. The other client
// and a replay viewer, whose played-back hero moves and stops too, neither convert nor heal:
// they take both from the records and end where the deciding client ended.
TEST_F(ItemArmorEndOfMoveTest, TheHealAfterASentMoveTravelsAndOnlyTheDecidingClientConverts) {
    ItemArmor& armor = Start(1);
    Move(2, 1, 250.0f, false);  // 2 attack points, 1 life point
    const auto rolled = FinishMove();
    ASSERT_TRUE(armor.heroStats[2].isPlaying);
    items().OnEndMove(&hero(2));
    EXPECT_EQ(hero(2).HP(), 501);  // 400, the life point, the heal
    const auto moves = FinishMove();
    ASSERT_GT(moves.size(), rolled.size());
    int32_t healed = 0;
    for (size_t i = rolled.size(); i < moves.size(); ++i) {
        for (const auto& c : moves[i].collisions) {
            if (c.type == MoveRecordFormat::CollisionType::HERO_HEAL && c.idSrc == 2) {
                ASSERT_NE(c.args, nullptr);
                const std::string* value = c.args->Find("COL_KEY_HEAL_VALUE");
                ASSERT_NE(value, nullptr);
                healed += std::stoi(*value);
            }
        }
    }
    EXPECT_EQ(healed, 100) << "the heal's record was lost";
    const ArmorStat live = armor.heroStats[2];
    const matchtest::ClientState state = matchtest::ReadClientState();

    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
        StartWatcher(mode);
        AddPool();
        Replay(rolled);
        ASSERT_NE(Armor(), nullptr);
        ASSERT_TRUE(Armor()->heroStats[2].isPlaying);
        // The played-back hero rolls on and stops here.
        items().OnMovement(&hero(2), {0.0f, 0.0f}, {600.0f, 0.0f});
        items().OnEndMove(&hero(2));
        EXPECT_EQ(Armor()->heroStats[2].currentAttackBonus, 2);
        EXPECT_EQ(hero(2).HP(), 401);
        Replay({moves.begin() + static_cast<std::ptrdiff_t>(rolled.size()), moves.end()});
        EXPECT_EQ(Armor()->heroStats[2], live);
        EXPECT_EQ(matchtest::ReadClientState(), state);
    }
}

TEST_F(ItemArmorTest, AHeroWithoutATurnStartLifeOrAnUnknownIdIsHandledWithoutAFault) {
    ItemArmor& armor = Start(2);
    // Hero 4 of side 2 under the spore effect is seen on side 1 but has no life snapshot here.
    ASSERT_NE(hero(4).GetSpellEffectMgr().AddSpellEffect(
                  nullptr, HeroSpellsEffectManager::SPELL_EFFECT_SPORE, 2),
              nullptr);
    hero(4).set_HP(100);
    armor.OnHeroLoseHP(&hero(4), 1000);
    EXPECT_FALSE(Breaks(4));
    // A record for a hero id no hero of the side has changes only the stored stat.
    RecordArgs args;
    args.Set(ItemArmor::kActionKey, ItemArmor::kUpdateStat);
    args.Set(ItemArmor::kHeroIdKey, "6");
    ArmorStat stat;
    stat.currentAttackBonus = 2;
    stat.attackBonusInProgress = 0.25f;
    stat.SerializeTo(args);
    items().ItemReplay(1, I::ITEM_ARMOR, -1, -1, &args);
    EXPECT_EQ(armor.heroStats[6], stat);
    EXPECT_EQ(Caract(6, "heroAttack"), 0.0f);
    // A stat that does not read is dropped.
    args.Set("attackBonusInProgress", "nan");
    core::Log::ExpectMessage(core::LogLevel::Warning, "does not read");
    items().ItemReplay(1, I::ITEM_ARMOR, -1, -1, &args);
    EXPECT_EQ(armor.heroStats[6], stat);
}

}  // namespace
