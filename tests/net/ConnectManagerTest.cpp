// The login and the nickname of the account session, on the fake transport.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/Log.h"
#include "core/TextForm.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/AccountScreenFixture.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "ui/popups/PopupAlertInputText.h"

namespace {

using accounttest::AccountScreenFixture;
// The names that script a reply and find the request in the record of what was sent.
constexpr const char* kLogIn = "AccountGateway_LogIn";
constexpr const char* kChangePseudo = "PlayerGateway_changePseudo";
// The colour of the nickname pop-up's message when it reports an error. Tests set the message to
// white beforehand and look for this one.
const core::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The player id comes as text and must still be read as the number 42.
core::Value Accepted(const std::string& nickname = "Ann") {
    return core::Value::Table(
        {{"success", true}, {"pid", "42"}, {"nickname", nickname}, {"lang", "French"}});
}

// A server that refuses a device it does not know while game services may still name its
// account, and takes it once the login is forced.
core::Value RefuseUnlessForced(const core::Value& args) {
    // The request itself decides: a normal login asks for game services and is refused, the forced
    // one that follows does not ask and is accepted. One handler thus serves both logins without
    // counting them.
    return args.AsTable()->Get("gamesServices") == core::Value(true)
               ? core::Value::Table({{"success", false}})
               : Accepted();
}

// Records the outcomes that the login broadcasts, so tests can tell a success, an error and
// silence apart.
class ConnectManagerTest : public AccountScreenFixture {
protected:
    void SetUp() override {
        AccountScreenFixture::SetUp();
        // Fixes the language, so that the "lang" sent does not depend on the computer running the
        // tests.
        platform::Device::OverrideSystemLanguage("English");
        Messenger::AddListener(ConnectManager::ON_SERVER_CONNECT_SUCCESS,
                               [this](int pid) { successes.push_back(pid); });
        Messenger::AddListener(ConnectManager::ON_SERVER_CONNECT_ERROR, [this] { ++errors; });
    }

    // The player ids of the successful logins, in order. Like the error count, it runs on through
    // a test that logs in more than once.
    std::vector<int> successes;
    int errors = 0;
};

// ---- Login ----

TEST_F(ConnectManagerTest, LoginSendsLanguageVersionAndGameServicesAndStoresTheTokenFirst) {
    Reply(kLogIn, core::Value::Table({{"success", true},
                                      {"pid", "42"},
                                      {"token", "0123456789abcdef0123456789abcdef"},
                                      {"nickname", "Ann"}}));
    // Read inside the success broadcast: a token stored after it would leave the old "-1" here,
    // and a listener that sends a request at once would send it under the wrong id.
    std::string deviceAtSuccess;
    Messenger::AddListener(ConnectManager::ON_SERVER_CONNECT_SUCCESS,
                           [&](int) { deviceAtSuccess = QGateway::GetDeviceID(); });
    connect->Connect(core::Value(), false);
    // Connect returns before the reply is handled, so the state is still connecting until Settle
    // runs.
    EXPECT_TRUE(connect->IsConnecting());
    Settle();

    ASSERT_EQ(Sent(kLogIn).size(), 1u);
    const core::Value args = Sent(kLogIn)[0];
    EXPECT_EQ(args.AsTable()->Get("lang"), core::Value("English"));
    EXPECT_EQ(args.AsTable()->Get("version"), core::Value(kVersion));
    EXPECT_EQ(args.AsTable()->Get("gamesServices"), core::Value(true));
    // The id of a device that has no token yet.
    EXPECT_EQ(args.AsTable()->Get("device_id"), core::Value("-1"));

    EXPECT_EQ(deviceAtSuccess, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(successes, std::vector<int>{42});
    EXPECT_TRUE(connect->IsConnected());
    EXPECT_EQ(connect->GetPlayerID(), 42);
    EXPECT_EQ(connect->GetResult().AsTable()->Get("nickname"), core::Value("Ann"));
    // The token lives in the preferences file, readable by its owner only.
    struct stat info {};
    ASSERT_EQ(::stat(platform::Prefs::FilePath().c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions. 0600 is read and write for the
    // owner and nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST_F(ConnectManagerTest, GameServicesAreAskedForOnlyByANormalLoginWhereTheyExist) {
    struct Case {
        bool available;
        bool forced;
        bool expected;
    };
    // Game services are asked for when they are available and the login is not forced. Each of the
    // last two cases breaks one of the two conditions.
    for (const Case& c :
         {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        gameServices->SetAvailable(c.available);
        Reply(kLogIn, Accepted());
        connect->Connect(core::Value(), c.forced);
        Settle();
        // Requests pile up over the loop, so the last one is the one this pass sent.
        EXPECT_EQ(Sent(kLogIn).back().AsTable()->Get("gamesServices"), core::Value(c.expected))
            << "available " << c.available << ", forced " << c.forced;
    }
}

TEST_F(ConnectManagerTest, ACallersLanguageIsKept) {
    // The system language is English here, so "German" arriving shows that it fills in for a
    // missing "lang" and does not replace a given one.
    connect->Connect(core::Value::Table({{"lang", "German"}}), false);
    Settle();
    EXPECT_EQ(Sent(kLogIn)[0].AsTable()->Get("lang"), core::Value("German"));
}

TEST_F(ConnectManagerTest, ALoginWhileOneRunsIsIgnoredUnlessForced) {
    // Held replies keep the first login running. The second call then adds no request, and the
    // forced one adds the second without waiting for the first to end.
    fake_->Hold(true);
    connect->Connect(core::Value(), false);
    connect->Connect(core::Value(), false);
    Settle();
    EXPECT_EQ(fake_->sent().size(), 1u);
    connect->Connect(core::Value(), true);
    Settle();
    EXPECT_EQ(fake_->sent().size(), 2u);
    EXPECT_TRUE(connect->IsConnecting());
}

TEST_F(ConnectManagerTest, AReplyThatIsNoLoginIsAConnectionError) {
    // A text that is no JSON, a broken JSON, a success without a player id and an id that is no
    // number. The last two show that "success" alone does not make a login.
    const std::vector<core::Value> replies = {
        core::Value("500 Internal Server Error"),
        core::Value("{not json"),
        core::Value::Table({{"success", true}, {"nickname", "Ann"}}),  // no "pid"
        core::Value::Table({{"success", true}, {"pid", "forty"}}),
    };
    for (size_t i = 0; i < replies.size(); ++i) {
        Reply(kLogIn, replies[i]);
        connect->Connect(core::Value(), true);
        Settle();
        EXPECT_EQ(connect->GetState(), ConnectManager::GatewayManagerState::Disconnected) << i;
        // The count runs on over the loop: one error for each bad reply, so i + 1 after pass i.
        EXPECT_EQ(errors, static_cast<int>(i + 1)) << i;
    }
    EXPECT_TRUE(successes.empty());
}

TEST_F(ConnectManagerTest, AJsonLoginReplyIsReadLikeATable) {
    // Here the whole reply is one text and the player id a number, where the other replies are
    // tables with the id as text. Both forms end in 42.
    Reply(kLogIn, core::Value(R"({"success": true, "pid": 42, "nickname": "Ann"})"));
    connect->Connect(core::Value(), false);
    Settle();
    EXPECT_EQ(successes, std::vector<int>{42});
}

TEST_F(ConnectManagerTest, TheLoginReplyIsLoggedWithoutItsToken) {
    const std::string token = "f00dfeedf00dfeedf00dfeedf00dfeed";
    Reply(kLogIn, core::Value::Table({{"success", true}, {"pid", "42"}, {"token", token}}));
    core::LogCapture capture;
    connect->Connect(core::Value(), false);
    Settle();
    // Shows that the reply was logged at all. Without this the search for the token below would
    // also pass on an empty log.
    EXPECT_TRUE(capture.Contains(core::LogLevel::Info, "login reply"));
    for (const core::LogMessage& m : capture.Messages()) {
        EXPECT_EQ(m.text.find(token), std::string::npos) << m.text;
    }
}

TEST_F(ConnectManagerTest, AReplyOrAnEventAfterTheComponentWentReachesNothing) {
    connect->InitGameServices(false);  // listens to the sign-in events
    Settle();
    // Holding the replies leaves the login's request open while the component is destroyed.
    fake_->Hold(true);
    connect->Connect(core::Value(), true);
    Settle();
    engine::Object::DestroyImmediate(connect->gameObject());
    // The manager's own reference is cleared too, so that it does not lead to the destroyed
    // component.
    manager_->connectManager = nullptr;
    // The late replies are good logins, which would have been announced as successes had the
    // component still been there.
    for (platform::HttpRequestId id : fake_->PendingIds()) {
        fake_->Respond(id, platform::FakeHttpTransport::Reply(
                               200, nettest::ToBytes(nettest::Encode(Accepted()))));
    }
    Settle();
    EXPECT_TRUE(successes.empty());
    Messenger::Broadcast(ConnectManager::SEND_GAME_SERVICES_BUTTON);
    Messenger::Broadcast<>("ON_GAMESERVICES_DISCONNECT");
    // The event has no entry left in the table, so the listener that InitGameServices added went
    // with the component.
    EXPECT_EQ(Messenger::eventTable().count("ON_GAMESERVICES_DISCONNECT"), 0u);
}

// ---- A refused login ----

TEST_F(ConnectManagerTest, ARefusedLoginSignsInAndLogsInWithTheTokenOfTheIdentity) {
    // On takes a function that sees each request's arguments, where Reply sets one fixed answer.
    // The two logins of this test need different answers.
    On(kLogIn, RefuseUnlessForced);
    Reply("AccountGateway_connectGameServices",
          core::Value::Table({{"success", true}, {"token", "token-of-the-identity-0123456789"}}));
    // The values come back in the identity request as "nickname", "portal_id" and "portal_token".
    gameServices->ScriptSuccess("Gamer", "g-42", "credential-1");
    connect->Connect(core::Value(), false);
    Settle();

    // The order is the point: the refused login, then the identity exchanged for a token, then the
    // forced login that uses this token as its device id.
    EXPECT_EQ(SentNames(),
              (std::vector<std::string>{kLogIn, "AccountGateway_connectGameServices", kLogIn}));
    const core::Table& identity = *Sent("AccountGateway_connectGameServices")[0].AsTable();
    EXPECT_EQ(identity.Get("nickname"), core::Value("Gamer"));
    EXPECT_EQ(identity.Get("portal_id"), core::Value("g-42"));
    EXPECT_EQ(identity.Get("portal"), core::Value("googleplay"));
    EXPECT_EQ(identity.Get("portal_token"), core::Value("credential-1"));
    EXPECT_EQ(identity.Get("lang"), core::Value("English"));
    EXPECT_EQ(identity.Get("version"), core::Value(kVersion));
    const core::Table& forced = *Sent(kLogIn)[1].AsTable();
    EXPECT_EQ(forced.Get("gamesServices"), core::Value(false));
    EXPECT_EQ(forced.Get("device_id"), core::Value("token-of-the-identity-0123456789"));
    EXPECT_TRUE(connect->IsConnected());
    EXPECT_EQ(connect->GetCurrentStateGameServices(),
              ConnectManager::GameServiceConnection::Connected);
    // The stored value follows the sign-in: 1 after a success, 2 after a cancel or a failure, and
    // 0 while one is running.
    EXPECT_EQ(platform::Prefs::GetInt("autoConnectGameServices"), 1);
}

TEST_F(ConnectManagerTest, ACancelledOrFailedSignInEndsInALoginWithoutGameServices) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "failed");
        // Both flags are put back before each pass, so that the second sign-in starts from the
        // same state as the first.
        connect->cancelGameService = false;
        connect->gameServicesConnection = true;
        On(kLogIn, RefuseUnlessForced);
        if (cancel) {
            gameServices->ScriptCancel();
        } else {
            gameServices->ScriptFailure("no network");
        }
        const size_t before = Sent(kLogIn).size();
        connect->Connect(core::Value(), false);
        Settle();
        // Two requests for each pass: the refused normal login and the forced one after the
        // sign-in ended.
        ASSERT_EQ(Sent(kLogIn).size(), before + 2);
        EXPECT_EQ(Sent(kLogIn).back().AsTable()->Get("gamesServices"), core::Value(false));
        EXPECT_TRUE(connect->IsConnected());
        EXPECT_EQ(platform::Prefs::GetInt("autoConnectGameServices"), 2);
    }
}

TEST_F(ConnectManagerTest, TheLoginWaitsWhileTheSignInRuns) {
    Reply(kLogIn, core::Value::Table({{"success", false}}));
    gameServices->SetDeferred(true);
    // With the sign-in deferred, the scripted cancel is held until CompletePending delivers it.
    gameServices->ScriptCancel();
    // Starts from 2, so that the 0 read below must have been written by this login.
    platform::Prefs::SetInt("autoConnectGameServices", 2);
    connect->Connect(core::Value(), false);
    Settle();
    EXPECT_TRUE(connect->IsConnecting());
    EXPECT_EQ(Sent(kLogIn).size(), 1u);
    // Written before the sign-in, so that a run stopped now signs in again next time.
    EXPECT_EQ(platform::Prefs::GetInt("autoConnectGameServices"), 0);

    // The answer is changed before the sign-in ends, because its end sends the forced login at
    // once. With the old answer that login would be refused too.
    Reply(kLogIn, Accepted());
    gameServices->CompletePending();
    Settle();
    EXPECT_EQ(Sent(kLogIn).size(), 2u);
    EXPECT_TRUE(connect->IsConnected());
}

TEST_F(ConnectManagerTest, WithoutGameServicesARefusedLoginFallsBackAtOnce) {
    gameServices->SetAvailable(false);
    // Without game services both logins send "gamesServices" as false, so the arguments cannot
    // tell them apart. The handler counts instead: the running request is already in the list, so
    // a size of 1 means the first, which is refused.
    On(kLogIn, [this](const core::Value&) {
        return Sent(kLogIn).size() == 1 ? core::Value::Table({{"success", false}}) : Accepted();
    });
    connect->Connect(core::Value(), false);
    Settle();
    EXPECT_EQ(Sent(kLogIn).size(), 2u);
    // The fallback goes straight to the forced login and does not try a sign-in.
    EXPECT_EQ(gameServices->signInCalls, 0);
    EXPECT_TRUE(connect->IsConnected());
}

TEST_F(ConnectManagerTest, AForcedLoginRefusedAgainIsAConnectionErrorNotAWait) {
    gameServices->SetAvailable(false);
    Reply(kLogIn, core::Value::Table({{"success", false}}));
    // Announced before the login, since the warning is logged while Settle runs.
    core::Log::ExpectMessage(core::LogLevel::Warning, "forced login was refused");
    connect->Connect(core::Value(), false);
    Settle();
    // The normal login and one forced one, and no third: a refused forced login ends the attempt,
    // with a single error for both.
    EXPECT_EQ(Sent(kLogIn).size(), 2u);
    EXPECT_EQ(connect->GetState(), ConnectManager::GatewayManagerState::Disconnected);
    EXPECT_EQ(errors, 1);
}

TEST_F(ConnectManagerTest, AnIdentityTheServerDoesNotTakeStillEndsTheLogin) {
    // A refusal with a reason and a text that is no table. In both the sign-in itself succeeded,
    // yet no token came of it, and the login must still finish through the forced request.
    for (const core::Value& reply :
         {core::Value::Table({{"success", false}, {"error", "badCredential"}}),
          core::Value("500 Internal Server Error")}) {
        connect->gameServicesConnection = true;
        On(kLogIn, RefuseUnlessForced);
        Reply("AccountGateway_connectGameServices", reply);
        gameServices->ScriptSuccess("Gamer", "g-42", "stale");
        connect->Connect(core::Value(), false);
        Settle();
        EXPECT_TRUE(connect->IsConnected()) << core::ToText(reply);
        EXPECT_EQ(Sent(kLogIn).back().AsTable()->Get("gamesServices"), core::Value(false));
    }
}

// ---- Nickname ----

class NicknameTest : public ConnectManagerTest {
protected:
    // Asks for the nickname as the session does and keeps the pop-up for Submit, which needs Open
    // to have run. It returns null when no pop-up opened.
    PopupAlertInputText* Open(const std::string& defaultNickname = "") {
        connect->FoundPseudoOfThePlayer(defaultNickname);
        ui.Frame(1);
        popup = connect->popupPseudo.get();
        return popup;
    }
    void Submit(const std::string& typed) {
        // Replaces the whole text of the field, so what an earlier submit left there does not
        // matter.
        popup->inputField->SetText(typed);
        Tap(popup->confirmButton.get());
        Settle();
    }
    // Not owned: the session's pop-up, to be used until it closes.
    PopupAlertInputText* popup = nullptr;
};

TEST_F(NicknameTest, ThePopupCannotBeDismissed) {
    Open("Ann");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->inputField->text(), "Ann");
    EXPECT_FALSE(popup->closeButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->clientCanClose);
    // Beyond the hidden close button two more ways out are tried, a tap at the edge of the screen
    // and the manager's CloseByClient. The same pop-up must still be there after both.
    ui.TapAt({5.0f, 5.0f});
    ui.Frame(1);
    EXPECT_EQ(Current<PopupAlertInputText>(), popup);
    ASSERT_TRUE(PopupManager::instance());
    PopupManager::instance()->CloseByClient();
    ui.Frame(1);
    EXPECT_EQ(Current<PopupAlertInputText>(), popup);
}

TEST_F(NicknameTest, LengthIsCheckedInCharactersAfterTrimming) {
    struct Case {
        std::string typed;
        // What the request must carry, or no value when the nickname is to be stopped before
        // anything is sent.
        std::optional<std::string> sent;
    };
    // The shortest nickname has 3 characters and the longest 16. "   ab   " is 8 long as typed but
    // 2 once trimmed, so it is too short, while "  abc  " passes and is sent without its spaces.
    const std::vector<Case> cases = {
        {"ab", std::nullopt}, {"   ab   ", std::nullopt},
        {"Zoé", "Zoé"},  // 3 characters in 4 bytes
        {"  abc  ", "abc"},   {"abcdefghijklmnop", "abcdefghijklmnop"},
    };
    // A refusal keeps the pop-up open, so that one pop-up serves all the cases. A success would
    // close it after the first nickname sent.
    Reply(kChangePseudo, core::Value::Table({{"success", false}, {"error", "other"}}));
    Open();
    for (const Case& c : cases) {
        const size_t before = Sent(kChangePseudo).size();
        // Back to white, so that a red message below comes from this case and not from the one
        // before.
        popup->SetMessage("", core::Color{1, 1, 1, 1});
        Submit(c.typed);
        if (c.sent) {
            ASSERT_EQ(Sent(kChangePseudo).size(), before + 1) << c.typed;
            const core::Table& args = *Sent(kChangePseudo).back().AsTable();
            EXPECT_EQ(args.Get("nickname"), core::Value(*c.sent));
            EXPECT_EQ(args.Get("forced_change_pseudo"), core::Value(true));
        } else {
            EXPECT_EQ(Sent(kChangePseudo).size(), before) << c.typed;
            EXPECT_EQ(popup->messageText->color, kRed) << c.typed;
        }
    }
    // The field holds no more than the longest nickname.
    popup->inputField->SetText("abcdefghijklmnopq");
    EXPECT_EQ(popup->inputField->text(), "abcdefghijklmnop");
}

TEST_F(NicknameTest, ServerAnswersShowTheirMessageAndOnlySuccessCloses) {
    struct Case {
        core::Value reply;
        std::string message;  // "" when the message stays as it was
    };
    // The pop-up shows a message of its own for a nickname already taken and for an alert of type
    // "message". An alert of type "popup", a "length" error and an unreadable reply leave the text
    // as it was.
    const std::vector<Case> cases = {
        {core::Value::Table({{"success", false}, {"error", "exists"}}),
         "This pseudo is already taken."},
        {core::Value::Table({{"success", false}, {"error", "length"}}), ""},
        {core::Value(R"({"success": false, "alert": {"type": "message", "key": "_ERR_BANNED"}})"),
         "Error while registrering this pseudo"},
        {core::Value(R"({"success": false, "alert": {"type": "popup", "key": "_ERR_BANNED"}})"),
         ""},
        {core::Value("500 Internal Server Error"), ""},
    };
    Open();
    for (const Case& c : cases) {
        Reply(kChangePseudo, c.reply);
        popup->SetMessage("Enter your pseudo", core::Color{1, 1, 1, 1});
        Submit("Ann");
        EXPECT_EQ(Current<PopupAlertInputText>(), popup) << core::ToText(c.reply);
        EXPECT_EQ(popup->GetMessage(), c.message.empty() ? "Enter your pseudo" : c.message);
        // Red exactly when a message is expected: an answer that leaves the text alone must leave
        // its colour alone too.
        EXPECT_EQ(popup->messageText->color == kRed, !c.message.empty());
    }
    int closed = 0;
    Messenger::AddListener(ConnectManager::POPUP_PSEUDO_CLOSED, [&] { ++closed; });
    // Set here so that the false read below shows the accepted nickname ended the asking.
    connect->askForPseudo = true;
    Reply(kChangePseudo, core::Value(R"({"success": true})"));
    Submit("Ann");
    ui.Frame(1);
    // Counted since before the success was submitted: closing is announced once.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(connect->askForPseudo);
    EXPECT_EQ(connect->popupPseudo.get(), nullptr);
}

TEST_F(NicknameTest, ABlankNicknameAtLoginOpensThePopupOffMobileWhenAsked) {
    struct Case {
        bool ask;
        bool mobile;
        std::string nickname;
        bool opens;
        bool stillAsking;
    };
    // A blank nickname, spaces included, opens the pop-up when asked for and off mobile. On mobile
    // it stays closed but the asking goes on, while a login that brings "Ann" ends the asking.
    // When not asked for, a blank one changes nothing.
    for (const Case& c :
         {Case{true, false, "  ", true, true}, Case{true, true, "", false, true},
          Case{true, false, "Ann", false, false}, Case{false, false, "", false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "ask " << c.ask << " mobile " << c.mobile << " '" << c.nickname << "'");
        platform::Device::OverrideMobile(c.mobile);
        connect->askForPseudo = c.ask;
        Reply(kLogIn, Accepted(c.nickname));
        // Forced, so that a login starts again in each pass whatever state the last one left.
        connect->Connect(core::Value(), true);
        Settle();
        EXPECT_EQ(connect->popupPseudo.get() != nullptr, c.opens);
        EXPECT_EQ(connect->askForPseudo, c.stillAsking);
        // A pop-up left open would still be found by the next pass, where none is expected.
        if (PopupAlertInputText* open = connect->popupPseudo.get()) {
            open->Close();
            ui.Frame(1);
        }
    }
}

}  // namespace
