// The team chat's rows: the list's cells pick the bar of each kind of message, the chat hands its
// rows to its list, and a challenge result shows who won and replays the stored game fetched
// from the local server.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SocialServerFixture.h"
#include "data/GDDefinesTestSupport.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "lobby/LobbyLinksRecorders.h"
#include "lobby/api/LobbyLinks.h"
#include "server/LocalServer.h"
#include "social/MessageBars.h"
#include "social/TeamChatWindow.h"
#include "ui/popups/PopupAlert.h"
#include "ui/scroll/ScrollListKit.h"

namespace {

// A kind derived from a text message: the chat gives it a text bar (the inbox would not).
class QuotedTextProxy : public MessageTextProxy {
public:
    // The name differs from the base kind's, so a choice of bar by exact class name would miss
    // this proxy.
    std::string ClassName() const override { return "QuotedTextProxy"; }
};

// Records the matches the lobby would start.
class ChatLinks : public lobbytest::QuietLobbyLinks {
public:
    // What one call to SetReplay received. The replay bytes are copied, because the call passes
    // them by reference and the test looks at them later.
    struct Watched {
        int64_t gameID = 0;
        core::Bytes replay;
        bool compressed = false;
    };
    std::vector<Watched> watched;
    // Only takes note of the game and starts nothing, so a test can wait for the list to grow and
    // then compare the bytes.
    void SetReplay(const GameHistory& game, const core::Bytes& replay, bool compressed) override {
        watched.push_back({game.gameID, replay, compressed});
    }
};

std::shared_ptr<MessageSignaturePlayer> Signed(int32_t player, const std::string& name) {
    auto s = std::make_shared<MessageSignaturePlayer>();
    s->playerID = player;
    s->playerName = name;
    return s;
}

// Builds a finished challenge between ann and bob. The win flags are strings: "1" and "0" mean the
// first player won, and "0" on both sides is a draw. The second nickname contains markup on
// purpose, to show that it is displayed literally.
std::shared_ptr<MessageTeamChallengeFinishedProxy> Finished(int64_t gameID, const char* win1,
                                                            const char* win2, bool canReplay) {
    auto p = std::make_shared<MessageTeamChallengeFinishedProxy>();
    auto m = std::make_shared<MessageTeamChallengeFinished>();
    m->id = 9;
    m->gameID = gameID;
    p->message = m;
    p->signature = Signed(5, "ann");
    // The same game id is set on the message and on the history, so the two agree whichever one is
    // read.
    p->gameHistory.gameID = gameID;
    p->gameHistory.nicknamePlayer1 = "ann";
    p->gameHistory.winPlayer1 = win1;
    p->gameHistory.nicknamePlayer2 = "<b>bob</b>";
    p->gameHistory.winPlayer2 = win2;
    p->gameHistory.canReplay = canReplay;
    return p;
}

// Gives each kind of bar a plain function of one signature, so the case table can hold the type
// check as a pointer. A null bar yields false, and a class derived from the bar would pass too.
template <class Bar>
bool IsA(engine::Behaviour* bar) {
    return dynamic_cast<Bar*>(bar) != nullptr;
}

// The list's row format: a table with the proxy under "message". The last test reads the same key
// back from the rows the chat builds.
core::TablePtr RowOf(const std::shared_ptr<MessageProxy>& proxy) {
    core::Value row = core::Value::Table();
    row.AsTable()->Set(core::Value("message"), core::Value(proxy));
    return row.AsTable();
}

class ChatRowsTest : public socialtest::SocialServerFixture {
protected:
    void SetUp() override {
        SocialServerFixture::SetUp();
        RegisterScrollComponents();
        engine::ComponentRegistry::Register<scrolltest::TestRow>("TestRow").Base<QGListItem>();
        links = std::make_shared<ChatLinks>();
        // The current links are shared by the whole process, so the recorder is installed for each
        // test and taken out again in TearDown.
        LobbyLinks::SetCurrent(links);
        datatest::LoadDefines({{"TEAMCHAT_NB_MESSAGES", "number", core::Value(10)}});
        BuildCell();
        ui.Frame(1);
    }
    void TearDown() override {
        // Removed before the base fixture shuts down, so that no later test starts its games in
        // this recorder.
        LobbyLinks::SetCurrent(nullptr);
        SocialServerFixture::TearDown();
    }

    engine::Button* AddButton(engine::GameObject* parent, const char* name) {
        return uitest::MakeImage(name, parent)->AddComponent<engine::Button>();
    }
    // Puts a new bar of the given kind under the templates object, which therefore has to exist
    // already.
    template <class Bar>
    Bar* Template(const char* name) {
        engine::GameObject* go = uitest::MakeRect(name, templates);
        return go->AddComponent<Bar>();
    }
    // A cell of the chat's list with one template per kind, the templates apart from it.
    void BuildCell() {
        // Made first, since each template below is parented to it.
        templates = uitest::MakeRect("Templates", Canvas());
        auto* text = Template<MessageTextBar>("TextBar");
        text->messagetext = AddText(text->gameObject(), "Text");
        auto* challenge = Template<MessageTeamChallengeBar>("ChallengeBar");
        challenge->messageText = AddText(challenge->gameObject(), "Text");
        auto* request = Template<MessageTeamRequestBar>("RequestBar");
        request->titleText = AddText(request->gameObject(), "Title");
        // This bar has no text wired: the tests only check that the cell chooses it for a card
        // request.
        auto* cards = Template<MessageRequestEntityBar>("CardsBar");
        finishedTemplate = Template<MessageTeamChallengeFinishedBar>("FinishedBar");
        engine::GameObject* f = finishedTemplate->gameObject();
        finishedTemplate->player1Nickname = AddText(f, "Name1");
        finishedTemplate->player2Nickname = AddText(f, "Name2");
        finishedTemplate->player1Win = AddText(f, "Win1");
        finishedTemplate->player2Win = AddText(f, "Win2");
        finishedTemplate->replayButton = AddButton(f, "Replay");
        // Switching off the parent hides all templates at once while each stays active in itself,
        // so a bar made from one and placed under the cell's container is visible without further
        // steps.
        templates->SetActive(false);

        engine::GameObject* root = uitest::MakeRect("Cell", Canvas());
        cell = root->AddComponent<TeamChatScrollElement>();
        // The cell's bars go under this object, apart from the templates, so counting its children
        // counts only bars made for rows.
        cell->contentContainer = uitest::MakeRect("Content", root);
        cell->messageTextBarTemplate = text;
        cell->messageTeamChallengeBarTemplate = challenge;
        cell->messageTeamRequestBarTemplate = request;
        cell->messageRequestEntityBarTemplate = cards;
        cell->messageTeamChallengeFinishedBarTemplate = finishedTemplate;
    }
    // The bars under the cell's container that are not on their way out.
    int LiveBars() const {
        int n = 0;
        engine::Transform* parent = cell->contentContainer->transform();
        for (int32_t i = 0; i < parent->childCount(); ++i) {
            // A destroyed object stays in the child list until the frame that removes it, so it is
            // left out; otherwise a cell that has just changed rows could count two bars.
            n += parent->GetChild(i)->gameObject()->IsDestroyPending() ? 0 : 1;
        }
        return n;
    }
    // Shows the result in the one shared cell, which replaces its previous bar, so a pointer from
    // an earlier call must not be used afterwards. The return value is null when the cell holds no
    // bar or another kind, which is why callers check it first.
    MessageTeamChallengeFinishedBar* ShowFinished(
        const std::shared_ptr<MessageTeamChallengeFinishedProxy>& proxy) {
        cell->SetData(RowOf(proxy));
        ui.Frame(1);
        return dynamic_cast<MessageTeamChallengeFinishedBar*>(cell->Bar());
    }

    std::shared_ptr<ChatLinks> links;
    engine::GameObject* templates = nullptr;
    MessageTeamChallengeFinishedBar* finishedTemplate = nullptr;
    TeamChatScrollElement* cell = nullptr;
};

TEST_F(ChatRowsTest, TheCellShowsTheBarOfItsKindDerivedKindsIncluded) {
    auto text = std::make_shared<MessageTextProxy>();
    auto line = std::make_shared<MessageText>();
    line->text = "<i>hello</i>";
    text->message = line;
    // It carries the same line as the plain text message, so only the kind of proxy differs
    // between the first two cases.
    auto quoted = std::make_shared<QuotedTextProxy>();
    quoted->message = line;
    auto challenge = std::make_shared<MessageTeamChallengeProxy>();
    challenge->text = "1v1?";
    auto request = std::make_shared<MessageTeamRequestProxy>();
    request->message = std::make_shared<MessageTeamRequest>();
    auto cards = std::make_shared<MessageRequestEntityProxy>();
    cards->message = std::make_shared<MessageRequestEntity>();
    // A card request needs its request entity as well as the message; the default values are
    // enough for choosing the bar.
    cards->requestEntity = std::make_shared<RequestEntity>();

    struct Case {
        const char* what;
        std::shared_ptr<MessageProxy> proxy;
        bool (*isItsBar)(engine::Behaviour*);
    };
    const std::vector<Case> cases = {
        {"text", text, &IsA<MessageTextBar>},
        {"derived text", quoted, &IsA<MessageTextBar>},
        {"challenge", challenge, &IsA<MessageTeamChallengeBar>},
        {"team request", request, &IsA<MessageTeamRequestBar>},
        {"card request", cards, &IsA<MessageRequestEntityBar>},
        {"challenge result", Finished(3, "1", "0", false), &IsA<MessageTeamChallengeFinishedBar>},
    };
    // One cell goes through all kinds in turn, as a recycled list cell would, so each step also
    // tests that the earlier bar is dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cell->SetData(RowOf(c.proxy));
        ui.Frame(1);
        EXPECT_TRUE(c.isItsBar(cell->Bar()));
        EXPECT_EQ(LiveBars(), 1);  // the previous row's bar is gone
    }
    // Back to the plain text after five other kinds: the tags must reach the text unchanged, and
    // the bar must sit at the container's origin.
    cell->SetData(RowOf(text));
    auto* bar = dynamic_cast<MessageTextBar*>(cell->Bar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->messagetext->text(), "<i>hello</i>");
    EXPECT_EQ(bar->transform()->localPosition(), core::Vector3());

    // A kind without a bar, and a row without a message, leave the cell empty.
    cell->SetData(RowOf(std::make_shared<MessageSimpleTextProxy>()));
    ui.Frame(1);
    EXPECT_EQ(cell->Bar(), nullptr);
    // This row has no "message" key at all, unlike the one before, whose proxy was merely of a
    // kind without a bar.
    cell->SetData(core::Value::Table().AsTable());
    ui.Frame(1);
    EXPECT_EQ(LiveBars(), 0);
}

TEST_F(ChatRowsTest, AChallengeResultShowsWhoWonAndOffersTheReplayOnlyForAStoredGame) {
    // Set on the template before any bar is made, so the blue has to travel from the template to
    // the bars. It also keeps a win apart from the default colour.
    finishedTemplate->winColor = core::Color::blue();
    struct Case {
        const char* win1;
        const char* win2;
        bool canReplay;
        const char* shown1;
        const char* shown2;
    };
    // The three outcomes: first player wins, second player wins, nobody wins. Only the last has no
    // stored game, so its replay button must be hidden.
    for (const Case& c : {Case{"1", "0", true, "Win", "Lose"}, Case{"0", "1", false, "Lose", "Win"},
                          Case{"0", "0", false, "Draw", "Draw"}}) {
        SCOPED_TRACE(std::string(c.win1) + c.win2);
        MessageTeamChallengeFinishedBar* bar =
            ShowFinished(Finished(3, c.win1, c.win2, c.canReplay));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->player1Nickname->text(), "ann");
        EXPECT_EQ(bar->player2Nickname->text(), "<b>bob</b>");
        EXPECT_FALSE(bar->player2Nickname->supportRichText);  // a nickname is never markup
        EXPECT_EQ(bar->player1Win->text(), c.shown1);
        EXPECT_EQ(bar->player2Win->text(), c.shown2);
        // A draw in its own colour, neither a win's nor a loss's.
        EXPECT_NE(bar->drawColor, core::Color::red());
        // The expected colour follows from the word shown, so for "1" and "0" the first result
        // must be blue and the second red, and for a draw both take the bar's draw colour.
        for (const engine::Text* result : {bar->player1Win.get(), bar->player2Win.get()}) {
            EXPECT_EQ(result->color, result->text() == "Win"    ? core::Color::blue()
                                     : result->text() == "Draw" ? bar->drawColor
                                                                : core::Color::red());
        }
        EXPECT_EQ(bar->replayButton->gameObject()->activeSelf(), c.canReplay);
        EXPECT_EQ(bar->GetMessageTeamChallengeFinished()->gameHistory.gameID, 3);
    }
}

TEST_F(ChatRowsTest, TheReplayButtonFetchesTheStoredGameAndStartsWatchingIt) {
    const auto ann = Become(server_->CreateAccount("ann"), "ann");
    const auto bob = server_->CreateAccount("bob");
    const core::Bytes replay = {1, 2, 3, 4};
    int32_t stored = 0;
    {
        // The lock covers only the writing of the game. The block ends before the button is
        // pressed, because the server needs the same storage to answer the fetch.
        std::lock_guard lock(server_->storage().database().mutex());
        server::GameStore::NewGame game;
        game.type = "challenge_1";
        game.date = 100;
        game.pid1 = ann.id;
        game.pid2 = bob.id;
        game.condition = "victory";
        game.replay = replay;
        // The store assigns the id, and the result row has to carry that very id for the replay to
        // be found.
        stored = server_->storage().games().Record(game);
    }
    MessageTeamChallengeFinishedBar* bar = ShowFinished(Finished(stored, "1", "0", true));
    ASSERT_NE(bar, nullptr);
    ui.Press(PathOf(bar->replayButton->gameObject()));
    // The fetch is answered over several frames, so the test pumps until the recorder has an
    // entry; the assertion on the size then catches a wait that ended without one.
    PumpUntil([&] { return !links->watched.empty(); });
    ASSERT_EQ(links->watched.size(), 1u);
    EXPECT_EQ(links->watched[0].gameID, stored);
    // The four bytes must come back exactly as stored, and the flag below tells the lobby to treat
    // them as compressed.
    EXPECT_EQ(links->watched[0].replay, replay);
    EXPECT_TRUE(links->watched[0].compressed);
    EXPECT_EQ(Current<PopupAlert>(), nullptr);

    // A game the server does not hold: the error alert, and nothing to watch.
    bar = ShowFinished(Finished(stored + 100, "1", "0", true));
    ASSERT_NE(bar, nullptr);
    ui.Press(PathOf(bar->replayButton->gameObject()));
    // Here the wait is for the alert, as a failed fetch adds nothing to the recorder that could
    // end it.
    PumpUntil([&] { return Current<PopupAlert>() != nullptr; });
    ASSERT_NE(Current<PopupAlert>(), nullptr);
    EXPECT_EQ(Current<PopupAlert>()->GetTitle(), "Error");
    // Still the one entry from the first half: the failed fetch did not start a second game.
    EXPECT_EQ(links->watched.size(), 1u);
}

TEST_F(ChatRowsTest, TheChatHandsItsRowsAndTheirHeightsToItsList) {
    scrolltest::ScrollListKit list = scrolltest::MakeScrollList();
    engine::GameObject* root = engine::GameObject::Create("Chat");
    auto* chat = root->AddComponent<TeamChatWindow>();
    chat->teamChatPannel = engine::GameObject::Create("Panel");
    chat->scroller = list.list;
    // Two different heights, so the list of sizes shows which row each one was given to.
    chat->messageTextSize = 80;
    chat->messageTeamChallengeResultSize = 130;
    auto text = std::make_shared<MessageTextProxy>();
    auto line = std::make_shared<MessageText>();
    line->id = 4;
    line->date = 4;
    line->text = "hi";
    text->message = line;
    text->signature = Signed(5, "ann");
    auto result = Finished(3, "1", "0", true);
    // Later than the text's date of 4, yet the result is passed in first. The chat therefore has
    // to put the rows in order itself, the older one at index 0.
    result->message->date = 5;
    chat->OnReceiveTeamMessages({result, text});

    ASSERT_EQ(list.scroller->data().size(), 2u);
    // Compares the shared pointers, so the rows must hold the very proxies that were received and
    // not copies of them.
    EXPECT_EQ(list.scroller->data()[0]->Get("message").AsObjectOf<MessageProxy>(), text);
    EXPECT_EQ(list.scroller->data()[1]->Get("message").AsObjectOf<MessageProxy>(), result);
    // The sizes run parallel to the rows: 80 for the text at index 0 and 130 for the result at
    // index 1.
    EXPECT_EQ(list.scroller->listItemSizes(), (std::vector<float>{80.0f, 130.0f}));

    // Clearing the chat has to empty the list as well, or it would go on showing rows the chat no
    // longer has.
    chat->Clear();
    EXPECT_TRUE(list.scroller->data().empty());
}

}  // namespace
