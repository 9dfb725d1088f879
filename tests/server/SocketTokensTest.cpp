/*
 * Checks how the token store looks up, expires and evicts its tokens. Make builds a store whose
 * clock is the fixture's now field, so a test moves time by adding seconds to it and never sleeps.
 * A successful Redeem opens a session on the token, and Release, given the grant's digest, ends
 * one. An open session holds off both expiry and eviction, so the order of calls in a test
 * matters.
 */
#include "server/socket/SocketTokens.h"

#include <gtest/gtest.h>

namespace {

using server::SocketTokens;

class SocketTokensTest : public ::testing::Test {
protected:
    SocketTokens Make(double lifetime = 60, size_t perAccount = 8, size_t total = 1000) {
        SocketTokens::Settings s;
        s.lifetimeSeconds = lifetime;
        s.maxPerAccount = perAccount;
        s.maxTotal = total;
        return SocketTokens(s, [this] { return now; });
    }
    double now = 1000;
};

TEST_F(SocketTokensTest, ATokenStandsForItsAccountAndNothingElseGetsIn) {
    SocketTokens tokens = Make();
    const std::string alice = tokens.Issue(1, "alice");
    const std::string bob = tokens.Issue(2, "bob");
    EXPECT_EQ(alice.size(), 32u);
    EXPECT_NE(alice, bob);
    auto grant = tokens.Redeem(alice);
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->accountId, 1);
    EXPECT_EQ(grant->nickname, "alice");
    EXPECT_EQ(tokens.Redeem(bob)->accountId, 2);

    std::string upper = alice;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The 32 zeros have the length of an issued token, so a check of length alone would let them
    // through.
    for (const std::string& bad : {std::string(), std::string("abc"), upper, std::string(32, '0'),
                                   alice + "0", alice.substr(1), std::string(200, 'a')}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(tokens.Redeem(bad));
    }
}

TEST_F(SocketTokensTest, ATokenLastsItsLifetimeAfterIssueOrItsLastSession) {
    SocketTokens tokens = Make(60);
    const std::string unused = tokens.Issue(1, "a");
    const std::string used = tokens.Issue(2, "b");
    auto grant = tokens.Redeem(used);
    ASSERT_TRUE(grant);
    now += 59;
    auto late = tokens.Redeem(unused);  // still inside its lifetime
    ASSERT_TRUE(late);
    tokens.Release(late->digest);

    now += 600;
    // One session of "used" is still alive: its token stays good however long it lasts.
    EXPECT_TRUE(tokens.Redeem(used));
    // Both open sessions must end before the lifetime runs again: the releases at 1659 allow the
    // redeem at 1718, and the release at 1718 makes 1779 one second too late.
    tokens.Release(grant->digest);
    tokens.Release(grant->digest);
    now += 59;
    EXPECT_TRUE(tokens.Redeem(used));  // 59 s after its last session ended
    tokens.Release(grant->digest);
    now += 61;
    EXPECT_FALSE(tokens.Redeem(used));
    // "unused" had its last session end at 1059 and then expired.
    EXPECT_FALSE(tokens.Redeem(unused));
    EXPECT_EQ(tokens.Count(), 0u);
}

TEST_F(SocketTokensTest, EachAccountKeepsItsNewestTokens) {
    SocketTokens tokens = Make(60, 2, 3);
    const std::string first = tokens.Issue(1, "a");
    ASSERT_TRUE(tokens.Redeem(first));  // in use: never evicted
    const std::string second = tokens.Issue(1, "a");
    const std::string third = tokens.Issue(1, "a");  // evicts "second", the oldest idle one
    EXPECT_TRUE(tokens.Redeem(first));
    EXPECT_FALSE(tokens.Redeem(second));
    EXPECT_TRUE(tokens.Redeem(third));

    // First and third still have open sessions and second is gone, so this issue takes the count
    // from two to the limit of three.
    const std::string other = tokens.Issue(2, "b");  // the store is full: the oldest idle goes
    EXPECT_TRUE(tokens.Redeem(other));
    EXPECT_EQ(tokens.Count(), 3u);

    // Revoking ends tokens even while sessions on them are open.
    tokens.RevokeAccount(1);
    EXPECT_FALSE(tokens.Redeem(first));
    EXPECT_FALSE(tokens.Redeem(third));
    EXPECT_TRUE(tokens.Redeem(other));
}

}  // namespace
