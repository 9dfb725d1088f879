// The account screen against the local server on loopback: the nickname typed and sent through
// the UI driver and the account the server stores; the password pop-up; the reply rules.

#include <gtest/gtest.h>

#include <string>

#include "app/bus/Messenger.h"
#include "core/Log.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "lobby/AccountMenu.h"
#include "lobby/PopupEditPassword.h"
#include "net/ConnectManager.h"
#include "net/DataLoader.h"
#include "platform/Http.h"
#include "shell/StartupSections.h"
#include "social/SocialServerFixture.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupManager.h"

namespace {

// A Counter is registered with Messenger by its address, so a test that declares one as a local
// removes it with the same pointer and method before the local goes out of scope.
struct Counter {
    int n = 0;
    void On() { ++n; }
};

// Builds the account screen from bare rects and links it by hand. The object names chosen in SetUp
// form the paths the tests type into and press, so renaming one here means changing those paths
// too. The session belongs to "ann"; "bob" exists so that one nickname is already taken.
class AccountMenuTest : public socialtest::SocialServerFixture {
protected:
    void Configure(server::ServerOptions& options) override {
        options.contentDir = (engine::Assets::SourceDir() / "content").string();
    }
    // The account is loaded before the screen is built, because the opened profile shows the
    // loaded nickname: the first test reads "ann" in the field before typing.
    void SetUp() override {
        SocialServerFixture::SetUp();
        manager_->SetConnected(true);
        ann = Become(server_->CreateAccount("ann"), "");
        server_->CreateAccount("bob");
        RegisterStartupSections();
        DataLoader loader;
        loader.Load();
        // Loading needs several request rounds. The cap of 600 turns a load that never ends into a
        // failed assertion below instead of a hang.
        for (int i = 0; i < 600 && loader.GetState() == DataLoaderState::Loading; ++i) {
            Answer();
        }
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // with a null menu.
        ASSERT_EQ(loader.GetState(), DataLoaderState::Loaded);
        ASSERT_EQ(player->GetNickName(), "ann");

        engine::GameObject* root = uitest::MakeRect("Account", Canvas());
        menu = root->AddComponent<AccountMenu>();
        engine::GameObject* profile = uitest::MakeRect("Profile", root);
        menu->myProfilePanel = profile;
        menu->settingsPanel = uitest::MakeRect("Settings", root);
        menu->matchHistoryPanel = uitest::MakeRect("History", root);
        engine::GameObject* fieldObject =
            uitest::MakeImage("Pseudo", profile, uitest::At(0, 200, 600, 80));
        auto* field = fieldObject->AddComponent<engine::InputField>();
        field->textComponent = AddText(fieldObject, "Text");
        field->onValueChanged.AddListener(
            engine::UIEvent<std::string>::Listener(menu, &AccountMenu::OnPseudoTxtChange));
        menu->playerPseudo = field;
        engine::GameObject* change =
            uitest::MakeImage("Change", profile, uitest::At(0, 0, 400, 80));
        change->AddComponent<engine::Button>()->onClick.AddListener(
            engine::UIEvent<>::Listener(menu, &AccountMenu::SubmitChangePseudo));
        menu->buttonChangePseudoTxt = AddText(change, "Label");
        menu->softImg = uitest::MakeImage("Gem", change)->GetComponent<engine::Image>();
        menu->webBrowserAcessTxt = AddText(profile, "WebLabel");
        ui.Frame(2);
        // Opened last, once the panels, field, button and labels are linked. It leaves one entry
        // on the back stack, which the tests count on.
        menu->OpenPanel(AccountMenu::MY_PROFILE_PANEL);
        ui.Frame(1);
    }

    // A frame, and the loopback server's answers in flight.
    void Answer() {
        Settle(1);
        platform::Http::Transport().Wait(2);
    }
    // Until every request sent so far, and those its replies send, is answered.
    void Answered() {
        for (int i = 0; i < 400; ++i) {
            Answer();
            // Pending can be zero for a moment between a reply and the request it sets off. The
            // break therefore needs i to reach 5, which gives at least six rounds even when
            // nothing was sent.
            if (platform::Http::Transport().Pending() == 0 && i > 4) {
                break;
            }
        }
        ui.Frame(2);
    }
    // Reads the server's own record, not the client's copy, so a name changed on screen alone
    // would not pass. The database mutex is held until the returned string has been built.
    std::string StoredNickname() {
        std::lock_guard lock(server_->storage().database().mutex());
        return server_->storage().players().Find(ann.id)->nickname;
    }
    static std::string CurrentTitle() {
        Popup* popup = PopupManager::current().get();
        return popup && popup->titleText ? popup->titleText->text() : std::string("<none>");
    }
    std::string AlertMessage() {
        auto* alert = dynamic_cast<PopupAlert*>(PopupManager::current().get());
        return alert ? alert->GetMessage() : std::string("<none>");
    }
    // Does nothing to an empty screen, so the table test can call it after each row, including the
    // silent ones.
    void CloseAlert() {
        if (Popup* popup = PopupManager::current().get()) {
            popup->Close();
        }
        ui.Frame(2);
    }
    // The driver types after what the field holds: it is emptied first.
    void Retype(const std::string& path, const std::string& text) {
        engine::GameObject::Find(path)->GetComponent<engine::InputField>()->SetText("");
        ui.Type(path, text);
    }
    // Takes the user's whole route: type, press, wait for the replies. A name refused on the
    // client passes through too, and then Answered ends after its minimum of rounds.
    void Submit(const std::string& nickname) {
        Retype("Canvas/Account/Profile/Pseudo", nickname);
        ui.Press("Canvas/Account/Profile/Change");
        Answered();
    }

    server::PlayerStore::NewAccount ann;
    AccountMenu* menu = nullptr;
};

// The steps build on one another. The refused names must leave the free change unspent, "anne"
// uses it up, and only then can the price be checked.
TEST_F(AccountMenuTest, ANicknameIsCheckedSentAndStoredFreeOnceThenPriced) {
    EXPECT_EQ(ui.TextOf("Canvas/Account/Profile/Pseudo/Text"), "ann");
    EXPECT_EQ(ui.TextOf("Canvas/Account/Profile/Change/Label"), "Change pseudo");
    EXPECT_FALSE(ui.IsActive("Canvas/Account/Profile/Change/Gem"));
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), 1u);

    // Too short, and too long in UTF-16 units (nine emoji are 18): never sent.
    for (const char* wrong : {"ab", "🙂🙂🙂🙂🙂🙂🙂🙂🙂"}) {
        // Each emoji takes two UTF-16 units, so nine make 18, above the limit of 16. Counted as
        // characters they would be 9 and pass, which is why this input is used.
        Submit(wrong);
        EXPECT_EQ(AlertMessage(), "Your username must be between 3 and 16 characters.") << wrong;
        CloseAlert();
    }
    EXPECT_EQ(StoredNickname(), "ann");

    // Typing the current nickname back greys the button out.
    Retype("Canvas/Account/Profile/Pseudo", "ann");
    EXPECT_FALSE(ui.IsInteractable("Canvas/Account/Profile/Change"));

    // Three characters satisfy the length rule, so this refusal comes from the server, where "BOB"
    // clashes with "bob" despite the case. The button must be usable again afterwards so that the
    // player can try another name.
    Submit("BOB");
    EXPECT_EQ(AlertMessage(), "This pseudo is already taken.");
    CloseAlert();
    EXPECT_EQ(StoredNickname(), "ann");
    EXPECT_TRUE(ui.IsInteractable("Canvas/Account/Profile/Change"));

    Counter closed;
    // Added after the refusals, so the count of 1 covers just the successful change.
    Messenger::AddListener(ConnectManager::POPUP_PSEUDO_CLOSED, &closed, &Counter::On);
    Submit("anne");
    EXPECT_EQ(AlertMessage(), "You have successfully change your pseudo");
    CloseAlert();
    EXPECT_EQ(StoredNickname(), "anne");
    EXPECT_EQ(closed.n, 1);
    Messenger::RemoveListener(ConnectManager::POPUP_PSEUDO_CLOSED, &closed, &Counter::On);
    EXPECT_EQ(player->GetNickName(), "anne");
    EXPECT_EQ(player->GetNicknameAsked(), 2);
    // The next change is priced (the rules' 100 gems), with the gem icon.
    Retype("Canvas/Account/Profile/Pseudo", "annie");
    EXPECT_EQ(ui.TextOf("Canvas/Account/Profile/Change/Label"), "100");
    EXPECT_TRUE(ui.IsActive("Canvas/Account/Profile/Change/Gem"));
    // Short of gems: the shop's prompt, nothing sent.
    ui.Press("Canvas/Account/Profile/Change");
    // No request is expected here, so plain frames are enough for the prompt to appear.
    Settle();
    EXPECT_EQ(CurrentTitle(), "Not enough gems!");
    EXPECT_EQ(StoredNickname(), "anne");
}

// Hands replies straight to OnDataReceived, without the network. A text value is a reply that
// never became a table, and it must not be taken for a success.
TEST_F(AccountMenuTest, OnlyAReadableAnswerCanBeASuccess) {
    struct Case {
        core::Value reply;
        const char* alert;  // "<none>" when nothing shows
    };
    // The first three rows stay silent, the "length" refusal among them. "exists" raises an alert,
    // and the last row alone counts as a success.
    const Case cases[] = {
        {core::Value("Bad server response: couldn't connect"), "<none>"},
        {core::Value("{not json"), "<none>"},
        {core::Value::Table({{"success", false}, {"error", "length"}}), "<none>"},
        {core::Value::Table({{"success", false}, {"error", "exists"}}),
         "This pseudo is already taken."},
        {core::Value::Table({{"success", true}}), "You have successfully change your pseudo"},
    };
    Counter closed;
    Messenger::AddListener(ConnectManager::POPUP_PSEUDO_CLOSED, &closed, &Counter::On);
    core::LogCapture capture;
    for (const Case& c : cases) {
        menu->OnDataReceived(c.reply);
        ui.Frame(1);
        EXPECT_EQ(AlertMessage(), c.alert)
            << (c.reply.IsText() ? c.reply.AsText() : std::string("a table"));
        // Closed after each row, so an alert left over cannot satisfy the next one.
        CloseAlert();
    }
    EXPECT_EQ(closed.n, 1);
    Messenger::RemoveListener(ConnectManager::POPUP_PSEUDO_CLOSED, &closed, &Counter::On);
}

TEST(AccountPasswordTransport, ThePasswordTravelsOnlyOverTlsOrToThisMachine) {
    struct Case {
        const char* host;
        bool allowed;
    };
    // The host is compared whole, not by its beginning: "127.0.0.1.evil.org" starts like loopback
    // but is another machine. Plain http passes for loopback hosts, with or without a port, while
    // ftp is refused even there, and so is an empty address.
    const Case cases[] = {
        {"https://play.example.org/", true},   {"HTTPS://play.example.org", true},
        {"http://play.example.org/", false},   {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},           {"http://[::1]:80/", true},
        {"http://127.0.0.1.evil.org/", false}, {"http://localhost.evil.org/", false},
        {"ftp://127.0.0.1/", false},           {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccountMenu::PasswordTransportAllowed(c.host), c.allowed) << c.host;
    }
}

TEST_F(AccountMenuTest, ThePasswordIsMaskedCheckedTwiceStoredAndNeverLogged) {
    const std::string secret = "s3cret-Pw!";
    // Starts before the pop-up opens, so lines logged while it is built, typed into and sent are
    // all searched at the end.
    core::LogCapture capture;
    menu->OnGetWebBrowserAcessButtonClick();
    ui.Frame(2);
    auto* popup = dynamic_cast<PopupEditPassword*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CurrentTitle(), "Web browser access");
    for (engine::InputField* field :
         {popup->passwordInputField.get(), popup->confirmPasswordInputField.get()}) {
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->inputType, engine::InputType::Password);
        EXPECT_FALSE(field->multiLine());
        EXPECT_EQ(field->characterLimit(), 30);
    }
    // Kept as strings because the alert takes the form's place after the confirm, and the popup
    // pointer is not used from then on.
    const std::string first = PathOf(popup, "PasswordInputField");
    const std::string second = PathOf(popup, "ConfirmPasswordInputField");
    const std::string confirm = PathOf(popup, "ConfirmButton");
    EXPECT_FALSE(ui.IsInteractable(confirm));
    ui.Type(first, secret);
    // The secret has 10 characters and this one 11, both under the limit of 30, so the extra "x"
    // is not cut off and the two fields really differ.
    ui.Type(second, secret + "x");
    EXPECT_FALSE(ui.IsInteractable(confirm));
    Retype(second, secret);
    EXPECT_TRUE(ui.IsInteractable(confirm));
    EXPECT_EQ(ui.TextOf(first + "/Text"), std::string(secret.size(), '*'));

    ui.Press(confirm);
    Answered();
    // The alert bears the same title as the form, so the message on the next line is what tells
    // them apart.
    EXPECT_EQ(CurrentTitle(), "Web browser access");
    EXPECT_EQ(AlertMessage(), "You can now play on web browser");
    EXPECT_EQ(ui.TextOf("Canvas/Account/Profile/WebLabel"), "Change web password");
    {
        std::lock_guard lock(server_->storage().database().mutex());
        EXPECT_TRUE(server_->storage().players().Find(ann.id)->hasPassword);
    }
    for (const core::LogMessage& line : capture.Messages()) {
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

TEST_F(AccountMenuTest, SwitchingSubPanelsClosesTheOpenOneWithItsBackEntry) {
    EXPECT_TRUE(ui.IsActive("Canvas/Account/Profile"));
    menu->OpenPanel(AccountMenu::SETTINGS_PANEL);
    EXPECT_FALSE(ui.IsActive("Canvas/Account/Profile"));
    EXPECT_TRUE(ui.IsActive("Canvas/Account/Settings"));
    EXPECT_EQ(menu->currentOpenPanel, AccountMenu::SETTINGS_PANEL);
    // The profile's entry went with it; the settings pushed theirs.
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), 1u);
    // Back runs the settings' entry: the panel hides, currentOpenPanel returns to -1 for none
    // open, and the stack ends empty. An entry left behind by the profile would show up here.
    ui.Back();
    ui.Frame(1);
    EXPECT_EQ(menu->currentOpenPanel, -1);
    EXPECT_FALSE(ui.IsActive("Canvas/Account/Settings"));
    EXPECT_TRUE(BackButtonHandler::backFunctionStack().empty());
}

}  // namespace
