// The account session against the local server on loopback: a new device's login, its
// nickname, and linking a second device with a code that serves once and expires.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/AccountScreenFixture.h"
#include "net/LocalGameServices.h"
#include "platform/Prefs.h"
#include "server/LocalServer.h"
#include "server/storage/AccountStore.h"
#include "ui/popups/PopupAlertInputText.h"
#include "ui/popups/PopupAlertMultiText.h"
#include "ui/popups/PopupCodeGenerated.h"
#include "ui/popups/PopupConfirmDeleteAccount.h"
#include "ui/popups/PopupEnterCode.h"
#include "ui/popups/PopupMultiChoices.h"

namespace {

class ConnectManagerLocalServerTest : public accounttest::AccountScreen<nettest::GatewayFixture> {
protected:
    void SetUp() override {
        AccountScreen::SetUp();
        // This platform has no game services: logins go without them.
        gameServices->SetAvailable(false);
        serverClock_ = std::make_shared<core::ManualClock>(kWallClockStart);
        server::ServerOptions options;
        options.clock = serverClock_;
        options.threads = 8;
        options.socketServers = false;
        server_ = std::make_unique<server::LocalServer>(options);
        server_->Start("127.0.0.1", 0);
        QGateway::InitGateway(server_->rootUrl(), "gateway/", "gateway.php", "arena-test");
    }
    void TearDown() override {
        server_->Stop();
        server_.reset();
        AccountScreen::TearDown();
    }

    // Logs this device in (as a new one when its id is no token) and returns its account.
    int32_t LogIn() {
        connect->Connect(core::Value(), true);
        PumpUntil([&] { return !connect->IsConnecting(); });
        EXPECT_TRUE(connect->IsConnected());
        return connect->GetPlayerID();
    }
    // Another device: one without a token yet, and none of this one's pop-ups.
    void SwitchToNewDevice() {
        QGateway::SetDeviceID("-1");
        for (int guard = 0; PopupManager::current() && guard < 16; ++guard) {
            PopupManager::current()->Close();
            ui.Frame(1);
        }
    }

    template <class T>
    T* AwaitPopup() {
        PumpUntil([] { return Current<T>() != nullptr; });
        return Current<T>();
    }
    std::string Nickname(int32_t id) {
        std::lock_guard lock(server_->storage().database().mutex());
        return server_->storage().players().Find(id)->nickname;
    }
    void SetNickname(int32_t id, const std::string& nickname) {
        std::lock_guard lock(server_->storage().database().mutex());
        server::AccountStore(server_->storage().database()).SetNickname(id, nickname);
    }

    // The old device asks for a code and shows it.
    std::string CodeOnOldDevice() {
        connect->LinkToAnotherDevice();
        PopupCodeGenerated* shown = AwaitPopup<PopupCodeGenerated>();
        return shown ? shown->GetCode() : std::string();
    }
    // The new device types the code as shown and confirms it; returns the pop-up that follows.
    void TypeCodeOnNewDevice(const std::string& code) {
        connect->LinkNewDevice();
        PopupEnterCode* entry = AwaitPopup<PopupEnterCode>();
        ASSERT_NE(entry, nullptr);
        ui.Press(PathOf(entry, "InputField"));
        ui.Type(PathOf(entry, "InputField"), code);
        ASSERT_TRUE(entry->confirmButton->enabled()) << entry->inputField->text();
        Tap(entry->confirmButton.get());
    }
    static std::string ShownHeading() {
        PopupAlertMultiText* alert = Current<PopupAlertMultiText>();
        return alert ? alert->GetMessage() : std::string();
    }
    // Up to the linked pop-up on the new device; false when the link was not made.
    bool LinkNewDevice(const std::string& code, const std::string& expectedNickname) {
        TypeCodeOnNewDevice(code);
        PopupConfirmDeleteAccount* replace = AwaitPopup<PopupConfirmDeleteAccount>();
        if (!replace) {
            return false;
        }
        EXPECT_EQ(replace->GetNickname(), expectedNickname);
        EXPECT_EQ(replace->GetRank(), "Level 1");
        Tap(replace->positiveButton.get());
        PumpUntil([] { return ShownHeading() == "Linking succesfull ! "; });
        return ShownHeading() == "Linking succesfull ! ";
    }

    std::shared_ptr<core::ManualClock> serverClock_;
    std::unique_ptr<server::LocalServer> server_;
};

TEST_F(ConnectManagerLocalServerTest, ANewDeviceGetsAnAccountAndATokenAndChoosesANickname) {
    connect->Connect(core::Value(), false);
    PumpUntil([&] { return !connect->IsConnecting(); });
    ASSERT_TRUE(connect->IsConnected());
    const int32_t pid = connect->GetPlayerID();
    EXPECT_GT(pid, 0);
    const std::string token = QGateway::GetDeviceID();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(platform::Prefs::GetString("device_id"), token);
    EXPECT_EQ(LogIn(), pid) << "the stored token logs the same account in";

    connect->FoundPseudoOfThePlayer("");
    ui.Frame(1);
    PopupAlertInputText* popup = connect->popupPseudo.get();
    ASSERT_NE(popup, nullptr);
    popup->inputField->SetText("Al");
    Tap(popup->confirmButton.get());
    ui.Frame(2);
    EXPECT_EQ(popup->messageText->color, (core::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    popup->inputField->SetText("  Alice ");
    Tap(popup->confirmButton.get());
    PumpUntil([&] { return connect->popupPseudo.get() == nullptr; });
    EXPECT_EQ(Nickname(pid), "Alice");

    // Another device may not take it, whatever its case.
    SwitchToNewDevice();
    LogIn();
    connect->FoundPseudoOfThePlayer("");
    ui.Frame(1);
    popup = connect->popupPseudo.get();
    ASSERT_NE(popup, nullptr);
    popup->inputField->SetText("ALICE");
    Tap(popup->confirmButton.get());
    PumpUntil([&] { return popup->GetMessage() == "This pseudo is already taken."; });
    EXPECT_EQ(Current<PopupAlertInputText>(), popup);
}

TEST_F(ConnectManagerLocalServerTest, ASecondDeviceJoinsTheAccountWithACodeAndLogsIntoIt) {
    const int32_t veteran = LogIn();
    const std::string veteranToken = QGateway::GetDeviceID();
    SetNickname(veteran, "Veteran");
    const std::string code = CodeOnOldDevice();
    ASSERT_EQ(code.size(), 14u) << code;
    EXPECT_EQ(code[4], ' ');

    SwitchToNewDevice();
    const int32_t newcomer = LogIn();
    ASSERT_NE(newcomer, veteran);
    const std::string newToken = QGateway::GetDeviceID();
    ASSERT_TRUE(LinkNewDevice(code, "Veteran"));

    accounttest::TinyBootScene boot;
    engine::DontDestroyOnLoad(connect->gameObject());
    engine::DontDestroyOnLoad(manager_->gameObject());
    int relaunched = 0;
    Messenger::AddListener(ConnectManager::RELAUNCH_GAME_AFTER_LIKED, [&] { ++relaunched; });
    boot.Use();
    Tap(Current<PopupAlertMultiText>()->confirmButton.get());
    ui.Frame(2);
    EXPECT_EQ(relaunched, 1);
    EXPECT_TRUE(boot.Restarted());

    // The restarted start-up logs in again with this device's own token.
    EXPECT_EQ(QGateway::GetDeviceID(), newToken);
    EXPECT_EQ(LogIn(), veteran);
    QGateway::SetDeviceID(veteranToken);
    EXPECT_EQ(LogIn(), veteran);
}

TEST_F(ConnectManagerLocalServerTest, AUsedCodeIsRefused) {
    const int32_t veteran = LogIn();
    SetNickname(veteran, "Veteran");
    const std::string code = CodeOnOldDevice();
    SwitchToNewDevice();
    LogIn();
    ASSERT_TRUE(LinkNewDevice(code, "Veteran"));

    SwitchToNewDevice();
    LogIn();
    TypeCodeOnNewDevice(code);
    PumpUntil([] { return ShownHeading() == "Invalid link code"; });
    EXPECT_EQ(ShownHeading(), "Invalid link code");
}

TEST_F(ConnectManagerLocalServerTest, AnExpiredCodeIsRefused) {
    LogIn();
    const std::string code = CodeOnOldDevice();
    serverClock_->Advance(121);
    SwitchToNewDevice();
    LogIn();
    TypeCodeOnNewDevice(code);
    PumpUntil([] { return ShownHeading() == "Invalid link code"; });
    EXPECT_EQ(ShownHeading(), "Invalid link code");
}

// This platform's own game services, the local server's: off by default, so the login and the
// lobby's start go without them; signed in from the device link's alert, they lead both
// devices through the link's pop-ups.
class LocalGameServicesLinkTest : public ConnectManagerLocalServerTest {
protected:
    void SetUp() override {
        ConnectManagerLocalServerTest::SetUp();
        gameServices = nullptr;
        LocalGameServices::Install();
    }
    // A computer that has never signed in to the local services.
    static void ForgetTheServices() {
        for (const char* key : {LocalGameServices::PREF_ENABLED, LocalGameServices::PREF_ID,
                                LocalGameServices::PREF_SECRET}) {
            platform::Prefs::DeleteKey(key);
        }
    }
    // The lobby's start of the services, then the link asked for without a sign-in: the alert
    // asks for one, and its button signs in.
    void SignInFromTheLinkAlert() {
        connect->Associate();
        ui.Frame(1);
        ASSERT_EQ(ShownHeading(), "Not signed to Google Play");
        Tap(Current<PopupAlertMultiText>()->confirmButton.get());
        PumpUntil([&] {
            return connect->currentStateGameServices ==
                   ConnectManager::GameServiceConnection::Connected;
        });
        ASSERT_EQ(connect->currentStateGameServices,
                  ConnectManager::GameServiceConnection::Connected);
    }
    // Once the server has heard of the sign-in: the identity's account.
    std::optional<int32_t> BoundTo(int32_t account) {
        PumpUntil([&] { return IdentityOwner() == account; });
        return IdentityOwner();
    }
    std::optional<int32_t> IdentityOwner() {
        std::lock_guard lock(server_->storage().database().mutex());
        return server::AccountStore(server_->storage().database())
            .GameServicesOwner("local", platform::Prefs::GetString(LocalGameServices::PREF_ID));
    }
    void Choose(const std::string& label) {
        PopupMultiChoices* choice = AwaitPopup<PopupMultiChoices>();
        ASSERT_NE(choice, nullptr);
        ui.Frame(1);
        for (int32_t i = 0; i < static_cast<int32_t>(choice->buttons.size()); ++i) {
            if (choice->GetConfirmText(i) == label) {
                Tap(choice->buttons[i].get());
                Settle();
                return;
            }
        }
        FAIL() << "no button " << label;
    }
};

TEST_F(LocalGameServicesLinkTest, TheLinkAlertSignsInAndBothDevicesReachTheLinksPopups) {
    // The default start: a normal login and the lobby's start of the services, without them.
    connect->Connect(core::Value(), false);
    PumpUntil([&] { return !connect->IsConnecting(); });
    ASSERT_TRUE(connect->IsConnected()) << "the login asked for game services";
    const int32_t veteran = connect->GetPlayerID();
    SetNickname(veteran, "Veteran");
    connect->InitGameServices(false);
    Settle();
    EXPECT_EQ(connect->currentStateGameServices,
              ConnectManager::GameServiceConnection::Disconnected);
    EXPECT_EQ(platform::Prefs::GetString(LocalGameServices::PREF_ID), "");

    SignInFromTheLinkAlert();
    EXPECT_EQ(BoundTo(veteran), veteran);
    connect->Associate();
    Choose("This is the old device");
    Choose("I want to link to another device");
    PopupCodeGenerated* shown = AwaitPopup<PopupCodeGenerated>();
    ASSERT_NE(shown, nullptr);
    const std::string code = shown->GetCode();
    ASSERT_EQ(code.size(), 14u) << code;

    // The new computer: its own login, its own sign-in, then the code.
    SwitchToNewDevice();
    ForgetTheServices();
    connect->currentStateGameServices = ConnectManager::GameServiceConnection::Disconnected;
    const int32_t newcomer = LogIn();
    ASSERT_NE(newcomer, veteran);
    SignInFromTheLinkAlert();
    EXPECT_EQ(BoundTo(newcomer), newcomer);
    connect->Associate();
    Choose("This is the new device");
    PopupEnterCode* entry = AwaitPopup<PopupEnterCode>();
    ASSERT_NE(entry, nullptr);
    ui.Press(PathOf(entry, "InputField"));
    ui.Type(PathOf(entry, "InputField"), code);
    Tap(entry->confirmButton.get());
    PopupConfirmDeleteAccount* replace = AwaitPopup<PopupConfirmDeleteAccount>();
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(replace->GetNickname(), "Veteran");
    Tap(replace->positiveButton.get());
    PumpUntil([] { return ShownHeading() == "Linking succesfull ! "; });
    EXPECT_EQ(ShownHeading(), "Linking succesfull ! ");
    EXPECT_EQ(LogIn(), veteran);
    // The new computer's identity went with it.
    EXPECT_EQ(IdentityOwner(), veteran);
}

}  // namespace
