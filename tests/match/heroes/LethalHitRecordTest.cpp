// A lethal hit by a hero carrying the seed bonus, for each kind of loss that writes its own
// record: the other client and a replay must strike the hero before it dies there too, so that
// the hit spends its source's bonus on every client (played after the death's record, the hit
// found the hero dead and left the bonus).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/heroes/AOE_Attack_Script.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/ProjectileSpellSupport.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/map_objects/SpellBushSpikeBomb.h"
#include "match/spells/projectiles/SpellExplosion.h"
#include "match/spells/projectiles/SpellFireBall.h"
#include "match/spells/projectiles/SpellHarpoon.h"
#include "match/spells/projectiles/SpellMinigun.h"
#include "match/spells/strikes/SpellHammerHit.h"
#include "match/spells/strikes/SpellLuckyDay.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using Effects = HeroSpellsEffectManager;
using Spells = HeroSpellsManager;
using ALT = GameConstants::ALTERATION_TYPES;

// The striker hits with 30 + 4 = 34 while it carries the bonus and is back at 30 once the bonus is
// spent; the checks tell the two states apart by these figures.
constexpr int32_t kAttack = 30;
constexpr int32_t kSeedBonus = 4;

// The parameter is an index into Rows(), and each test looks its row up by it.
class LethalHitRecordTest : public matchtest::ProjectileSpellFixture,
                            public ::testing::WithParamInterface<size_t> {
public:
    // One kind of loss: the hero carrying the bonus, the one it kills, the spell it casts (-1:
    // none), the set-up both clients share beyond the bonus and the hit itself, dealt on the
    // deciding client.
    struct Row {
        std::string kind;
        int32_t striker = 0;
        int32_t victim = 5;
        int32_t spell = -1;
        // Runs on every client as part of Arrange, whereas `strike` runs on the deciding client
        // alone; the others must get the hit from the records.
        std::function<void(LethalHitRecordTest&)> prepare;
        std::function<void(LethalHitRecordTest&)> strike;
        // Goes into the second slot given to SetSpells, for a spell that is tested together with
        // another.
        int32_t secondSpell = -1;
    };
    static const std::vector<Row>& Rows();

protected:
    void SetUp() override {
        ProjectileSpellFixture::SetUp();
        // The damage figures only have to be enough to kill a victim with one life left; no test
        // compares the amount.
        KeepDefine("SPELL_HARPOON_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10");
        KeepDefine("SPELL_HARPOON_RATIO_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
        KeepDefine("SPELL_HAMMER_HIT_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10");
        KeepDefine("SPELL_HAMMER_HIT_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
        KeepDefine("SPELL_BUSH_SPIKE_BOMB_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10");
        KeepDefine("SPELL_BUSH_SPIKE_BOMB_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
        KeepDefine("HERO_DEAD_ANIM_DURATION", GDDefines::DEFINE_TYPE_FLOAT, "1.5");
        KeepDefine("SPELL_LUCKY_8_BALL_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10");
        KeepDefine("SPELL_LUCKY_8_BALL_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
        // What the spells read as they start, their hits aside.
        const char* F = GDDefines::DEFINE_TYPE_FLOAT;
        const char* I = GDDefines::DEFINE_TYPE_INTEGER;
        for (const char* key :
             {"SPELL_MINIGUN_NUMBER_OF_TURNS", "SPELL_MINIGUN_RAFALE_OF_SHOOTING_TIME",
              "SPELL_MINIGUN_RATE_OF_FIRE", "SPELL_MINIGUN_BULLET_LIFETIME",
              "SPELL_MINIGUN_BULLET_VELOCITY", "SPELL_MINIGUN_BULLET_MASS",
              "SPELL_MINIGUN_BULLET_LINEAR_DRAG", "SPELL_MINIGUN_BULLET_ANGULAR_DRAG",
              "SPELL_MINIGUN_RATIO", "SPELL_EXPLOSION_RATIO_DAMAGE",
              "SPELL_EXPLOSION_RATIO_BOUNCE_DAMAGE", "SPELL_HARPOON_ATTRACTION"})
            KeepDefine(key, F, "0.5");
        for (const char* key : {"SPELL_MINIGUN_BASE_DAMAGE", "SPELL_MINIGUN_BULLET_COLLISION_MAX",
                                "SPELL_EXPLOSION_BASE_DAMAGE", "SPELL_EXPLOSION_BASE_BOUNCE_DAMAGE",
                                "SPELL_HARPOON_SIZE"})
            KeepDefine(key, I, "2");
        KeepDefine("SPELL_MINIGUN_FREEZE_ON_ATTACK", GDDefines::DEFINE_TYPE_BOOL, "false");
    }
    void PrepareClient() override {
        AddPool();
        ClearMiddle();
        // All eight heroes get the same attack, so the expected 30 and 34 hold whichever hero is
        // the striker.
        for (int32_t id = 0; id < 8; ++id)
            hero(id).heroAttack = kAttack;
        // An opponent's death pays no gold here.
        GDDefines::instance().AddValue(
            "GOLD_POP_BASE_HERO_KILL",
            core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_ARRAY},
                                {"value", core::Value::List({0, 0, 0})}}));
    }
    // Spells are looked up on hero 0 only, which suits every row that casts one: its striker is
    // hero 0.
    SpellBase& Spell(int32_t id) const { return *hero(0).GetSpellMgr()->GetSpellByID(id); }

    // Both clients: the heroes in place, the striker's seed bonus, the victim at one life.
    void Arrange(const Row& row) {
        // Everybody is moved apart first, then the two who matter are placed. Spreading afterwards
        // would undo their places.
        Spread();
        Place(hero(row.striker), 0.0f, 0.0f);
        Place(hero(row.victim), 250.0f, 0.0f);
        HeroScript& striker = hero(row.striker);
        auto alteration =
            striker.heroAlterationMgr.AddAlterationCaract("heroAttack", kSeedBonus, -1);
        // The effect is handed the alteration that carries the +4, which ties the two together:
        // when the effect is spent, the attack falls back to 30.
        striker.spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_SEED_ATTACK_BUFF, -1,
                                              -1, nullptr, nullptr, alteration);
        // With one life left, any damage at all is lethal, so the rows need no exact amounts.
        hero(row.victim).set_HP(1);
        if (row.prepare)
            row.prepare(*this);
    }

    // Plays the row live on the deciding client, collects the moves and the resulting state, then
    // plays the moves on two watchers and expects each to reach the same state.
    void Check(const Row& row) {
        SCOPED_TRACE(row.kind);
        SetSpells(0, row.spell, row.secondSpell);
        StartDecider();
        Arrange(row);
        // Confirms that the bonus is really in place, 34, since a later 30 would otherwise prove
        // nothing.
        ASSERT_EQ(hero(row.striker).get_heroAttack(false), kAttack + kSeedBonus);
        // Within the striker's move, as the hits come live.
        sync().Start_Sampler("a lethal hit");
        row.strike(*this);
        // Thirty frames give the hit and the death time to run their course before the move is
        // finished.
        Frames(30);
        ASSERT_EQ(hero(row.victim).death, 1);
        ASSERT_FALSE(hero(row.striker)
                         .spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_SEED_ATTACK_BUFF));
        const std::vector<MoveMessage> moves = FinishMove();
        // Read before StartWatcher sets up another client in place of this one.
        const matchtest::ClientState live = matchtest::ReadClientState();
        for (const GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
            SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other client" : "a replay");
            StartWatcher(mode);
            // Each watcher begins from the same position, bonus and single life as the decider,
            // but never calls the strike.
            Arrange(row);
            Replay(moves);
            EXPECT_EQ(hero(row.victim).death, 1);
            // The heart of the test: 30 means the recorded hit reached the victim while it still
            // lived and used up the bonus. A 34 would mean the bonus was left over.
            EXPECT_EQ(hero(row.striker).get_heroAttack(false), kAttack);
            EXPECT_EQ(matchtest::ReadClientState(), live);
        }
    }
};

const std::vector<LethalHitRecordTest::Row>& LethalHitRecordTest::Rows() {
    // A static inside the function is built at the first call. The suite is instantiated before
    // main starts and already asks for the number of rows, when a static at file level might not
    // have been built yet.
    static const std::vector<Row> rows = {
        {"area attack", 0, 5, -1, nullptr,
         [](LethalHitRecordTest& t) {
             engine::GameObject* object = engine::GameObject::Create("AOE_Attack");
             object->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
             auto* wave = object->AddComponent<AOE_Attack_Script>();
             wave->heroOwner = &t.hero(0);
             wave->dmgValue = 12;
             wave->direction = {1.0f, 0.0f};
             // The wave is put together by hand and its trigger called directly, so the hit needs
             // neither a launch nor a physics step.
             wave->OnTriggerEnter2D(t.hero(5).circleCollider());
         }},
        {"bush bomb", 0, 5, Spells::SPELL_BUSH_SPIKE_BOMB, nullptr,
         [](LethalHitRecordTest& t) {
             static_cast<SpellBushSpikeBomb&>(t.Spell(Spells::SPELL_BUSH_SPIKE_BOMB))
                 .OnBombHitOpponentHero(t.hero(5));
         }},
        {"minigun bullet", 0, 5, Spells::SPELL_MINIGUN, nullptr,
         [](LethalHitRecordTest& t) {
             auto& minigun = static_cast<SpellMinigun&>(t.Spell(Spells::SPELL_MINIGUN));
             // No bullet is fired in this row, so its damage is given to the spell directly.
             minigun.bulletBaseDamage = 5;
             minigun.OnAttackHeroTrigger(&t.hero(5));
         }},
        {"harpoon", 0, 5, Spells::SPELL_HARPOON, nullptr,
         [](LethalHitRecordTest& t) {
             static_cast<SpellHarpoon&>(t.Spell(Spells::SPELL_HARPOON))
                 .OnHarpoonAreaCollide(t.hero(5).gameObject());
         }},
        {"explosion", 0, 5, Spells::SPELL_EXPLOSION, nullptr,
         [](LethalHitRecordTest& t) {
             auto& explosion = static_cast<SpellExplosion&>(t.Spell(Spells::SPELL_EXPLOSION));
             // Set on the decider only; the watchers have to take the loss from the record.
             explosion.dmg = 12;
             explosion.OnAOECollide(t.hero(5).circleCollider(), &t.hero(0));
         }},
        {"hammer", 0, 5, Spells::SPELL_HAMMER_HIT, nullptr,
         [](LethalHitRecordTest& t) {
             static_cast<SpellHammerHit&>(t.Spell(Spells::SPELL_HAMMER_HIT))
                 .OnAttackOpponentTrigger(&t.hero(5), false);
         }},
        {"fireball", 0, 5, Spells::SPELL_FIREBALL,
         [](LethalHitRecordTest& t) { t.hero(0).FireballHeroesDamage = 12; },
         [](LethalHitRecordTest& t) {
             // The 12 damage was set on the hero in the prepare step, so the watchers hold that
             // value as well.
             static_cast<SpellFireBall&>(t.Spell(Spells::SPELL_FIREBALL))
                 .OnAttackHeroTrigger(t.hero(5).gameObject());
         }},
        // The ball's hit, on its lucky face.
        {"lucky ball", 0, 5, Spells::SPELL_LUCKY_DAY, nullptr,
         [](LethalHitRecordTest& t) {
             // This row fills both slots, with the two-face spell as the second one.
             static_cast<SpellLuckyDay&>(t.Spell(Spells::SPELL_LUCKY_DAY))
                 .OnAttackHeroTrigger(&t.hero(5), false);
         },
         Spells::SPELL_TWO_FACE},
        // The struck hero reflects the hit onto its striker, at one life.
        {"reflection", 5, 0, -1,
         [](LethalHitRecordTest& t) {
             // The parts are swapped here: hero 5 carries the seed bonus and hero 0 is the one to
             // die. The reflection is set up in the prepare step, so all clients have it.
             t.hero(5).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_JUNGLE_REFLECTION, 2);
             t.hero(5).jungleReflection_DamageRatio = 0.5f;
         },
         [](LethalHitRecordTest& t) {
             // Hero 0 is the attacker in this call and hero 5 the one struck. Half of the hit is
             // thrown back, which is more than hero 0's single life can take.
             t.hero(5).AddHeroDmg(&t.hero(0), 0.0f, Position(t.hero(5)), 1.0f);
         }},
    };
    return rows;
}

TEST_P(LethalHitRecordTest, ALethalHitSpendsItsSourcesSeedBonusOnEveryClient) {
    Check(Rows()[GetParam()]);
}

// The end of the range is exclusive, so the indices run from 0 to the last row, and a new row in
// the table becomes a test without any change here.
INSTANTIATE_TEST_SUITE_P(EveryRecordedLoss, LethalHitRecordTest,
                         ::testing::Range<size_t>(0, LethalHitRecordTest::Rows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // Test names may hold only letters, digits and underscores, so "area
                             // attack" becomes "area_attack". Names must also be unique, so no two
                             // rows may share a kind.
                             std::string name;
                             for (const char c : LethalHitRecordTest::Rows()[info.param].kind)
                                 name += c == ' ' ? '_' : c;
                             return name;
                         });

}  // namespace
