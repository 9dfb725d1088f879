/*
 * Sets a minimum client version on the running gateway and checks which commands it turns away. A
 * refused call carries a versionError section with the message and address next to its error text,
 * while an accepted one has neither. The rule stays in force for all later calls until it is
 * replaced or cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerTestSupport.h"

namespace {

using servertest::Args;
using servertest::ServerFixture;
using servertest::WireReply;

class GatewayVersionErrorTest : public ServerFixture {};

TEST_F(GatewayVersionErrorTest, RefusesOutdatedClientsWithTheSectionUntilCleared) {
    const Account alice = NewAccount("alice");
    server().gateway().SetVersionError(
        server::Gateway::VersionRule{1000000, "Please update", "https://store.example/arena"});

    struct Case {
        const char* what;
        core::Value version;
        bool refused;
    };
    // The minimum is inclusive: 999999 is refused and 1000000 passes. A null version is treated as
    // outdated, so a client cannot get past the rule by leaving it out.
    const Case cases[] = {
        {"below the minimum", core::Value(999999), true},
        {"no version at all", core::Value(), true},
        {"the minimum itself", core::Value(1000000), false},
        {"above", core::Value(1000001), false},
    };
    for (const Case& c : cases) {
        core::Value args = core::Value::Table();
        // The support adds a version unless the arguments carry the key.
        args.AsTable()->Set("version", c.version);
        const WireReply reply = Call(alice, "PlayerGateway", "getPasswordExist", args);
        const core::Value section = reply.Section("versionError");
        if (c.refused) {
            // Fatal on failure, because the table is dereferenced next.
            ASSERT_TRUE(section.IsTable()) << c.what;
            EXPECT_EQ(section.AsTable()->Get("msg"), core::Value("Please update")) << c.what;
            EXPECT_EQ(section.AsTable()->Get("url"), core::Value("https://store.example/arena"))
                << c.what;
            // Refused before the command ran: no data of its own.
            EXPECT_EQ(reply.Errors(),
                      std::vector<std::string>{"This version of the game is outdated"})
                << c.what;
            EXPECT_TRUE(!reply.Data() || reply.Data()->Empty()) << c.what;
        } else {
            EXPECT_TRUE(section.IsNull()) << c.what;
            EXPECT_TRUE(reply.Errors().empty()) << c.what;
        }
    }

    // With the rule cleared even version 1 is served, so no lower bound remains.
    server().gateway().SetVersionError(std::nullopt);
    EXPECT_TRUE(Call(alice, "PlayerGateway", "getPasswordExist", Args({{"version", 1}}))
                    .Section("versionError")
                    .IsNull());
}

TEST_F(GatewayVersionErrorTest, LeavesTheUrlOutWhenNoneIsSet) {
    server().gateway().SetVersionError(server::Gateway::VersionRule{5, "Too old", ""});
    // The account is empty, yet the section is there: an outdated client is told to update even if
    // its device is unknown.
    const core::Value section =
        Call(Account{}, "PlayerGateway", "getPasswordExist", Args({{"version", 4}}))
            .Section("versionError");
    ASSERT_TRUE(section.IsTable());
    // The key itself is missing, so a client can test for it and never meets an empty address.
    EXPECT_FALSE(section.AsTable()->Contains("url"));
}

}  // namespace
