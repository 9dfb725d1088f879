/*
 * Runs chest commands through the resender against a fake transport that holds requests back, so a
 * test decides which request gets an answer and when. A command leaves on Send, shows up in the
 * transport's sent list, and ends in a recorder callback that writes the handler's name and the
 * reply as one string. Counting sent requests while advancing time shows the waits between
 * resends, and the recorded strings show who was told what.
 */
#include "economy/ChestCommandResender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "net/GatewayTestSupport.h"

namespace {

using core::Value;

class ChestCommandResenderTest : public nettest::FakeGatewayFixture {
protected:
    void SetUp() override {
        FakeGatewayFixture::SetUp();
        // On hold, a request stays open until Answer responds to it, which gives the resend waits
        // time to run out.
        fake_->Hold(true);
    }
    size_t Sent() const { return fake_->sent().size(); }
    // The index follows the order of sending: 0 is the first send, 1 its first resend. The two
    // frames let the reply reach the handler before the test looks.
    void Answer(size_t index, const Value& reply) {
        fake_->Respond(fake_->sent()[index].id, platform::FakeHttpTransport::Reply(
                                                    200, nettest::ToBytes(nettest::Encode(reply))));
        Frames(2);
    }
    std::vector<std::string> replies;
    Ostrel::RemoteCallback Recorder(const std::string& name) {
        return [this, name](const Value& reply) {
            replies.push_back(name + ":" +
                              (reply.IsTable()  ? "table"
                               : reply.IsText() ? reply.AsText()
                                                : "?"));
        };
    }
};

TEST_F(ChestCommandResenderTest, ResendsBackOffAndAnyReplyEndsThemOnce) {
    ChestCommandResender& resender = ChestCommandResender::Get();
    const Value args = Value::Table({{"id", 7}, {"version", 1}});
    resender.Send("ChestGateway_openChest", args, Recorder("first"));
    Frames(1);
    EXPECT_EQ(Sent(), 1u);
    // Just past the first wait of 5 s.
    Advance(5.1);
    EXPECT_EQ(Sent(), 2u);
    Advance(5.0);  // the next wait is 10 s
    EXPECT_EQ(Sent(), 2u);
    // 5.1 + 5.0 + 5.2 = 15.3 s in all, just past the 5 + 10 s at which the second resend is due.
    Advance(5.2);
    EXPECT_EQ(Sent(), 3u);
    EXPECT_EQ(LastArguments().AsTable()->Get("id"), Value(7));  // the same arguments each time

    // Asking again while it is pending sends nothing more; the newer handler gets the reply.
    resender.Send("ChestGateway_openChest", args, Recorder("second"));
    EXPECT_EQ(Sent(), 3u);
    Answer(0, Value::Table({{"success", false}, {"error", "The chest is not ready"}}));
    EXPECT_EQ(replies, (std::vector<std::string>{"second:table"}));
    EXPECT_FALSE(resender.IsPending("ChestGateway_openChest", args));
    Answer(1, Value::Table({{"success", true}}));  // a late answer to a resend reaches no one
    Advance(120.0);
    EXPECT_EQ(Sent(), 3u);
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(ChestCommandResenderTest, ResendingStopsAtItsCapAndAOneShotRequestTimesOut) {
    ChestCommandResender& resender = ChestCommandResender::Get();
    core::Log::ExpectMessage(core::LogLevel::Warning, "no reply to ChestGateway_activeChest");
    core::Log::ExpectMessage(core::LogLevel::Warning, "no reply to ChestGateway_unlockChest");
    resender.Send("ChestGateway_activeChest", Value::Table({{"id", 3}}), Recorder("start"));
    resender.Send("ChestGateway_unlockChest", Value::Table({{"id", 3}}), Recorder("unlock"), false);
    Frames(1);
    EXPECT_EQ(Sent(), 2u);
    // One second short of the timeout nothing may be reported; the 2 s after it cross the limit.
    Advance(ChestCommandResender::kNoResendTimeout - 1.0);
    EXPECT_TRUE(replies.empty());
    Advance(2.0);
    EXPECT_EQ(replies, (std::vector<std::string>{"unlock:no reply"}));
    // Long enough for the start command to use up its resends and give up too.
    Advance(600.0);
    EXPECT_EQ(replies, (std::vector<std::string>{"unlock:no reply", "start:no reply"}));
    // One first send, kMaxResends resends of the start; the unlock went once.
    EXPECT_EQ(Sent(), 2u + size_t(ChestCommandResender::kMaxResends));
}

}  // namespace
