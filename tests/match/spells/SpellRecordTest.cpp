// The spell record a dispatch writes, its playback, and who may finish a spell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/Routine.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellPlayback.h"
#include "match/support/TwoClientHarness.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using M = HeroSpellsManager;

// Notes what its playback was handed.
class NotingSpell : public SpellBase {
public:
    using SpellBase::SpellBase;
    // Only notes the call and starts nothing. The arguments are copied, so they can be checked
    // after the playback is over, and null stays null, so a record without arguments is told apart
    // from one with an empty list.
    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override {
        targets.push_back(target);
        args.push_back(spellArgs != nullptr ? std::make_shared<RecordArgs>(*spellArgs) : nullptr);
    }
    // Both lists grow by one entry per playback, so the same index in each belongs to the same
    // call.
    std::vector<GoColliderIndexed*> targets;
    std::vector<std::shared_ptr<RecordArgs>> args;
};

class SpellRecordTest : public matchtest::TwoClientFixture {
protected:
    // Runs for each client that is started, so spell_ is the current client's spell: after
    // StartWatcher it is a new object whose lists are empty.
    void PrepareClient() override {
        spell_ = hero(0).GetSpellMgr()->AddSpellOfClass<NotingSpell>(M::SPELL_FLAG, &hero(0));
    }
    NotingSpell* spell_ = nullptr;
};

TEST_F(SpellRecordTest, ADispatchWithoutArgumentsWritesNoneAndItsPlaybackPassesNone) {
    StartDecider();
    spell_->OnExecution(&hero(5), nullptr);
    EXPECT_TRUE(spell_->IsInProgress());
    EXPECT_TRUE(spell_->isActivated);
    // The spell is finished before the move, as a cast stays in progress until then.
    spell_->FinishSpell();
    const std::vector<MoveMessage> moves = FinishMove();
    const auto records = matchtest::SpellRecords(moves);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].idSpell, M::SPELL_FLAG);
    // Source and target travel as object indexes, not as hero ids 0 to 7, and the other client
    // looks them up in its own list.
    EXPECT_EQ(records[0].idSrc, hero(0).GetIndex());
    EXPECT_EQ(records[0].idTarget, hero(5).GetIndex());
    EXPECT_EQ(records[0].args, nullptr);
    // Without arguments the key is left out of the encoded record altogether, not written with an
    // empty value.
    EXPECT_FALSE(MoveMessage::Encode(records[0]).ContainsKey("SPELL_KEY_ARGS"));

    StartWatcher();
    Replay(moves);
    ASSERT_EQ(spell_->args.size(), 1u);
    EXPECT_EQ(spell_->args[0], nullptr);
    EXPECT_EQ(spell_->targets[0], &hero(5));
    // Playback only repeats: nothing was dispatched on this client.
    EXPECT_FALSE(spell_->IsInProgress());
}

TEST_F(SpellRecordTest, ArgumentsAddedAfterTheDispatchTravelWithTheRecord) {
    StartDecider();
    auto args = std::make_shared<RecordArgs>();
    args->SetInt("first", 1);
    // The dispatch keeps the caller's own object and takes no copy, so an entry added before the
    // move is finished still reaches the record. For the same reason one object must not serve two
    // dispatches that should differ.
    spell_->OnExecution(nullptr, args);
    args->SetInt("late", 2);
    spell_->FinishSpell();
    const auto records = matchtest::SpellRecords(FinishMove());
    ASSERT_EQ(records.size(), 1u);
    ASSERT_NE(records[0].args, nullptr);
    // Entries keep the order in which they were set, and integers are held as text.
    EXPECT_EQ(records[0].args->Entries(),
              (std::vector<RecordArgs::Entry>{{"first", "1"}, {"late", "2"}}));
}

// A move holds 64 spell records; the 65th is not lost but follows in a move of its own.
TEST_F(SpellRecordTest, ASpellRecordPastSixtyFourFollowsInAMoveOfItsOwn) {
    StartDecider();
    for (int i = 0; i < 65; ++i) {
        // A new object for each dispatch: a shared one would leave all the records with the last
        // number.
        auto args = std::make_shared<RecordArgs>();
        args->SetInt("n", i);
        spell_->DispatchSpell(nullptr, args);
    }
    // One finish is enough for all 65 dispatches, since the spell is either in progress or not;
    // the dispatches are not counted.
    spell_->FinishSpell();
    const std::vector<MoveMessage> moves = FinishMove();
    ASSERT_GE(moves.size(), 2u);
    // The full move stands second from the end and the last one carries the remaining record: 65 =
    // 64 + 1.
    EXPECT_EQ(moves[moves.size() - 2].spells.size(), 64u);
    const auto records = matchtest::SpellRecords(moves);
    ASSERT_EQ(records.size(), 65u);
    for (size_t i = 0; i < records.size(); ++i) {
        // Record i still carries number i, so the split across moves neither reorders nor repeats
        // a record.
        EXPECT_EQ(*records[i].args->Find("n"), std::to_string(i));
    }
}

TEST_F(SpellRecordTest, OnlyAClientThatMayDecideFinishesASpell) {
    // The turn is always player 1's, so the only refusal is that of player 2's client in PVP. In
    // the other modes the local side does not matter.
    const struct {
        GameConstants::GAME_MODE mode;
        PLAYER_ID local;
        bool finishes;
    } cases[] = {{GAME_MODE::PVP, PLAYER_ID::PLAYER_1, true},
                 {GAME_MODE::PVP, PLAYER_ID::PLAYER_2, false},
                 {GAME_MODE::LOCAL, PLAYER_ID::PLAYER_2, true},
                 {GAME_MODE::AI, PLAYER_ID::PLAYER_2, true},
                 {GAME_MODE::REPLAY, PLAYER_ID::PLAYER_2, true}};
    StartDecider();
    for (const auto& c : cases) {
        GameConstants::GAME_MODE_CURRENT = c.mode;
        control().player_owner = c.local;
        rounds().player_turn = PLAYER_ID::PLAYER_1;
        // Both flags are set again for each case, because a finish that goes through clears them.
        spell_->isActivated = true;
        spell_->setInProgress(true);
        spell_->FinishSpell();
        EXPECT_EQ(spell_->IsInProgress(), !c.finishes) << static_cast<int>(c.mode);
        EXPECT_EQ(spell_->isActivated, !c.finishes) << static_cast<int>(c.mode);
    }
    // Not in progress: nothing, even for the deciding client.
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::PVP;
    // The same mode and side as the first case, which did finish, so only the missing progress can
    // hold this one back.
    control().player_owner = PLAYER_ID::PLAYER_1;
    spell_->setInProgress(false);
    spell_->isActivated = true;
    spell_->FinishSpell();
    EXPECT_TRUE(spell_->isActivated);
}

TEST_F(SpellRecordTest, AFinishAfterADelayWaitsThenLetsTheHeroCollideAgain) {
    StartDecider();
    spell_->DispatchSpell(nullptr, nullptr);
    hero(0).isRespawningWithoutCollision = true;
    // The routine runs on the hero and waits 0.5 s, or 30 frames: at 20 it is still waiting, at 40
    // it has finished the spell and given the collisions back.
    hero(0).StartCoroutine(spell_->FinishSpellAfterDelay(0.5f));
    Frames(20);
    EXPECT_TRUE(spell_->IsInProgress());
    EXPECT_TRUE(hero(0).isRespawningWithoutCollision);
    Frames(20);
    EXPECT_FALSE(spell_->IsInProgress());
    EXPECT_FALSE(hero(0).isRespawningWithoutCollision);
}

TEST_F(SpellRecordTest, ARosterGivesEachIdOnceAndNothingForAnUnknownSpell) {
    // The same id in both slots gives one spell, and -1 gives none.
    SetSpells(0, M::SPELL_POISON, M::SPELL_POISON);
    SetSpells(1, -1, M::SPELL_BOUNCE);
    StartDecider();
    // The fixture's own spell comes after the roster's.
    EXPECT_EQ(hero(0).GetSpellMgr()->SpellIDs(),
              (std::vector<int32_t>{M::SPELL_POISON, M::SPELL_FLAG}));
    EXPECT_EQ(hero(1).GetSpellMgr()->SpellIDs(), std::vector<int32_t>{M::SPELL_BOUNCE});
}

// --- playback of records from the other client ---

class SpellPlaybackTest : public SpellRecordTest {
protected:
    // A record of hero 0's spell, as side 1's client would write it.
    MoveRecordFormat::SpellInfo Record(bool withArgs) const {
        MoveRecordFormat::SpellInfo r;
        // The index is read from the current client's hero, so a client must be started before a
        // record is built.
        r.idSrc = hero(0).GetIndex();
        r.idSpell = M::SPELL_FLAG;
        if (withArgs) {
            auto args = std::make_shared<RecordArgs>();
            args->SetInt("target", 5);
            r.args = args;
        }
        return r;
    }
};

TEST_F(SpellPlaybackTest, ARecordNamingNothingThatExistsIsLoggedAndDropped) {
    StartWatcher();
    // The size of the list is the first index that names no object.
    const int32_t objects = static_cast<int32_t>(sync().goList.size());
    const struct {
        const char* name;
        int32_t idSrc;
        int32_t idSpell;
        int32_t idTarget;
        const char* logged;
    } cases[] = {
        {"spell id past the table", 0, M::kSpellCount, -1, "no such spell id"},
        {"negative spell id", 0, -1, -1, "no such spell id"},
        {"source past the list", objects, M::SPELL_FLAG, -1, "the source is not a hero"},
        {"negative source", -5, M::SPELL_FLAG, -1, "the source is not a hero"},
        {"target past the list", 0, M::SPELL_FLAG, objects + 3, "no such target"},
    };
    for (const auto& c : cases) {
        // The records carry arguments, so none of them can be refused by the rule on whose move is
        // playing, which drops only records without them.
        MoveRecordFormat::SpellInfo r = Record(true);
        // A source of 0 in the table means hero 0's real index, which Record has already filled
        // in; any other value replaces it.
        if (c.idSrc != 0) {
            r.idSrc = c.idSrc;
        }
        r.idSpell = c.idSpell;
        r.idTarget = c.idTarget;
        // The warning is announced before the call that must log it; the check after the loop
        // fails if any of the five did not come.
        core::Log::ExpectMessage(core::LogLevel::Warning, c.logged);
        EXPECT_FALSE(SpellPlayback::Play(r)) << c.name;
    }
    EXPECT_TRUE(spell_->args.empty());
    EXPECT_TRUE(core::Log::UnmetExpectations().empty());
}

TEST_F(SpellPlaybackTest, AgainstAPersonAnActivationCountsOnlyForTheSidePlayingItsMove) {
    // The record is always hero 0's, a hero of player 1. In PVP, while player 2 is playing, it is
    // dropped without arguments and played with them; in REPLAY the side is not checked.
    const struct {
        GAME_MODE mode;
        PLAYER_ID playing;
        bool withArgs;
        bool played;
    } cases[] = {{GAME_MODE::PVP, PLAYER_ID::PLAYER_1, false, true},
                 {GAME_MODE::PVP, PLAYER_ID::PLAYER_2, false, false},
                 {GAME_MODE::PVP, PLAYER_ID::PLAYER_2, true, true},
                 {GAME_MODE::REPLAY, PLAYER_ID::PLAYER_2, false, true}};
    StartWatcher();
    // A running total, because all the cases use the same spell: a refused record must leave the
    // count where it was.
    size_t expected = 0;
    for (const auto& c : cases) {
        GameConstants::GAME_MODE_CURRENT = c.mode;
        rounds().player_turn = c.playing;
        if (!c.played) {
            core::Log::ExpectMessage(core::LogLevel::Warning, "whose move is not playing");
        }
        EXPECT_EQ(SpellPlayback::Play(Record(c.withArgs)), c.played)
            << static_cast<int>(c.mode) << " " << c.withArgs;
        expected += c.played ? 1 : 0;
        EXPECT_EQ(spell_->args.size(), expected);
    }
    // Playing records back adds nothing to this client's own moves, so nothing would be sent back
    // to the other side.
    EXPECT_TRUE(Moves().empty());
}

}  // namespace
