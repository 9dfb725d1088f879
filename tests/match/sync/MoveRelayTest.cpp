#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "match/sync/StreamFixture.h"

namespace {

using platform::SocketArray;
using platform::SocketObject;

// A match server in the middle: it relays the sender's stream ("2") to the receiver as "4",
// keeps it, loses the messages it is told to lose, asks the sender for what follows an id
// ("13", answered by "11"), and answers the receiver's retrieval ("9") from what it kept.
class FakeRelay : public testsupport::SilentSyncHost, public testsupport::SilentPlaybackHost {
public:
    Network_Synchronizator* hub = nullptr;
    std::set<int32_t> lose;
    std::vector<SocketObject> kept;
    std::vector<int32_t> acks;
    std::vector<std::string> fromClients;
    // Sources of the moves the receiver played, in order.
    std::vector<int32_t> played;

    int32_t LocalSide() const override { return 1; }
    int32_t TurnSide() const override { return 1; }
    int32_t LocalGold() const override { return 0; }
    void ForceStopSampler() override {}

    void SendRequestToServer(const std::string& rqName, const SocketObject& args) override {
        fromClients.push_back(rqName);
        if (rqName == "2") {
            Keep(args);
            if (lose.count(args.GetInt("msgID")) == 0) {
                hub->RouteJSONToReceiver(args);  // "4"
            }
        } else if (rqName == "11") {
            const SocketArray stack = args.GetSocketArray("stack");
            for (size_t i = 0; i < stack.Size(); ++i) {
                hub->RouteJSONToReceiver(stack.GetSocketObject(i));
            }
        } else if (rqName == "8") {
            acks.push_back(args.GetInt("receiveMsgID"));
        } else if (rqName == "9") {
            SocketArray answer;
            for (const SocketObject& m : kept) {
                if (m.GetInt("msgID") > args.GetInt("msgIDLast")) {
                    answer.AddSocketObject(m);
                }
            }
            SocketObject reply;
            reply.PutSocketArray("retrieve_requests", answer);
            pendingRetrieval = reply;
        }
    }
    void PlayCollision(const CollisionInfo& record) override { played.push_back(record.idSrc); }
    // "13" to the sender.
    void AskResendAfter(int32_t lastMsgId) {
        SocketObject param;
        param.PutInt("lastMsgId", lastMsgId);
        hub->Resend(param);
    }
    void AnswerRetrieval() { hub->RouteJSONToRetrieve(pendingRetrieval); }

private:
    void Keep(const SocketObject& m) {
        for (const SocketObject& k : kept) {
            if (k.GetInt("msgID") == m.GetInt("msgID")) {
                return;
            }
        }
        kept.push_back(m);
    }
    SocketObject pendingRetrieval;
};

class MoveRelayTest : public testsupport::StreamFixture {
protected:
    void SetUp() override {
        StreamFixture::SetUp();
        relay.hub = hub;
        hub->SetHost(&relay);
        receiver->SetHost(&relay);
    }
    void TearDown() override {
        hub->SetHost(nullptr);
        receiver->SetHost(nullptr);
        StreamFixture::TearDown();
    }
    // Sends a move whose record names object `marker`, through the sender.
    void SendMove(int32_t marker) {
        SocketObject m = Move(0, marker);
        m.Remove("msgID");
        hub->SendMove(m);
    }
    void PlayAll() {
        for (int i = 0; i < 200; ++i) {
            Step(0.05);
        }
    }

    FakeRelay relay;
};

TEST_F(MoveRelayTest, ALostMessageIsResentOnTheServersRequestAndPlayedInOrder) {
    relay.lose = {2};
    for (int32_t i = 0; i < 5; ++i) {
        SendMove(i % 4);
    }
    PlayAll();
    EXPECT_EQ(relay.played, (std::vector<int32_t>{0, 1}));  // halted at the gap
    relay.AskResendAfter(1);                                // ids 2, 3, 4 again
    PlayAll();
    EXPECT_EQ(relay.played, (std::vector<int32_t>{0, 1, 2, 3, 0}));
    // 3 and 4 came twice: acknowledged once each; 2 once.
    EXPECT_EQ(relay.acks.size(), 5u);
}

TEST_F(MoveRelayTest, AfterAReconnectionTheRetrievalFillsWhatTheRelayLost) {
    relay.lose = {1, 3};
    for (int32_t i = 0; i < 4; ++i) {
        SendMove(i);
    }
    PlayAll();
    EXPECT_EQ(relay.played, (std::vector<int32_t>{0}));
    hub->LaunchRetrieve();
    hub->LaunchRetrieve();  // a second reconnection before the answer asks nothing more
    relay.AnswerRetrieval();
    PlayAll();
    EXPECT_EQ(relay.played, (std::vector<int32_t>{0, 1, 2, 3}));
    int retrievals = 0;
    for (const std::string& code : relay.fromClients) {
        retrievals += code == "9" ? 1 : 0;
    }
    EXPECT_EQ(retrievals, 1);
    // Only relayed messages are acknowledged (0 and 2), never retrieved ones.
    EXPECT_EQ(relay.acks, (std::vector<int32_t>{-1, 0}));
}

}  // namespace
