// The client's gateway and typed commands against the local server on loopback. Built when the
// test executable is linked with the local server's library (its headers are then visible).

#include <gtest/gtest.h>

#include <optional>

#include "core/Log.h"
#include "net/GatewayTestSupport.h"
#include "net/PlayerGateway.h"
#include "net/QGateway.h"
#include "serializer/Gateway.h"
#include "server/LocalServer.h"
#include "social/MessageGateway.h"
#include "social/TeamGateway.h"

namespace {

// Gives each test a server of its own, started and stopped with the test, so accounts and teams do
// not carry over from one test to the next.
class LocalServerGatewayTest : public nettest::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        server_ = std::make_unique<server::LocalServer>(server::ServerOptions{});
        // Port 0 leaves the choice of port to the system, so the gateway can be pointed at
        // rootUrl() only after Start.
        server_->Start("127.0.0.1", 0);
        QGateway::InitGateway(server_->rootUrl(), "gateway/", "gateway.php", "arena-test");
    }
    void TearDown() override {
        server_->Stop();
        server_.reset();
        GatewayFixture::TearDown();
    }
    // Pumps frames until the flag is set (the requests are real HTTP on loopback).
    void Await(const bool& done) {
        // `done` must stay a reference: the reply's callback changes the caller's variable while
        // frames are pumped, and a copy would never turn true.
        PumpUntil([&] { return done; });
    }

    std::unique_ptr<server::LocalServer> server_;
};

TEST_F(LocalServerGatewayTest, TypedCommandsRoundTripWithTheLoggedInDevice) {
    // The account's token serves as the device id, so the commands that follow run as "ann", which
    // the leader's memberName confirms further down.
    QGateway::SetDeviceID(server_->CreateAccount("ann").token);

    bool done = false;
    std::optional<std::pair<bool, bool>> password;
    PlayerGateway::GetPasswordExist([&](bool ok, bool exist) {
        password.emplace(ok, exist);
        done = true;
    });
    Await(done);
    EXPECT_EQ(password, std::make_optional(std::make_pair(true, false)));
    EXPECT_FALSE(Ostrel::Gateway::Key.empty()) << "the session cookie is captured";

    TeamKarvendo team;
    team.name = "Lions";
    team.description = "roar";
    team.type = "opened";
    team.location = "FR";
    // Must be cleared before each command. Left true from the previous one, Await would return at
    // once and the checks would read results that have not arrived.
    done = false;
    TeamGateway::TeamPtr created;
    TeamGateway::ProxyPtr leader;
    TeamGateway::CreateTeam(
        team, [&](bool ok, const std::vector<std::string>& errors, const TeamGateway::TeamPtr& t,
                  const TeamGateway::ProxyPtr& l) {
            EXPECT_TRUE(ok) << (errors.empty() ? "" : errors[0]);
            created = t;
            leader = l;
            done = true;
        });
    Await(done);
    // These stop the test where an EXPECT would go on, because the next lines dereference both
    // pointers.
    ASSERT_TRUE(created);
    ASSERT_TRUE(leader);
    EXPECT_EQ(created->name, "Lions");
    EXPECT_GT(created->id, 0);
    EXPECT_EQ(leader->memberName, "ann");

    done = false;
    TeamGateway::Members members;
    TeamGateway::FindTeamWithMembersByTeamID(
        created->id,
        [&](bool ok, const auto&, const TeamGateway::TeamPtr& t, const TeamGateway::Members& m) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(t);
            members = m;
            done = true;
        });
    Await(done);
    // Checks the pointer first, then the size, before element 0 is read. The creator alone makes
    // the expected count 1.
    ASSERT_TRUE(members && members->size() == 1);
    EXPECT_EQ((*members)[0]->teamMember->teamID, created->id);

    done = false;
    // Starts at a value the check would reject, so the final 0 can only have come from the
    // callback.
    int32_t unread = -1;
    MessageGateway::GetUnreadsCount([&](bool ok, const GatewayAccessor::ErrorText&, int32_t n) {
        EXPECT_TRUE(ok);
        unread = n;
        done = true;
    });
    Await(done);
    EXPECT_EQ(unread, 0);
}

TEST_F(LocalServerGatewayTest, RefusalsAndErrorObjectsReachTheCallers) {
    core::LogCapture capture;
    // Not logged in: the device id is "-1".
    bool done = false;
    std::vector<std::string> errors;
    TeamGateway::LeaveTeam(1, [&](bool ok, const std::vector<std::string>& e) {
        EXPECT_FALSE(ok);
        errors = e;
        done = true;
    });
    Await(done);
    EXPECT_FALSE(errors.empty());

    // An unknown command: the framework's error object, as an error text, listeners skipped.
    bool listened = false;
    QGateway::SetResponseCallbackListener(
        "player", QGatewayResponseCallback([&](const core::Value&) { listened = true; }));
    // An empty optional means no answer yet, which stays distinct from an answer that is itself a
    // null value.
    std::optional<core::Value> got;
    QGateway::ExecuteWithCallback("NoSuchGateway_nothing", core::Value(),
                                  Ostrel::RemoteCallback([&](const core::Value& v) { got = v; }));
    PumpUntil([&] { return got.has_value(); });
    ASSERT_TRUE(got->IsText());
    // rfind with position 0 tries only the start of the text, so this is a prefix test; the text
    // after "404" is free to vary.
    EXPECT_EQ(got->AsText().rfind("Server error 404", 0), 0u) << got->AsText();
    EXPECT_FALSE(listened);
}

}  // namespace
