// The charge shields the first living ally the owner rolls through; the knowledge transfer
// link pays back what the ally took; the voracious wisdom gives its levels for a while.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/LevelSpikeOnGround.h"
#include "match/session/MatchLayers.h"
#include "match/session/Round_Manager.h"
#include "match/spells/StrikeSupportFixture.h"
#include "match/spells/support/SpellCharge.h"
#include "match/spells/support/SpellKnowledgeTransfer.h"
#include "match/spells/support/SpellTurn.h"
#include "match/spells/support/SpellVoraciousWisdom.h"

namespace {

using matchtest::ClientState;
using matchtest::ReadClientState;

// Hero 0 owns the charge. In these tests heroes 1 to 3 act as its allies and hero 5 as an enemy,
// and the tests call the spell's callbacks by hand instead of letting the heroes roll.
class ChargeTest : public matchtest::StrikeSupportFixture {
protected:
    void Start() {
        row.base_HP = 90;
        SetSpells(0, HeroSpellsManager::SPELL_CHARGE, -1);
        StartDecider();
        AddPool();
    }
    SpellCharge& charge() const { return Spell<SpellCharge>(0, HeroSpellsManager::SPELL_CHARGE); }
    // Null as long as no detection object exists, which is the case before OnMove and again after
    // OnEndMove. Meet dereferences the result unchecked, so a test has to go through Launch(0) and
    // OnMove first.
    SpellChargeDetection* detection() const {
        engine::GameObject* go = charge().goChargeDetection.get();
        return go != nullptr ? go->GetComponent<SpellChargeDetection>() : nullptr;
    }
    // The detection circle meets hero `id`.
    void Meet(int32_t id) const { detection()->OnTriggerEnter2D(hero(id).circleCollider()); }
    // Reads 0 both for a hero that never had a shield and for one whose shield is used up; the
    // effect list is what a test checks to tell more.
    float Shield(int32_t id) const {
        return hero(id).heroAlterationMgr.GetCaractAlterationsValue("shield");
    }
};

// 0.25 x 90 gives 22.5, plus 10 is 32.5. The expected 32 separates half-to-even from the usual
// half-up rounding, which would give 33.
TEST_F(ChargeTest, TheFirstLivingAllyGetsTheShieldRoundedHalfToEven) {
    Start();
    // round(0.25 x 90 + 10) = round(32.5)
    EXPECT_EQ(charge().ShieldValue(), 32);
    Launch(0);
    charge().OnMove();
    EXPECT_EQ(hero(0).gameObject()->layer(), MatchLayers::P1_NO_ALLY_COLLISION);
    ASSERT_NE(detection(), nullptr);
    // Three candidates that must be passed over come before hero 3: hero 5 is an enemy, hero 1 is
    // dead for a round and hero 2 carries the flag effect.
    hero(1).deadNbRound = 1;
    hero(2).spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_FLAG, 2);
    Meet(5);
    Meet(1);
    Meet(2);
    EXPECT_FALSE(charge().goHeroToShield);
    Meet(3);
    EXPECT_EQ(Shield(3), 32.0f);
    EXPECT_TRUE(hero(3).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_CHARGE));
    // Hero 1 is alive again and would now qualify, but the shield already went to hero 3: one
    // charge serves a single ally.
    hero(1).deadNbRound = 0;
    Meet(1);
    EXPECT_EQ(Shield(1), 0.0f);
    // The flag was put on by hand on this client and the watchers below get no such call, so it
    // comes off before the states are compared.
    hero(2).spellEffectMgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_FLAG, true);
    // The end of the move undoes what OnMove set up: the owner goes back to its normal layer and
    // the detection object is dropped.
    charge().OnEndMove();
    EXPECT_EQ(hero(0).gameObject()->layer(), MatchLayers::PLAYER1_HERO);
    EXPECT_FALSE(charge().goChargeDetection);

    const std::vector<MoveMessage> moves = FinishMove();
    const auto records = matchtest::SpellRecords(moves);
    // The first record names no target (-1), the second names the shielded ally by its `index`.
    // The refused heroes leave no record.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].idTarget, -1);
    EXPECT_EQ(records[1].idTarget, hero(3).index);
    const ClientState live = ReadClientState();
    // The same messages are played on a fresh client in each mode, and each must end in the state
    // the deciding client had after its move.
    for (const GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        StartWatcher(mode);
        AddPool();
        Replay(moves);
        EXPECT_EQ(ReadClientState(), live);
    }
}

TEST_F(ChargeTest, AnOwnerNotLaunchedByItsPlayerCollidesWithItsAllies) {
    Start();
    // Launch(0) is left out on purpose: without it OnMove changes neither the layer nor creates a
    // detection object.
    charge().OnMove();
    EXPECT_EQ(hero(0).gameObject()->layer(), MatchLayers::PLAYER1_HERO);
    EXPECT_FALSE(charge().goChargeDetection);
}

TEST_F(ChargeTest, AHitLargerThanTheShieldUsesItUpAndTheRestReachesLife) {
    Start();
    Launch(0);
    charge().OnMove();
    Meet(3);
    // 32 of shield, a hit of 50: 18 reach life.
    const int32_t life = hero(3).HP();
    hero(3).LoseHP(50, &hero(5), "test", 1);
    EXPECT_EQ(life - hero(3).HP(), 18);
    EXPECT_EQ(Shield(3), 0.0f);
    EXPECT_FALSE(hero(3).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_CHARGE));
    // No frame runs between the hit and this lookup, so the shield's graphic has to leave the
    // hero's hierarchy within the hit itself.
    EXPECT_EQ(hero(3).transform()->Find("Animated_Graphics_Container/Animated_Graphics/"
                                        "SpellEffect/Shield"),
              nullptr);
}

// Hero 0 links itself to hero 1. Damage to the ally is added to the link's stock, and the owner's
// second turn start pays the stock out and removes the link.
class KnowledgeTransferTest : public matchtest::StrikeSupportFixture {
protected:
    // AtFirstLevel comes last, once the heroes exist, because the tests count the level-up from
    // level 1.
    void Start() {
        row.tier = 3;
        SetSpells(0, HeroSpellsManager::SPELL_KNOWLEDGE_TRANSFER, -1);
        StartDecider();
        AddPool();
        AtFirstLevel();
    }
    SpellKnowledgeTransfer& transfer() const {
        return Spell<SpellKnowledgeTransfer>(0, HeroSpellsManager::SPELL_KNOWLEDGE_TRANSFER);
    }
    // Hero 5 hits the linked ally, as a recorded strike does.
    void HitAlly(int32_t damage) const {
        // Losing life and filling the stock take two calls here. The stock must grow once per hit:
        // hits of 15 and 25 give 40, not 80.
        hero(1).LoseHP(damage, &hero(5), "test", 1);
        spellturn::RecordDamage(&hero(5), &hero(1), damage);
    }
    void BeginTurn() const { transfer().OnBeginTurn(); }
};

// The ally goes from 60 to 20 under two hits, then gets the 40 back. The owner has more life than
// the stock, so it pays 40 and the ally's level stays at 1.
TEST_F(KnowledgeTransferTest, TheSecondTurnStartHealsTheAllyByTheStockAndCostsTheOwner) {
    Start();
    hero(1).set_HP(60);
    Launch(0);
    Touch(transfer(), 1);
    ASSERT_NE(transfer().Link(), nullptr);
    EXPECT_EQ(transfer().nbRemainingRound, 2);
    // Touched again: nothing changes.
    Touch(transfer(), 1);
    EXPECT_EQ(hero(1)
                  .spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_KNOWLEDGE_TRANSFER_LINK)
                  .size(),
              1u);
    HitAlly(15);
    HitAlly(25);
    EXPECT_EQ(transfer().Link()->damageStocked, 40);
    EXPECT_EQ(hero(1).HP(), 20);
    const int32_t ownerLife = hero(0).HP();
    // The link starts with two rounds. The first turn start only counts it down, so the link must
    // still be there; the second one pays.
    BeginTurn();
    EXPECT_NE(transfer().Link(), nullptr);
    BeginTurn();
    EXPECT_EQ(transfer().Link(), nullptr);
    EXPECT_EQ(hero(1).HP(), 60);
    EXPECT_EQ(hero(0).HP(), ownerLife - 40);
    EXPECT_EQ(hero(1).level, 1);
    EXPECT_FALSE(
        hero(1).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_KNOWLEDGE_TRANSFER_LINK));
    // The two hits are paid back together, as one heal record for the whole stock.
    EXPECT_EQ(RecordedCollisions(CollisionType::HERO_HEAL).size(), 1u);
}

// Stock and owner's life are both 40, the boundary: equality already counts as "at least". The
// owner ends at exactly 0 and the ally rises from level 1 to 2.
TEST_F(KnowledgeTransferTest, AStockAtLeastTheOwnersLifeLevelsTheAllyUp) {
    Start();
    hero(1).set_HP(60);
    hero(0).set_HP(40);
    Launch(0);
    Touch(transfer(), 1);
    HitAlly(40);
    BeginTurn();
    BeginTurn();
    EXPECT_EQ(hero(1).level, 2);
    EXPECT_EQ(hero(0).HP(), 0);
    EXPECT_EQ(RecordedCollisions(CollisionType::SINGLE_HERO_LEVEL_UP).size(), 1u);
}

// The payout is the client's that decides the owner's turn: the computer's side's in a match
// against it, the second side's on one device; a client that plays that turn back pays nothing
// itself (the heal and the level-up reach it as records).
TEST_F(KnowledgeTransferTest, TheClientDecidingTheOwnersTurnPaysTheSecondSidesStock) {
    // Each row plays the same link on the second side, with hero 4 as owner and hero 5 as ally.
    // Just the mode and the local player vary, and they settle whether this client pays.
    const struct {
        GAME_MODE mode;
        PLAYER_ID local;
        bool pays;
    } cases[] = {{GAME_MODE::AI, PLAYER_ID::PLAYER_1, true},
                 {GAME_MODE::LOCAL, PLAYER_ID::PLAYER_2, true},
                 {GAME_MODE::PVP, PLAYER_ID::PLAYER_2, true},
                 {GAME_MODE::PVP, PLAYER_ID::PLAYER_1, false}};
    bool first = true;
    for (const auto& c : cases) {
        // The test framework runs SetUp and TearDown once around the whole test, so the loop
        // renews the match itself between rows. The first row uses the framework's SetUp and the
        // last one leaves its TearDown to it.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        row.tier = 3;
        SetSpells(4, HeroSpellsManager::SPELL_KNOWLEDGE_TRANSFER, -1);
        StartDecider(c.mode);
        AddPool();
        AtFirstLevel();
        // The local player and the side whose turn it is are put in place before the link is made,
        // since the payout depends on both.
        control().player_owner = c.local;
        rounds().player_turn = PLAYER_ID::PLAYER_2;
        auto& link = Spell<SpellKnowledgeTransfer>(4, HeroSpellsManager::SPELL_KNOWLEDGE_TRANSFER);
        hero(5).set_HP(60);
        hero(4).set_HP(40);
        Launch(4);
        Touch(link, 5);
        ASSERT_NE(link.Link(), nullptr) << static_cast<int>(c.mode);
        hero(5).LoseHP(40, &hero(0), "test", 1);
        spellturn::RecordDamage(&hero(0), &hero(5), 40);
        ASSERT_EQ(link.Link()->damageStocked, 40) << static_cast<int>(c.mode);
        link.OnBeginTurn();
        link.OnBeginTurn();
        EXPECT_EQ(link.Link(), nullptr) << static_cast<int>(c.mode);
        // The owner's loss is expected in every row, paying or not: each client takes it by
        // itself, and only the heal and the level-up are left to the deciding one.
        EXPECT_EQ(hero(4).HP(), 0) << static_cast<int>(c.mode);
        // The hit takes hero 5 from 60 to 20. A paying client heals the 40 back at once; the other
        // stays at 20 because no record is replayed here.
        EXPECT_EQ(hero(5).HP(), c.pays ? 60 : 20) << static_cast<int>(c.mode);
        EXPECT_EQ(hero(5).level, c.pays ? 2 : 1) << static_cast<int>(c.mode);
        EXPECT_EQ(RecordedCollisions(CollisionType::HERO_HEAL).size(), c.pays ? 1u : 0u)
            << static_cast<int>(c.mode);
    }
}

// With an empty stock the second turn start still removes the link, but it costs the owner nothing
// and no heal of 0 is recorded.
TEST_F(KnowledgeTransferTest, ALinkWithoutDamageEndsQuietly) {
    Start();
    Launch(0);
    Touch(transfer(), 1);
    const int32_t ownerLife = hero(0).HP();
    BeginTurn();
    BeginTurn();
    EXPECT_EQ(hero(0).HP(), ownerLife);
    EXPECT_TRUE(RecordedCollisions(CollisionType::HERO_HEAL).empty());
    EXPECT_EQ(transfer().Link(), nullptr);
}

TEST_F(KnowledgeTransferTest, TheOtherClientDrawsTheSameLinkAndStocksTheReplayedDamage) {
    Start();
    Launch(0);
    Touch(transfer(), 1);
    Run(0.1f);
    HitAlly(30);
    const std::vector<MoveMessage> moves = FinishMove();
    const ClientState live = ReadClientState();
    // transfer() looks the spell up on each call, so from here on it reaches the watcher's spell
    // and link, not those of the client that recorded the moves.
    StartWatcher();
    AddPool();
    Replay(moves);
    EXPECT_EQ(ReadClientState(), live);
    ASSERT_NE(transfer().Link(), nullptr);
    EXPECT_EQ(transfer().Link()->get_heroTarget(), &hero(1));
}

// The payout's heal travels as a record, which the other client plays once its switch has
// counted the alterations down: an ally whose octopus form ends at the switch of the payout has
// its own life back there before the heal comes. Healed before the count here, the heal went
// into the form and ended with it on this client alone.
TEST_F(KnowledgeTransferTest, ThePayoutHealsTheAllyAsTheOtherClientDoesAfterTheSwitchsCount) {
    // The ally's own life is set before the form is put on, because that 50 is what returns when
    // the form ends. While it lasts, HP() reads the form's 300.
    const auto inOctopusForm = [this] {
        hero(1).set_HP(50);
        hero(1).octopusStats = {.attack = 30.0f,
                                .max_life = 300.0f,
                                .speed = 2.0f,
                                .impact_force = 10.0f,
                                .vision = 200.0f};
        // Ends at the next switch.
        hero(1).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 1);
        ASSERT_EQ(hero(1).HP(), 300);
    };
    // The switch is spread over frames, so a second is run and the check makes sure it has ended
    // before a state is read. A failed ASSERT inside a lambda leaves the lambda only, not the
    // test.
    const auto switchTurn = [this] {
        rounds().isStarted = true;
        rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
        Run(1.0f);
        ASSERT_FALSE(rounds().SwitchUnderWay());
    };
    Start();
    inOctopusForm();
    Launch(0);
    Touch(transfer(), 1);
    Run(0.1f);
    HitAlly(30);
    const std::vector<MoveMessage> linked = FinishMove();
    const int32_t ownerLife = hero(0).HP();
    // This call uses up the first of the link's two rounds. The second turn start comes from the
    // switch itself, so the payout happens within it.
    BeginTurn();
    switchTurn();
    const std::vector<MoveMessage> moves = FinishMove();
    // FinishMove returns the messages from the beginning, with the earlier ones in front. What
    // lies beyond linked.size() was recorded during the switch and holds the payout.
    ASSERT_GT(moves.size(), linked.size());
    EXPECT_FALSE(hero(1).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS));
    EXPECT_EQ(hero(1).HP(), 80);  // its own 50 and the stock
    EXPECT_EQ(hero(0).HP(), ownerLife - 30);
    const auto heals = Collisions(moves, CollisionType::HERO_HEAL);
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(Arg(heals[0], Keys::COL_KEY_HEAL_VALUE), "30");
    const ClientState live = ReadClientState();

    for (const GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "the replay");
        StartWatcher(mode);
        AddPool();
        // The form was put on by hand and travels in no message, so each watcher needs the same
        // preparation before the replay.
        inOctopusForm();
        Replay(linked);
        BeginTurn();
        switchTurn();
        // Only the tail is replayed, and only after the watcher has made its own switch: its form
        // has ended by then, so the heal reaches the ally's own life as it did on the deciding
        // client.
        Replay({moves.begin() + static_cast<std::ptrdiff_t>(linked.size()), moves.end()});
        EXPECT_EQ(ReadClientState(), live);
    }
}

// Hero 0 owns the spell. A level spike touched during its move opens an event, and the tap that
// answers it raises the owner's side for as long as the effect lasts.
class VoraciousWisdomTest : public matchtest::StrikeSupportFixture {
protected:
    void Start() {
        row.tier = 3;
        SetSpells(0, HeroSpellsManager::SPELL_VORACIOUS_WISDOM, -1);
        StartDecider();
        AddPool();
        AtFirstLevel();
    }
    SpellVoraciousWisdom& wisdom() const {
        return Spell<SpellVoraciousWisdom>(0, HeroSpellsManager::SPELL_VORACIOUS_WISDOM);
    }
    LevelSpikeOnGround* Spike(int32_t levels) {
        engine::GameObject* go = engine::GameObject::Create("LevelSpike");
        auto* spike = go->AddComponent<LevelSpikeOnGround>();
        spike->Init(levels);
        return spike;
    }
    // Gives the number of levels the running effect will take back. -1 means that the hero has no
    // such effect, or that the map holds no entry for it; the map is keyed by the effect's
    // address.
    int32_t Count(int32_t id) const {
        const auto effects = hero(id).spellEffectMgr.GetSpellEffects(
            Effects::SPELL_EFFECT_VORACIOUS_WISDOM_LEVEL_UPS);
        if (effects.empty()) {
            return -1;
        }
        const auto found = wisdom().levelCountBySpellEffect.find(effects.front().get());
        return found != wisdom().levelCountBySpellEffect.end() ? found->second : -1;
    }
};

// Levels stop at 3. With the second spike's two levels, heroes 0 and 1 go from 1 to 3 (count 2)
// and hero 2 from 2 to 3 (count 1). Hero 3 is already at 3 and gets no effect, hence -1.
TEST_F(VoraciousWisdomTest, TheTapGivesTheSideItsLevelsAndEndsTheEventAtOnce) {
    Start();
    hero(2).level = 2;
    hero(3).level = 3;
    Launch(0);
    wisdom().OnCollideLevelSpike(Spike(1));
    // A second spike touched while the event shows is the one consumed.
    wisdom().OnCollideLevelSpike(Spike(2));
    ASSERT_EQ(control().GetCurrentSpell(), &wisdom());
    ASSERT_TRUE(Tap());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(control().GetCurrentSpell(), nullptr);
    EXPECT_FALSE(wisdom().spikeTarget);
    const std::vector<int32_t> levels = {3, 3, 3, 3};
    const std::vector<int32_t> counts = {2, 2, 1, -1};
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_EQ(hero(id).level, levels[static_cast<size_t>(id)]) << id;
        EXPECT_EQ(Count(id), counts[static_cast<size_t>(id)]) << id;
    }
    // One record per level gained, not per hero: 2 + 2 + 1 = 5. The spell sends no record of its
    // own besides.
    EXPECT_EQ(RecordedCollisions(CollisionType::SINGLE_HERO_LEVEL_UP).size(), 5u);
    EXPECT_TRUE(matchtest::SpellRecords(SentMoves()).empty());
}

// Both heroes rise from 1 to 3 with a count of 2. Hero 1's loss lowers its count to 1, so the end
// takes it from 2 to 1; with the old count it would fall to 0. Hero 0 gives back both levels.
TEST_F(VoraciousWisdomTest, TheEffectsEndTakesBackTheLevelsTheDeathsLeft) {
    Start();
    Launch(0);
    wisdom().OnCollideLevelSpike(Spike(2));
    ASSERT_TRUE(Tap());
    ASSERT_EQ(hero(1).level, 3);
    ASSERT_EQ(hero(0).level, 3);
    // Hero 1 died once and lost a level: one is left to take back.
    wisdom().OnHeroLostLevels(hero(1), 1);
    hero(1).level = 2;
    hero(1).spellEffectMgr.RemoveEffectWithSpellEffectID(
        Effects::SPELL_EFFECT_VORACIOUS_WISDOM_LEVEL_UPS, true);
    hero(0).spellEffectMgr.RemoveEffectWithSpellEffectID(
        Effects::SPELL_EFFECT_VORACIOUS_WISDOM_LEVEL_UPS, true);
    EXPECT_EQ(hero(1).level, 1);
    EXPECT_EQ(hero(0).level, 1);
    // All four heroes of the side got an entry, and the end of an effect erases its own. The two
    // left belong to heroes 2 and 3.
    EXPECT_EQ(wisdom().levelCountBySpellEffect.size(), 2u);
}

TEST_F(VoraciousWisdomTest, ASecondSpikeAddsToTheRunningEffect) {
    Start();
    Launch(0);
    wisdom().OnCollideLevelSpike(Spike(1));
    ASSERT_TRUE(Tap());
    auto effect =
        hero(0).spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_VORACIOUS_WISDOM_LEVEL_UPS);
    ASSERT_EQ(effect.size(), 1u);
    // Lowered by hand from its starting value so that the second spike's renewal to 2 can be seen.
    effect.front()->roundCounter = 1;
    // Called directly, without event or tap. The running effect is reused: its count goes from 1
    // to 2 and the level from 2 to 3, so one ending later takes back both levels.
    wisdom().ApplyLevelUps(1);
    EXPECT_EQ(Count(0), 2);
    EXPECT_EQ(effect.front()->roundCounter, 2);
    EXPECT_EQ(hero(0).level, 3);
}

}  // namespace

#include "engine/physics/Rigidbody2D.h"
#include "match/spells/support/SpellBouncyHealingBall.h"

namespace {

// Hero 0 is the owner that turns into the ball, ally 1 is the one that triggers it, ally 2 the one
// to heal and hero 5 an enemy.
class BouncyBallTest : public matchtest::StrikeSupportFixture {
protected:
    void Start() {
        SetSpells(0, HeroSpellsManager::SPELL_BOUNCY_HEALING_BALL, -1);
        StartDecider();
        AddPool();
    }
    // Both clients: the owner's attack, and an ally low on life.
    void PrepareClient() override {
        // An odd attack makes the half share 22.5, so cutting it shows: 22 and the base of 35 give
        // 57, which takes hero 2 from 10 to 67.
        hero(0).heroAttack = 45;
        hero(2).set_HP(10);
    }
    SpellBouncyHealingBall& ball() const {
        return Spell<SpellBouncyHealingBall>(0, HeroSpellsManager::SPELL_BOUNCY_HEALING_BALL);
    }
    engine::Rigidbody2D& body() const { return *hero(0).RigidbodyHero(); }
    // The launched owner rolls into ally 1 and becomes the ball.
    void Become() {
        // Launch has to come first, since OnMove creates the manager only for a launched owner.
        // The manager then waits for an ally's collider before it activates the ball.
        Launch(0);
        ball().OnMove();
        ASSERT_NE(ball().Manager(), nullptr);
        ball().Manager()->OnTriggerEnter2D(hero(1).circleCollider());
        ASSERT_TRUE(ball().isActivated);
    }
    // Calls the healing box directly, without the physics. The box hangs on the manager, so this
    // works only between Become and the ball's end.
    void EnterHealing(int32_t id) const {
        ball()
            .Manager()
            ->goHealingBox->GetComponent<SpellBouncyHealingBall_HealingBox>()
            ->OnTriggerEnter2D(hero(id).circleCollider());
    }
};

TEST_F(BouncyBallTest, TheHealIsTheBasePlusTheCutShareOfTheAttack) {
    Start();
    // 35 + trunc(0.5 x 45)
    EXPECT_EQ(ball().HealValue(), 57);
}

TEST_F(BouncyBallTest, TheSpeedIsBroughtDownToTheCapInTheSameDirection) {
    Start();
    struct Case {
        core::Vector2 speed;
        float cap;
        core::Vector2 after;
    };
    // The second row shows that both axes shrink together: (1200, -1600) has length 2000, so a cap
    // of 1500 scales it by 0.75. Speeds below the cap stay as they are.
    const std::vector<Case> cases = {
        {{2000.0f, 0.0f}, 1500.0f, {1500.0f, 0.0f}},
        {{1200.0f, -1600.0f}, 1500.0f, {900.0f, -1200.0f}},
        {{1000.0f, 0.0f}, 1500.0f, {1000.0f, 0.0f}},
        {{800.0f, 0.0f}, 500.0f, {500.0f, 0.0f}},
        {{499.0f, 0.0f}, 500.0f, {499.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        body().SetVelocity(c.speed);
        ball().CapSpeed(c.cap);
        EXPECT_NEAR(body().velocity().x, c.after.x, 0.01f);
        EXPECT_NEAR(body().velocity().y, c.after.y, 0.01f);
    }
}

TEST_F(BouncyBallTest, TheBallIsWeightlessHealsEachAllyOnceAndEndsAfterItsTime) {
    Start();
    // Mass and drag get values of their own before the ball forms, so that finding 2 and 0.3 again
    // afterwards proves they were kept and given back.
    body().SetMass(2.0f);
    body().SetDrag(0.3f);
    Become();
    EXPECT_EQ(hero(0).gameObject()->layer(), MatchLayers::P1_NO_ALLY_COLLISION);
    EXPECT_FLOAT_EQ(body().mass(), engine::Rigidbody2D::kMinimumMass);
    EXPECT_EQ(body().drag(), 0.0f);
    EXPECT_FALSE(hero(0).circleCollider()->enabled());
    EXPECT_TRUE(hero(0).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_NO_DAMAGE));
    // The repeated entry of hero 2 and the entry of enemy 5 must both do nothing, which leaves one
    // heal, 10 + 57 = 67, and one record.
    EnterHealing(2);
    EnterHealing(2);
    EnterHealing(5);
    EXPECT_EQ(hero(2).HP(), 67);
    EXPECT_EQ(RecordedCollisions(CollisionType::HERO_HEAL).size(), 1u);
    // Nothing calls for the end: the ball's time runs out within these 1.6 seconds, and everything
    // it changed on the owner must be restored by then.
    Run(1.6f);
    EXPECT_EQ(ball().Manager(), nullptr);
    EXPECT_FALSE(ball().isActivated);
    EXPECT_FLOAT_EQ(body().mass(), 2.0f);
    EXPECT_FLOAT_EQ(body().drag(), 0.3f);
    EXPECT_TRUE(hero(0).circleCollider()->enabled());
    EXPECT_FALSE(hero(0).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_NO_DAMAGE));
    EXPECT_EQ(hero(0).gameObject()->layer(), MatchLayers::PLAYER1_HERO);

    const std::vector<MoveMessage> moves = FinishMove();
    const auto records = matchtest::SpellRecords(moves);
    // The one spell record names the ally that triggered the ball. The heal is counted among the
    // collisions instead.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].idTarget, hero(1).index);
    const ClientState live = ReadClientState();
    StartWatcher();
    AddPool();
    Replay(moves);
    EXPECT_EQ(ReadClientState(), live);
    EXPECT_EQ(ball().Manager(), nullptr);
}

TEST_F(BouncyBallTest, WithoutHealOnceEveryEntryHeals) {
    Start();
    Become();
    ball().healOnce = false;
    EnterHealing(2);
    EnterHealing(2);
    EXPECT_EQ(hero(2).HP(), 10 + 2 * 57);
}

// Without Launch(0) the owner counts as pushed, so OnMove makes no manager and canDoBouncyBall
// stays false.
TEST_F(BouncyBallTest, AnOwnerPushedByAnotherNeverBecomesABall) {
    Start();
    ball().OnMove();
    EXPECT_EQ(ball().Manager(), nullptr);
    EXPECT_FALSE(ball().canDoBouncyBall);
}

}  // namespace

#include "match/heroes/HeroSoulScript.h"
#include "match/spells/support/SpellNecromency.h"

namespace {

// Hero 0 absorbs the souls of heroes 1 and 2. A soul gives half of its hero's attack and half of
// its base life, kept as two alterations on the owner.
class NecromencyTest : public matchtest::StrikeSupportFixture {
protected:
    void Start() {
        SetSpells(0, HeroSpellsManager::SPELL_NECROMENCY, -1);
        StartDecider();
        AddPool();
    }
    void PrepareClient() override {
        // Odd attacks put both halves on a tie: 3.5 goes up to 4 and 2.5 down to 2. Half-up
        // rounding would give 4 and 3, plain cutting 3 and 2.
        hero(1).heroAttack = 7;
        hero(2).heroAttack = 5;
    }
    SpellNecromency& necro() const {
        return Spell<SpellNecromency>(0, HeroSpellsManager::SPELL_NECROMENCY);
    }
    // Makes a soul without the hero dying, so the hero stays in play and its attack and base life
    // can still be read for the expected bonus.
    HeroSoulScript* SoulOf(int32_t id) {
        engine::GameObject* go = engine::GameObject::Create("Soul");
        auto* soul = go->AddComponent<HeroSoulScript>();
        soul->Init(&hero(id));
        return soul;
    }
    float Caract(const char* key) const {
        return hero(0).heroAlterationMgr.GetCaractAlterationsValue(key);
    }
};

TEST_F(NecromencyTest, TheBonusesRoundHalfToEvenAndAnEnemyHitSpendsThemAll) {
    Start();
    // 0.5 x 7 = 3.5 -> 4, 0.5 x 5 = 2.5 -> 2; half of each base life.
    necro().ApplyBonus(&hero(1));
    EXPECT_EQ(Caract("heroAttack"), 4.0f);
    necro().ApplyBonus(&hero(2));
    EXPECT_EQ(Caract("heroAttack"), 6.0f);
    EXPECT_EQ(Caract("life"),
              static_cast<float>(hero(1).get_baseHP() / 2 + hero(2).get_baseHP() / 2));
    EXPECT_EQ(necro().currentHeroAlteration.size(), 4u);
    // Touching an ally keeps the four alterations, two per soul. Touching enemy 5 removes them all
    // together with the effect.
    Touch(necro(), 1);
    EXPECT_EQ(necro().currentHeroAlteration.size(), 4u);
    Touch(necro(), 5);
    EXPECT_TRUE(necro().currentHeroAlteration.empty());
    EXPECT_EQ(Caract("heroAttack"), 0.0f);
    EXPECT_FALSE(hero(0).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_NECROMENCY));
}

TEST_F(NecromencyTest, AnAbsorbedSoulGivesTheSameBonusesOnTheOtherClient) {
    Start();
    Launch(0);
    necro().OnMove();
    HeroSoulScript* soul = SoulOf(1);
    // The contact only shows the event and remembers the soul's hero. The bonus comes with the
    // tap.
    necro().onCollideWithSoul(soul);
    EXPECT_EQ(necro().heroTarget.get(), &hero(1));
    // A second soul in the same move is ignored.
    necro().onCollideWithSoul(SoulOf(2));
    ASSERT_TRUE(Tap());
    EXPECT_EQ(Caract("heroAttack"), 4.0f);
    EXPECT_TRUE(hero(0).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_NECROMENCY));
    const std::vector<MoveMessage> moves = FinishMove();
    const auto records = matchtest::SpellRecords(moves);
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(SpellArg(records[0], "pop_soul"), std::to_string(hero(1).index));
    EXPECT_EQ(SpellArg(records[1], "qte_absorb"), "qfb");
    const ClientState live = ReadClientState();
    for (const GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        StartWatcher(mode);
        AddPool();
        Replay(moves);
        EXPECT_EQ(ReadClientState(), live);
        // Two alterations are the attack and life of hero 1 alone; the ignored second soul must
        // not add its pair on a watcher.
        EXPECT_EQ(necro().currentHeroAlteration.size(), 2u);
    }
}

// A soul shown and let go in one move and another absorbed in a later one: the other client,
// which starts no move of its own, took the first soul's hero along into the second bonus.
TEST_F(NecromencyTest, ASoulLetGoInAnEarlierMoveAddsNothingToALaterAbsorptionOnTheOtherClient) {
    Start();
    Launch(0);
    necro().OnMove();
    necro().onCollideWithSoul(SoulOf(1));
    ASSERT_EQ(necro().heroTarget.get(), &hero(1));
    // Lets the first soul go without absorbing it. The move is then finished, so the next one
    // starts with a soul already shown and dropped in the record.
    necro().HideQTE(true);
    FinishMove();
    Launch(0);
    necro().OnMove();
    necro().onCollideWithSoul(SoulOf(2));
    ASSERT_TRUE(Tap());
    // 0.5 x 5 = 2.5 -> 2: hero 2's alone.
    EXPECT_EQ(Caract("heroAttack"), 2.0f);
    const std::vector<MoveMessage> moves = FinishMove();
    const ClientState live = ReadClientState();
    for (const GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        StartWatcher(mode);
        AddPool();
        Replay(moves);
        // If hero 1's soul had been carried along, this would read 4 + 2 = 6 instead of 2.
        EXPECT_EQ(Caract("heroAttack"), 2.0f);
        EXPECT_EQ(Caract("life"), static_cast<float>(hero(2).get_baseHP() / 2));
        EXPECT_EQ(ReadClientState(), live);
    }
}

TEST_F(NecromencyTest, NoSoulIsTakenOutsideAMoveOrUnderTheSpore) {
    Start();
    Launch(0);
    // The owner is launched but OnMove has not run yet, so the soul is refused. After OnMove, the
    // spore effect alone is enough to refuse the next one, and neither attempt is recorded.
    necro().onCollideWithSoul(SoulOf(1));
    EXPECT_FALSE(necro().heroTarget);
    necro().OnMove();
    hero(0).spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_SPORE, 2);
    necro().onCollideWithSoul(SoulOf(1));
    EXPECT_FALSE(necro().heroTarget);
    EXPECT_TRUE(matchtest::SpellRecords(SentMoves()).empty());
}

}  // namespace
