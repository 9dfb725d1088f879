/*
 * Drives a hub and a receiver with hand-built messages and checks the bookkeeping of message ids
 * on both sides of the stream. Arriving messages are stored by id, acknowledged, then taken one at
 * a time in id order as frames are played; a retrieval answer feeds the same store without
 * acknowledgements. The second argument of Move ends up in host.playedSources, so it tells which
 * copy of an id was really played. Receiver traffic is read from host, the sender's from syncHost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/api/GameConstants.h"
#include "match/session/GoColliderIndexed.h"
#include "match/sync/NetSync_ReceiveAndPlay.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/StreamFixture.h"
#include "match/sync/record/MoveMessage.h"
#include "support/EngineFixture.h"

namespace {

using CT = MoveRecordFormat::CollisionType;
using platform::SocketArray;
using platform::SocketObject;
using testsupport::RecordingPlaybackHost;
using testsupport::RecordingSyncHost;

class MoveStreamTest : public testsupport::StreamFixture {};

TEST_F(MoveStreamTest, OutOfOrderArrivalsAreAcknowledgedWithTheLastTakenAndPlayedInOrder) {
    hub->RouteJSONToReceiver(Move(0, 0));
    EXPECT_TRUE(receiver->isReplaying);
    EXPECT_EQ(receiver->receiveMsgID, 0);
    hub->RouteJSONToReceiver(Move(2, 2));
    EXPECT_EQ(receiver->receiveMsgID, 0);  // 2 waits for 1
    hub->RouteJSONToReceiver(Move(1, 1));
    // Each acknowledgement carries receiveMsgID as it stood before the arriving message was taken:
    // -1 for message 0, then 0 twice, since move 0 is still playing when 2 and 1 arrive.
    EXPECT_EQ(Acks(), (std::vector<int32_t>{-1, 0, 0}));
    PlayFrames(40);
    EXPECT_EQ(host.playedSources, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(receiver->receiveMsgID, 2);
    EXPECT_FALSE(receiver->isReplaying);
}

TEST_F(MoveStreamTest, DuplicatesAreStoredOnceAndAcknowledgedOnce) {
    hub->RouteJSONToReceiver(Move(0, 0));
    // Same id with another source: a 3 in playedSources would mean that a duplicate had replaced
    // the first copy.
    hub->RouteJSONToReceiver(Move(0, 3));
    hub->RouteJSONToRetrieve(RetrievalAnswer({Move(0, 3), Move(1, 1)}));
    // Id 1 is already held from the retrieval, so this relayed copy counts as a duplicate and
    // brings no acknowledgement.
    hub->RouteJSONToReceiver(Move(1, 3));
    PlayFrames(30);
    EXPECT_EQ(Acks(), (std::vector<int32_t>{-1}));
    EXPECT_EQ(host.playedSources, (std::vector<int32_t>{0, 1}));
    // Played messages stay in the store, which is how a late copy of one is still recognised.
    EXPECT_EQ(receiver->list_ZippedJSONReceived.size(), 2u);
}

TEST_F(MoveStreamTest, AResendRequestSendsTheKeptMessagesAfterTheGivenId) {
    for (int i = 0; i < 10; ++i) {
        // The hub numbers what it sends from 0 upwards; the -1 given here does not survive.
        hub->SendMove(Turn(-1, "3"));
    }
    struct Case {
        int32_t lastMsgId;
        std::vector<int32_t> ids;
    };
    // Only ids strictly above lastMsgId are sent: 6 gives 7, 8, 9. With nothing above it (9 or
    // 12), a "11" still goes out, with an empty stack.
    const Case cases[] = {{6, {7, 8, 9}}, {-1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {9, {}}, {12, {}}};
    for (const Case& c : cases) {
        SocketObject param;
        param.PutInt("lastMsgId", c.lastMsgId);
        syncHost.codes.clear();
        syncHost.sent.clear();
        hub->Resend(param);
        ASSERT_EQ(syncHost.codes, std::vector<std::string>{"11"}) << c.lastMsgId;
        const SocketArray stack = syncHost.sent[0].GetSocketArray("stack");
        std::vector<int32_t> ids;
        for (size_t i = 0; i < stack.Size(); ++i) {
            ids.push_back(stack.GetSocketObject(i).GetInt("msgID"));
        }
        EXPECT_EQ(ids, c.ids) << c.lastMsgId;
    }
}

TEST_F(MoveStreamTest, OneRetrievalIsAskedAcrossTwoReconnectionsAndItsAnswerFillsTheGap) {
    hub->RouteJSONToReceiver(Move(0, 0));
    PlayFrames(10);
    hub->LaunchRetrieve();
    hub->LaunchRetrieve();
    ASSERT_EQ(Count("9"), 1);
    // The request names the last message taken, here 0, so the answer can start at 1.
    EXPECT_EQ(host.sent.back().GetInt("msgIDLast"), 0);
    // A pending retrieval holds the taking, not the storing and acknowledging.
    hub->RouteJSONToReceiver(Move(1, 1));
    EXPECT_EQ(Acks(), (std::vector<int32_t>{-1, 0}));
    PlayFrames(10);
    EXPECT_EQ(host.playedSources, (std::vector<int32_t>{0}));
    // The answer repeats 0 (played) and 1 (held); neither is acknowledged or played again.
    hub->RouteJSONToRetrieve(RetrievalAnswer({Move(0, 3), Move(1, 3), Move(2, 2)}));
    PlayFrames(20);
    EXPECT_EQ(host.playedSources, (std::vector<int32_t>{0, 1, 2}));
    // Still the two from the relayed messages: id 2 came only by retrieval.
    EXPECT_EQ(Acks().size(), 2u);
    EXPECT_FALSE(receiver->isReplayingRetrieve);
}

TEST_F(MoveStreamTest, AnUnansweredRetrievalIsAskedAgainAfterALossOrATimeOut) {
    core::LogCapture log;
    hub->LaunchRetrieve();
    // Losing the connection drops the pending request; without this the next LaunchRetrieve would
    // send nothing, as a request is already waiting.
    hub->OnConnectionLost();
    hub->LaunchRetrieve();
    EXPECT_EQ(Count("9"), 2);
    receiver->TickRetrieve(NetSync_ReceiveAndPlay::kRetrieveTimeout - 0.5f);
    EXPECT_EQ(Count("9"), 2);
    // The two ticks add up to the timeout, and reaching it is enough to ask again. The retrieval
    // then remains pending.
    receiver->TickRetrieve(0.5f);
    EXPECT_EQ(Count("9"), 3);
    EXPECT_TRUE(receiver->isReplayingRetrieve);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "retrieval unanswered"));
}

TEST_F(MoveStreamTest, MessagesWithoutAUsableIdAreDroppedUnacknowledged) {
    core::LogCapture log;
    SocketObject noId;
    noId.PutUtfString("turn_param", "3");
    SocketObject textId = Turn(0, "3");
    textId.PutUtfString("msgID", "0");
    hub->RouteJSONToReceiver(noId);
    hub->RouteJSONToReceiver(textId);
    hub->RouteJSONToReceiver(Turn(-4, "3"));
    // The id check holds for retrieved messages too, not just relayed ones.
    hub->RouteJSONToRetrieve(RetrievalAnswer({Turn(-1, "3")}));
    EXPECT_TRUE(host.codes.empty());
    EXPECT_TRUE(receiver->list_ZippedJSONReceived.empty());
    EXPECT_EQ(receiver->receiveMsgID, -1);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "without a usable msgID"));
}

}  // namespace
