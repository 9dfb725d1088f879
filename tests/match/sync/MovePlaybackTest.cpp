#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/sync/StreamFixture.h"

namespace {

using CT = MoveRecordFormat::CollisionType;
using Sample = std::vector<MoveMessage::SampleEntry>;
using platform::SocketObject;

class MovePlaybackTest : public testsupport::StreamFixture {
protected:
    static MoveRecordFormat::CollisionInfo Record(CT type, float offset, int32_t src = 0) {
        MoveRecordFormat::CollisionInfo r;
        r.idSrc = src;
        r.type = type;
        r.timeOffset = offset;
        return r;
    }
    static SocketObject Message(const MoveMessage& m, int32_t id) {
        SocketObject o = m.ToSocketObject();
        o.PutInt("msgID", id);
        return o;
    }
    static MoveMessage ThreeSamples() {
        MoveMessage m;
        m.samples = {{{0, 10.0f, 0.0f}}, {{0, 4.0f, 0.0f}}, {{0, 20.0f, 0.0f}}};
        m.gold = MoveMessage::Gold{2, 75};
        return m;
    }
    float HeroX(int i) const {
        return hub->goHeroesList[static_cast<size_t>(i)]->transform()->localPosition().x;
    }
    bool Fired(const std::string& name) const {
        return std::find(host.fired.begin(), host.fired.end(), name) != host.fired.end();
    }
    void PlayToTheEnd() {
        for (int i = 0; i < 100 && receiver->isReplaying; ++i) {
            Step(0.05);
        }
    }
};

TEST_F(MovePlaybackTest, AThreeSampleMoveSnapsGlidesSnapsAndEndsAFrameLater) {
    MoveMessage m = ThreeSamples();
    m.collisions = {Record(CT::HERO_DAMAGE, 0.04f)};
    hub->RouteJSONToReceiver(Message(m, 0));
    hub->RouteJSONToReceiver(Turn(1, "3"));

    Step(0.05);  // sample 0, nothing fired
    EXPECT_FLOAT_EQ(HeroX(0), 10.0f);
    EXPECT_TRUE(host.fired.empty());
    Step(0.05);  // toward sample 1, clock 0
    EXPECT_FLOAT_EQ(HeroX(0), 10.0f);
    EXPECT_TRUE(host.fired.empty());
    Step(0.05);  // clock 0.05: the record at 0.04 is due
    EXPECT_NEAR(HeroX(0), 12.0f, 1e-4f);
    EXPECT_EQ(host.fired, std::vector<std::string>{"collision:9"});
    Step(0.05);
    EXPECT_NEAR(HeroX(0), 14.0f, 1e-4f);
    Step(0.05);  // the last sample, absolute
    EXPECT_FLOAT_EQ(HeroX(0), 20.0f);
    EXPECT_TRUE(receiver->isReplaying);
    EXPECT_EQ(host.launches, 0);
    Step(0.05);  // the end: damage shown, the next message taken
    EXPECT_FALSE(receiver->isReplaying);
    EXPECT_EQ(host.damageShown, kHeroes);
    EXPECT_EQ(host.launches, 1);
    EXPECT_EQ(receiver->receiveMsgID, 1);
}

TEST_F(MovePlaybackTest, ARecordIsDueAtItsOffsetAndTheStopOnePeriodEarly) {
    struct Case {
        CT kind;
        float offset;
        bool firesAtClockZero;
    };
    const Case cases[] = {
        {CT::STOP_SAMPLER, 0.05f, true},  {CT::STOP_SAMPLER, 0.1f, true},
        {CT::STOP_SAMPLER, 0.15f, false}, {CT::HERO_DAMAGE, 0.05f, false},
        {CT::HERO_DAMAGE, 0.0f, true},
    };
    int32_t id = 0;
    for (const Case& c : cases) {
        host.fired.clear();
        MoveMessage m = ThreeSamples();
        m.collisions = {Record(c.kind, c.offset)};
        hub->RouteJSONToReceiver(Message(m, id++));
        Step(0.05);
        Step(0.05);  // the first frame in between: clock 0
        EXPECT_EQ(!host.fired.empty(), c.firesAtClockZero)
            << static_cast<int>(c.kind) << " at " << c.offset;
        PlayToTheEnd();
        EXPECT_EQ(host.fired.size(), 1u);  // fired once in any case
    }
}

// Records that come due in one frame fire in the order of their offsets whatever their
// sections, as the deciding client wrote them (one float step apart within its frame): a
// crystal's hit written before its owner's death must land before that death takes the
// crystal away. Offsets alike, the sections keep their order.
TEST_F(MovePlaybackTest, RecordsDueInOneFrameFireInOffsetOrderAcrossTheSections) {
    const float t = 0.04f;
    const float next = std::nextafter(t, 1.0f);
    const float after = std::nextafter(next, 1.0f);
    struct Case {
        const char* what;
        float collision, spell, item, entity;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"a hit written before a death in one frame",
         next,
         t,
         -1.0f,
         -1.0f,
         {"spell", "collision:9"}},
        {"every section, written backwards",
         after,
         next,
         t,
         0.03f,
         {"entity", "item", "spell", "collision:9"}},
        {"offsets alike keep the section order",
         t,
         t,
         -1.0f,
         t,
         {"collision:9", "spell", "entity"}},
    };
    int32_t id = 0;
    for (const Case& c : cases) {
        host.fired.clear();
        MoveMessage m = ThreeSamples();
        if (c.collision >= 0.0f) {
            m.collisions = {Record(CT::HERO_DAMAGE, c.collision)};
        }
        if (c.spell >= 0.0f) {
            m.spells = {MoveRecordFormat::SpellInfo{0, 7, c.spell, -1, nullptr}};
        }
        if (c.item >= 0.0f) {
            m.items = {MoveRecordFormat::ItemInfo{1, 2, 0, c.item, 0, nullptr}};
        }
        if (c.entity >= 0.0f) {
            m.entities = {MoveRecordFormat::EntityInfo{1, 3, c.entity, nullptr}};
        }
        hub->RouteJSONToReceiver(Message(m, id++));
        Step(0.05);  // sample 0
        Step(0.05);  // clock 0: nothing due
        EXPECT_TRUE(host.fired.empty()) << c.what;
        Step(0.05);  // clock 0.05: all of them due in this frame
        EXPECT_EQ(host.fired, c.order) << c.what;
        PlayToTheEnd();
    }
}

TEST_F(MovePlaybackTest, TheLaunchedHeroBlinksForASecondBeforeAnythingAtOffsetZero) {
    MoveMessage m = ThreeSamples();
    m.collisions = {Record(CT::SELECTED_HERO, 0.0f), Record(CT::HERO_DAMAGE, 0.0f)};
    hub->RouteJSONToReceiver(Message(m, 0));
    Step(0.05);
    hub->goHeroesList[0]->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    for (int i = 0; i < 19; ++i) {
        Step(0.05);
    }
    EXPECT_EQ(host.fired, std::vector<std::string>{"select"});
    EXPECT_FLOAT_EQ(receiver->PlayClock(), 0.0f);
    EXPECT_FLOAT_EQ(HeroX(0), 10.0f);
    Step(0.05);  // 1 s of blinking is over: the launch and the damage fire
    EXPECT_EQ(host.fired, (std::vector<std::string>{"select", "launch", "collision:9"}));
    EXPECT_EQ(host.blinkFrames, 19);
    PlayToTheEnd();
    EXPECT_EQ(host.fired.back(), "deselect");
}

TEST_F(MovePlaybackTest, RecordsDueAfterTheLastSampleInBetweenFireInTimeOrderBeforeTheEnd) {
    MoveMessage m;
    m.samples = {{{0, 1.0f, 1.0f}}, {{0, 2.0f, 2.0f}}};  // two samples: nothing in between
    m.collisions = {Record(CT::HERO_DAMAGE, 0.3f), Record(CT::STOP_SAMPLER, 0.35f)};
    m.spells = {MoveRecordFormat::SpellInfo{0, 7, 0.1f, -1, nullptr}};
    m.entities = {MoveRecordFormat::EntityInfo{1, 3, 0.2f, nullptr}};
    hub->RouteJSONToReceiver(Message(m, 0));
    hub->RouteJSONToReceiver(Turn(1, "3"));
    Step(0.05);
    Step(0.05);
    EXPECT_EQ(host.fired, (std::vector<std::string>{"spell", "entity", "collision:9", "stop"}));
    EXPECT_EQ(host.launches, 0);
    PlayToTheEnd();
    EXPECT_EQ(host.launches, 1);
}

TEST_F(MovePlaybackTest, AHeroAtTheOriginIsCarriedForwardAndAnAbsentHeroStaysPut) {
    MoveMessage m;
    m.samples = {{{0, -4.0f, 0.0f}, {1, 50.0f, 0.0f}},
                 {{0, 4.0f, 0.0f}},
                 {{0, 3.0f, 0.0f}},
                 {{0, 9.0f, 0.0f}, {1, 60.0f, 0.0f}}};
    hub->RouteJSONToReceiver(Message(m, 0));
    for (int i = 0; i < 4; ++i) {
        Step(0.05);
    }
    EXPECT_NEAR(HeroX(0), 0.0f, 1e-4f);
    for (int i = 0; i < 3; ++i) {
        Step(0.05);
    }
    EXPECT_NEAR(HeroX(0), 3.0f, 1e-4f);  // from (0, 0), not from the first sample
    EXPECT_FLOAT_EQ(HeroX(1), 50.0f);
    Step(0.05);
    EXPECT_FLOAT_EQ(HeroX(0), 9.0f);
    EXPECT_FLOAT_EQ(HeroX(1), 60.0f);
}

TEST_F(MovePlaybackTest, ASwitchOfTurnWaitsForTheEndOfTheMoveAndComesAPollLater) {
    hub->RouteJSONToReceiver(Message(ThreeSamples(), 0));
    SocketObject sw = Turn(1, "0");
    sw.PutInt("player_turn", 1);
    sw.PutFloat("timer_bonus", 1.5f);
    sw.PutInt("nblevelUp", 2);
    sw.PutInt("p2_gold", 40);
    hub->RouteJSONToReceiver(sw);
    EXPECT_EQ(receiver->receiveMsgID, 0);
    int frames = 0;
    while (receiver->isReplaying && frames < 100) {
        Step(0.05);
        ++frames;
        if (receiver->receiveMsgID == 1) {
            break;
        }
    }
    // The switch is taken at the end of the move and applied on a later frame.
    EXPECT_EQ(receiver->receiveMsgID, 1);
    EXPECT_TRUE(host.switches.empty());
    Step(0.005);
    EXPECT_TRUE(host.switches.empty());
    Step(0.005);
    ASSERT_EQ(host.switches.size(), 1u);
    EXPECT_EQ(host.switches[0], (testsupport::RecordingPlaybackHost::Switch{1, 1.5f, 2, 40}));
}

// The deciding client passes the turn with the heroes of its last sample, whatever slid
// after it (a saved hero back against a wall, pushed out of it): the one playing the move
// back, online or a replay, must too, or its turn line tells another place.
TEST_F(MovePlaybackTest, AHeroThatSlidAfterTheLastSampleIsPutBackBeforeTheSwitch) {
    for (const bool replay : {false, true}) {
        host.replay = replay;
        host.switches.clear();
        host.fired.clear();
        receiver->receiveMsgID = -1;
        receiver->ClearReplay();
        float atSwitch = 0.0f;
        host.onTurn = [&] { atSwitch = HeroX(0); };
        hub->RouteJSONToReceiver(Message(ThreeSamples(), 0));
        SocketObject sw = Turn(1, "0");
        sw.PutInt("player_turn", 1);
        sw.PutFloat("timer_bonus", 0.0f);
        sw.PutInt("nblevelUp", 0);
        hub->RouteJSONToReceiver(sw);
        // Played to its last sample (absolute, x 20); then the hero slides before the end.
        for (int i = 0; i < 100 && HeroX(0) != 20.0f; ++i) {
            Step(0.05);
        }
        ASSERT_FLOAT_EQ(HeroX(0), 20.0f) << replay;
        engine::Transform* hero = hub->goHeroesList[0]->transform();
        hero->SetLocalPosition({27.5f, -3.0f, 0.0f});
        // A replay's session hears of the move too: the switch is its second turn message.
        const auto switched = [&] {
            return replay ? std::count(host.fired.begin(), host.fired.end(), "turn") == 2
                          : !host.switches.empty();
        };
        for (int i = 0; i < 20 && !switched(); ++i) {
            Step(0.05);
        }
        ASSERT_TRUE(switched()) << replay;
        EXPECT_FLOAT_EQ(atSwitch, 20.0f) << replay;
        EXPECT_FLOAT_EQ(hero->localPosition().y, 0.0f) << replay;
        // Once: a slide in the next turn is the next move's to record.
        hero->SetLocalPosition({31.0f, 0.0f, 0.0f});
        hub->KeepRecordedPlaces();
        EXPECT_FLOAT_EQ(HeroX(0), 31.0f) << replay;
    }
}

TEST_F(MovePlaybackTest, TheServersSwitchOfTurnAlsoWaitsForTheMoveBeingPlayed) {
    hub->RouteJSONToReceiver(Message(ThreeSamples(), 0));
    SocketObject sw;
    sw.PutInt("player_turn", 2);
    receiver->Replay_WaitForEndReplayToSwitchTurn(sw);  // the relayed "1"
    for (int i = 0; i < 6; ++i) {                       // the move ends in the sixth frame
        Step(0.05);
        EXPECT_TRUE(host.switches.empty()) << i;
    }
    EXPECT_FALSE(receiver->isReplaying);
    Step(0.05);
    ASSERT_EQ(host.switches.size(), 1u);
    EXPECT_EQ(host.switches[0].nextSide, 2);
    EXPECT_EQ(host.switches[0].gold, -1);
}

TEST_F(MovePlaybackTest, TheOpponentsGoldIsItsOwnReportOrNoneWhenAbsent) {
    struct Case {
        int32_t local;
        const char* key;
        int32_t expected;
    };
    const Case cases[] = {
        {1, "p2_gold", 40}, {1, "p1_gold", -1}, {2, "p1_gold", 40}, {2, nullptr, -1}};
    int32_t id = 0;
    for (const Case& c : cases) {
        host.local = c.local;
        SocketObject sw = Turn(id++, "0");
        sw.PutInt("player_turn", c.local);
        sw.PutFloat("timer_bonus", 0.0f);
        sw.PutInt("nblevelUp", 0);
        if (c.key != nullptr) {
            sw.PutInt(c.key, 40);
        }
        hub->RouteJSONToReceiver(sw);
        Step(0.02);
        ASSERT_EQ(host.switches.size(), static_cast<size_t>(id));
        EXPECT_EQ(host.switches.back().gold, c.expected) << c.local << " " << (c.key ? c.key : "");
    }
}

TEST_F(MovePlaybackTest, InAReplayTheEndOfGameDecidesTheWinnerAndEmptiesTheStore) {
    struct Case {
        const char* how;
        int32_t player;
        std::vector<testsupport::RecordingPlaybackHost::End> ends;
    };
    const Case cases[] = {
        {"leave", 2, {{1, true, false}}},
        {"surrender", 1, {{2, false, true}}},
        {"timeout", 1, {}},
    };
    for (const Case& c : cases) {
        host.replay = true;
        host.ends.clear();
        receiver->receiveMsgID = -1;
        receiver->ClearReplay();
        SocketObject end;
        end.PutUtfString("end_game", c.how);
        end.PutInt("player_id", c.player);
        end.PutInt("msgID", 1);
        hub->RouteJSONToReceiver(Message(ThreeSamples(), 0));
        hub->RouteJSONToReceiver(end);
        hub->RouteJSONToReceiver(Turn(2, "3"));  // after the end: emptied, never played
        PlayToTheEnd();
        EXPECT_EQ(host.ends, c.ends) << c.how;
        EXPECT_EQ(receiver->receiveMsgID, 1);
        EXPECT_FALSE(receiver->isReplaying);
    }
    EXPECT_EQ(host.launches, 0);  // turn messages went to the replay session
    EXPECT_TRUE(Fired("turn"));
}

TEST_F(MovePlaybackTest, AReplayShowsEachMovesGoldAndTheTurnMessagesToTheSession) {
    host.replay = true;
    hub->RouteJSONToReceiver(Turn(0, "3"));
    hub->RouteJSONToReceiver(Message(ThreeSamples(), 1));
    PlayToTheEnd();
    EXPECT_EQ(host.fired.front(), "turn");
    EXPECT_EQ(host.fired[1], "turn");  // the move itself is shown to the session too
    ASSERT_FALSE(host.golds.empty());
    EXPECT_EQ(host.golds.front(), (std::pair<int32_t, int32_t>{2, 75}));
    EXPECT_EQ(host.launches, 0);
}

// A replay takes its messages at once: the new turn's first move must wait for the switch's
// turn handlers (a respawn, the alterations' counts) as it did on the deciding client, or a
// heal or power of the turn's start lands before them here and after them there.
TEST_F(MovePlaybackTest, TheStreamWaitsForASwitchUnderWayThenPlaysOn) {
    host.replay = true;
    host.switchUnderWay = true;
    hub->RouteJSONToReceiver(Turn(0, "3"));
    MoveMessage m = ThreeSamples();
    m.collisions = {Record(CT::HERO_DAMAGE, 0.0f, 2)};
    hub->RouteJSONToReceiver(Message(m, 1));
    for (int i = 0; i < 20; ++i) {
        Step(0.05);
    }
    EXPECT_EQ(receiver->receiveMsgID, -1);
    EXPECT_TRUE(host.playedSources.empty());
    host.switchUnderWay = false;
    PlayToTheEnd();
    Step(0.05);
    PlayToTheEnd();
    EXPECT_EQ(receiver->receiveMsgID, 1);
    EXPECT_EQ(host.playedSources, std::vector<int32_t>{2});
}

TEST_F(MovePlaybackTest, EntriesNamingNoObjectAreDroppedAndTheRestPlays) {
    core::LogCapture log;
    MoveMessage m = ThreeSamples();
    m.samples[1].push_back({99, 1.0f, 1.0f});
    m.collisions = {Record(CT::HERO_DAMAGE, 0.0f, 50), Record(CT::HERO_DAMAGE, 0.0f, 1)};
    hub->RouteJSONToReceiver(Message(m, 0));
    PlayToTheEnd();
    EXPECT_EQ(host.playedSources, std::vector<int32_t>{1});
    EXPECT_FLOAT_EQ(HeroX(0), 20.0f);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "move 0"));
}

}  // namespace
