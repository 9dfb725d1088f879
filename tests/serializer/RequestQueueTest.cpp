#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SerializerTestSupport.h"
#include "core/Reflect.h"
#include "serializer/Gateway.h"
#include "serializer/PluginManager.h"
#include "serializer/Serializer.h"
#include "serializer/UObjectPack.h"
#include "serializer/WwwGatewayPlugin.h"
#include "serializer/WwwObject.h"

namespace {

using core::Bytes;
using core::Value;
using Ostrel::WebReply;
using Ostrel::WwwObject;

struct Posted {
    std::string url;
    Ostrel::WebForm form;
    std::function<void(const WebReply&)> done;
};

class FakeTransport : public Ostrel::IWebTransport {
public:
    void Post(const std::string& url, const Ostrel::WebForm& form,
              std::function<void(const WebReply&)> done) override {
        posts.push_back({url, form, std::move(done)});
    }
    std::vector<Posted> posts;
};

// Game time that advances only when the test says so.
class FakeTimer : public Ostrel::IGameTimer {
public:
    void After(double seconds, std::function<void()> fn) override {
        due.push_back({now + seconds, std::move(fn)});
    }
    void Advance(double seconds) {
        const double until = now + seconds;
        while (true) {
            auto it = std::min_element(due.begin(), due.end(),
                                       [](auto& a, auto& b) { return a.first < b.first; });
            if (it == due.end() || it->first > until)
                break;
            now = it->first;
            auto fn = std::move(it->second);
            due.erase(it);
            fn();
        }
        now = until;
    }
    double now = 0;
    std::vector<std::pair<double, std::function<void()>>> due;
};

Bytes Encoded(const Value& v) {
    Ostrel::Serializer s;
    return s.Encode(v);
}

WebReply Body(const Value& v) {
    WebReply r;
    r.body = Encoded(v);
    return r;
}

std::vector<std::string> FieldNames(const Ostrel::WebForm& form) {
    std::vector<std::string> names;
    for (const auto& f : form.fields)
        names.push_back(f.name);
    return names;
}

struct Inbox : core::Reflectable {
    Value last;
};

class RequestQueueTest : public sertest::SerializerTest {
protected:
    void SetUp() override {
        SerializerTest::SetUp();
        core::Reflect::Register<Inbox>("Game.Inbox").Member("last", &Inbox::last);
        www = std::make_shared<WwwObject>(transport, timer);
        www->Host("game.example/");
        www->File("gate.php");
    }
    Ostrel::RemoteCallback Record() {
        return [this](const Value& v) { replies.push_back(v); };
    }

    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    std::shared_ptr<FakeTimer> timer = std::make_shared<FakeTimer>();
    std::shared_ptr<WwwObject> www;
    std::vector<Value> replies;
};

TEST_F(RequestQueueTest, PostsTheFormFieldsInOrder) {
    www->Call("Player", "getInfo", Value::Table({{"id", 4}}), Record());
    ASSERT_EQ(transport->posts.size(), 1u);
    const Posted& p = transport->posts[0];
    EXPECT_EQ(p.url, "http://game.example/gate.php");
    EXPECT_EQ(FieldNames(p.form), (std::vector<std::string>{"t", "m", "u_app_param", "data"}));
    EXPECT_EQ(p.form.fields[0].text, "Player");
    EXPECT_EQ(p.form.fields[1].text, "getInfo");
    EXPECT_EQ(p.form.fields[2].text, "");
    const auto& data = p.form.fields[3];
    EXPECT_TRUE(data.binary);
    EXPECT_EQ(data.fileName, "data.dat");
    EXPECT_EQ(data.contentType, "application/octet-stream");
    Ostrel::Serializer s;
    EXPECT_EQ(s.Decode(data.data).AsTable()->Get("id"), Value(4));

    Ostrel::Gateway::AppName = "arena-dev";
    www->Call("Player", "ping", Value(), Record());
    const Posted& q = transport->posts[1];
    EXPECT_EQ(FieldNames(q.form),
              (std::vector<std::string>{"u_app_param", "t", "m", "u_app_param"}))
        << "the name twice, and no data part for a null parameter";
    EXPECT_EQ(q.form.fields[0].text, "arena-dev");
    EXPECT_EQ(q.form.fields[3].text, "arena-dev");
}

TEST_F(RequestQueueTest, AddressKeepsItsScheme) {
    auto secure = std::make_shared<WwwObject>(transport, timer);
    secure->Host("https://secure.example/");
    secure->File("g");
    secure->Call("A", "b", Value(), Record());
    EXPECT_EQ(transport->posts.back().url, "https://secure.example/g");
}

TEST_F(RequestQueueTest, ReplyReachesTheCallbackAndTheRequestGoesBackToThePool) {
    www->Call("A", "b", Value(), Record());
    transport->posts[0].done(Body(Value::Table({{"success", true}})));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].AsTable()->Get("success"), Value(true));
    EXPECT_EQ(www->ActivedRequestsCount(), 0u);
    EXPECT_EQ(www->PooledRequestsCount(), 1u);
}

TEST_F(RequestQueueTest, TextRepliesAndTheSessionCookie) {
    www->Call("A", "b", Value(), Record());
    WebReply text;
    text.headers = {{"NODECODE", "1"}, {"Set-Cookie", "lang=fr; PHPSESSID = abc123 ; path=/"}};
    text.body = Encoded(Value(5));  // not decoded: handed on as text
    transport->posts[0].done(text);
    EXPECT_EQ(Ostrel::Gateway::Key, "abc123");

    www->Call("A", "b", Value(), Record());
    WebReply nothing = Body(Value());
    transport->posts[1].done(nothing);  // decodes to null: the body text instead
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], Value(std::string(text.body.begin(), text.body.end())));
    EXPECT_EQ(replies[1], Value(std::string(nothing.body.begin(), nothing.body.end())));
}

TEST_F(RequestQueueTest, ErrorReplyFailsWithoutCallback) {
    std::vector<std::shared_ptr<Ostrel::UWebRequest>> failed;
    www->OnRequestError.AddListener(
        [&](const std::shared_ptr<Ostrel::UWebRequest>& r) { failed.push_back(r); });
    auto request = www->Call("A", "b", Value(), Record(), "");
    transport->posts[0].done(Body(Value(std::make_shared<Ostrel::UError>(3, "no"))));
    EXPECT_TRUE(replies.empty());
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], request);
    EXPECT_EQ(request->Status(), Ostrel::WebReqestStat::Error);
    EXPECT_EQ(request->ErrorCount, 1);
    EXPECT_EQ(www->ErrorRequestsCount(), 1u);
    www->RemoveRequest(request);
    EXPECT_EQ(www->ErrorRequestsCount(), 0u);
}

TEST_F(RequestQueueTest, TransportAndDecodingFailuresReachTheCallback) {
    core::LogCapture capture;
    core::Log::SetStderrEnabled(false);  // the errors are expected; the reset turns it back on
    www->Call("A", "b", Value(), Record());
    WebReply broken;
    broken.error = "500 Internal Server Error";
    transport->posts[0].done(broken);
    www->Call("A", "b", Value(), Record());
    WebReply garbage;
    garbage.body = {4, 0, 0xFB, 9, 0, 0, 0};  // a reference without a table
    transport->posts[1].done(garbage);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], Value("500 Internal Server Error"));
    EXPECT_NE(replies[1].AsText().find("does not decode"), std::string::npos);
    EXPECT_EQ(www->ErrorRequestsCount(), 2u);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error,
                                 "UWebRequest: loader ERROR 500 Internal Server Error"));
}

TEST_F(RequestQueueTest, SlowReplyIsPostedAgainAfterFiveSecondsAndBothReplyDeliver) {
    www->Call("A", "b", Value(1), Record());
    timer->Advance(4.9);
    EXPECT_EQ(transport->posts.size(), 1u);
    timer->Advance(0.2);
    ASSERT_EQ(transport->posts.size(), 2u) << "resent at 5 s";
    timer->Advance(2.0);  // the first reply comes at 7 s
    transport->posts[0].done(Body(Value("first")));
    transport->posts[1].done(Body(Value("second")));
    EXPECT_EQ(replies, (std::vector<Value>{Value("first"), Value("second")}));
    timer->Advance(10);
    EXPECT_EQ(transport->posts.size(), 2u) << "answered posts are not resent";
}

TEST_F(RequestQueueTest, ResendWatchFollowsTheCallNotThePooledRequest) {
    www->Call("A", "first", Value(), Record());
    timer->Advance(1);
    transport->posts[0].done(Body(Value(1)));  // quick: the request goes back to the pool
    timer->Advance(1);
    www->Call("A", "second", Value(), Record());  // takes the same request object
    timer->Advance(3.5);                          // the first call's watch fires at 5 s
    EXPECT_EQ(transport->posts.size(), 2u) << "the first call was answered";
    timer->Advance(2);  // the second call's watch at 7 s
    ASSERT_EQ(transport->posts.size(), 3u);
    EXPECT_EQ(transport->posts[2].form.fields[1].text, "second");
}

TEST_F(RequestQueueTest, BackTargetAndClassText) {
    auto inbox = std::make_shared<Inbox>();
    www->Call(Value(inbox), "fetch", Value(), Record(), "last");
    EXPECT_EQ(transport->posts[0].form.fields[0].text, "Inbox") << "simple class name";
    transport->posts[0].done(Body(Value(8)));
    EXPECT_EQ(inbox->last, Value(8));
    EXPECT_EQ(WwwObject::ClassText(Value("Shop")), "Shop");
}

TEST_F(RequestQueueTest, ListFormIsNotImplementedAndBadParametersAreRefused) {
    EXPECT_THROW(www->Call(Value("A"), "b", Record(), std::vector<Value>{}),
                 Ostrel::NotImplementedError);
    EXPECT_THROW(www->Call("A", "b", Value(0.5), Record()), Ostrel::EncodeError);
    EXPECT_TRUE(transport->posts.empty());
    EXPECT_EQ(www->ActivedRequestsCount(), 0u);
}

TEST_F(RequestQueueTest, GatewayPluginSuppliesTheSenderUnderWww) {
    Ostrel::Gateway::Init("h.example/", "api/", "g.php", Ostrel::GatewayType::Www);
    auto plugin = std::make_shared<Ostrel::WwwGatewayPlugin>(transport, timer);
    Ostrel::PluginManager::AddPlugin(plugin);
    auto sender = std::dynamic_pointer_cast<WwwObject>(Ostrel::Gateway::GetSender("Www"));
    ASSERT_TRUE(sender);
    EXPECT_EQ(sender, plugin->Sender());
    EXPECT_EQ(sender->Name(), "WwwGateway");
    sender->Call("A", "b", Value(), Ostrel::RemoteCallback());
    EXPECT_EQ(transport->posts.back().url, "http://h.example/api/g.php");
}

TEST(UObjectPackTest, AddsAndFindsByIdentity) {
    Ostrel::UObjectPack pack;
    const Value a = Value::Table();
    EXPECT_EQ(pack.Add(a), 0);
    EXPECT_EQ(pack.Add(Value::Table()), 1);
    EXPECT_EQ(pack.Add(7), 2);
    EXPECT_EQ(pack.Count(), 3);
    EXPECT_EQ(pack.IndexOf(a), 0);
    EXPECT_EQ(pack.IndexOf(Value::Table()), -1) << "an equal but other table";
    EXPECT_TRUE(pack.Contains(Value(7)));
    EXPECT_THROW(pack.Get(3), std::out_of_range);
}

}  // namespace
