/*
 * Drives the move recorder through whole recordings and checks what reaches the other client. The
 * fixture puts the hub and its sender on one object, and a fake host stands in for the match and
 * keeps each request. A test starts a recording, moves heroes, steps the clock to take samples,
 * adds records and stops; the message is then parsed back with MoveMessage::Read, so its layout is
 * checked along with its values. Objects are named in messages by their place in goList, so the
 * lists must be filled before the first step. The game mode and the time scale are static and
 * outlive a test.
 */
#include "match/sync/Network_Synchronizator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/api/GameConstants.h"
#include "match/session/GoColliderIndexed.h"
#include "match/sync/record/MoveMessage.h"
#include "support/EngineFixture.h"

namespace {

using CT = NetSync_SampleAndSend::CollisionType;
using platform::SocketObject;

// The match session around the recorder, as the tests set it.
class FakeHost : public MoveSyncHost {
public:
    // Local and turn side start equal, so a recording is allowed in PVP until a test changes one
    // of them.
    int32_t local = 1;
    int32_t turn = 1;
    int32_t gold = 250;
    // Grows in step with the list of arguments below: entry i of both belongs to the same request.
    std::vector<std::string> codes;
    std::vector<SocketObject> sent;
    // Only counted: the fake does not stop the recorder when forced, so whatever changes in the
    // hub's timer afterwards is the hub's own doing.
    int forced = 0;
    int released = 0;
    std::vector<engine::GameObject*> shown;

    int32_t LocalSide() const override { return local; }
    int32_t TurnSide() const override { return turn; }
    int32_t LocalGold() const override { return gold; }
    // Keeps a copy of the arguments, so a test can still read a message after later ones have gone
    // out.
    void SendRequestToServer(const std::string& rqName, const SocketObject& args) override {
        codes.push_back(rqName);
        sent.push_back(args);
    }
    // What a hero brought back at the move's end sets off (its items' records), if anything.
    std::function<void()> onRelease;
    // Runs the callback inside the hub's closing of a move, so the callback may call back into the
    // hub before Stop_Sampler has returned.
    void ReleaseHeroesWaitingEndMove() override {
        ++released;
        if (onRelease) {
            onRelease();
        }
    }
    void ShowDamage(engine::GameObject* hero) override { shown.push_back(hero); }
    void ForceStopSampler() override { ++forced; }
};

// Three heroes and then a tower, giving indexes 0 to 2 and 3. The tower is in goList only: it can
// be named in records but has no place in the samples.
class Network_SynchronizatorTest : public testsupport::EngineFixture {
protected:
    static constexpr int kHeroes = 3;

    void SetUp() override {
        EngineFixture::SetUp();
        // Set again for each test, because the mode is static and some tests switch it to LOCAL or
        // REPLAY.
        GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
        engine::GameObject* sync = engine::GameObject::Create("Sync");
        hub = sync->AddComponent<Network_Synchronizator>();
        sender = sync->AddComponent<NetSync_SampleAndSend>();
        hub->netSync_SampleSend = sender;
        // One sample every 0.05 s, so Step(0.05) takes exactly one.
        hub->sampleTimeRate = 0.05f;
        hub->SetHost(&host);
        // Heroes sit in a container away from the origin: samples are local positions.
        engine::GameObject* container = engine::GameObject::Create("Heroes");
        // With world positions hero 2 would read (520, 495) in a sample instead of (20, -5), so a
        // mix-up of the two cannot pass unnoticed.
        container->transform()->SetLocalPosition({500.0f, 500.0f, 0.0f});
        for (int i = 0; i < kHeroes; ++i) {
            engine::GameObject* h =
                engine::GameObject::Create("Hero" + std::to_string(i), container->transform());
            h->transform()->SetLocalPosition({10.0f * static_cast<float>(i), -5.0f, 0.0f});
            heroes.push_back(h->AddComponent<GoColliderIndexed>());
            // The order of insertion decides the index, and heroes go into both lists in the same
            // order, so hero i has index i in each.
            hub->goList.emplace_back(h);
            hub->goHeroesList.emplace_back(h);
        }
        engine::GameObject* tower = engine::GameObject::Create("Tower");
        towerIndexed = tower->AddComponent<GoColliderIndexed>();
        hub->goList.emplace_back(tower);
        // Indexes are handed out during this step, so every entry has to be in goList by now.
        Step(1.0 / 60.0);  // the hub and the sender start
    }

    void TearDown() override {
        // The host is a member of the fixture and the hub holds only its address, so it is
        // detached while the hub can still be reached.
        hub->SetHost(nullptr);
        EngineFixture::TearDown();
    }

    // Changes the position at once but takes no sample; the recorder sees it at the next step that
    // is due for one, or at the stop.
    void MoveHero(int i, float dx, float dy) {
        engine::Transform* t = heroes[static_cast<size_t>(i)]->transform();
        const core::Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x + dx, p.y + dy, p.z});
    }

    // Parses the newest message against the sizes of this scene, four objects and three heroes.
    // Call it only after something was sent. Any parse warning fails the test, and a message that
    // cannot be read yields an empty move so that the caller can go on.
    MoveMessage LastMove() {
        EXPECT_FALSE(host.sent.empty());
        std::vector<std::string> warnings;
        auto move = MoveMessage::Read(
            host.sent.back(), {static_cast<int32_t>(hub->goList.size()), kHeroes}, warnings);
        EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings[0]);
        EXPECT_TRUE(move.has_value());
        return move.value_or(MoveMessage{});
    }

    FakeHost host;
    Network_Synchronizator* hub = nullptr;
    NetSync_SampleAndSend* sender = nullptr;
    std::vector<GoColliderIndexed*> heroes;
    GoColliderIndexed* towerIndexed = nullptr;
};

TEST_F(Network_SynchronizatorTest, NumbersTheSynchronisedObjectsInListOrder) {
    for (int i = 0; i < kHeroes; ++i) {
        EXPECT_EQ(heroes[static_cast<size_t>(i)]->GetIndex(), i);
        EXPECT_EQ(hub->GetCollider(i), heroes[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(towerIndexed->GetIndex(), kHeroes);
    // Both sides of the range: -1, and 4, which is one past the tower at index 3.
    EXPECT_EQ(hub->GetCollider(-1), nullptr);
    EXPECT_EQ(hub->GetCollider(kHeroes + 1), nullptr);
    EXPECT_TRUE(hub->isColliderInGoList(towerIndexed->gameObject()));
    EXPECT_FALSE(hub->isColliderInGoList(nullptr));
    EXPECT_FALSE(hub->isColliderInGoList(engine::GameObject::Create("Elsewhere")));
}

TEST_F(Network_SynchronizatorTest, AnEntryWithoutAnIndexedPartStopsTheNumberingWithAnError) {
    // A second hub is needed because the fixture's own has already numbered its list.
    engine::GameObject* other = engine::GameObject::Create("Hub2");
    auto* second = other->AddComponent<Network_Synchronizator>();
    engine::GameObject* a = engine::GameObject::Create("A");
    auto* ia = a->AddComponent<GoColliderIndexed>();
    engine::GameObject* plain = engine::GameObject::Create("Decor");
    engine::GameObject* c = engine::GameObject::Create("C");
    auto* ic = c->AddComponent<GoColliderIndexed>();
    second->goList = {engine::Ref<engine::GameObject>(a), engine::Ref<engine::GameObject>(plain),
                      engine::Ref<engine::GameObject>(c)};
    core::LogCapture log;
    core::Log::ExpectMessage(core::LogLevel::Error, "No component GoColliderIndexed");
    Step(1.0 / 60.0);
    EXPECT_TRUE(
        log.Contains(core::LogLevel::Error,
                     "No component GoColliderIndexed in element of goList : index = 1 Decor"));
    EXPECT_EQ(ia->GetIndex(), 0);
    // Numbering ends at the faulty entry instead of skipping it: A gets 0, and C after it keeps
    // -1, the value of an object without an index.
    EXPECT_EQ(ic->GetIndex(), -1);
    core::Log::ClearExpectations();
}

TEST_F(Network_SynchronizatorTest, ALaunchAloneSendsSevenSectionsWithTheLaunchAndTheStop) {
    hub->Start_Sampler("launch");
    hub->AddCollisionInfo_Sampler(heroes[1], nullptr, {3.5f, -2.0f}, CT::SELECTED_HERO);
    MoveHero(1, 30.0f, 0.0f);
    Step(0.05);
    // The stop takes a sample of its own, which makes three: one at the start, one from the step
    // and this one.
    hub->Stop_Sampler("idle");

    ASSERT_EQ(host.codes, std::vector<std::string>{"2"});
    const SocketObject& sent = host.sent.back();
    EXPECT_EQ(sent.GetKeys(), (std::vector<std::string>{"zipped", "msgID"}));
    EXPECT_EQ(sent.GetInt("msgID"), 0);
    // The seven parts are present even though four kinds of record are empty in this move.
    EXPECT_EQ(sent.GetSocketArray("zipped").Size(), 7u);
    const MoveMessage m = LastMove();
    ASSERT_EQ(m.samples.size(), 3u);
    // First and last: every hero, absolute and local; in between only the hero that moved.
    ASSERT_EQ(m.samples[0].size(), 3u);
    EXPECT_EQ(m.samples[0][2], (MoveMessage::SampleEntry{2, 20.0f, -5.0f}));
    // The middle entry holds the change (30, 0), while the last sample gives the place reached, 10
    // + 30 = 40.
    EXPECT_EQ(m.samples[1], (std::vector<MoveMessage::SampleEntry>{{1, 30.0f, 0.0f}}));
    ASSERT_EQ(m.samples[2].size(), 3u);
    EXPECT_EQ(m.samples[2][1], (MoveMessage::SampleEntry{1, 40.0f, -5.0f}));
    ASSERT_EQ(m.collisions.size(), 2u);
    EXPECT_EQ(m.collisions[0].type, CT::SELECTED_HERO);
    EXPECT_EQ(m.collisions[0].idSrc, 1);
    // A null target is written as -1 and the record is kept, unlike a target that exists but has
    // no index.
    EXPECT_EQ(m.collisions[0].idTarget, -1);
    // The position comes back with both signs turned: (3.5, -2) was recorded and (-3.5, 2) is
    // read.
    EXPECT_EQ(m.collisions[0].collisionPosition.x, -3.5f);
    EXPECT_EQ(m.collisions[0].collisionPosition.y, 2.0f);
    EXPECT_EQ(m.collisions[1].type, CT::STOP_SAMPLER);
    // Turning the sign of a zero would give -0, which compares equal to 0, so only the sign bit
    // can tell them apart.
    EXPECT_FALSE(std::signbit(m.collisions[1].collisionPosition.x));
    EXPECT_FALSE(std::signbit(m.collisions[1].collisionPosition.y));
    EXPECT_TRUE(m.spells.empty() && m.items.empty() && m.playerSpells.empty() &&
                m.entities.empty());
    ASSERT_TRUE(m.gold.has_value());
    EXPECT_EQ(m.gold->playerId, 1);
    EXPECT_EQ(m.gold->value, 250);
    EXPECT_EQ(sender->golds, 250);
    EXPECT_FALSE(hub->isSamplerActive);
    EXPECT_EQ(host.released, 1);
    EXPECT_EQ(host.shown.size(), 3u);
    // -1 means the watchdog is off; from 0 upwards it is counting.
    EXPECT_EQ(hub->timeToForceStopSampler, -1.0f);
}

TEST_F(Network_SynchronizatorTest, SamplesAtMostOncePerFrameAndCarriesTheRemainder) {
    hub->Start_Sampler("launch");
    EXPECT_EQ(sender->currentSample_Index, 1);
    // 0.12 s would cover two periods, but one frame takes one sample and 0.12 - 0.05 = 0.07 is
    // carried over. The next step makes 0.08, enough for another sample, and leaves 0.03; the last
    // makes 0.04, which is too little.
    Step(0.12);
    EXPECT_EQ(sender->currentSample_Index, 2);
    EXPECT_NEAR(sender->globalTimer, 0.07f, 1e-5f);
    Step(0.01);
    EXPECT_EQ(sender->currentSample_Index, 3);
    EXPECT_NEAR(sender->globalTimer, 0.03f, 1e-5f);
    Step(0.01);
    EXPECT_EQ(sender->currentSample_Index, 3);
}

TEST_F(Network_SynchronizatorTest, InBetweenSamplesHoldOnlyChangesOverTwoAgainstTheLastRawSample) {
    hub->Start_Sampler("launch");
    // The limit applies to each axis by itself: the distance moved here is about 2.24, yet neither
    // x nor y goes over 2, so nothing is sent.
    MoveHero(0, 2.0f, 1.0f);   // exactly 2.0: left out
    MoveHero(1, 2.01f, 0.0f);  // over: its change is sent
    MoveHero(2, 0.0f, -2.5f);
    Step(0.05);
    // The comparison base moves on with each sample, even for a hero that was left out of it, so
    // slow drift never adds up to an entry.
    MoveHero(0, 1.5f, 0.0f);  // 3.5 since the first sample, 1.5 since the last: left out
    Step(0.05);
    hub->Stop_Sampler("idle");
    const MoveMessage m = LastMove();
    ASSERT_EQ(m.samples.size(), 4u);
    ASSERT_EQ(m.samples[1].size(), 2u);
    EXPECT_EQ(m.samples[1][0].id, 1);
    EXPECT_NEAR(m.samples[1][0].x, 2.01f, 1e-5f);
    EXPECT_EQ(m.samples[1][1], (MoveMessage::SampleEntry{2, 0.0f, -2.5f}));
    EXPECT_TRUE(m.samples[2].empty());
    // The closing absolute sample makes up for the changes left out: 0 + 2 + 1.5 = 3.5 and -5 + 1
    // = -4.
    EXPECT_EQ(m.samples[3][0], (MoveMessage::SampleEntry{0, 3.5f, -4.0f}));
}

TEST_F(Network_SynchronizatorTest, AHeroThatSlidAfterTheLastSampleIsPutBackWhereTheMoveLeftIt) {
    hub->Start_Sampler("launch");
    MoveHero(1, 30.0f, 0.0f);
    Step(0.05);
    hub->Stop_Sampler("idle");
    const MoveMessage m = LastMove();
    // The closing sample lists every hero in index order, so position 1 is hero 1, here at (40,
    // -5).
    const MoveMessage::SampleEntry last = m.samples.back()[1];
    // Pushed out of an overlap once the move was sent: the other client never sees it.
    MoveHero(1, 0.3f, -0.2f);
    // Compared exactly below: the hero has to stand on the very floats that were sent, not merely
    // near them.
    hub->KeepRecordedPlaces();
    const core::Vector3 p = heroes[1]->transform()->localPosition();
    EXPECT_EQ(p.x, last.x);
    EXPECT_EQ(p.y, last.y);
    // Once only: a later slide (the opponent's move playing here) is left alone.
    MoveHero(1, 5.0f, 0.0f);
    hub->KeepRecordedPlaces();
    EXPECT_EQ(heroes[1]->transform()->localPosition().x, last.x + 5.0f);
    // A new recording forgets the places of the last one.
    hub->Start_Sampler("launch");
    MoveHero(1, 1.0f, 0.0f);
    hub->KeepRecordedPlaces();
    EXPECT_EQ(heroes[1]->transform()->localPosition().x, last.x + 6.0f);
}

TEST_F(Network_SynchronizatorTest, StopsSamplingAt512AndSendsTheLastAbsolute) {
    hub->sampleTimeRate = 0.001f;
    sender->SampleTimeRate = 0.001f;
    hub->Start_Sampler("launch");
    // Each step is longer than the period and so takes one sample. With the one from the start,
    // the limit of 512 is reached after 511 steps, and the other 19 add nothing.
    for (int i = 0; i < 530; ++i) {
        MoveHero(0, 3.0f, 0.0f);
        Step(0.005);
        hub->Start_Sampler("keep the watchdog away");
    }
    EXPECT_EQ(sender->currentSample_Index, 512);
    hub->Stop_Sampler("idle");
    const MoveMessage m = LastMove();
    ASSERT_EQ(m.samples.size(), 512u);
    EXPECT_EQ(m.samples[510], (std::vector<MoveMessage::SampleEntry>{{0, 3.0f, 0.0f}}));
    ASSERT_EQ(m.samples[511].size(), 3u);
    // The hero has moved 530 times by the stop, but the last sample shows 511 moves, x = 1533: it
    // is the 512th sample turned absolute, not a new one taken at the stop.
    EXPECT_EQ(m.samples[511][0].x, 3.0f * 511.0f);
}

// A table that fills up loses nothing (a long move of the chain's and the cloak's records wrote
// more than 64 item records, and the rest were lost to the other client): the record and every
// later one of the move, whatever its table, follow in order in moves of their own sent right
// after, each within the limits, the move's stop last.
TEST_F(Network_SynchronizatorTest, RecordsPastAFullTableFollowInMovesOfTheirOwnInOrder) {
    hub->Start_Sampler("launch");
    // Makes 150 item records and 15 collisions, one after every tenth item starting with the
    // first; the stop adds a 16th collision.
    for (int i = 0; i < 150; ++i) {
        hub->AddItemInfo_Sampler(1, i, 0, 0);
        if (i % 10 == 0) {
            hub->AddCollisionInfo_Sampler(heroes[0], heroes[1], {0.0f, 0.0f}, CT::HERO_OBSTACLE);
        }
    }
    const size_t before = host.sent.size();
    hub->Stop_Sampler("idle");
    // 150 items at 64 to a move need three messages: 64, 64 and 22.
    ASSERT_EQ(host.sent.size(), before + 3);
    std::vector<int32_t> items;
    std::vector<CT> collisions;
    std::vector<size_t> itemsPerMove;
    for (size_t k = before; k < host.sent.size(); ++k) {
        std::vector<std::string> warnings;
        const auto move = MoveMessage::Read(
            host.sent[k], {static_cast<int32_t>(hub->goList.size()), kHeroes}, warnings);
        ASSERT_TRUE(move.has_value());
        // The text after << is evaluated only when the check fails, and then there is a first
        // warning to show.
        EXPECT_TRUE(warnings.empty()) << warnings[0];
        EXPECT_GE(move->samples.size(), 2u);
        itemsPerMove.push_back(move->items.size());
        // In each move the records keep the order they were written in, across the tables.
        float last = -1.0f;
        size_t c = 0;
        for (const auto& item : move->items) {
            // Merges the two tables by time: collisions earlier than the item are passed first,
            // and each offset must be strictly greater than the one before. The start value -1
            // lets a first record at offset 0 through.
            while (c < move->collisions.size() &&
                   move->collisions[c].timeOffset < item.timeOffset) {
                EXPECT_GT(move->collisions[c].timeOffset, last);
                last = move->collisions[c++].timeOffset;
            }
            EXPECT_GT(item.timeOffset, last);
            last = item.timeOffset;
            items.push_back(item.idItem);
        }
        for (const auto& collision : move->collisions) {
            collisions.push_back(collision.type);
        }
    }
    EXPECT_EQ(itemsPerMove, (std::vector<size_t>{64, 64, 22}));
    ASSERT_EQ(items.size(), 150u);
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(items[static_cast<size_t>(i)], i);
    }
    ASSERT_EQ(collisions.size(), 16u);
    EXPECT_EQ(collisions.back(), CT::STOP_SAMPLER);
    EXPECT_EQ(std::count(collisions.begin(), collisions.end(), CT::STOP_SAMPLER), 1);
    // The closing work runs once for the whole move, not once for each message it was split into.
    EXPECT_EQ(host.released, 1);
    // The next move starts with empty tables.
    hub->Start_Sampler("again");
    hub->AddItemInfo_Sampler(1, 7, 0, 0);
    hub->Stop_Sampler("idle");
    EXPECT_EQ(LastMove().items.size(), 1u);
}

TEST_F(Network_SynchronizatorTest, ATargetWithoutAnIndexCancelsOnlyItsRecord) {
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    // Created after the numbering and not in goList, so its index stays -1.
    auto* unindexed = loose->AddComponent<GoColliderIndexed>();
    hub->Start_Sampler("launch");
    hub->AddCollisionInfo_Sampler(heroes[0], unindexed, {1.0f, 1.0f}, CT::HERO_OBSTACLE);
    // A missing source does not cancel a record: it is written as -1, and the target keeps its
    // index 2.
    hub->AddCollisionInfo_Sampler(nullptr, heroes[2], {1.0f, 1.0f}, CT::TOWERSHOOT_HERO);
    hub->AddSpellInfo_Sampler(heroes[0], 4, unindexed);  // a spell's target -1 does not cancel
    auto args = std::make_shared<RecordArgs>();
    args->SetInt("COL_KEY_DMG_VALUE", 12).SetBool("COL_KEY_IMPACT_FEDDBACK", false);
    hub->AddCollisionInfo_Sampler(heroes[0], heroes[1], {0.0f, 0.0f}, CT::HERO_OPPHERO, args);
    hub->Stop_Sampler("idle");
    const MoveMessage m = LastMove();
    // The record without a source, the hit with arguments and the stop; the one aimed at the
    // unindexed object is gone.
    ASSERT_EQ(m.collisions.size(), 3u);
    EXPECT_EQ(m.collisions[0].idSrc, -1);
    EXPECT_EQ(m.collisions[0].idTarget, 2);
    ASSERT_TRUE(m.collisions[1].args);
    EXPECT_EQ(*m.collisions[1].args->Find("COL_KEY_DMG_VALUE"), "12");
    // Arguments are read back as text, and a false boolean is spelled with a capital F.
    EXPECT_EQ(*m.collisions[1].args->Find("COL_KEY_IMPACT_FEDDBACK"), "False");
    ASSERT_EQ(m.spells.size(), 1u);
    EXPECT_EQ(m.spells[0].idTarget, -1);
}

TEST_F(Network_SynchronizatorTest, OffsetsAreScaledGameTimeSinceTheFirstSample) {
    engine::Time::SetTimeScale(0.5f);
    hub->Start_Sampler("launch");
    // 0.2 s at half speed is 0.1 s of game time, which is the offset expected for both the entity
    // and the stop.
    Step(0.2);
    hub->AddEntityInfo_Sampler(1, 9);
    hub->Stop_Sampler("idle");
    const MoveMessage m = LastMove();
    ASSERT_EQ(m.entities.size(), 1u);
    EXPECT_NEAR(m.entities[0].timeOffset, 0.1f, 1e-5f);
    EXPECT_NEAR(m.collisions.back().timeOffset, 0.1f, 1e-5f);
    // The scale is static, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

// Records written in one frame, in any tables, carry offsets in the order they were written,
// each one float step after the one before; a later frame's records take that frame's time.
TEST_F(Network_SynchronizatorTest, RecordsOfOneFrameAreOffsetInTheOrderTheyWereWritten) {
    hub->Start_Sampler("launch");
    Step(0.1);
    hub->AddSpellInfo_Sampler(heroes[0], 2, heroes[1]);
    hub->AddCollisionInfo_Sampler(heroes[1], nullptr, {0.0f, 0.0f}, CT::HERO_DEATH);
    hub->AddEntityInfo_Sampler(1, 9);
    hub->AddCollisionInfo_Sampler(towerIndexed, heroes[1], {0.0f, 0.0f}, CT::TOWERSHOOT_HERO);
    Step(0.1);
    hub->AddItemInfo_Sampler(1, 2, 3, 4);
    hub->Stop_Sampler("idle");
    const MoveMessage m = LastMove();
    ASSERT_EQ(m.spells.size(), 1u);
    ASSERT_EQ(m.collisions.size(), 3u);  // the death, the shot, the stop
    ASSERT_EQ(m.entities.size(), 1u);
    ASSERT_EQ(m.items.size(), 1u);
    const float spell = m.spells[0].timeOffset;
    EXPECT_NEAR(spell, 0.1f, 1e-5f);
    // The four records of this frame would all read 0.1 and lose their order across tables. The
    // smallest possible float steps keep it: spell, death, entity, shot.
    EXPECT_EQ(m.collisions[0].timeOffset, std::nextafter(spell, 1.0f));
    EXPECT_EQ(m.entities[0].timeOffset, std::nextafter(m.collisions[0].timeOffset, 1.0f));
    EXPECT_EQ(m.collisions[1].timeOffset, std::nextafter(m.entities[0].timeOffset, 1.0f));
    EXPECT_NEAR(m.items[0].timeOffset, 0.2f, 1e-5f);
    // The stop falls in the same frame as the item, so it too has to be moved past it to remain
    // the last record.
    EXPECT_GT(m.collisions[2].timeOffset, m.items[0].timeOffset);
}

TEST_F(Network_SynchronizatorTest, RecordsWrittenBeforeTheStartNeverReachAMessage) {
    hub->AddCollisionInfo_Sampler(heroes[0], heroes[1], {0.0f, 0.0f}, CT::HERO_OPPHERO);
    hub->AddItemInfo_Sampler(1, 2, 3, 4);
    hub->Start_Sampler("launch");
    hub->Stop_Sampler("idle");
    const MoveMessage m = LastMove();
    ASSERT_EQ(m.collisions.size(), 1u);
    EXPECT_EQ(m.collisions[0].type, CT::STOP_SAMPLER);
    EXPECT_TRUE(m.items.empty());
}

TEST_F(Network_SynchronizatorTest, ASecondStartKeepsTheTablesAndRestartsTheWatchdog) {
    hub->Start_Sampler("launch");
    hub->AddCollisionInfo_Sampler(heroes[0], nullptr, {0.0f, 0.0f}, CT::SELECTED_HERO);
    Advance(3.0);
    hub->Start_Sampler("spell");
    // 0 is an armed watchdog that has just been restarted, not one that is off.
    EXPECT_EQ(hub->timeToForceStopSampler, 0.0f);
    Advance(3.0);
    // Six seconds have passed in all, well over the limit, but only three since the second start.
    EXPECT_EQ(host.forced, 0);
    hub->Stop_Sampler("idle");
    const MoveMessage m = LastMove();
    ASSERT_EQ(m.collisions.size(), 2u);
    EXPECT_EQ(m.collisions[0].type, CT::SELECTED_HERO);
}

TEST_F(Network_SynchronizatorTest, TheWatchdogForcesTheStopOnceAfterThreeAndAHalfSeconds) {
    hub->Start_Sampler("launch");
    // Just short of the 3.5 s limit; the next 0.1 s brings it to 3.55 and over.
    Advance(3.45);
    EXPECT_EQ(host.forced, 0);
    Advance(0.1);
    EXPECT_EQ(host.forced, 1);
    EXPECT_EQ(hub->timeToForceStopSampler, -1.0f);
    Advance(5.0);
    EXPECT_EQ(host.forced, 1);
}

// A saved hero brought back as the move closes writes its armour's record, which starts the
// recorder again: the record goes out with the move, and nothing is left armed to force the
// pieces idle in a later move.
TEST_F(Network_SynchronizatorTest, ARecordWrittenByTheMovesCloseGoesWithItAndLeavesNoWatchdog) {
    hub->Start_Sampler("launch");
    // This start comes while the stop is still closing the move, so it arms the watchdog again.
    // The hub has to take the record into the same message and then disarm, or the 5 s below would
    // force a stop.
    host.onRelease = [this] {
        hub->Start_Sampler("DispatchItemArgs");
        hub->AddItemInfo_Sampler(1, 4, -1, -1, std::make_shared<const RecordArgs>());
    };
    hub->Stop_Sampler("idle");
    EXPECT_FALSE(hub->isSamplerActive);
    EXPECT_EQ(hub->timeToForceStopSampler, -1.0f);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(LastMove().items.size(), 1u);
    Advance(5.0);
    EXPECT_EQ(host.forced, 0);
}

// The other side's move is played back here: nothing stops a recording that never ran, so a
// watchdog armed by it would force this client's pieces idle mid-playback.
TEST_F(Network_SynchronizatorTest, OnlineTheOpponentsTurnNeitherRecordsNorArmsTheWatchdog) {
    host.turn = 2;
    hub->Start_Sampler("playback");
    EXPECT_FALSE(hub->isSamplerActive);
    EXPECT_EQ(hub->timeToForceStopSampler, -1.0f);
    Advance(5.0);
    EXPECT_EQ(host.forced, 0);
    // With no recording under way a stop is harmless and sends nothing, not even an empty move.
    hub->Stop_Sampler("idle");
    EXPECT_TRUE(host.sent.empty());
    // Its own turn arms it again.
    host.turn = 1;
    hub->Start_Sampler("launch");
    EXPECT_TRUE(hub->isSamplerActive);
    Advance(3.6);
    EXPECT_EQ(host.forced, 1);
}

TEST_F(Network_SynchronizatorTest, GamesOnOneDeviceRecordInEitherSidesTurn) {
    // Left in this mode at the end; the next test's SetUp puts PVP back.
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::LOCAL;
    host.turn = 2;
    host.local = 2;
    host.gold = 40;
    hub->Start_Sampler("launch");
    EXPECT_TRUE(hub->isSamplerActive);
    hub->Stop_Sampler("idle");
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(LastMove().gold->playerId, 2);
}

TEST_F(Network_SynchronizatorTest, ReplaysNeitherRecordNorArmTheWatchdog) {
    // Turn side and local side are still equal here, so it is the mode alone that keeps the
    // recorder off.
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::REPLAY;
    hub->Start_Sampler("launch");
    EXPECT_FALSE(hub->isSamplerActive);
    EXPECT_EQ(hub->timeToForceStopSampler, -1.0f);
    Advance(4.0);
    EXPECT_EQ(host.forced, 0);
}

TEST_F(Network_SynchronizatorTest, MessageIdsCountUpAndEveryMessageIsKept) {
    for (int i = 0; i < 3; ++i) {
        hub->Start_Sampler("launch");
        hub->Stop_Sampler("idle");
    }
    SocketObject turn;
    turn.PutUtfString("turn_param", "3");
    // A message handed over directly draws on the same counter as recorded moves: after ids 0, 1
    // and 2 it gets 3.
    hub->SendMove(turn);
    ASSERT_EQ(host.sent.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(host.sent[static_cast<size_t>(i)].GetInt("msgID"), i);
    }
    EXPECT_EQ(sender->jsaSentList.size(), 4u);
    EXPECT_EQ(sender->jsaSentList[3].GetUtfString("turn_param"), "3");
}

TEST_F(Network_SynchronizatorTest, VisionCollidersJoinTheListOnlyAtTheExpectedIndex) {
    auto make = [](const char* name) {
        return engine::GameObject::Create(name)->AddComponent<GoColliderIndexed>();
    };
    GoColliderIndexed* first = make("Vision1");
    GoColliderIndexed* late = make("Vision2");
    const auto n = static_cast<int32_t>(hub->goList.size());
    // n is the size of the list and so the next free index, 4. It is accepted and the list grows
    // to five.
    hub->InsertIntoGoList_NewVisionCollider_WithIndexCheck(first, n);
    hub->InsertIntoGoList_NewVisionCollider_WithIndexCheck(late, n);  // the index is taken
    // Here the index would be right, but a null collider is not added, so the size stays n + 1.
    hub->InsertIntoGoList_NewVisionCollider_WithIndexCheck(nullptr, n + 1);
    EXPECT_EQ(first->GetIndex(), n);
    EXPECT_EQ(late->GetIndex(), -1);
    EXPECT_EQ(hub->goList.size(), static_cast<size_t>(n + 1));
    EXPECT_EQ(hub->GetCollider(n), first);
    // Without the check the collider takes whatever index is next, so one refused earlier can
    // still join, here at 5.
    hub->InsertIntoGoList_NewVisionCollider(late);
    EXPECT_EQ(late->GetIndex(), n + 1);
}

}  // namespace

// Every end of a move in the game comes through EndMove with its reason: a recording under way
// ends and goes out once, and without one nothing is sent. Only the match's end leaves alone a
// watchdog that no recording holds.
TEST_F(Network_SynchronizatorTest, EveryReasonEndsTheMoveUnderWayThroughTheOneDoor) {
    using End = Network_Synchronizator::MoveEnd;
    struct Case {
        End end;
        bool recording;
        size_t sent;
        // Whether the timer is still running after the call; expected only for the match's end
        // without a recording.
        bool watchdogLeftArmed;
    };
    const Case cases[] = {
        {End::BoardAtRest, true, 1, false}, {End::StoredPushesReleased, true, 1, false},
        {End::TurnEnds, true, 1, false},    {End::MatchEnds, true, 1, false},
        {End::Watchdog, true, 1, false},    {End::BoardAtRest, false, 0, false},
        {End::TurnEnds, false, 0, false},   {End::MatchEnds, false, 0, true},
    };
    // All rows share one hub, so each must leave it idle for the next: no recording, and the timer
    // off.
    for (const Case& c : cases) {
        SCOPED_TRACE(Network_Synchronizator::MoveEndName(c.end));
        // Emptied for each row, so the expected count is that of this one call.
        host.sent.clear();
        if (c.recording) {
            hub->Start_Sampler("launch");
            ASSERT_TRUE(hub->isSamplerActive);
        } else {
            hub->timeToForceStopSampler = 1.0f;  // armed by a call whose recording never ran
        }
        hub->EndMove(c.end, "test");
        EXPECT_FALSE(hub->isSamplerActive);
        EXPECT_EQ(host.sent.size(), c.sent);
        EXPECT_EQ(hub->timeToForceStopSampler != -1.0f, c.watchdogLeftArmed);
        // The match's end without a recording leaves the timer at 1, which would otherwise carry
        // over.
        hub->timeToForceStopSampler = -1.0f;
    }
}
