/*
 * Tests what changes for a hero around a switch of turn: old attackers are forgotten, the single
 * buff slot fills and empties, an octopus turns back into its hero, and black venom takes its
 * toll. The venom tests first play the client that decides, side 1 on its own turn, then stop the
 * sampler and decode the move it sent. ReplayOnOtherClient then reloads the arena as side 2 and
 * feeds the decoded records to the playback hooks. The two clients are compared through HeroState
 * values, which have to be copied before that reload. Heroes 0 to 3 stand on side 1 and 4 to 7 on
 * side 2.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/pictures/GameSpriteManager.h"
#include "app/pools/Material_Manager.h"
#include "data/HeroInfo_Manager.h"
#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/LifecycleSupport.h"
#include "match/session/MatchEvents.h"
#include "match/session/MatchLayers.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"

using PLAYER_ID = GameConstants::PLAYER_ID;
using ALT = GameConstants::ALTERATION_TYPES;
using CollisionType = MoveRecordFormat::CollisionType;

namespace {

class HeroTurnTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        matchtest::SetRoster({.base_HP = 100, .current_hp = 100});
        // Every hero has 100 life and one dose of venom costs 30, so a single unshielded dose
        // leaves the 70 that the tests below look for.
        lifecycletest::SetIntDefine("SPELL_BLACK_VENOM_DAMAGE", 30);
        LoadArena();
        // The local client has to be the turn owner for most tests here, because a waiting client
        // takes no venom by itself.
        rounds().player_turn = PLAYER_ID::PLAYER_1;
    }

    // What a client keeps of a hero that both clients must agree on.
    struct HeroState {
        int32_t hp, death, kill, assist, deadNbRound;
        bool isDying;
        // The defaulted comparison covers each field, so a field added to the struct is compared
        // by every replay test at once.
        bool operator==(const HeroState&) const = default;
    };
    HeroState StateOf(int32_t id) const {
        const HeroScript& h = hero(id);
        // The values are matched to the fields by position, so this list has to keep the order of
        // the declarations in HeroState.
        return {h.HP(), h.death, h.kill, h.assist, h.deadNbRound, h.isDying};
    }

    // The collision records of the only move sent so far.
    std::vector<MoveRecordFormat::CollisionInfo> SentRecords() const {
        const auto moves = Moves();
        // The function returns a value, so the fatal ASSERT macros cannot be used in it. A wrong
        // number of moves is reported, and the code still runs on: no move gives an empty optional
        // and in the end an empty vector.
        EXPECT_EQ(moves.size(), 1u);
        std::vector<std::string> warnings;
        std::optional<MoveMessage> move =
            moves.empty() ? std::nullopt : MoveMessage::Read(moves.front(), {}, warnings);
        EXPECT_TRUE(move.has_value());
        return move ? move->collisions : std::vector<MoveRecordFormat::CollisionInfo>{};
    }

    // The other client: the same arena, seen from side 2, with side 1 on turn, re-applying the
    // records through the playback hooks.
    // `before` gives that client what it saw before the move.
    void ReplayOnOtherClient(const std::vector<MoveRecordFormat::CollisionInfo>& records,
                             const std::function<void()>& before = {}) {
        game_->localPlayerID = PLAYER_ID::PLAYER_2;
        // Reloading puts the heroes back at full life without their effects. Wounds, shields or
        // earlier hits that the second client should know of must be set in `before`, which runs
        // after the load and ahead of the first record.
        LoadArena();
        rounds().player_turn = PLAYER_ID::PLAYER_1;
        if (before) {
            before();
        }
        for (const auto& record : records) {
            auto* source = dynamic_cast<HeroScript*>(sync().GetCollider(record.idSrc));
            // The cast gives null for an unknown id and for a source that is not a hero; such
            // records are passed over, as only heroes are compared.
            if (source == nullptr) {
                continue;
            }
            if (record.type == CollisionType::HERO_DEATH) {
                // In a death record the source is the hero that dies, and the target hero is
                // handed to OnDeath. The other kinds go whole to the source's collision hook.
                source->OnDeath(dynamic_cast<HeroScript*>(sync().GetCollider(record.idTarget)));
            } else {
                source->OnReplaySimulation_CollisionEnter(record);
            }
        }
    }

    void GiveVenom(int32_t id) {
        // This only attaches the effect. The life is lost later, when TakeTurnStartVenom runs,
        // either called by a test or reached through the switch of turn.
        hero(id).spellEffectMgr.AddSpellEffect(
            nullptr, HeroSpellsEffectManager::SPELL_EFFECT_BLACK_VENOM, -1);
    }
};

TEST_F(HeroTurnTest, AttackersOlderThanTwoRoundsAreForgottenAtTheSwitch) {
    HeroScript& h = hero(4);
    // The keys are round numbers and the lists hold the heroes that hit in that round: hero 1 in
    // round 5, hero 2 in round 6, hero 3 in round 7.
    h.assistHeroes = {{5, {1}}, {6, {2}}, {7, {3}}};
    h.bounceCount = 3;
    h.nextHitCriticalMultiplier = 2;
    rounds().roundCounter = 7;
    h.OnSwitchTurn(7);
    EXPECT_EQ(h.assistHeroes.count(5), 1u);  // 7 - 5 = 2: kept
    rounds().roundCounter = 8;
    h.OnSwitchTurn(8);
    EXPECT_EQ(h.assistHeroes.count(5), 0u);  // 8 - 5 = 3: dropped
    // Rounds 6 and 7 are 2 and 1 rounds old at round 8, so they stay; the limit drops entries only
    // once the difference exceeds 2.
    EXPECT_EQ(h.assistHeroes.size(), 2u);
    EXPECT_EQ(h.bounceCount, 0);
    EXPECT_EQ(h.nextHitCriticalMultiplier, 0);
}

TEST_F(HeroTurnTest, TheBuffSlotHoldsOneBuffAndANewOneReplacesTheOld) {
    HeroScript& h = hero(1);
    h.AddNonCumulableAlteration(ALT::ALT_JUNGLE_REFLECTION, 2, false);
    EXPECT_EQ(h.buffSprite, "buff_retaliation");
    EXPECT_TRUE(h.heroPhysicMaterialBuffed);
    EXPECT_TRUE(h.specialAltMoveSup);

    h.AddNonCumulableAlteration(ALT::ALT_PORTAL_REGEN, 2, false);
    EXPECT_FALSE(h.heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_JUNGLE_REFLECTION));
    EXPECT_TRUE(h.heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_PORTAL_REGEN));
    // Fatal, because the next line dereferences the slot.
    ASSERT_TRUE(h.currentNonCumulableAlteration);
    EXPECT_EQ(h.currentNonCumulableAlteration->alterationTypeID, ALT::ALT_PORTAL_REGEN);
    EXPECT_EQ(h.buffSprite, "buff_portal_regen");
    // Taking the old buff out must not leave the hero on its plain material: the flag has to hold
    // again once the new buff is in.
    EXPECT_TRUE(h.heroPhysicMaterialBuffed);

    // Expiry at a switch of turn empties the slot.
    Messenger::Broadcast(MatchEvents::ON_SWITCH_TURN, 2);
    // The portal buff was given for 2 turns, so the first broadcast leaves one and this second one
    // ends it.
    Messenger::Broadcast(MatchEvents::ON_SWITCH_TURN, 3);
    EXPECT_FALSE(h.currentNonCumulableAlteration);
    EXPECT_EQ(h.buffSprite, "");
    EXPECT_FALSE(h.heroPhysicMaterialBuffed);
    EXPECT_FALSE(h.specialAltMoveSup);
}

// What the shipped scene shows of the buff slot: the icon over the hero takes the scene's picture
// of the buff while the slot holds it, and the hero bounces by the scene's buffed physics material
// meanwhile, then by its catalogue's bounce again (docs/heroes.md).
TEST_F(HeroTurnTest, AHeldBuffShowsItsPictureOverTheHero) {
    const GameSpriteManager* sprites = GameSpriteManager::instance.get();
    ASSERT_NE(sprites, nullptr) << "the match scene hands out no buff pictures";
    ASSERT_NE(Material_Manager::Instance.get(), nullptr) << "the match scene has no materials";
    // Each row names its expected picture by a pointer to member, so it is looked up in the
    // scene's own sprite manager rather than compared by name. The three jungle buffs come in a
    // plain and a scorched version, the two portal buffs only plain.
    const struct {
        ALT type;
        bool scorched;
        GameSpriteManager::SpritePtr GameSpriteManager::*sprite;
    } cases[] = {
        {ALT::ALT_JUNGLE_REFLECTION, false, &GameSpriteManager::buff_retaliation},
        {ALT::ALT_JUNGLE_DOT_BUFF, false, &GameSpriteManager::buff_dot},
        {ALT::ALT_JUNGLE_RANGE, false, &GameSpriteManager::buff_attackRange},
        {ALT::ALT_JUNGLE_REFLECTION, true, &GameSpriteManager::buff_retaliation_scorched},
        {ALT::ALT_JUNGLE_DOT_BUFF, true, &GameSpriteManager::buff_dot_scorched},
        {ALT::ALT_JUNGLE_RANGE, true, &GameSpriteManager::buff_attackRange_scorched},
        {ALT::ALT_PORTAL_REGEN, false, &GameSpriteManager::buff_portal_regen},
        {ALT::ALT_PORTAL_LIFE_STEAL, false, &GameSpriteManager::buff_portal_lifesteal},
    };
    HeroScript& h = hero(1);
    engine::CircleCollider2D* circle = h.GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    // Read before any buff is given; each pass must bring the collider back to this value.
    const float bounce = circle->bounciness();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.type) << (c.scorched ? " scorched" : ""));
        const int32_t scorched = HeroSpellsEffectManager::SPELL_EFFECT_SCORCHED_JUNGLE;
        // The effect goes on before the buff, since the buff call with its scorched argument set
        // only keeps an effect that is already there.
        if (c.scorched) {
            h.spellEffectMgr.AddSpellEffect(nullptr, scorched, -1);
        }
        h.AddNonCumulableAlteration(c.type, 2, c.scorched);
        ASSERT_TRUE(h.buffImage) << "the hero has no buff icon";
        // Being seen needs every parent active as well, hence the check through the hierarchy; for
        // the hidden state further down the icon's own switch is enough.
        EXPECT_TRUE(h.buffImage->gameObject()->activeInHierarchy());
        ASSERT_NE(sprites->*c.sprite, nullptr);
        EXPECT_EQ(h.buffImage->sprite, sprites->*c.sprite);
        EXPECT_NE((sprites->*c.sprite)->texture(), nullptr);
        EXPECT_FLOAT_EQ(circle->bounciness(),
                        Material_Manager::Instance
                            ->getPhysicalMaterial2D(Material_Manager::BUFFED_HERO_PHYSIC_MAT)
                            ->bounciness());
        // Without this the comparison above would prove nothing if the buffed material happened to
        // bounce like the hero's own.
        EXPECT_NE(circle->bounciness(), bounce);

        // The rows share one hero, so each pass empties the slot and drops the scorched effect
        // before the next one starts.
        h.RemoveJungleAndPortalBuff();
        h.spellEffectMgr.RemoveEffectWithSpellEffectID(scorched, true);
        EXPECT_FALSE(h.buffImage->gameObject()->activeSelf());
        EXPECT_FALSE(h.heroPhysicMaterialBuffed);
        EXPECT_FLOAT_EQ(circle->bounciness(), bounce);
    }
}

TEST_F(HeroTurnTest, AScorchedCampKeepsTheScorchedEffectAndAnyOtherBuffRemovesIt) {
    HeroScript& h = hero(2);
    const int32_t scorched = HeroSpellsEffectManager::SPELL_EFFECT_SCORCHED_JUNGLE;
    h.spellEffectMgr.AddSpellEffect(nullptr, scorched, -1);
    h.AddNonCumulableAlteration(ALT::ALT_JUNGLE_DOT_BUFF, 2, true);
    EXPECT_TRUE(h.spellEffectMgr.HasSpellEffect(scorched));
    EXPECT_EQ(h.buffSprite, "buff_dot_scorched");
    // The last argument is false here, so this buff does not come from a scorched camp and takes
    // the effect away along with the old buff.
    h.AddNonCumulableAlteration(ALT::ALT_JUNGLE_RANGE, 2, false);
    EXPECT_FALSE(h.spellEffectMgr.HasSpellEffect(scorched));
    EXPECT_EQ(h.buffSprite, "buff_attackRange");
}

TEST_F(HeroTurnTest, EachOctopusKeepsItsOwnRecordAndGetsItsOwnStatsAndLifeBack) {
    HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    // The two heroes differ in attack (25 and 40) and in base life (100 and 160), so a record
    // given back to the wrong hero shows up in the checks below.
    roster.player1HeroesInfo[0]->base_heroAttack = 25;
    roster.player2HeroesInfo[0]->base_heroAttack = 40;
    roster.player2HeroesInfo[0]->base_HP = 160;
    for (int32_t id : {0, 4}) {
        hero(id).octopusStats = {.attack = 70.2f,
                                 .max_life = 299.5f,
                                 .speed = 2.0f,
                                 .impact_force = 30.0f,
                                 .vision = 200.0f};
    }
    hero(0).set_HP(80);
    hero(4).set_HP(150);
    // Both heroes are transformed before either turns back. If the saved record were shared, the
    // second transformation would overwrite the first hero's.
    hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 2);
    hero(4).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 2);
    for (int32_t id : {0, 4}) {
        EXPECT_EQ(hero(id).HP(), 300) << id;  // the octopus's life, rounded up, full
        EXPECT_EQ(hero(id).heroInfo()->base_HP, 300) << id;
        EXPECT_EQ(hero(id).heroInfo()->role, "default") << id;
    }
    EXPECT_EQ(hero(0).gameObject()->layer(), MatchLayers::P1_TRANSFORMED);
    EXPECT_EQ(hero(4).gameObject()->layer(), MatchLayers::P2_TRANSFORMED);
    // The loss falls on the octopus's 300 life. The hero's own 80 was set aside at the
    // transformation and comes back untouched.
    hero(0).LoseHP(120, &hero(5), "test", 1);  // whatever the octopus takes

    // The first hero's record survives the second transformation.
    hero(0).heroAlterationMgr.RemoveAlterationSpecialByID(ALT::ALT_OCTOPUS);
    EXPECT_EQ(hero(0).HP(), 80);
    EXPECT_EQ(hero(0).heroInfo()->base_HP, 100);
    EXPECT_EQ(hero(0).heroInfo()->base_heroAttack, 25);
    EXPECT_EQ(hero(0).heroInfo()->uniqueID, 0);
    EXPECT_EQ(hero(0).gameObject()->layer(), MatchLayers::PLAYER1_HERO);
    hero(4).heroAlterationMgr.RemoveAlterationSpecialByID(ALT::ALT_OCTOPUS);
    EXPECT_EQ(hero(4).HP(), 150);
    EXPECT_EQ(hero(4).heroInfo()->base_HP, 160);
    EXPECT_EQ(hero(4).heroInfo()->base_heroAttack, 40);
}

TEST_F(HeroTurnTest, TheBlackVenomIsDecidedByTheTurnOwnerAndReplayedToTheSameLife) {
    GiveVenom(5);
    GiveVenom(1);
    hero(1).TakeTurnStartVenom();
    // The doses are taken in the order 1, 5, the reverse of how the venom was given, and the
    // second damage record below is therefore hero 5's.
    hero(5).TakeTurnStartVenom();
    EXPECT_EQ(hero(1).HP(), 70);  // whichever side it belongs to
    EXPECT_EQ(hero(5).HP(), 70);
    // This closes the move, which SentRecords then expects to find as the only one sent.
    sync().Stop_Sampler("test");
    const std::vector<MoveRecordFormat::CollisionInfo> records = SentRecords();
    std::vector<MoveRecordFormat::CollisionInfo> damage;
    for (const auto& r : records) {
        if (r.type == CollisionType::HERO_DAMAGE) {
            damage.push_back(r);
        }
    }
    ASSERT_EQ(damage.size(), 2u);
    EXPECT_EQ(damage[1].idSrc, hero(5).GetIndex());
    EXPECT_EQ(damage[1].idTarget, hero(5).GetIndex());
    ASSERT_NE(damage[1].args, nullptr);
    // The amount travels as text, and venom names the hero itself as both source and target.
    EXPECT_EQ(*damage[1].args->Find("COL_KEY_DMG_VALUE"), "30");
    const HeroState live1 = StateOf(1), live5 = StateOf(5);

    // No venom is given on this client, so the 70 life it arrives at can only come from the
    // records.
    ReplayOnOtherClient(records);
    EXPECT_EQ(StateOf(1), live1);
    EXPECT_EQ(StateOf(5), live5);
}

TEST_F(HeroTurnTest, AHeroKilledByItsOwnVenomIsItsOwnKillerOnBothClients) {
    GiveVenom(6);
    // With 20 life left the dose of 30 kills. The hero is then credited with its own death and its
    // own kill, while hero 1 gets an assist for its hit in round 0.
    hero(6).set_HP(20);
    hero(6).assistHeroes = {{0, {1}}};
    hero(6).TakeTurnStartVenom();
    EXPECT_EQ(hero(6).death, 1);
    EXPECT_EQ(hero(6).kill, 1);
    EXPECT_EQ(hero(1).assist, 1);
    EXPECT_TRUE(hero(6).isDying);
    sync().Stop_Sampler("test");
    const auto records = SentRecords();
    const HeroState live6 = StateOf(6), live1 = StateOf(1);

    ReplayOnOtherClient(records, [this] {
        // The reloaded hero has 100 life, from which a loss of 30 would leave 70, so the wound has
        // to be made again before the records are played.
        hero(6).set_HP(20);
        hero(6).assistHeroes = {{0, {1}}};  // the same earlier hit
    });
    EXPECT_EQ(StateOf(6), live6);
    EXPECT_EQ(StateOf(1), live1);
    // The hero still has its whole wait ahead of it after the replay.
    EXPECT_EQ(hero(6).nbRoundTillResurrection, hero(6).deadNbRound);
}

// A hero at no life awaiting its return (no rounds to wait) takes nothing from the venom here;
// the other client, whose own return keeps the game's time while it plays the records later,
// may have it back already and must not take a hit this client never dealt.
TEST_F(HeroTurnTest, AVenomOnAHeroAwaitingItsReturnWritesNoDamageTheOtherClientWouldTake) {
    GiveVenom(5);
    GiveVenom(6);
    // This sets the life to zero without counting a death, as the unchanged death count below
    // confirms.
    hero(6).setHP(0);
    hero(5).TakeTurnStartVenom();
    hero(6).TakeTurnStartVenom();
    // Hero 5 is the control: its loss shows that the venom does bite in this set-up, so hero 6 is
    // spared because of its state.
    EXPECT_EQ(hero(5).HP(), 70);
    EXPECT_EQ(hero(6).HP(), 0);
    EXPECT_EQ(hero(6).death, 0);
    sync().Stop_Sampler("test");
    const auto records = SentRecords();
    int32_t damages = 0;
    for (const auto& r : records) {
        if (r.type == CollisionType::HERO_DAMAGE) {
            ++damages;
            EXPECT_EQ(r.idTarget, hero(5).GetIndex());
        }
    }
    EXPECT_EQ(damages, 1);

    ReplayOnOtherClient(records);  // hero 6 back there, at its whole life
    EXPECT_EQ(hero(5).HP(), 70);
    EXPECT_EQ(hero(6).HP(), 100);
}

TEST_F(HeroTurnTest, OnTheWaitingClientTheVenomWaitsForTheRecord) {
    GiveVenom(2);
    rounds().player_turn = PLAYER_ID::PLAYER_2;  // not the local side's turn
    // Both the start of a turn and the change of round are tried, and neither may take the 30 on
    // the client that waits.
    hero(2).OnBeginTurn();
    rounds().OnChangeRound();
    EXPECT_EQ(hero(2).HP(), 100);
    EXPECT_TRUE(hero(2).firstMove);
    // The waiting client must not open a move of its own either.
    EXPECT_FALSE(sync().isSamplerActive);
}

// The turn owner's client takes the venom at its switch; the other client plays the record once
// its own switch has counted the alterations down. A shield that runs out at this switch must
// leave both with the same life.
TEST_F(HeroTurnTest, AShieldRunningOutAtTheSwitchTreatsTheVenomAlikeOnBothClients) {
    struct Case {
        int32_t shieldTurns;
        int32_t life;
    };
    // The shield is worth 50 and the dose 30. Given for 1 turn it is gone before the dose, and 100
    // - 30 = 70 is left; given for 2 turns it still stands, absorbs the 30 and leaves 100.
    for (const Case c : {Case{1, 70}, Case{2, 100}}) {
        SCOPED_TRACE(c.shieldTurns);
        // The previous pass ended as the other client, so the local side has to be set back to 1
        // before the arena loads.
        game_->localPlayerID = PLAYER_ID::PLAYER_1;
        LoadArena();
        sync().Stop_Sampler("test");
        // SentRecords accepts exactly one move, so requests from the loading are cleared away
        // first.
        game_->requests.clear();
        auto giveVenomAndShield = [this, c] {
            GiveVenom(2);
            hero(2).heroAlterationMgr.AddAlterationCaract("shield", 50.0f, c.shieldTurns);
        };
        giveVenomAndShield();
        // Side 2 is put on turn so that the call below is a real switch over to side 1.
        rounds().player_turn = PLAYER_ID::PLAYER_2;
        // Before the match has started the change of round follows the switch at once.
        rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
        EXPECT_EQ(hero(2).HP(), c.life);
        sync().Stop_Sampler("test");
        const HeroState live = StateOf(2);

        // SentRecords is an argument and is therefore evaluated before the call starts, while the
        // sent move still belongs to this pass.
        ReplayOnOtherClient(SentRecords(), [this, &giveVenomAndShield] {
            giveVenomAndShield();
            // This counts the alterations down as that client's own switch would. Without it the
            // one-turn shield would still be up when the damage record is played.
            Messenger::Broadcast(MatchEvents::ON_SWITCH_TURN, 1);
        });
        EXPECT_EQ(StateOf(2), live);
        game_->requests.clear();
    }
}

}  // namespace
