// The team chat's friendly-battle buttons against the local social server: the create button's
// text pop-up, what its confirmation sends, and the controls the server's answers change.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "lobby/AccountScreenFixture.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"
#include "platform/Http.h"
#include "platform/socket/SocketClient.h"
#include "server/LocalServer.h"
#include "social/Social.h"
#include "social/SocialBehaviour.h"
#include "social/SocialSocketServer.h"
#include "social/TeamChatWindow.h"
#include "ui/popups/PopupAlertInputText.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupManager.h"

namespace {

class ChallengeButtonsTest : public accounttest::AccountScreen<nettest::GatewayFixture> {
protected:
    void SetUp() override {
        AccountScreen::SetUp();
        server = socialtest::StartSocialSocketServer();
        engine::GameObject* lobby = engine::GameObject::Create("Lobby");
        chat = lobby->AddComponent<TeamChatWindow>();
        send = AddButton("Send");
        chat->sendMessageButton = engine::Ref<engine::Button>(send);
        create = AddButton("Challenge");
        chat->createChallengeButton = engine::Ref<engine::Button>(create);
        cancel = AddButton("CancelChallenge");
        cancel->gameObject()->SetActive(false);
        chat->cancelChallengeButton = engine::Ref<engine::Button>(cancel);
        info = AddButton("Team");
        chat->infoTeamButton = engine::Ref<engine::Button>(info);
        request = AddButton("Request");
        chat->requestSpellsButton = engine::Ref<engine::Button>(request);
        social = lobby->AddComponent<SocialBehaviour>();
        Step(1.0 / 60);
    }

    void TearDown() override {
        engine::Object::Destroy(social->gameObject());
        Step(1.0 / 60);
        server->Stop();
        server.reset();
        AccountScreen::TearDown();
    }

    static engine::Button* AddButton(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Button>();
    }

    // A player of a team, connected, with the chat's history received.
    int32_t ConnectInTeam(const std::string& nickname) {
        const auto account = server->CreateAccount(nickname);
        QGateway::SetDeviceID(account.token);
        manager_->playerID = account.id;
        {
            std::lock_guard lock(server->storage().database().mutex());
            auto& teams = server->storage().teams();
            const int32_t team = teams.Create({"Wolves " + nickname, "", "opened", "FR", 0}, 1);
            teams.AddMember(team, account.id, 1, 1);
        }
        // Only the chat's history, which comes after the team room is joined, turns the send
        // button on: a request sent before would go out without its room.
        send->SetInteractable(false);
        social->Connect();
        EXPECT_TRUE(PumpUntil([&] {
            SocialKarvRT* connection = social->GetSocial();
            return social->IsConnected() && send->interactable() && connection != nullptr &&
                   connection->GetSocketClient() != nullptr &&
                   connection->GetSocketClient()->LastJoinedRoom() != nullptr;
        }));
        return account.id;
    }

    // The own offer the chat holds, when there is one.
    std::optional<std::string> OfferOf(int32_t owner) const {
        auto it = chat->challengesByOwnerID.find(owner);
        if (it == chat->challengesByOwnerID.end()) {
            return std::nullopt;
        }
        return it->second->text;
    }

    // Frames (and the connection's pump with them) for that many seconds of game time.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Step(1.0 / 60);
            platform::Http::Transport().Wait(1);
        }
    }

    static bool NoWaitPopup() {
        for (const auto& popup : PopupManager::popupStack()) {
            if (dynamic_cast<const PopupBlockAlert*>(popup.get()) != nullptr) {
                return false;
            }
        }
        return true;
    }

    std::unique_ptr<server::LocalServer> server;
    TeamChatWindow* chat = nullptr;
    engine::Button* send = nullptr;
    engine::Button* create = nullptr;
    engine::Button* cancel = nullptr;
    engine::Button* info = nullptr;
    engine::Button* request = nullptr;
    SocialBehaviour* social = nullptr;
};

TEST_F(ChallengeButtonsTest, TheCreateButtonAsksForTheTextWithTheDefaultQuestion) {
    chat->OnCreateChallengeButtonClick();
    PopupAlertInputText* ask = Current<PopupAlertInputText>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->GetTitle(), "Friendly Battle");
    EXPECT_EQ(ask->GetMessage(), "Challenge your clan members for a match!");
    ASSERT_TRUE(ask->inputField);
    EXPECT_EQ(ask->inputField->text(), "Can you beat me?");
    EXPECT_FALSE(ask->forced);
}

// What the confirmation sends is the text in the input when the player taps, and the server's
// answer sets the create, cancel and team-info buttons; cancelling the offer brings
// the create button back and the team-info button with it.
struct ChallengeCase {
    const char* name;
    std::optional<std::string> typed;  // none: the default question is kept
    bool thenCancel;
    std::optional<std::string> offer;  // the own offer the chat ends up holding
    bool cancelShown;
    bool infoInteractable;
};

class ChallengeAnswersTest : public ChallengeButtonsTest,
                             public ::testing::WithParamInterface<ChallengeCase> {};

TEST_P(ChallengeAnswersTest, TheConfirmedTextIsOfferedAndTheAnswersSetTheButtons) {
    const ChallengeCase& c = GetParam();
    const int32_t me = ConnectInTeam("ann");
    info->SetInteractable(false);  // what only the server's answers turn back on

    chat->OnCreateChallengeButtonClick();
    PopupAlertInputText* ask = Current<PopupAlertInputText>();
    ASSERT_NE(ask, nullptr);
    if (c.typed) {
        ask->inputField->SetText(*c.typed);
    }
    // Pressed rather than tapped: a tap runs frames, and the server may answer inside them.
    ask->confirmButton->Press();
    EXPECT_FALSE(NoWaitPopup());  // "Creating challenge" until the answer
    ASSERT_TRUE(PumpUntil([&] { return NoWaitPopup(); }));
    if (c.thenCancel) {
        ASSERT_TRUE(PumpUntil([&] { return OfferOf(me).has_value(); }));
        ASSERT_TRUE(cancel->gameObject()->activeSelf());
        chat->OnCancelChallengeButtonClick();
        EXPECT_FALSE(NoWaitPopup());  // "Canceling" until the answer
        ASSERT_TRUE(PumpUntil([&] { return NoWaitPopup(); }));
    }
    if (c.offer) {
        ASSERT_TRUE(PumpUntil([&] { return OfferOf(me).has_value(); }));
    }
    Run(0.3);  // nothing else arrives

    EXPECT_EQ(OfferOf(me), c.offer);
    EXPECT_EQ(cancel->gameObject()->activeSelf(), c.cancelShown);
    EXPECT_EQ(create->gameObject()->activeSelf(), !c.cancelShown);
    EXPECT_EQ(info->interactable(), c.infoInteractable);
    EXPECT_TRUE(send->interactable());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ChallengeAnswersTest,
    ::testing::Values(
        ChallengeCase{"DefaultQuestion", std::nullopt, false, "Can you beat me?", true, false},
        ChallengeCase{"TypedText", "Tonight, 9 pm", false, "Tonight, 9 pm", true, false},
        ChallengeCase{"RefusedAsTooLong", std::string(201, 'x'), false, std::nullopt, false, true},
        ChallengeCase{"CreatedThenCancelled", "Tonight, 9 pm", true, std::nullopt, false, true}),
    [](const ::testing::TestParamInfo<ChallengeCase>& info) { return info.param.name; });

}  // namespace
