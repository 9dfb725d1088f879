// The ghouls: the strict failure speed, the spectral minions that never fail, the structure a
// camp sends a ghoul to, and a ghoul's hit decided live and replayed from its records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "match/spells/map_objects/SpellGoule.h"
#include "match/spells/map_objects/SpellScorchedJungle.h"
#include "match/support/MapObjectArena.h"

namespace {

using M = HeroSpellsManager;
using TOWER = TowerScript::TOWER_MAP_POSTION;
using PLAYER_ID = GameConstants::PLAYER_ID;

// Follows a ghoul from the camp that sends it to the structure it hits. Enter launches hero 0 and
// reports the camp contact; the spell then picks a target, decides from the hero's speed whether
// the ghoul fails, and writes records that Of and Fail read back. Two tests question the speed
// rule and the target table directly, without a flight. The others finish the move, play records
// by hand, or catch the ghoul in the air. The ordinary and the spectral spell are the same class
// under two ids, so both run through the same helpers.
class SpellGouleTest : public matchtest::MapObjectFixture {
protected:
    void SetUp() override {
        MapObjectFixture::SetUp();
        // The spells read their shares when they are built, the rate when a ghoul leaves.
        Define("SPELL_GOULE_VELOCITY_RATE", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
        // The two shares differ so that a spell reading the other one's define would be noticed.
        Define("SPELL_GOULE_DAMAGE_PERCENT", GDDefines::DEFINE_TYPE_FLOAT, "0.4");
        Define("SPELL_GOULE_EBENE_DAMAGE_PERCENT", GDDefines::DEFINE_TYPE_FLOAT, "0.9");
    }
    // Hero 0, launched at that velocity, enters the camp.
    void Enter(const std::string& camp, core::Vector2 velocity) {
        Launched(0);
        // Set after the launch, so that this speed is the one in force when the camp contact is
        // handled.
        hero(0).RigidbodyHero()->SetVelocity(velocity);
        hero(0).GetSpellMgr()->OnJungleCollide(&Camp(camp));
    }
    // Keeps one spell's records in the order they were written, so that index 0 is the sending and
    // index 1 the hit.
    static std::vector<MoveRecordFormat::SpellInfo> Of(const std::vector<MoveMessage>& moves,
                                                       int32_t spell) {
        std::vector<MoveRecordFormat::SpellInfo> out;
        for (const auto& r : matchtest::SpellRecords(moves)) {
            if (r.idSpell == spell) {
                out.push_back(r);
            }
        }
        return out;
    }
    // Returns "-" when there are no arguments or no such key, which keeps a missing flag apart
    // from a written "0" or "1".
    static std::string Fail(const MoveRecordFormat::SpellInfo& r) {
        const std::string* text = r.args != nullptr ? r.args->Find("fail") : nullptr;
        return text != nullptr ? *text : "-";
    }
};

TEST_F(SpellGouleTest, AGhoulFailsOnlyStrictlyBelowTheRateAndSpectralMinionsNever) {
    SetSpells(0, M::SPELL_GOULE, M::SPELL_SPECTRAL_MINIONS_EBENE);
    StartDecider();
    const auto& goule = SpellOf<SpellGoule>(0, M::SPELL_GOULE);
    const auto& ebene = SpellOf<SpellGoule>(0, M::SPELL_SPECTRAL_MINIONS_EBENE);
    const struct {
        float speed;
        // With the rate at 0.5 the limit is a speed of 500: 499.99 fails, while 500 itself passes.
        bool gouleFails;
    } cases[] = {{0.0f, true}, {499.99f, true}, {500.0f, false}, {800.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(goule.Fails(c.speed), c.gouleFails);
        EXPECT_FALSE(ebene.Fails(c.speed));
    }
    EXPECT_FLOAT_EQ(goule.GetDamagePercent(), 0.4f);
    EXPECT_FLOAT_EQ(ebene.GetDamagePercent(), 0.9f);
}

TEST_F(SpellGouleTest, ACampSendsItsGhoulByPlaceAndSideAndFallsBackOnlyWhereAllowed) {
    SetSpells(0, M::SPELL_GOULE, -1);
    SetSpells(4, M::SPELL_GOULE, -1);
    StartDecider();
    const auto& side1 = SpellOf<SpellGoule>(0, M::SPELL_GOULE);
    const auto& side2 = SpellOf<SpellGoule>(4, M::SPELL_GOULE);
    // The side 2 column of the table only means something if hero 4 really belongs to the second
    // player.
    ASSERT_EQ(hero(4).owner, PLAYER_ID::PLAYER_2);
    using CAMP = Jungle::JUNGLE_MAP_POSTION;
    struct Case {
        CAMP camp;
        const char* side1;  // the structure's name, "" for none
        const char* side2;
    };
    // Each side is sent only against the other side's towers. The two middle camps, B_B and R_B,
    // serve both sides; B_A and B_C serve side 1 only, R_A and R_C side 2 only.
    const Case standing[] = {
        {CAMP::JUNGLE_B_A, "Tower_P2_Bottom", ""},
        {CAMP::JUNGLE_B_B, "Tower_P2_Bottom", "Tower_P1_Top"},
        {CAMP::JUNGLE_B_C, "Tower_P2_Top", ""},
        {CAMP::JUNGLE_R_A, "", "Tower_P1_Bottom"},
        {CAMP::JUNGLE_R_B, "Tower_P2_Top", "Tower_P1_Bottom"},
        {CAMP::JUNGLE_R_C, "", "Tower_P1_Top"},
    };
    // Turns a null target into an empty string, so that a camp that sends nothing compares like
    // any other row.
    const auto name = [](const TowerScript* t) {
        return t != nullptr ? t->gameObject()->name() : std::string();
    };
    for (const Case& c : standing) {
        SCOPED_TRACE(static_cast<int>(c.camp));
        EXPECT_EQ(name(side1.TargetFor(c.camp, PLAYER_ID::PLAYER_1)), c.side1);
        EXPECT_EQ(name(side2.TargetFor(c.camp, PLAYER_ID::PLAYER_2)), c.side2);
    }
    // Fallen towers: the bottom lane falls back on its portal, the far camp sends nothing.
    Structure("Tower_P2_Bottom").gameObject()->SetActive(false);
    // B_C and R_B both aimed at this tower while it stood. With it gone, B_C turns to a portal and
    // R_B to nothing, so the fallback depends on the camp and not on the lost tower.
    Structure("Tower_P2_Top").gameObject()->SetActive(false);
    EXPECT_EQ(name(side1.TargetFor(CAMP::JUNGLE_B_A, PLAYER_ID::PLAYER_1)), "Portal_P2");
    EXPECT_EQ(name(side1.TargetFor(CAMP::JUNGLE_B_C, PLAYER_ID::PLAYER_1)), "Portal_P2_Top");
    EXPECT_EQ(name(side1.TargetFor(CAMP::JUNGLE_R_B, PLAYER_ID::PLAYER_1)), "");
}

TEST_F(SpellGouleTest, AGhoulHitsItsTowerLiveAndBothOtherClientsReachTheSameLives) {
    SetSpells(0, M::SPELL_GOULE, -1);
    StartDecider();
    const int32_t before = Structure("Tower_P2_Bottom").GetHp();
    // Exactly at the rate (300, 400 has length 500): the ghoul hits.
    Enter("Jungle_B_A", {300.0f, 400.0f});
    const std::vector<MoveMessage> moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    EXPECT_LT(Structure("Tower_P2_Bottom").GetHp(), before);
    const auto records = Of(moves, M::SPELL_GOULE);
    // A ghoul that hits leaves two records: the sending, which carries the fail flag, and the hit,
    // which has no arguments.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Fail(records[0]), "0");
    EXPECT_EQ(records[1].args, nullptr);
    EXPECT_FALSE(SpellOf<SpellGoule>(0, M::SPELL_GOULE).IsInProgress());

    StartWatcher();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    // A ghoul left in the list would still be waiting for its hit after the replay.
    EXPECT_TRUE(SpellOf<SpellGoule>(0, M::SPELL_GOULE).prefabList.empty());
    WatchReplay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(SpellGouleTest, ASlowCastersGhoulVanishesAndASpectralOneHitsAtAnySpeed) {
    // Both spells enter at speed 100, well under the limit of 500. The ordinary ghoul writes only
    // its sending with fail "1"; the spectral one writes "0" and then its hit.
    const struct {
        int32_t spell;
        const char* fail;
        bool hits;
    } cases[] = {{M::SPELL_GOULE, "1", false}, {M::SPELL_SPECTRAL_MINIONS_EBENE, "0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spell);
        SetSpells(0, c.spell, -1);
        StartDecider();
        const int32_t before = Structure("Tower_P2_Bottom").GetHp();
        Enter("Jungle_B_A", {100.0f, 0.0f});
        const std::vector<MoveMessage> moves = FinishMove();
        const auto records = Of(moves, c.spell);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(Fail(records[0]), c.fail);
        EXPECT_EQ(records.size(), c.hits ? 2u : 1u);
        // Compares two truth values, so the failing case also proves that the tower lost no life.
        EXPECT_EQ(Structure("Tower_P2_Bottom").GetHp() < before, c.hits);
        EXPECT_FALSE(SpellOf<SpellGoule>(0, c.spell).IsInProgress());
        // Each spell needs a fresh match, so the fixture is taken down and rebuilt by hand. Ending
        // on SetUp leaves a live fixture for the TearDown that the framework runs after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(SpellGouleTest, ASpectralGhoulPlayedBackFromAFailingRecordStillFlies) {
    SetSpells(0, M::SPELL_GOULE, M::SPELL_SPECTRAL_MINIONS_EBENE);
    StartWatcher();
    // The record is made by hand because a live spectral ghoul writes "0" even when slow, so a "1"
    // would not come from playing it. The shared pointer keeps the arguments alive through both
    // calls.
    auto args = std::make_shared<RecordArgs>();
    args->Set("fail", "1");
    TowerScript& target = Structure("Tower_P2_Bottom");
    auto& ebene = SpellOf<SpellGoule>(0, M::SPELL_SPECTRAL_MINIONS_EBENE);
    auto& goule = SpellOf<SpellGoule>(0, M::SPELL_GOULE);
    ebene.OnExecutionReplay(&target, args.get());
    goule.OnExecutionReplay(&target, args.get());
    ASSERT_EQ(ebene.prefabList.size(), 1u);
    EXPECT_FALSE(ebene.prefabList[0]->fail);
    EXPECT_TRUE(ebene.prefabList[0]->replay);
    // The ordinary ghoul follows the record and is not listed for a hit.
    EXPECT_TRUE(goule.prefabList.empty());
}

TEST_F(SpellGouleTest, AScorchedCampOrASporedCasterSendsNothing) {
    SetSpells(0, M::SPELL_GOULE, -1);
    StartDecider();
    Camp("Jungle_B_A").isAffectedBySpell_ScorchedJungle = true;
    // The scorched camp belongs to the other side, and the speed of 900 is ample, so slowness
    // cannot be why no ghoul leaves.
    Camp("Jungle_B_A").scorchedJungleOwner = PLAYER_ID::PLAYER_2;
    Enter("Jungle_B_A", {900.0f, 0.0f});
    hero(0).GetSpellMgr()->OnJungleCollide(&Camp("Jungle_B_B"));
    // The same camp sent a ghoul one line earlier; the alteration is what has changed for this
    // contact.
    hero(0).heroAlterationMgr.AddAlterationSpecial(GameConstants::ALTERATION_TYPES::ALT_OCTOPUS, 1);
    hero(0).GetSpellMgr()->OnJungleCollide(&Camp("Jungle_B_B"));
    hero(0).heroAlterationMgr.RemoveAlterationSpecialByID(
        GameConstants::ALTERATION_TYPES::ALT_OCTOPUS);
    // Only the unscorched camp, before the octopus form, sent one.
    EXPECT_EQ(Of(FinishMove(), M::SPELL_GOULE).size(), 2u);
}

TEST_F(SpellGouleTest, AGhoulPassesOverItsOwnSidesStructures) {
    SetSpells(0, M::SPELL_GOULE, -1);
    StartDecider();
    Enter("Jungle_B_A", {900.0f, 0.0f});
    // Searched by object name while the move is still open, because the ghoul must be caught
    // before it reaches its target.
    engine::GameObject* ghoulObject = engine::GameObject::Find("GouleEntity");
    ASSERT_NE(ghoulObject, nullptr);
    auto* ghoul = ghoulObject->GetComponent<SpellGouleEntity>();
    TowerScript& own = Structure("Tower_P1_Bottom");
    const int32_t life = own.GetHp();
    // Hands the ghoul the contact directly instead of waiting for its path to cross a friendly
    // tower.
    ghoul->OnTriggerEnter2D(own.physicalCollider.get());
    Frames(2);
    EXPECT_EQ(own.GetHp(), life);
    // Still flying: its own target is yet to come.
    EXPECT_EQ(ghoul->spellGoule.get(), &SpellOf<SpellGoule>(0, M::SPELL_GOULE));
}

}  // namespace
