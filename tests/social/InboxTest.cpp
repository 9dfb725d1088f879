// The inbox and the message bars against the local server on loopback: mail from the team's
// leader and an invitation reach the inbox, newest first, the invitation is accepted from its
// bar, and each bar draws its kind's states and actions.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SocialPopupKit.h"
#include "SocialServerFixture.h"
#include "core/Clock.h"
#include "core/Json.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "data/TeamMember.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "lobby/AccountScreenFixture.h"
#include "lobby/NotificationManager.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"
#include "server/LocalServer.h"
#include "social/MessageBars.h"
#include "social/MessageGateway.h"
#include "social/MessageWindow.h"
#include "social/SocialComponents.h"
#include "social/SocialMenu.h"
#include "social/TeamGateway.h"
#include "social/TeamSystem.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/scroll/ScrollListKit.h"

namespace {

// A kind derived from a text message: the inbox gives it no bar (the chat would).
class QuotedInboxProxy : public MessageTextProxy {
public:
    // Only the reported name differs from the base; the object still passes a cast to
    // MessageTextProxy. A cell that chose its bar by cast would give it the text bar, so this kind
    // shows that the choice goes by exact class name.
    std::string ClassName() const override { return "QuotedTextProxy"; }
};

// Each test gets a message window with its inbox panel, a scroll list whose rows can be read back,
// and a lobby badge. Tests change the logged-in account with Become and then wait on the panel's
// answer counters, because the requests travel to the server and back and finish some frames after
// the call that sent them.
class InboxTest : public socialtest::SocialServerFixture {
protected:
    // The base fixture comes first because the objects built here need its canvas. The panel is
    // added to an inactive object and receives its list, empty label and row sizes before any test
    // calls Show, so no refresh can run against half-wired fields.
    void SetUp() override {
        SocialServerFixture::SetUp();
        RegisterScrollComponents();
        engine::ComponentRegistry::Register<scrolltest::TestRow>("TestRow").Base<QGListItem>();
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        engine::GameObject* root = uitest::MakeRect("MessageWindow", canvas);
        window = root->AddComponent<MessageWindow>();
        window->visibleWindow = uitest::MakeRect("Visible", root);
        window->visibleWindow->SetActive(false);
        inbox = window->visibleWindow->AddComponent<InboxPanel>();
        window->inboxPanel = inbox;
        list = scrolltest::MakeScrollList();
        inbox->inboxScrollList = list.list;
        inbox->noMessagesReceived = uitest::MakeRect("Empty", window->visibleWindow);
        inbox->messageTextSize = 80;
        inbox->messageOthersSize = 100;
        inbox->fontSize = 10.0f;
        badge = uitest::MakeRect("InboxBadge", canvas);
        // The badge carries a child named "Count" that starts at "0"; a test reads the number back
        // through NotificationManager::Count.
        uitest::MakeRect("Count", badge)->AddComponent<engine::Text>()->SetText("0");
        notifications =
            engine::GameObject::Create("Notifications")->AddComponent<NotificationManager>();
        notifications->notifMessageInbox = badge;
        ui.Frame(1);
    }
    void TearDown() override {
        // One test installs a manual clock and can leave early on a failed ASSERT. Resetting here,
        // whatever the outcome, keeps its frozen time from reaching the next test.
        core::Clock::SetCurrent(nullptr);
        SocialServerFixture::TearDown();
    }

    engine::Button* AddButton(engine::GameObject* parent, const char* name) {
        return uitest::MakeImage(name, parent)->AddComponent<engine::Button>();
    }
    // Turns a gateway call with a callback into a blocking step: the call receives a function that
    // sets the flag, and frames are pumped until the flag is set. The flag lives in this stack
    // frame and is captured by reference, so the call has to answer while the pump runs, or at
    // once, and not after Await has returned.
    template <class F>
    void Await(F&& call) {
        bool done = false;
        call([&] { done = true; });
        PumpUntil([&] { return done; });
    }
    // ann leads "Lions" with bob in it, mails her team and invites carol.
    void MailAndInvite() {
        // The order matters. Bob joins before the mail goes out, so he is one of its readers,
        // while carol stays outside the team and can be invited. The helper ends logged in as ann,
        // so a test has to Become the reader before it opens the inbox.
        ann = Become(server_->CreateAccount("ann"), "ann");
        TeamKarvendo lions;
        lions.name = "Lions";
        lions.type = "opened";
        Await([&](auto done) {
            TeamGateway::CreateTeam(lions,
                                    [&, done](bool, const auto&, const auto& team, const auto&) {
                                        // A failed creation leaves teamID at 0, and done still
                                        // runs, so the wait ends and the checks further on report
                                        // the failure.
                                        teamID = team ? team->id : 0;
                                        done();
                                    });
        });
        bob = Become(server_->CreateAccount("bob"), "bob");
        Await([&](auto done) {
            TeamGateway::JoinTeam(teamID,
                                  [done](bool, const auto&, const auto&, const auto&) { done(); });
        });
        // Carol only needs an account here, for the id that the invitation names; nobody logs in
        // as her yet.
        carol = server_->CreateAccount("carol");
        // Bob was the last to log in, for his join; the mail and the invitation have to go out as
        // ann, who leads the team.
        Become(ann, "ann");
        Await([&](auto done) {
            MessageGateway::SendMessageToTeamMembers(
                "hello lions, this line is longer than twenty-eight characters",
                [done](bool, const auto&) { done(); });
        });
        Await([&](auto done) {
            TeamGateway::InvitePlayerToTeam(carol.id, teamID,
                                            [done](bool, const auto&) { done(); });
        });
    }
    // The rows the inbox loaded, by class name.
    std::vector<std::string> RowKinds() const {
        // Each row is a table whose "message" entry holds the proxy. The names keep the order of
        // the list, so comparing the whole vector checks the number of rows and their order as
        // well as their kinds. The pointer is used unchecked, so every row must carry a proxy.
        std::vector<std::string> kinds;
        for (const core::TablePtr& row : list.scroller->data()) {
            kinds.push_back(row->Get("message").AsObjectOf<MessageProxy>()->ClassName());
        }
        return kinds;
    }
    // Builds a cell with templates for three kinds: text, team invitation and finished challenge.
    // A test that feeds the cell another kind has to add its template here first, unless it
    // expects no bar.
    MessageBarItem* MakeCell() {
        engine::GameObject* go = uitest::MakeRect("Cell", engine::GameObject::Find("Canvas"));
        auto* cell = go->AddComponent<MessageBarItem>();
        engine::GameObject* textTemplate = uitest::MakeRect("TextBar", go);
        auto* textBar = textTemplate->AddComponent<MessageTextBar>();
        textBar->sourcePlayerNameText = AddText(textTemplate, "Name");
        textBar->timeText = AddText(textTemplate, "Age");
        textBar->messagetext = AddText(textTemplate, "Text");
        textTemplate->SetActive(false);
        textTemplate->transform()->SetParent(nullptr);  // templates stand apart from the cell
        cell->messageTextBarTemplate = textBar;
        engine::GameObject* invitationTemplate = uitest::MakeRect("InvitationBar", nullptr);
        auto* invitationBar = invitationTemplate->AddComponent<MessageTeamInvitationBar>();
        invitationBar->sourcePlayerNameText = AddText(invitationTemplate, "Name");
        invitationBar->teamNameText = AddText(invitationTemplate, "Team");
        invitationBar->titleText = AddText(invitationTemplate, "Title");
        invitationBar->resultText = AddText(invitationTemplate, "Result");
        invitationBar->acceptButton = AddButton(invitationTemplate, "Accept");
        invitationBar->rejectButton = AddButton(invitationTemplate, "Reject");
        invitationTemplate->SetActive(false);
        cell->messageTeamInvitationBarTemplate = invitationBar;
        engine::GameObject* finishedTemplate = uitest::MakeRect("FinishedBar", nullptr);
        auto* finishedBar = finishedTemplate->AddComponent<MessageTeamChallengeFinishedBar>();
        // Just the first player's nickname is wired, the one label that the finished-challenge
        // check reads.
        finishedBar->player1Nickname = AddText(finishedTemplate, "Name1");
        finishedTemplate->SetActive(false);
        cell->messageTeamChallengeFinishedBarTemplate = finishedBar;
        return cell;
    }

    MessageWindow* window = nullptr;
    InboxPanel* inbox = nullptr;
    scrolltest::ScrollListKit list;
    engine::GameObject* badge = nullptr;
    NotificationManager* notifications = nullptr;
    server::PlayerStore::NewAccount ann, bob, carol;
    int32_t teamID = 0;
};

// Bob has one mail, so his badge counts 1 and his inbox holds one row. The invitation went to
// carol and must not appear in his list.
TEST_F(InboxTest, TheInboxShowsTheMailNewestFirstAndAnEmptyInboxSaysSo) {
    MailAndInvite();
    Become(bob, "bob");
    // The badge is asked for while the window is still closed, which shows that the count arrives
    // without the rows being loaded.
    inbox->RefreshBadge();
    PumpUntil([&] { return inbox->badgesAnswered() == 1; });
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(NotificationManager::Count(badge), 1);

    window->Show();
    PumpUntil([&] { return inbox->refreshesAnswered() == 1; });
    EXPECT_EQ(RowKinds(), std::vector<std::string>{"MessageTextProxy"});
    EXPECT_FALSE(inbox->noMessagesReceived->activeSelf());
    EXPECT_FALSE(badge->activeSelf());  // reading the inbox clears its badge

    // Dave is a new account with no team and no mail. The counter is never reset, so the answer to
    // this second opening is awaited as 2; bob's row has to be gone by then and the empty label
    // back.
    Become(server_->CreateAccount("dave"), "dave");
    window->Hide();
    window->Show();
    PumpUntil([&] { return inbox->refreshesAnswered() == 2; });
    EXPECT_TRUE(RowKinds().empty());
    EXPECT_TRUE(inbox->noMessagesReceived->activeSelf());
}

// Carol was not in the team when ann mailed it, so the invitation is her only row.
TEST_F(InboxTest, AnInvitationIsAcceptedFromItsBar) {
    MailAndInvite();
    Become(carol, "carol");
    window->Show();
    PumpUntil([&] { return inbox->refreshesAnswered() == 1; });
    // This has to be an ASSERT: the first row is indexed just below, which is only valid when the
    // list is not empty.
    ASSERT_EQ(RowKinds(), std::vector<std::string>{"MessageTeamInvitationProxy"});

    MessageBarItem* cell = MakeCell();
    // The cell is filled by hand with the row that came from the server, so the click below
    // answers a real invitation and not one made up in the test.
    cell->SetData(list.scroller->data()[0]);
    auto* bar = dynamic_cast<MessageTeamInvitationBar*>(cell->Bar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->titleText->text(), "Accept the invitation ?");
    EXPECT_EQ(bar->sourcePlayerNameText->text(), "ann");
    EXPECT_TRUE(bar->acceptButton->gameObject()->activeSelf());
    bar->OnAcceptButtonClick();
    // The handler returns before the server has answered, so the result label is the signal to
    // wait for. After it, the title turns from a question into a plain heading and the accept
    // button is hidden.
    PumpUntil([&] { return bar->resultText->text() == "Accepted"; });
    EXPECT_EQ(player->GetPlayerTeamID(), teamID);
    EXPECT_EQ(bar->titleText->text(), "Team invitation");
    EXPECT_EQ(bar->resultText->text(), "Accepted");
    EXPECT_FALSE(bar->acceptButton->gameObject()->activeSelf());
}

TEST_F(InboxTest, TheCellPicksTheBarOfTheExactKindAndTheBarShowsTheAge) {
    auto clock = std::make_shared<core::ManualClock>(1'000'000.0);
    core::Clock::SetCurrent(clock);
    MessageBarItem* cell = MakeCell();
    // Makes a row of the same shape as the inbox's own, with the proxy under "message", so the
    // cell can be tested without a server.
    const auto rowOf = [](const std::shared_ptr<MessageProxy>& proxy) {
        core::Value row = core::Value::Table();
        row.AsTable()->Set(core::Value("message"), core::Value(proxy));
        return row.AsTable();
    };
    auto text = std::make_shared<MessageTextProxy>();
    auto message = std::make_shared<MessageText>();
    message->text = "<b>hi</b>";
    // The age is 86,700 s, one day and five minutes. The hours are zero and left out, which gives
    // "1d5m ago".
    message->date = 1'000'000 - (86400 + 5 * 60);
    text->message = message;
    auto sender = std::make_shared<MessageSignaturePlayer>();
    sender->playerName = "ann";
    text->signature = sender;
    cell->SetData(rowOf(text));
    auto* bar = dynamic_cast<MessageTextBar*>(cell->Bar());
    ASSERT_NE(bar, nullptr);
    // The tags must appear as typed: with rich text off, a player's markup cannot style the label.
    EXPECT_EQ(bar->messagetext->text(), "<b>hi</b>");
    EXPECT_FALSE(bar->messagetext->supportRichText);
    EXPECT_EQ(bar->timeText->text(), "1d5m ago");
    // The bar shares this message object, so a changed date is picked up by RefreshAge without a
    // new SetData. An age of exactly 60 s still shows nothing.
    message->date = 1'000'000 - 60;
    bar->RefreshAge();
    EXPECT_EQ(bar->timeText->text(), "");

    auto result = std::make_shared<MessageTeamChallengeFinishedProxy>();
    result->gameHistory.nicknamePlayer1 = "ann";
    // The same cell now receives another kind, so the text bar has to give way to the result bar;
    // a frame passes before the result is read.
    cell->SetData(rowOf(result));
    ui.Frame(1);
    auto* resultBar = dynamic_cast<MessageTeamChallengeFinishedBar*>(cell->Bar());
    ASSERT_NE(resultBar, nullptr);
    EXPECT_EQ(resultBar->player1Nickname->text(), "ann");

    auto quoted = std::make_shared<QuotedInboxProxy>();
    // The proxy carries a valid message, so the missing bar can only come from its class name.
    quoted->message = message;
    cell->SetData(rowOf(quoted));
    ui.Frame(1);
    EXPECT_EQ(cell->Bar(), nullptr);
}

// The bar is built directly, because MakeCell has no template for a team request. What it shows
// depends on the message's state, on whether the proxy still has a teamRequest, and on the local
// player's role.
TEST_F(InboxTest, ATeamRequestIsAnsweredOnlyByAnOfficer) {
    engine::GameObject* go = uitest::MakeRect("RequestBar", engine::GameObject::Find("Canvas"));
    auto* bar = go->AddComponent<MessageTeamRequestBar>();
    bar->titleText = AddText(go, "Title");
    bar->messagetext = AddText(go, "Text");
    bar->acceptButton = AddButton(go, "Accept");
    bar->rejectButton = AddButton(go, "Reject");
    auto proxy = std::make_shared<MessageTeamRequestProxy>();
    auto request = std::make_shared<MessageTeamRequest>();
    request->state = "waiting";
    request->message = "let me in";
    proxy->message = request;
    proxy->teamRequest = std::make_shared<TeamRequest>();
    player->playerMember = std::make_shared<TeamMember>();

    struct Case {
        int32_t roleID;
        bool enabled;
    };
    // Role 1 may answer; roles 2 and 3 see the same question with both buttons disabled. The role
    // is changed before each SetMessageTeamRequest, which is the call that applies it to the
    // buttons.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
        player->playerMember->roleID = c.roleID;
        bar->SetMessageTeamRequest(proxy);
        EXPECT_EQ(bar->titleText->text(), "Accept the request ?");
        EXPECT_EQ(bar->acceptButton->interactable(), c.enabled) << c.roleID;
        EXPECT_EQ(bar->rejectButton->interactable(), c.enabled) << c.roleID;
    }
    request->state = "accepted";
    request->actorMemberName = "ann";
    bar->SetMessageTeamRequest(proxy);
    EXPECT_EQ(bar->titleText->text(), "Accepted by ann");
    EXPECT_FALSE(bar->acceptButton->gameObject()->activeSelf());
    // The message still says "waiting", but the request itself is gone, and that alone turns the
    // title into "Canceled". The applicant's text stays readable.
    request->state = "waiting";
    proxy->teamRequest = nullptr;
    bar->SetMessageTeamRequest(proxy);
    EXPECT_EQ(bar->titleText->text(), "Canceled");
    EXPECT_EQ(bar->messagetext->text(), "let me in");
}

TEST_F(InboxTest, AChallengeOfTheLocalPlayerCannotBeJoinedAndContactWaitsForFourGames) {
    engine::GameObject* go = uitest::MakeRect("ChallengeBar", engine::GameObject::Find("Canvas"));
    auto* bar = go->AddComponent<MessageTeamChallengeBar>();
    bar->sourcePlayerNameText = AddText(go, "Name");
    bar->messageText = AddText(go, "Text");
    bar->acceptButton = AddButton(go, "Join");
    auto challenge = std::make_shared<MessageTeamChallengeProxy>();
    challenge->ownerPlayerID = 77;
    challenge->ownerPlayerName = "ann";
    challenge->text = "1v1?";
    // The owner is player 77: with the same local id the join button is disabled, and with 78 it
    // is enabled.
    manager_->playerID = 77;
    bar->SetMessageTeamChallenge(challenge);
    EXPECT_FALSE(bar->acceptButton->interactable());
    manager_->playerID = 78;
    bar->SetMessageTeamChallenge(challenge);
    EXPECT_TRUE(bar->acceptButton->interactable());

    SocialPopup* popup = socialtest::MakeSocialPopup(engine::GameObject::Find("Canvas"));
    engine::GameObject* textGo = uitest::MakeRect("TextBar", engine::GameObject::Find("Canvas"));
    auto* textBar = textGo->AddComponent<MessageTextBar>();
    auto text = std::make_shared<MessageTextProxy>();
    auto sender = std::make_shared<MessageSignaturePlayerWithTeam>();
    sender->playerName = "ann";
    sender->teamID = 5;
    text->signature = sender;
    textBar->SetMessageText(text);
    // Three and four games are the two sides of the limit: nothing is offered at 3, and both
    // actions are at 4.
    for (int games : {3, 4}) {
        player->nb_game = games;
        bar->ShowPopupInteraction();
        // Both bars open the same popup, yet it must end with a single "Profile" and "Show team"
        // pair, so the entries of two openings may not add up.
        textBar->ShowPopupInteraction();
        const std::vector<std::string> expected =
            games < 4 ? std::vector<std::string>{}
                      : std::vector<std::string>{"Profile", "Show team"};
        EXPECT_EQ(socialtest::ActionLabels(*popup), expected) << games;
        popup->Clear();
    }
}

TEST_F(InboxTest, OpeningTwiceAddsOneBackEntryAndTheTeamWindowClosesTheInbox) {
    Become(server_->CreateAccount("ann"), "ann");
    engine::GameObject* teamRoot =
        uitest::MakeRect("TeamWindow", engine::GameObject::Find("Canvas"));
    auto* team = teamRoot->AddComponent<TeamWindow>();
    team->socialWindowVisibleUI = uitest::MakeRect("UI", teamRoot);
    // The stack is static and may already hold entries, so the test compares with its size at this
    // point and not with fixed numbers.
    const size_t before = BackButtonHandler::backFunctionStack().size();
    window->Show();
    window->Show();
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), before + 1);
    team->Show();
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), before);
    // Each Show sends its own refresh, even though the second adds no back entry. Waiting for both
    // answers also keeps them from arriving during teardown.
    PumpUntil([&] { return inbox->refreshesAnswered() == 2; });
}

}  // namespace
