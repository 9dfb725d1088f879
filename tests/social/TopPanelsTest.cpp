// The top window's two leaderboards against the local server on loopback: the players' ranking
// with its rows and their actions, the league block, and the best teams.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "SocialPopupKit.h"
#include "SocialServerFixture.h"
#include "app/pictures/SpriteManager.h"
#include "core/Json.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "data/TeamMember.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "lobby/AccountScreenFixture.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"
#include "server/LocalServer.h"
#include "social/SocialComponents.h"
#include "social/SocialMenu.h"
#include "social/SocialPopup.h"
#include "social/TeamGateway.h"
#include "social/TeamSystem.h"
#include "social/TopPanels.h"
#include "ui/scroll/ScrollListKit.h"

namespace {

// Builds a top window with both panels under the fixture's canvas and wires by hand the references
// they use. Some tests feed rows or answers straight into a bar or panel; others log in and let
// the panel ask the server. The raw pointers refer to objects in the scene, which the fixture
// class does not delete itself.
class TopPanelsTest : public socialtest::SocialServerFixture {
protected:
    // The content's ladder answers the ranking.
    void Configure(server::ServerOptions& options) override {
        options.contentDir = (engine::Assets::SourceDir() / "content").string();
    }
    void SetUp() override {
        SocialServerFixture::SetUp();
        RegisterScrollComponents();
        engine::ComponentRegistry::Register<scrolltest::TestRow>("TestRow").Base<QGListItem>();
        sprites = engine::GameObject::Create("Sprites")->AddComponent<SpriteManager>();
        // Five sprites, because the row backgrounds use indexes 0 to 4.
        for (int i = 0; i < 5; ++i) {
            sprites->topTeamsAndPlayersSprites.push_back(
                engine::Sprite::Create(nullptr, core::Rect(0, 0, 1, 1)));
        }

        engine::GameObject* root =
            uitest::MakeRect("TopWindow", engine::GameObject::Find("Canvas"));
        visible = uitest::MakeRect("UI", root);
        window = root->AddComponent<TopWindow>();
        window->socialWindowVisibleUI = visible;
        // AddPanel reads both visible and window, so they have to be set before this call.
        players = AddPanel<TopPlayersPanel>("Players");
        teams = AddPanel<TopTeamsPanel>("Teams");
        window->topPlayersPanel = players;
        window->topTeamsPanel = teams;
        playersList = scrolltest::MakeScrollList();
        teamsList = scrolltest::MakeScrollList();
        players->scroller = playersList.list;
        teams->scroller = teamsList.list;
        players->textNoMaster = AddText(players->gameObject(), "NoMaster");
        // The label gets a parent of its own, since the panel hides the whole button and the test
        // looks at the label's parent.
        engine::GameObject* switchButton = uitest::MakeRect("Switch", players->gameObject());
        players->textBtnSwitch = AddText(switchButton, "Label");
        players->textDivisionName = AddText(players->gameObject(), "Division");
        players->leagueInfos = uitest::MakeRect("League", players->gameObject());
        players->rewards = uitest::MakeRect("Rewards", players->gameObject());
        ui.Frame(1);
    }
    // Links panel and window in both directions: the panel knows its window, and the window lists
    // the panel among its socialPanels.
    template <class P>
    P* AddPanel(const char* name) {
        auto* panel = uitest::MakeRect(name, visible)->AddComponent<P>();
        panel->socialWindow = window;
        window->socialPanels.push_back(panel);
        return panel;
    }
    TopPlayerBar* MakePlayerRow() {
        engine::GameObject* go = uitest::MakeImage("PlayerRow", engine::GameObject::Find("Canvas"));
        auto* bar = go->AddComponent<TopPlayerBar>();
        bar->rankText = AddText(go, "Rank");
        bar->nameText = AddText(go, "Name");
        bar->teamNameText = AddText(go, "Team");
        bar->scoreText = AddText(go, "Score");
        bar->backgroundImg = go->GetComponent<engine::Image>();
        return bar;
    }
    // Derives the other numbers from the rank: rank 9 gives score 900 and player_id 49. Without a
    // teamID the two team keys are left out altogether, which is how a row says that the player
    // has no team.
    core::TablePtr PlayerRow(int rank, const char* nickname, int teamID = 0) {
        core::Value row = core::Value::Table({{"rank", rank},
                                              {"nickname", nickname},
                                              {"score", 100 * rank},
                                              {"player_id", 40 + rank}});
        if (teamID > 0) {
            row.AsTable()->Set("teamID", teamID);
            row.AsTable()->Set("teamName", "Hawks");
        }
        return row.AsTable();
    }
    // Creates an account, switches to it and has it found an open team. The new account stays
    // logged in afterwards, so a caller can read its id from manager_. The wait is needed because
    // the callback writes to a local variable.
    void MakeTeam(const char* nickname, const char* name) {
        Become(server_->CreateAccount(nickname), nickname);
        TeamKarvendo team;
        team.name = name;
        team.type = "opened";
        bool done = false;
        TeamGateway::CreateTeam(team,
                                [&](bool, const auto&, const auto&, const auto&) { done = true; });
        PumpUntil([&] { return done; });
    }
    std::vector<std::string> TeamRows() const {
        std::vector<std::string> names;
        for (const core::TablePtr& row : teamsList.scroller->data()) {
            names.push_back(std::to_string(row->Get("rank").AsInt32()) + " " +
                            row->Get("team").AsObjectOf<Team>()->name);
        }
        return names;
    }

    SpriteManager* sprites = nullptr;
    engine::GameObject* visible = nullptr;
    TopWindow* window = nullptr;
    TopPlayersPanel* players = nullptr;
    TopTeamsPanel* teams = nullptr;
    // The kits give the panels their list and let the tests read the shown rows through
    // scroller->data().
    scrolltest::ScrollListKit playersList;
    scrolltest::ScrollListKit teamsList;
};

TEST_F(TopPanelsTest, PlayerRowsTakePodiumBackgroundsAndTheOwnRowIsTintedAtAnyRank) {
    player->nickname = "me";
    struct Case {
        int rank;
        const char* nickname;
        int sprite;
        bool own;
    };
    // Ranks 1 to 3 take sprites 0 to 2 whoever holds them. Below the podium the own row takes
    // sprite 3 and other players' rows take 4. The tint follows the nickname alone, so "me" is
    // tinted at rank 2 as well as at 4.
    const std::vector<Case> cases = {
        {1, "ann", 0, false}, {2, "me", 1, true},   {3, "bob", 2, false},
        {4, "me", 3, true},   {9, "cid", 4, false},
    };
    // One bar serves all the cases, so SetData must also undo the row before: bob at rank 3
    // follows the tinted "me" and has to be white again.
    TopPlayerBar* bar = MakePlayerRow();
    for (const Case& c : cases) {
        bar->SetData(PlayerRow(c.rank, c.nickname));
        EXPECT_EQ(bar->backgroundImg->sprite, sprites->topTeamsAndPlayersSprites[c.sprite])
            << c.rank;
        const core::Color tint = c.own ? core::Color{0x71 / 255.0f, 1, 0, 1} : core::Color::white();
        EXPECT_EQ(bar->backgroundImg->color, tint) << c.rank;
        EXPECT_EQ(bar->rankText->text(), std::to_string(c.rank) + ".");
    }
    EXPECT_EQ(bar->teamNameText->text(), "No team");
    EXPECT_EQ(bar->playerID, 49);
    // A missing row still gives defined texts in place of those left by cid.
    bar->SetData(nullptr);
    EXPECT_EQ(bar->nameText->text(), "ERROR");
    EXPECT_EQ(bar->rankText->text(), "0.");
}

TEST_F(TopPanelsTest, APlayerRowOffersShowTeamOrInviteOnlyToAnInvitingMember) {
    SocialPopup* popup = socialtest::MakeSocialPopup(engine::GameObject::Find("Canvas"));
    TopPlayerBar* bar = MakePlayerRow();

    bar->SetData(PlayerRow(5, "ann", 7));
    EXPECT_EQ(bar->teamNameText->text(), "Hawks");
    bar->OnClick();
    EXPECT_EQ(socialtest::ActionLabels(*popup), std::vector<std::string>{"Show team"});
    EXPECT_EQ(popup->titleText->text(), "ann");
    popup->Clear();

    bar->SetData(PlayerRow(6, "bob"));  // no team; the viewer has none either
    bar->OnClick();
    EXPECT_TRUE(socialtest::ActionLabels(*popup).empty());

    struct Power {
        int roleID;
        int actions;
    };
    // Until now the viewer had no member record, and the same row offered nothing. From here on
    // the role alone decides.
    player->playerMember = std::make_shared<TeamMember>();
    // Officers (64) and above invite; a member (10) is offered nothing.
    for (const Power& p : {Power{1, 1}, Power{2, 1}, Power{3, 0}}) {
        player->playerMember->roleID = p.roleID;
        bar->OnClick();
        EXPECT_EQ(socialtest::ActionLabels(*popup).size(), static_cast<size_t>(p.actions))
            << p.roleID;
        popup->Clear();
    }
}

TEST_F(TopPanelsTest, TheMasterLeagueHidesTheSwitchAndAnEmptyMasterListSaysSo) {
    players->isMyRanking = false;
    // The first ranking list is the division and the second the master league, empty here. Because
    // isMyRanking is false, the second one is shown, hence the notice and no rows. League and
    // idLeagueMaster are both 4, which hides the switch button. The name "Gold" is received but
    // stays blank in this view.
    players->OnDataReceived(core::Value::Table(
        {{"ranking", core::Value::List({core::Value::List({core::Value(PlayerRow(1, "ann"))}),
                                        core::Value::List()})},
         {"league", 4},
         {"idLeagueMaster", 4},
         {"divisionName", "Gold"}}));
    EXPECT_TRUE(players->textNoMaster->gameObject()->activeSelf());
    EXPECT_FALSE(players->textBtnSwitch->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(players->textDivisionName->text(), "");
    EXPECT_TRUE(playersList.scroller->data().empty());

    players->SwitchRankingDisplay();  // the division
    EXPECT_FALSE(players->textNoMaster->gameObject()->activeSelf());
    EXPECT_EQ(playersList.scroller->data().size(), 1u);
    // An answer that is a plain string and not a table must leave the shown row in place.
    players->OnDataReceived(core::Value("transport error"));  // kept as it was
    EXPECT_EQ(playersList.scroller->data().size(), 1u);
}

TEST_F(TopPanelsTest, TheRankingIsAskedOncePerOpeningOfTheWindow) {
    Become(server_->CreateAccount("ann"), "ann");
    window->Show();
    players->Show();
    PumpUntil([&] { return players->datas != nullptr; });
    EXPECT_TRUE(players->IsCached());
    EXPECT_EQ(playersList.scroller->data().size(), 1u);
    EXPECT_EQ(players->textDivisionName->text().empty(), false);

    // A second account makes a new request visible: a fresh ranking would have two rows, so
    // staying at one proves that the cache was used.
    server_->CreateAccount("bob");
    players->Show();  // cached: nothing asked, nothing redrawn
    ui.Frame(20);
    EXPECT_EQ(playersList.scroller->data().size(), 1u);

    window->Hide();
    EXPECT_FALSE(players->IsCached());
    // Cleared by hand so that the wait below ends on the new answer and not on data from the first
    // opening.
    players->datas = nullptr;
    window->Show();
    players->Show();
    PumpUntil([&] { return players->datas != nullptr; });
    EXPECT_EQ(playersList.scroller->data().size(), 2u);
}

TEST_F(TopPanelsTest, TopTeamsAreNumberedFromOneByScore) {
    MakeTeam("ann", "Lions");
    // Read before the next MakeTeam, which logs in bob and changes the manager's playerID.
    const int32_t ann = manager_->playerID;
    MakeTeam("bob", "Bears");
    const int32_t bob = manager_->playerID;
    {
        // The inner block releases the database mutex before the window asks for the ranking, so
        // the test does not hold it while waiting for the server.
        std::lock_guard<std::recursive_mutex> lock(server_->storage().database().mutex());
        server_->storage().players().SetScore(ann, 100);
        server_->storage().players().SetScore(bob, 900);
    }
    window->Show();
    teams->Show();
    PumpUntil([&] { return !teamsList.scroller->data().empty(); });
    // Lions was founded first but has 100 against 900 for Bears, so the order comes from the score
    // and not from creation.
    EXPECT_EQ(TeamRows(), (std::vector<std::string>{"1 Bears", "2 Lions"}));
    EXPECT_TRUE(teams->IsCached());
}

}  // namespace
