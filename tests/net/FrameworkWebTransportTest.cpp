/*
 * Drives the framework's WwwObject sender over FrameworkWebTransport against a fake HTTP
 * transport, and checks the posted form, the way replies and HTTP errors come back, and the resend
 * of an unanswered call. The fake starts out holding requests, so a test can inspect what was sent
 * and then answer it by id, or lift the hold and let a handler answer. A frame is stepped after an
 * answer before the callback's results are checked.
 */
#include "net/FrameworkWebTransport.h"

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/Time.h"
#include "net/GatewayTestSupport.h"
#include "serializer/Gateway.h"
#include "serializer/WwwObject.h"

namespace {

using platform::FakeHttpTransport;

class FrameworkWebTransportTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fake_ = std::make_shared<FakeHttpTransport>();
        fake_->Hold(true);
        platform::Http::SetTransport(fake_);
        sender_ = std::make_shared<Ostrel::WwwObject>(std::make_shared<FrameworkWebTransport>(),
                                                      std::make_shared<EngineGameTimer>());
        sender_->Host("127.0.0.1/site/");
        sender_->File("gateway.php");
    }
    // The reply is encoded once, up front, and the returned handler keeps its own copy of the
    // bytes, so it can outlive v and answer any number of requests alike.
    static FakeHttpTransport::Handler Table(core::Value v) {
        const std::string body = nettest::Encode(v);
        return [body](const platform::HttpRequest&) {
            return FakeHttpTransport::Reply(200, nettest::ToBytes(body));
        };
    }

    std::shared_ptr<FakeHttpTransport> fake_;
    std::shared_ptr<Ostrel::WwwObject> sender_;
};

TEST_F(FrameworkWebTransportTest, PostsTheFrameworkFormAndHandsTheReplyBack) {
    Ostrel::Gateway::AppName = "app";
    std::vector<core::Value> replies;
    sender_->Call(core::Value("Chat"), "send", core::Value::Table({{"k", 1}}),
                  Ostrel::RemoteCallback([&](const core::Value& v) { replies.push_back(v); }));
    ASSERT_EQ(fake_->sent().size(), 1u);
    const platform::HttpRequest& request = fake_->sent()[0].request;
    EXPECT_EQ(request.url, "http://127.0.0.1/site/gateway.php");
    EXPECT_EQ(request.method, platform::HttpMethod::Post);
    ASSERT_EQ(request.form.parts().size(), 5u);
    std::vector<std::string> names;
    for (const auto& part : request.form.parts()) {
        names.push_back(part.name);
    }
    // The order of the parts is checked as well as their names, and u_app_param is expected twice.
    EXPECT_EQ(names, (std::vector<std::string>{"u_app_param", "t", "m", "u_app_param", "data"}));
    EXPECT_TRUE(request.form.parts()[4].binary);
    EXPECT_EQ(request.form.parts()[4].fileName, "data.dat");

    fake_->Respond(fake_->PendingIds()[0],
                   FakeHttpTransport::Reply(
                       200, nettest::ToBytes(nettest::Encode(core::Value::Table({{"ok", true}}))),
                       {{"Set-Cookie", "PHPSESSID=s1"}}));
    Step(1.0 / 60);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].IsTable());
    // The session id from the Set-Cookie header ends up in the static Gateway::Key.
    EXPECT_EQ(Ostrel::Gateway::Key, "s1");

    core::LogCapture capture;
    sender_->Call(core::Value("Chat"), "send", core::Value(),
                  Ostrel::RemoteCallback([&](const core::Value& v) { replies.push_back(v); }));
    EXPECT_FALSE(fake_->sent().back().request.form.IsMultipart())
        << "a call without a parameter posts text fields only";
    // The first call has been answered, so index 0 is now the second one. A failed status still
    // runs the callback, with the status as a text value, so a caller has to test IsTable before
    // it reads fields.
    fake_->Respond(fake_->PendingIds()[0], FakeHttpTransport::Reply(503));
    Step(1.0 / 60);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1], core::Value("503 Service Unavailable"));
}

TEST_F(FrameworkWebTransportTest, AnUnansweredCallIsPostedAgainAfterFiveSecondsOfGameTime) {
    int answers = 0;
    engine::Time::SetTimeScale(0.5f);
    sender_->Call(core::Value("Chat"), "send", core::Value::Table(),
                  Ostrel::RemoteCallback([&](const core::Value&) { ++answers; }));
    // 9.8 s at half speed are 4.9 s of game time, just short of the 5 s limit; the next 0.4 s
    // bring it to 5.1 s and cause the second post.
    Advance(9.8);
    EXPECT_EQ(fake_->sent().size(), 1u) << "5 s of game time are 10 s at half speed";
    Advance(0.4);
    EXPECT_EQ(fake_->sent().size(), 2u);
    // Both posts answer: the callback runs once for each.
    fake_->SetHandler(Table(core::Value::Table()));
    // The handler is in place before the hold is lifted, so both pending posts find their answer.
    fake_->Hold(false);
    Step(1.0 / 60);
    EXPECT_EQ(answers, 2);
}

}  // namespace
