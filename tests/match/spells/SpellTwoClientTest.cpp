// A spell decided on one client reaches the same lives, effects and alterations on the other
// side's client and on a replay viewer, through its records alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/heroes/HeroScript.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellArgsReader.h"
#include "match/support/ReplayHarness.h"
#include "match/support/TwoClientHarness.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;

// An automatic spell in the shape the real ones take: it decides its outcome live (damage,
// a timed effect and a stat alteration on the target), records the damage as a damage record
// and the rest as its spell record; its playback applies what the record says and deals
// nothing itself.
class StrikingSpell : public SpellBase {
public:
    using SpellBase::SpellBase;

    void Strike(HeroScript& target, int32_t damage) {
        auto args = std::make_shared<RecordArgs>();
        args->SetInt("target", target.uniqueID);
        OnExecution(nullptr, args);
        target.LoseHP(damage, heroOwner.get(), nullptr, 1);
        auto damageArgs = std::make_shared<RecordArgs>();
        damageArgs->SetInt(std::string(MoveRecordFormat::Name(
                               MoveRecordFormat::CollisionKeyArgsAdditional::COL_KEY_DMG_VALUE)),
                           damage);
        Network_Synchronizator::Instance()->AddCollisionInfo_Sampler(
            heroOwner.get(), &target, {0.0f, 0.0f}, MoveRecordFormat::CollisionType::HERO_DAMAGE,
            damageArgs);
        Apply(target);
        // Added after the dispatch: it still travels with the record.
        args->SetInt("stack", 2);
        FinishSpell();
    }

    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override {
        (void)target;
        ++replays;
        HeroScript* hit = SpellArgsReader::ReadHero(spellArgs, "target");
        if (hit != nullptr && SpellArgsReader::ReadInt(spellArgs, "stack") == 2) {
            Apply(*hit);
            if (dealsDamageOnReplay) {
                hit->LoseHP(150, heroOwner.get(), nullptr, 1);
            }
        }
    }

    int replays = 0;
    // A faulty playback that decides the damage again instead of leaving it to its record.
    bool dealsDamageOnReplay = false;

private:
    void Apply(HeroScript& target) {
        target.spellEffectMgr.AddSpellEffect(this, Effects::SPELL_EFFECT_EXPLOSION, 2);
        target.heroAlterationMgr.AddAlterationCaract("speed", -0.5f, 2);
        target.heroAlterationMgr.AddAlterationSpecial(ALT::ALT_QTE_BREAK, 1);
    }
};

class SpellTwoClientTest : public matchtest::ReplayFixture {
protected:
    void PrepareClient() override {
        spell_ = hero(0).GetSpellMgr()->AddSpellOfClass<StrikingSpell>(
            HeroSpellsManager::SPELL_HAMMER_HIT, &hero(0));
    }

    // The deciding client's move: hero 0's spell strikes hero 5 for 150.
    std::vector<MoveMessage> DecideStrike(matchtest::ClientState& live) {
        SetSpells(0, HeroSpellsManager::SPELL_OCTOPUS, -1);
        StartDecider();
        const matchtest::ClientState start = matchtest::ReadClientState();
        spell_->Strike(hero(5), 150);
        std::vector<MoveMessage> moves = FinishMove();
        live = matchtest::ReadClientState();
        EXPECT_EQ(live.heroes[5].hp, start.heroes[5].hp - 150);
        EXPECT_EQ(live.heroes[5].effects.size(), 1u);
        EXPECT_EQ(matchtest::SpellRecords(moves).size(), 1u);
        EXPECT_FALSE(spell_->IsInProgress());
        return moves;
    }

    StrikingSpell* spell_ = nullptr;
};

TEST_F(SpellTwoClientTest, TheOtherSidesClientReachesTheSameStateFromTheRecords) {
    matchtest::ClientState live;
    const std::vector<MoveMessage> moves = DecideStrike(live);
    StartWatcher();
    // The roster's spell and the test's own both sit on the hero, in that order.
    ASSERT_EQ(hero(0).GetSpellMgr()->GetSpellByIndex(0)->id, HeroSpellsManager::SPELL_OCTOPUS);
    Replay(moves);
    EXPECT_EQ(spell_->replays, 1);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(SpellTwoClientTest, AReplayViewerReachesTheSameStateFromTheStoredMoves) {
    matchtest::ClientState live;
    const std::vector<MoveMessage> moves = DecideStrike(live);
    WatchReplay(moves);
    EXPECT_EQ(spell_->replays, 1);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(SpellTwoClientTest, APlaybackThatDealsTheDamageAgainIsCaught) {
    matchtest::ClientState live;
    const std::vector<MoveMessage> moves = DecideStrike(live);
    StartWatcher();
    spell_->dealsDamageOnReplay = true;
    Replay(moves);
    const matchtest::ClientState watched = matchtest::ReadClientState();
    EXPECT_NE(watched, live);
    EXPECT_EQ(watched.heroes[5].hp, live.heroes[5].hp - 150);
}

}  // namespace
