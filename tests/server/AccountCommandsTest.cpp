/*
 * Exercises login, nickname changes, game-services identities and device linking by sending
 * gateway commands, then checking the replies and what the storage holds. Most helpers of the
 * fixture wrap one command, while Credential and Nickname go straight to the storage. A device is
 * represented by an Account holding a token, and AccountOf turns that token back into the account
 * it reaches, which is how the tests see a device move between accounts. Expiry is tested by
 * advancing the fixture's clock. The last test needs no server and checks the form of link codes
 * alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ServerTestSupport.h"
#include "core/SafeText.h"
#include "server/storage/AccountStore.h"

namespace {

using servertest::Args;
using servertest::ServerFixture;
using servertest::WireReply;

// Used both when a credential is issued in the storage and when a command presents it, so the two
// sides speak of the same portal.
constexpr const char* kPortal = "googleplay";

// Helpers return the raw reply instead of asserting success, because many tests expect a refusal
// and look at its error.
class AccountCommandsTest : public ServerFixture {
protected:
    // The nickname tables rename one account many times: free here, priced in its own test.
    void Configure(server::ServerOptions& options) override {
        // The whole rule set is replaced, so it starts from the defaults and changes the price
        // alone; the other rules keep their default values.
        server::GameRules rules = server::GameRules::Defaults();
        rules.nicknameCost = 0;
        options.rules = rules;
    }
    // A device the server has never seen: its id is not a token of any account.
    static Account FreshDevice() { return Account{0, "a1b2c3d4e5f6a7b8c9d0e1f2a3"}; }

    // With gamesServices false, an unknown device is given a new account; with true it is refused
    // and nothing is created. A known token logs in either way.
    WireReply LogIn(const Account& device, bool gamesServices) {
        return Call(device, "AccountGateway", "LogIn",
                    Args({{"lang", "English"}, {"gamesServices", gamesServices}}));
    }
    // A device's account as a login finds it (0 when none).
    int32_t AccountOf(const Account& device) {
        // This is a real login with its side effect: asking about an unknown device creates an
        // account and still returns 0. A text token in the reply marks that case, since a known
        // device gets no token back. Tests that count accounts should not call this in between.
        const WireReply reply = LogIn(device, false);
        if (reply.Section("token").IsText()) {
            return 0;  // the login made a new account: the device had none
        }
        return reply.Section("pid").IsInteger() ? reply.Section("pid").AsInt32() : 0;
    }
    // Issues a credential directly in the storage, without a sign-in command. The issue time is
    // kStart, not the current test clock, so after an Advance the credential has already used up
    // part of its lifetime: with lifetime 60 and an advance of 61 it is expired.
    std::string Credential(const std::string& portalId, int32_t lifetime = 3600) {
        return Store([&](server::Storage& s) {
            return server::AccountStore(s.database())
                .IssueGameServicesCredential(kPortal, portalId, static_cast<int32_t>(kStart),
                                             lifetime);
        });
    }
    // The credential is passed separately from the portal id so that a test can present a forged
    // one, or one issued for another identity. The nickname matters when the call creates an
    // account, which then takes it as its name.
    WireReply ConnectGameServices(const Account& device, const std::string& portalId,
                                  const std::string& credential,
                                  const std::string& nickname = "Gamer") {
        return Call(device, "AccountGateway", "connectGameServices",
                    Args({{"success", true},
                          {"nickname", nickname},
                          {"portal_id", portalId},
                          {"portal", kPortal},
                          {"portal_token", credential},
                          {"lang", "English"}}));
    }
    // Returns the reply unchecked; the name the account really holds afterwards is read with
    // Nickname, since a refusal must leave the old one in place.
    WireReply ChangePseudo(const Account& who, const std::string& nickname) {
        return Call(who, "PlayerGateway", "changePseudo",
                    Args({{"nickname", nickname}, {"forced_change_pseudo", true}}));
    }
    // Reads the stored name, not the one in a reply. The id must belong to an existing account,
    // because the result of Find is dereferenced without a check; an AccountOf result of 0 must be
    // ruled out first.
    std::string Nickname(int32_t id) {
        return Store([&](server::Storage& s) { return s.players().Find(id)->nickname; });
    }
    // Asks for a link code on behalf of the account to be joined; seconds is how long the code
    // stays valid, counted on the test clock.
    WireReply CreateKey(const Account& oldDevice, int32_t seconds = 120) {
        return Call(oldDevice, "AccountGateway", "checkAndCreateKey",
                    Args({{"time_allocated", seconds}}));
    }
    // Looks a code up from the joining device without using it up: the same code can be checked
    // again or linked afterwards.
    WireReply CheckCode(const Account& newDevice, const std::string& key) {
        return Call(newDevice, "AccountGateway", "checkCodeBeforeLinkedDevice",
                    Args({{"time_allocated", 120}, {"key", key}}));
    }
    // Here newPID is the account to join, not the one the device has now. Both it and the code are
    // parameters, so a test can get one of them wrong at a time.
    WireReply Link(const Account& newDevice, int32_t newPID, const std::string& key) {
        return Call(
            newDevice, "AccountGateway", "linkedDevice",
            Args({{"portal_id", "g-new"}, {"portal", kPortal}, {"newPID", newPID}, {"key", key}}));
    }
    // Gives an empty string when the reply has no error text, so comparing with "" also asserts
    // that a command was accepted.
    static std::string Error(const WireReply& reply) {
        const core::Value e = reply.Section("error");
        return e.IsText() ? e.AsText() : std::string();
    }
};

// ---- Login ----

TEST_F(AccountCommandsTest, NewDeviceGetsAnAccountAndATokenThatLogsItInAgain) {
    // The first login creates the account and is the one reply that carries the token; the second
    // login below proves that this token is enough to come back.
    const WireReply first = LogIn(FreshDevice(), false);
    ASSERT_EQ(first.Section("success"), core::Value(true));
    const int32_t pid = first.Section("pid").AsInt32();
    const std::string token = first.Section("token").AsText();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(first.Section("nickname"), core::Value(""));
    EXPECT_EQ(first.Section("lang"), core::Value("English"));
    // The token itself is never stored.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM players WHERE token_hash = '" + token + "'"), 0);

    // Game services are asked for on purpose: an unknown device would be refused with this flag,
    // so success shows that the token was recognised.
    const WireReply again = LogIn(Account{pid, token}, true);
    EXPECT_EQ(again.Section("success"), core::Value(true));
    EXPECT_EQ(again.Section("pid"), core::Value(pid));
    EXPECT_TRUE(again.Section("token").IsNull()) << "a known device keeps its token";
}

TEST_F(AccountCommandsTest, NewAccountGetsTheStarterWallet) {
    // The fixture's own way of making an account serves as the yardstick, so the test holds
    // whatever starting gold and cards the rules give.
    const Account reference = NewAccount("ref");
    const WireReply reply = LogIn(FreshDevice(), false);
    const int32_t pid = reply.Section("pid").AsInt32();
    Store([&](server::Storage& s) {
        EXPECT_EQ(s.players().Find(pid)->softCurrency,
                  s.players().Find(reference.id)->softCurrency);
        EXPECT_EQ(s.collection().List(pid).size(), s.collection().List(reference.id).size());
    });
}

TEST_F(AccountCommandsTest, UnknownDeviceAskingForGameServicesIsRefusedWithoutAnAccount) {
    // Counted before and after, because a refusal in the reply alone would not show that no
    // account row was left behind.
    const int64_t before = Scalar("SELECT COUNT(*) FROM players");
    const WireReply reply = LogIn(FreshDevice(), true);
    EXPECT_EQ(reply.Section("success"), core::Value(false));
    EXPECT_TRUE(reply.Section("token").IsNull());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM players"), before);
}

// ---- Nickname ----

TEST_F(AccountCommandsTest, NicknameLengthIsCheckedInCharactersAfterTrimming) {
    const Account bob = NewAccount("bob");
    struct Case {
        const char* typed;
        const char* error;   // "" when accepted
        const char* stored;  // what the account holds afterwards
    };
    // The rows run in order on one account, so a refused row must hold the name of the last
    // accepted row before it: the 17 letters are refused and the 16-letter name stays. Moving or
    // removing a row changes what later rows expect. The accepted range is 3 to 16 units after
    // trimming; eight emoji make 8 x 2 = 16 and pass, one more letter makes 17 and fails, and one
    // emoji with a letter makes 3.
    const Case cases[] = {
        {"ab", "length", "bob"},
        {"  ab  ", "length", "bob"},
        {"abc", "", "abc"},
        {"  Zoé  ", "", "Zoé"},  // 3 characters, 4 bytes
        {"abcdefghijklmnop", "", "abcdefghijklmnop"},
        {"abcdefghijklmnopq", "length", "abcdefghijklmnop"},
        {"éééééééééééééééé", "", "éééééééééééééééé"},  // 16 characters, 32 bytes
        {"\xe3\x80\x80"
         "Ann\xc2\xa0",
         "", "Ann"},  // ideographic and no-break spaces trimmed
        {"\xe3\x80\x80"
         "ab",
         "length", "Ann"},
        // Counted in UTF-16 units: a code point above U+FFFF is two.
        {"🙂🙂🙂🙂🙂🙂🙂🙂", "", "🙂🙂🙂🙂🙂🙂🙂🙂"},
        {"🙂🙂🙂🙂🙂🙂🙂🙂a", "length", "🙂🙂🙂🙂🙂🙂🙂🙂"},
        {"🙂a", "", "🙂a"},
    };
    for (const Case& c : cases) {
        const WireReply reply = ChangePseudo(bob, c.typed);
        // An empty expected error means acceptance, so the success flag is derived from it and the
        // two cannot disagree within a row.
        EXPECT_EQ(reply.Section("success"), core::Value(*c.error == '\0')) << c.typed;
        EXPECT_EQ(Error(reply), c.error) << c.typed;
        EXPECT_EQ(Nickname(bob.id), c.stored) << c.typed;
    }
}

// Same helpers, but a nickname change now costs 30 of the hard currency, so the tests can follow
// the balance.
class NicknamePriceTest : public AccountCommandsTest {
protected:
    void Configure(server::ServerOptions& options) override {
        server::GameRules rules = server::GameRules::Defaults();
        rules.nicknameCost = 30;
        // Chooses the currency the price is taken from: with false it is hard currency, the column
        // that Gems reads.
        rules.nicknameCostSoft = false;
        options.rules = rules;
    }
    int64_t Gems(const Account& who) {
        return Scalar("SELECT hard_currency FROM players WHERE id = " + std::to_string(who.id));
    }
    // Counts the nicknames the account has chosen, the one given at creation included. Refused
    // changes do not raise it.
    int64_t Asked(const Account& who) {
        return Scalar("SELECT nickname_asked FROM players WHERE id = " + std::to_string(who.id));
    }
};

TEST_F(NicknamePriceTest, TheFirstChangeIsFreeThenEachCostsThePriceTheServerTakes) {
    const Account ann = NewAccount("ann");  // named at creation: her first choice
    Store([&](server::Storage& s) {
        // ChangeCurrencies adds a difference, so the present balance is subtracted to land on
        // exactly 45 whatever the starting amount. From there the free change leaves 45, the next
        // leaves 45 - 30 = 15, and 15 is short of a third price of 30.
        s.players().ChangeCurrencies(ann.id, 0, 45 - static_cast<int32_t>(Gems(ann)));
    });
    EXPECT_EQ(Asked(ann), 1);
    const WireReply free = ChangePseudo(ann, "anne");
    EXPECT_EQ(free.Section("success"), core::Value(true));
    EXPECT_EQ(Gems(ann), 45);
    EXPECT_EQ(Asked(ann), 2);
    EXPECT_EQ(ChangePseudo(ann, "annie").Section("success"), core::Value(true));
    EXPECT_EQ(Gems(ann), 15);
    // Short of the price: refused, nothing taken, the name kept.
    EXPECT_EQ(Error(ChangePseudo(ann, "anna")), "notEnoughCurrency");
    EXPECT_EQ(Gems(ann), 15);
    EXPECT_EQ(Nickname(ann.id), "annie");
    // One at creation plus the two accepted changes; the attempt refused for lack of currency is
    // not counted.
    EXPECT_EQ(Asked(ann), 3);
    // A refused name costs nothing either.
    NewAccount("zed");
    // The balance of 15 is below the price as well, yet the error is about the name: a name
    // already held is reported ahead of the missing currency. "ZED" collides with "zed" because
    // case is ignored.
    EXPECT_EQ(Error(ChangePseudo(ann, "ZED")), "exists");
    EXPECT_EQ(Gems(ann), 15);
}

TEST_F(AccountCommandsTest, NicknameHeldByAnotherAccountIsRefusedLetterCaseAside) {
    NewAccount("Alice");
    const Account bob = NewAccount("bob");
    // The stored name differs from the request in case alone, which is enough to count as taken.
    EXPECT_EQ(Error(ChangePseudo(bob, "ALICE")), "exists");
    EXPECT_EQ(Nickname(bob.id), "bob");
    // Its own nickname in another case is no conflict.
    EXPECT_EQ(ChangePseudo(bob, "Bob").Section("success"), core::Value(true));
    EXPECT_EQ(Nickname(bob.id), "Bob");
}

TEST_F(AccountCommandsTest, NicknameNeedsAnAccountAndASingleLine) {
    // A nickname change does not create an account the way a login does; an unknown device is
    // simply refused.
    EXPECT_EQ(ChangePseudo(FreshDevice(), "carol").Section("success"), core::Value(false));
    const Account bob = NewAccount("bob");
    // These characters sit in the middle of the name, where trimming cannot remove them, and the
    // lengths would be acceptable without them.
    for (const char* typed : {
             "ca\nrol", "ca\trol", "carol\x1b[2J",
             "ca\xc2\x9brol",      // C1 control
             "ca\xe2\x80\xa8rol",  // line separator
             "ca\xe2\x80\xa9rol",  // paragraph separator
             "ca\xe2\x80\xaerol",  // right-to-left override
             "ca\xe2\x81\xa6rol",  // isolate
         }) {
        const WireReply reply = ChangePseudo(bob, typed);
        // The typed name is escaped before it is printed, since a raw ESC [2J in a failure message
        // would clear the terminal showing it.
        EXPECT_EQ(reply.Section("success"), core::Value(false)) << core::TerminalSafe(typed);
        EXPECT_EQ(Nickname(bob.id), "bob");
    }
}

// ---- Game services ----

TEST_F(AccountCommandsTest, IdentityWithoutAValidCredentialIsRefused) {
    const std::string forOther = Credential("g-other");
    const std::string shortLived = Credential("g-1", 60);
    // One second past the 60 of shortLived, while forOther still has most of its 3600 left. That
    // one is therefore refused because it belongs to another identity, not because of its age.
    clock().Advance(61);
    for (const std::string& credential :
         {std::string(), std::string("forged"), forOther, shortLived}) {
        const WireReply reply = ConnectGameServices(FreshDevice(), "g-1", credential);
        EXPECT_EQ(reply.Section("success"), core::Value(false));
        EXPECT_TRUE(reply.Section("token").IsNull());
    }
    // Checks the storage too: a refused attempt must not leave the identity registered.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM game_services_ids"), 0);
}

// The local game services: an identity made at the first sign-in, proven by its secret later;
// each sign-in's credential is what the identity commands take, the secret is not.
TEST_F(AccountCommandsTest, TheLocalServicesMakeAnIdentityThatItsSecretSignsInAgain) {
    const Account device = NewAccount("Local");
    // Null for both values asks for a new identity; an id with its secret signs in to an existing
    // one.
    const auto SignIn = [&](core::Value id, core::Value secret) {
        return Call(device, "LocalGameServices", "signIn",
                    Args({{"portal_id", std::move(id)}, {"account_secret", std::move(secret)}}));
    };
    // Uses the portal "local", as the sign-in reply names it, so the ConnectGameServices helper
    // with its fixed kPortal does not fit here.
    const auto Connect = [&](const std::string& id, const std::string& credential) {
        return Call(device, "AccountGateway", "connectGameServices",
                    Args({{"success", true},
                          {"nickname", ""},
                          {"portal_id", id},
                          {"portal", "local"},
                          {"portal_token", credential}}));
    };
    const WireReply made = SignIn(core::Value(), core::Value());
    ASSERT_EQ(made.Section("success"), core::Value(true));
    EXPECT_EQ(made.Section("portal"), core::Value("local"));
    const std::string id = made.Section("portal_id").AsText();
    const std::string secret = made.Section("account_secret").AsText();
    // Tried before the valid credential: a success here would bind the identity and make the
    // "bound" state expected next impossible.
    EXPECT_EQ(Connect(id, secret).Section("success"), core::Value(false))
        << "the account secret is no credential";
    const WireReply bound = Connect(id, made.Section("portal_token").AsText());
    EXPECT_EQ(bound.Section("state"), core::Value("bound"));

    const WireReply again = SignIn(core::Value(id), core::Value(secret));
    ASSERT_EQ(again.Section("success"), core::Value(true));
    EXPECT_EQ(again.Section("portal_id"), core::Value(id));
    // A repeated sign-in issues a fresh credential for the same identity, and connecting with it
    // reports "same" because the account is already bound.
    EXPECT_NE(again.Section("portal_token"), made.Section("portal_token"));
    EXPECT_EQ(Connect(id, again.Section("portal_token").AsText()).Section("state"),
              core::Value("same"));

    // Another identity's secret, a forged one, or none for a named identity: refused.
    const std::string other =
        SignIn(core::Value(), core::Value()).Section("account_secret").AsText();
    // The first value is a genuine secret, but of a different identity, so the check must tie the
    // secret to the id and not merely find it somewhere.
    for (const std::string& wrong : {other, std::string("forged"), std::string()}) {
        const WireReply refused = SignIn(core::Value(id), core::Value(wrong));
        EXPECT_EQ(refused.Section("success"), core::Value(false)) << wrong;
        EXPECT_EQ(Error(refused), "unknownIdentity") << wrong;
        EXPECT_TRUE(refused.Section("portal_token").IsNull()) << wrong;
    }
}

TEST_F(AccountCommandsTest, UnknownDeviceGetsTheTokenOfItsIdentitysAccount) {
    // First device: a new identity makes a new account with the services' nickname.
    const WireReply created = ConnectGameServices(FreshDevice(), "g-1", Credential("g-1"), "Zed");
    ASSERT_EQ(created.Section("success"), core::Value(true));
    // The id is left at 0 because the device is known by its token; AccountOf then asks the server
    // which account that token reaches.
    const Account first{0, created.Section("token").AsText()};
    const int32_t account = AccountOf(first);
    ASSERT_NE(account, 0);
    EXPECT_EQ(Nickname(account), "Zed");

    // Another unknown device signed in with the same identity reaches the same account.
    const WireReply existing =
        ConnectGameServices(Account{0, "another-device"}, "g-1", Credential("g-1"));
    const Account second{0, existing.Section("token").AsText()};
    // A second device gets a token of its own instead of a copy of the first one, and issuing it
    // must not invalidate the first: both are looked up again below.
    EXPECT_NE(second.token, first.token);
    EXPECT_EQ(AccountOf(second), account);
    EXPECT_EQ(AccountOf(first), account);
}

TEST_F(AccountCommandsTest, AServicesNicknameThatIsNoPlainLineLeavesTheNewAccountUnnamed) {
    // The literal is split because a hex escape takes in all hex digits that follow: "\xaed" would
    // read the d as part of the escape. The nickname is unacceptable, but the login still succeeds
    // and the account is created without a name.
    const WireReply created = ConnectGameServices(FreshDevice(), "g-1", Credential("g-1"),
                                                  "Ze\xe2\x80\xae"
                                                  "d");  // a direction override
    ASSERT_EQ(created.Section("success"), core::Value(true));
    EXPECT_EQ(Nickname(AccountOf(Account{0, created.Section("token").AsText()})), "");
}

TEST_F(AccountCommandsTest, IdentityOfAnotherAccountIsAConflictThatThePlayerMaySettle) {
    const Account owner = NewAccount("Owner");
    // Experience lifts the owner above a fresh account's, so the rank in the conflict reply can be
    // told apart from that of the asking device.
    Store([&](server::Storage& s) { s.players().AddXp(owner.id, 100000); });
    ASSERT_EQ(ConnectGameServices(owner, "g-1", Credential("g-1")).Section("state"),
              core::Value("bound"));
    ASSERT_EQ(ConnectGameServices(owner, "g-1", Credential("g-1")).Section("state"),
              core::Value("same"));

    const Account device = NewAccount("Device");
    const WireReply conflict = ConnectGameServices(device, "g-1", Credential("g-1"));
    EXPECT_EQ(Error(conflict), "conflictAccount");
    EXPECT_EQ(conflict.Section("nickname"), core::Value("Owner"));
    // The expected rank is worked out from the server's own rules, so the test does not depend on
    // a particular level table. The reply carries it as text.
    const int32_t level = server().rules().Level(100000).level;
    EXPECT_EQ(conflict.Section("rank"), core::Value(std::to_string(level)));
    // A conflict only describes the other account; no token is handed over until the player
    // settles it with changeGameServicesInDb.
    EXPECT_TRUE(conflict.Section("token").IsNull());

    // playerID must be the account the calling device is on now, not the one it wants to reach;
    // the target follows from the identity.
    auto change = [&](int32_t playerID, const std::string& credential) {
        return Call(device, "AccountGateway", "changeGameServicesInDb",
                    Args({{"portal_id", "g-1"},
                          {"portal", kPortal},
                          {"playerID", playerID},
                          {"portal_token", credential}}));
    };
    // Naming another account, or no proof of the identity, changes nothing.
    EXPECT_EQ(change(owner.id, Credential("g-1")).Section("success"), core::Value(false));
    EXPECT_EQ(change(device.id, "forged").Section("success"), core::Value(false));
    EXPECT_EQ(AccountOf(device), device.id);

    // The device's existing token now leads to the owner's account, and the owner's own token is
    // unaffected.
    EXPECT_EQ(change(device.id, Credential("g-1")).Section("success"), core::Value(true));
    EXPECT_EQ(AccountOf(device), owner.id);
    EXPECT_EQ(AccountOf(owner), owner.id);
}

// ---- Device linking ----

TEST_F(AccountCommandsTest, SecondDeviceJoinsTheAccountWithACodeUsedOnce) {
    const Account oldDevice = NewAccount("Veteran");
    const Account newDevice = NewAccount("Newbie");

    const WireReply key = CreateKey(oldDevice);
    ASSERT_EQ(key.Section("success"), core::Value(true));
    EXPECT_EQ(key.Section("time"), core::Value("120"));
    const std::string code = key.Section("key").AsText();
    // Twelve code characters in three groups of four, separated by spaces at positions 4 and 9: 12
    // + 2 = 14.
    ASSERT_EQ(code.size(), 14u);
    EXPECT_EQ(code[4], ' ');
    EXPECT_EQ(code[9], ' ');

    const WireReply check = CheckCode(newDevice, code);
    ASSERT_EQ(check.Section("success"), core::Value(true));
    EXPECT_EQ(check.Section("newPID"), core::Value(std::to_string(oldDevice.id)));
    EXPECT_EQ(check.Section("newRank"), core::Value("1"));
    EXPECT_EQ(check.Section("newPseudo"), core::Value("Veteran"));

    // The account id alone is not enough: the checked code must come with it.
    EXPECT_EQ(Link(newDevice, oldDevice.id, "").Section("success"), core::Value(false));
    // The code is right but the account is the device's own, so the pair does not match. Neither
    // failed attempt uses up the code, as the successful link below relies on it.
    EXPECT_EQ(Link(newDevice, newDevice.id, code).Section("success"), core::Value(false));
    EXPECT_EQ(AccountOf(newDevice), newDevice.id);

    EXPECT_EQ(Link(newDevice, oldDevice.id, code).Section("success"), core::Value(true));
    EXPECT_EQ(AccountOf(newDevice), oldDevice.id);
    EXPECT_EQ(AccountOf(oldDevice), oldDevice.id);

    // Used up: neither checked nor linked again, and the account takes no further code.
    const Account third = NewAccount("Third");
    // A third account is needed because newDevice now belongs to the code's own account, where the
    // code would be refused for that reason instead.
    EXPECT_EQ(Error(CheckCode(third, code)), "invalidCode");
    EXPECT_EQ(Link(third, oldDevice.id, code).Section("success"), core::Value(false));
    EXPECT_EQ(Error(CreateKey(oldDevice)), "alreadyLinked");
}

TEST_F(AccountCommandsTest, CodeExpiresAfterItsTime) {
    const Account oldDevice = NewAccount("Veteran");
    const Account newDevice = NewAccount("Newbie");
    const std::string code = CreateKey(oldDevice).Section("key").AsText();
    // The code was made with 120 seconds: at 119 it still works and at exactly 120 it is gone, so
    // the end of the period is excluded.
    clock().Advance(119);
    EXPECT_EQ(CheckCode(newDevice, code).Section("success"), core::Value(true));
    clock().Advance(1);
    EXPECT_EQ(Error(CheckCode(newDevice, code)), "invalidCode");
    // The earlier successful check does not reserve the code; linking looks at the expiry again.
    EXPECT_EQ(Link(newDevice, oldDevice.id, code).Section("success"), core::Value(false));
    EXPECT_EQ(AccountOf(newDevice), newDevice.id);
}

TEST_F(AccountCommandsTest, CodeIsReadWithoutItsSpacesAndCaseAndNeverForItsOwnAccount) {
    const Account oldDevice = NewAccount("Veteran");
    const Account newDevice = NewAccount("Newbie");
    std::string code = CreateKey(oldDevice).Section("key").AsText();
    // The owner of the code gets the same error as for a wrong code.
    EXPECT_EQ(Error(CheckCode(oldDevice, code)), "invalidCode");

    std::string typed;
    for (char ch : code) {
        if (ch != ' ') {
            // The cast to unsigned char is needed because std::tolower has undefined behaviour for
            // negative values other than EOF, and char may be signed.
            typed += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
    }
    EXPECT_EQ(CheckCode(newDevice, typed).Section("success"), core::Value(true));
    // A newer code replaces the older one.
    const std::string newer = CreateKey(oldDevice).Section("key").AsText();
    EXPECT_EQ(Error(CheckCode(newDevice, code)), "invalidCode");
    EXPECT_EQ(CheckCode(newDevice, newer).Section("success"), core::Value(true));
}

TEST_F(AccountCommandsTest, LinkRequestsOutOfRangeAreRefused) {
    const Account oldDevice = NewAccount("Veteran");
    // A code needs a positive time, and 601 seconds is over the accepted limit; the device in the
    // third request has no account to link to.
    EXPECT_EQ(CreateKey(oldDevice, 0).Section("success"), core::Value(false));
    EXPECT_EQ(CreateKey(oldDevice, 601).Section("success"), core::Value(false));
    EXPECT_EQ(CreateKey(FreshDevice()).Section("success"), core::Value(false));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM link_codes"), 0);
}

// A plain test without the fixture, since NormaliseLinkCode is static and works on the text alone.
TEST(LinkCodeForm, NormalisesOnlyWhatCanBeACode) {
    struct Case {
        const char* typed;
        std::optional<std::string> code;
    };
    // Spaces are dropped wherever they stand and letters are raised to upper case, after which
    // twelve characters of the alphabet must remain. Other separators such as the hyphen are not
    // skipped but make the input no code at all.
    const Case cases[] = {
        {"ABCD EFGH JKLM", "ABCDEFGHJKLM"},   {"abcdefghjklm", "ABCDEFGHJKLM"},
        {" AB CDEF GHJKLM ", "ABCDEFGHJKLM"}, {"ABCD EFGH JKL", std::nullopt},  // too short
        {"ABCD EFGH JKLMN", std::nullopt},                                      // too long
        {"ABCD EFGH JKL0", std::nullopt},  // not of the alphabet
        {"ABCD-EFGH-JKLM", std::nullopt},     {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server::AccountStore::NormaliseLinkCode(c.typed), c.code) << c.typed;
    }
}

}  // namespace
