// The team window's info panel against the local server on loopback: a leader sees his own
// team, another player finds it, joins with the join button and leaves again.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "SocialPopupKit.h"
#include "SocialServerFixture.h"
#include "app/async/BackgroundThreads.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/PictureComponents.h"
#include "core/Json.h"
#include "core/Log.h"
#include "data/GDDefinesTestSupport.h"
#include "data/LeagueDatas.h"
#include "data/LocalizationDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestKit.h"
#include "lobby/AccountScreenFixture.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"
#include "server/LocalServer.h"
#include "social/SocialComponents.h"
#include "social/SocialMenu.h"
#include "social/SocialPopup.h"
#include "social/TeamGateway.h"
#include "social/TeamInfoPanel.h"
#include "social/TeamSystem.h"
#include "ui/popups/PopupAlertInputText.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupManager.h"

namespace {

// Builds a small team window out of plain test objects and drives it with a client talking to the
// local server. SetUp wires the tabs, panels, labels and a hidden member row; a test then takes an
// account with Become, creates a team through the gateway and opens a panel through the menu or
// the info panel. Replies arrive while frames are pumped, so assertions on loaded data come after
// a PumpUntil on something the reply sets. The raw pointers at the end are shared by tests and
// helpers and are filled by BuildWindow.
class TeamInfoPanelTest : public socialtest::SocialServerFixture {
protected:
    // BuildWindow hangs its objects under Canvas() and steps a frame with ui, so the base
    // fixture's set-up has to come first.
    void SetUp() override {
        SocialServerFixture::SetUp();
        RegisterPictureComponents();
        BuildWindow();
    }

    // The callers pass x values 300 apart (100, 400, 700, 1000) for rects 200 wide, so the buttons
    // do not overlap and a press on one cannot land on its neighbour.
    engine::Button* AddButton(engine::GameObject* parent, const char* name, float x) {
        engine::GameObject* go = uitest::MakeImage(name, parent, uitest::At(x, 40, 200, 80));
        return go->AddComponent<engine::Button>();
    }
    // Needs window and visible to be set already. The tab is linked both ways: it knows its
    // window, and the window lists it in socialTabs besides the named field the caller fills.
    SocialWindowTab* AddTab(const char* name) {
        engine::GameObject* go = uitest::MakeRect(name, visible);
        auto* tab = go->AddComponent<SocialWindowTab>();
        tab->window = window;
        tab->toggle = go->AddComponent<engine::Toggle>();
        tab->titleText = AddText(go, "Label");
        window->socialTabs.push_back(tab);
        return tab;
    }
    // Returns the concrete panel type so that the caller can store it in the window's typed field.
    // As with the tabs, the panel also goes into the window's common list, and window and visible
    // must exist before the first call.
    template <class P>
    P* AddPanel(const char* name) {
        // Anchored from corner to corner with no extra size, so the panel fills its parent.
        const uitest::RectSpec full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        engine::GameObject* go = uitest::MakeRect(name, visible, full);
        auto* panel = go->AddComponent<P>();
        panel->socialWindow = window;
        window->socialPanels.push_back(panel);
        return panel;
    }

    // The team window as the lobby scene lays it out, with the router over it.
    void BuildWindow() {
        const uitest::RectSpec full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        // The object names are part of what the tests rely on: paths such as
        // "Canvas/TeamWindow/UI/Info/Content/Join" are built from them, so a renamed object breaks
        // the presses and look-ups.
        engine::GameObject* root = uitest::MakeRect("TeamWindow", Canvas(), full);
        visible = uitest::MakeRect("UI", root, full);
        // The window component sits on the root, while tabs and panels go under the separate UI
        // child, which the window receives as its visible part.
        window = root->AddComponent<TeamWindow>();
        window->socialWindowVisibleUI = visible;
        window->infoTab = AddTab("InfoTab");
        window->searchTab = AddTab("SearchTab");
        window->createTab = AddTab("CreateTab");
        window->popupTitle = AddText(visible, "Title");
        info = AddPanel<TeamInfoPanel>("Info");
        window->infoPanel = info;
        window->searchPanel = AddPanel<SearchTeamPanel>("Search");
        window->createPanel = AddPanel<CreateTeamPanel>("Create");
        window->modifyPanel = AddPanel<ModifyTeamPanel>("Modify");

        engine::GameObject* content = uitest::MakeRect("Content", info->gameObject(), full);
        info->contentObject = content;
        info->teamNameText = AddText(content, "Name");
        info->teamTypeText = AddText(content, "Type");
        info->teamDescriptionText = AddText(content, "Description");
        info->teamScoreText = AddText(content, "Score");
        info->memberCountText = AddText(content, "Count");
        info->teamLocationText = AddText(content, "Location");
        info->teamSymbolImage = uitest::MakeImage("Symbol", content)->GetComponent<engine::Image>();
        info->teamLocationFlag = uitest::MakeImage("Flag", content)->GetComponent<engine::Image>();
        // Two distinct empty sprites. Shared pointers compare by address, so a test can tell which
        // of the two the panel picked although neither holds a picture.
        info->quenorSymboleImge = std::make_shared<engine::Sprite>();
        window->defaultTeamIcon = std::make_shared<engine::Sprite>();
        info->joinButton = AddButton(content, "Join", 100);
        info->joinButtonText = AddText(info->joinButton->gameObject(), "JoinLabel");
        info->leaveButton = AddButton(content, "Leave", 400);
        info->modifyButton = AddButton(content, "Modify", 700);
        info->messageButton = AddButton(content, "Message", 1000);
        engine::GameObject* members = uitest::MakeRect("Members", content);
        info->membersContainer = members->transform();
        // The row template sits in the same container as the rows made from it and stays inactive,
        // so it does not appear as a member: a team of one has to give one row, not two.
        engine::GameObject* row = uitest::MakeImage("Member", members);
        row->SetActive(false);
        auto* bar = row->AddComponent<TeamMemberBar>();
        bar->memberNameText = AddText(row, "MemberName");
        bar->memberRoleText = AddText(row, "MemberRole");
        bar->playerScoreText = AddText(row, "MemberScore");
        bar->backgroundImg = row->GetComponent<engine::Image>();
        // Rows are copies of this bar, children included. Anything a test wants in its rows has to
        // be added here before a team is shown, as the league picture test does.
        info->memberBarTemplate = bar;

        menu = engine::GameObject::Create("SocialMenu")->AddComponent<SocialMenu>();
        menu->teamWindow = window;
        // Runs one frame over the finished window before a test touches it.
        ui.Frame(1);
    }

    // Makes this device the account's and the client the account's player.
    TeamGateway::TeamPtr CreateTeam(const std::string& name, const std::string& type) {
        // Creates the team as whichever account Become chose last, so that call must come first.
        TeamKarvendo team;
        team.name = name;
        // Markup on purpose: the description is player text, and the panel has to show the tags as
        // typed instead of applying them.
        team.description = "<b>roar</b>";
        team.type = type;
        team.location = "FR";
        TeamGateway::TeamPtr created;
        bool done = false;
        // The callback writes to locals of this method through references, so the method must not
        // return before the reply has come; the PumpUntil below guarantees that order. A refused
        // creation can leave the result null, which is why the callers assert it.
        TeamGateway::CreateTeam(team, [&](bool, const auto&, const TeamGateway::TeamPtr& t,
                                          const TeamGateway::ProxyPtr&) {
            created = t;
            done = true;
        });
        PumpUntil([&] { return done; });
        return created;
    }
    // Gives the names in the order of Rows(), so comparing with a list checks the order of the
    // members as well as who they are.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (TeamMemberBar* row : info->Rows()) {
            names.push_back(row->memberNameText->text());
        }
        return names;
    }
    // Looks at the whole parent chain, so a button under a hidden content object counts as not
    // visible too. An expected false therefore says something about the button itself just when
    // its content is known to be active.
    bool Visible(const engine::Ref<engine::Button>& button) const {
        return button->gameObject()->activeInHierarchy();
    }

    engine::GameObject* visible = nullptr;
    TeamWindow* window = nullptr;
    TeamInfoPanel* info = nullptr;
    SocialMenu* menu = nullptr;
};

// Covers the own-team path: the first load, a second showing served from what is already there, a
// reload after closing, and the way to the modify panel and back.
TEST_F(TeamInfoPanelTest, TheLeaderSeesHisTeamWithTheOfficersButtons) {
    Become(server_->CreateAccount("ann"), "ann");
    const TeamGateway::TeamPtr lions = CreateTeam("<i>Lions</i>", "opened");
    ASSERT_TRUE(lions);
    player->playerTeam = lions;  // as the creation leaves it
    // CreateTeam goes straight to the gateway and past the panels, so the player's own state is
    // filled by hand. This member names just the team and the player; the role has to come with
    // the server's reply.
    player->playerMember = std::make_shared<TeamMember>();
    player->playerMember->teamID = lions->id;
    player->playerMember->playerID = manager_->playerID;

    menu->OpenPanel(SocialMenu::MY_TEAM);
    // cache turns true once the player's own team has been loaded into the panel, which makes it
    // the signal to wait for here.
    PumpUntil([&] { return info->cache; });
    EXPECT_EQ(info->teamNameText->text(), "<i>Lions</i>");
    EXPECT_FALSE(info->teamNameText->supportRichText);
    EXPECT_FALSE(info->teamDescriptionText->supportRichText);
    // Members over the limit: one leader in a team with room for 50.
    EXPECT_EQ(info->memberCountText->text(), "1/50");
    EXPECT_EQ(RowNames(), std::vector<std::string>{"ann"});
    EXPECT_EQ(info->Rows()[0]->memberRoleText->text(), "leader");
    // The player's own row is tinted, whereas a stranger's row stays white in the next test. The
    // comparison is exact, with 0x71 / 255.0f being about 0.443. The outer parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(info->Rows()[0]->backgroundImg->color, (core::Color{0x71 / 255.0f, 1, 0, 1}));
    EXPECT_EQ(window->popupTitle->text(), "Your team");
    EXPECT_TRUE(ui.IsActive("Canvas/TeamWindow/UI/Info/Content"));
    EXPECT_FALSE(Visible(info->joinButton));
    EXPECT_TRUE(Visible(info->leaveButton));
    EXPECT_TRUE(Visible(info->modifyButton));
    EXPECT_TRUE(Visible(info->messageButton));
    ASSERT_TRUE(player->GetPlayerMember());
    EXPECT_EQ(player->GetPlayerMember()->roleID, 1);  // the server's record replaced the guess

    // Shown again while the window stays open: no reload (the rows stay the same objects).
    TeamMemberBar* row = info->Rows()[0];
    window->ShowWithMyTeam();
    // Gives a mistaken reload some frames in which to replace the rows before their identity is
    // compared.
    ui.Frame(2);
    ASSERT_EQ(info->Rows().size(), 1u);
    EXPECT_EQ(info->Rows()[0], row);
    // Closing the window makes the next opening load it again.
    window->Hide();
    EXPECT_FALSE(info->cache);

    // The modify button opens the modify panel and the back key returns to the team.
    window->ShowWithMyTeam();
    // Hide dropped the cache, so this showing loads from the server again and has to be waited for
    // before the button can be pressed.
    PumpUntil([&] { return info->cache; });
    ui.Press("Canvas/TeamWindow/UI/Info/Content/Modify");
    EXPECT_TRUE(ui.IsActive("Canvas/TeamWindow/UI/Modify"));
    // The title is hidden along with the switch to the modify panel, so the check after the back
    // key covers both the panel and the title coming back.
    EXPECT_FALSE(ui.IsActive("Canvas/TeamWindow/UI/Title"));
    ui.Back();
    EXPECT_TRUE(ui.IsActive("Canvas/TeamWindow/UI/Info"));
    EXPECT_TRUE(ui.IsActive("Canvas/TeamWindow/UI/Title"));
}

// Follows one player through the whole round: viewing a team he does not belong to, joining it,
// and leaving it. At each stage the panel, the menu state and the player's own data have to agree.
TEST_F(TeamInfoPanelTest, AnotherPlayerJoinsWithTheButtonAndLeavesAgain) {
    Become(server_->CreateAccount("ann"), "ann");
    const TeamGateway::TeamPtr lions = CreateTeam("Lions", "opened");
    ASSERT_TRUE(lions);

    // The same client now acts for a second account, while ann's team stays on the server.
    Become(server_->CreateAccount("bob"), "bob");
    menu->OpenPanel(SocialMenu::SEARCH_TEAM);
    info->ShowTeamInfoObjectively(lions->id);
    // This shows a team by its id rather than the player's own, so the wait is on the current team
    // and not on cache.
    PumpUntil([&] { return info->GetCurrentTeam() != nullptr; });
    EXPECT_EQ(menu->GetCurrentOpenPanel(), SocialMenu::VIEW_TEAM_INFO);
    EXPECT_EQ(window->searchTab->Title(), "Search");
    EXPECT_EQ(window->popupTitle->text(), "Search team");
    EXPECT_EQ(RowNames(), std::vector<std::string>{"ann"});
    EXPECT_EQ(info->Rows()[0]->backgroundImg->color, core::Color::white());
    ASSERT_TRUE(Visible(info->joinButton));
    EXPECT_EQ(info->joinButtonText->text(), "Join");
    EXPECT_FALSE(Visible(info->leaveButton));
    EXPECT_FALSE(Visible(info->modifyButton));

    ui.Press("Canvas/TeamWindow/UI/Info/Content/Join");
    // The membership appears on the player after the server has accepted, so waiting for it covers
    // the whole round trip of the join.
    PumpUntil([&] { return player->GetPlayerMember() != nullptr; });
    ASSERT_TRUE(player->GetPlayerTeam());
    EXPECT_EQ(player->GetPlayerTeam()->id, lions->id);
    // The test makes no menu call here: the join itself moves the menu from VIEW_TEAM_INFO to
    // MY_TEAM.
    EXPECT_EQ(menu->GetCurrentOpenPanel(), SocialMenu::MY_TEAM);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(info->memberCountText->text(), "2/50");
    EXPECT_FALSE(Visible(info->joinButton));
    EXPECT_TRUE(Visible(info->leaveButton));
    EXPECT_FALSE(Visible(info->modifyButton));  // a new member is no officer
    EXPECT_TRUE(info->cache);

    ui.Press("Canvas/TeamWindow/UI/Info/Content/Leave");
    // Leaving asks for confirmation first, so the wait for the lost membership starts after the
    // positive button has been tapped.
    PopupConfirm* confirm = Current<PopupConfirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetTitle(), "Are you sure ?");
    Tap(confirm->positiveButton.get());
    PumpUntil([&] { return player->GetPlayerMember() == nullptr; });
    EXPECT_EQ(player->GetPlayerTeam(), nullptr);
    EXPECT_EQ(info->GetCurrentTeam(), nullptr);
    EXPECT_TRUE(info->Rows().empty());
    // Without a team the search tab reads "Join" and the menu stands at JOIN_TEAM, in contrast to
    // the "Search" title seen while he was looking at the team.
    EXPECT_EQ(window->searchTab->Title(), "Join");
    EXPECT_EQ(menu->GetCurrentOpenPanel(), SocialMenu::JOIN_TEAM);

    // The server has him out of the team.
    bool done = false;
    TeamGateway::Members members;
    // Asks the server by team id instead of reading the panel, because the emptied rows prove just
    // the client's side of the leaving.
    TeamGateway::FindTeamWithMembersByTeamID(
        lions->id,
        [&](bool, const auto&, const TeamGateway::TeamPtr&, const TeamGateway::Members& m) {
            members = m;
            done = true;
        });
    PumpUntil([&] { return done; });
    ASSERT_TRUE(members);
    // Ann alone is left of the two members.
    EXPECT_EQ(members->size(), 1u);
}

// Runs the same view once per team type, with a fresh leader and a fresh guest for each.
TEST_F(TeamInfoPanelTest, JoinButtonFollowsTheTeamsTypeAndRoom) {
    struct Case {
        const char* type;
        bool shown;
        const char* label;
    };
    const Case cases[] = {
        {"opened", true, "Join"},
        {"invitation", true, "Request join"},
        {"closed", false, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Adds the team type to the failure messages, since the assertions below are the same
        // lines for all three cases.
        SCOPED_TRACE(c.type);
        Become(server_->CreateAccount("lead" + std::to_string(n)), "lead");
        // The counter goes up here, between the two accounts: the first round makes lead0, Team0
        // and guest1, the second lead1, Team1 and guest2. Team and account names therefore do not
        // repeat over the rounds.
        const TeamGateway::TeamPtr team = CreateTeam("Team" + std::to_string(n++), c.type);
        ASSERT_TRUE(team);
        Become(server_->CreateAccount("guest" + std::to_string(n)), "guest");
        info->ShowTeamInfoObjectively(team->id);
        PumpUntil([&] { return info->GetCurrentTeam() != nullptr; });
        EXPECT_EQ(Visible(info->joinButton), c.shown);
        // A hidden button's label says nothing to the player, so the text is compared just for the
        // types that show the button.
        if (c.shown) {
            EXPECT_EQ(info->joinButtonText->text(), c.label);
        }
    }
}

// Checks the look-ups behind the panel's pictures and texts twice: with a team as the server sends
// it, and with one made by hand that takes the other branches.
TEST_F(TeamInfoPanelTest, TheInfoShowsTheTeamsRegionSymbolAndItsMembersLeagues) {
    const auto region = [](const char* code, const char* name, const char* continent) {
        return core::Value::Table(
            {{"code", code}, {"name", name}, {"fullName", name}, {"continentCode", continent}});
    };
    // UNDEFINED has to be in the list because an unknown region code falls back to it; the "ZZ"
    // team further down relies on that.
    LocalizationDatas::instance().LoadExternal(
        core::Value::List({region("UNDEFINED", "World", ""), region("EU", "Europe", ""),
                           region("FR", "France", "EU")}));
    LeagueDatas::instance().LoadExternal(core::Value::List(
        {core::Value::Table({{"id", 3}, {"name", "Gold"}, {"image_name", "league_gold"}})}));
    // The member rows ask the picture cache for their league (the local server has none of
    // these pictures: their misses are expected).
    core::LogCapture misses;
    engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>()->SetMaxThreads(0);
    // Added to the row template before the first team is shown, so the rows made from it carry a
    // league picture. It starts inactive, and a row that is active later must have been switched
    // on by the panel.
    engine::GameObject* leagueObject =
        uitest::MakeRect("League", info->memberBarTemplate->gameObject());
    leagueObject->SetActive(false);
    info->memberBarTemplate->leagueImage = leagueObject->AddComponent<AsyncImage>();
    Become(server_->CreateAccount("ann"), "ann");
    const TeamGateway::TeamPtr lions = CreateTeam("Lions", "opened");
    ASSERT_TRUE(lions);

    // The team as the server holds it: a known region; the server's first team is the house
    // team, with its own symbol.
    ASSERT_EQ(lions->id, 1);
    info->ShowTeamInfoObjectively(lions->id);
    PumpUntil([&] { return info->GetCurrentTeam() != nullptr; });
    EXPECT_EQ(ui.TextOf("Canvas/TeamWindow/UI/Info/Content/Location"), "France");
    EXPECT_EQ(ui.SpriteOf("Canvas/TeamWindow/UI/Info/Content/Flag"),
              LocalizationDatas::GetIcon("FR"));
    EXPECT_EQ(ui.SpriteOf("Canvas/TeamWindow/UI/Info/Content/Symbol"), info->quenorSymboleImge);
    // The server sends no league for its members: the row asks for the first league's picture
    // and leaves the picture as the scene set it.
    ASSERT_EQ(info->Rows().size(), 1u);
    const AsyncImage* league = info->Rows()[0]->leagueImage.get();
    EXPECT_EQ(league->GetCategoryName(), "league");
    // This name does not come from the entry loaded above, whose picture is league_gold: it is the
    // fallback for a member without a league.
    EXPECT_EQ(league->GetFileName(), std::optional<std::string>("League1.png"));
    EXPECT_FALSE(league->gameObject()->activeSelf());

    // An unknown region shows the world; any other team shows the ordinary symbol.
    auto other = std::make_shared<TeamKarvendo>(*info->GetCurrentTeam());
    other->id = 2;
    other->location = "ZZ";
    auto member = std::make_shared<TeamMemberProxy>();
    member->memberName = "bob";
    // Matches the id of the "Gold" entry, so the row takes that entry's image_name and adds the
    // extension: league_gold.png.
    member->league = core::Value(3);
    // Feeds the panel directly, without a server reply. The new list replaces the old rows, so
    // ann's row must be gone and a single one remain.
    info->SetTeam(other, {member});
    EXPECT_EQ(ui.TextOf("Canvas/TeamWindow/UI/Info/Content/Location"), "World");
    EXPECT_EQ(ui.SpriteOf("Canvas/TeamWindow/UI/Info/Content/Flag"),
              LocalizationDatas::GetIcon("UNDEFINED"));
    EXPECT_EQ(ui.SpriteOf("Canvas/TeamWindow/UI/Info/Content/Symbol"), window->defaultTeamIcon);
    ASSERT_EQ(info->Rows().size(), 1u);
    // Fetched again, since the earlier pointer belongs to a row of the previous team.
    league = info->Rows()[0]->leagueImage.get();
    EXPECT_EQ(league->GetFileName(), std::optional<std::string>("league_gold.png"));
    EXPECT_TRUE(league->gameObject()->activeSelf());

    info->Clear();
    EXPECT_EQ(ui.TextOf("Canvas/TeamWindow/UI/Info/Content/Location"), "");
    EXPECT_EQ(ui.SpriteOf("Canvas/TeamWindow/UI/Info/Content/Symbol"), nullptr);
    ui.Frame(2);
    // Lets background work finish while the log capture is still alive, so a late picture miss
    // does not turn up after the test.
    BackgroundThreads::WaitIdle();
}

// An "invitation" team turns the join button into a request: the player gets an input popup, and a
// notice follows once the request has been sent.
TEST_F(TeamInfoPanelTest, AJoinRequestGoesWithTheTypedMessage) {
    Become(server_->CreateAccount("ann"), "ann");
    const TeamGateway::TeamPtr wolves = CreateTeam("Wolves", "invitation");
    ASSERT_TRUE(wolves);
    Become(server_->CreateAccount("bob"), "bob");
    info->ShowTeamInfoObjectively(wolves->id);
    PumpUntil([&] { return info->GetCurrentTeam() != nullptr; });
    ASSERT_EQ(info->joinButtonText->text(), "Request join");

    ui.Press("Canvas/TeamWindow/UI/Info/Content/Join");
    PopupAlertInputText* ask = Current<PopupAlertInputText>();
    ASSERT_NE(ask, nullptr);
    ASSERT_TRUE(ask->inputField);
    // The field opens with a ready-made text, which the next step replaces.
    EXPECT_EQ(ask->inputField->text(), "Hello, i would like join your clan !");
    ask->inputField->SetText("let me in");
    Tap(ask->confirmButton.get());
    // The popups change between the tap and the reply, and there may be none on show for a moment,
    // hence the null check before the title is read.
    PumpUntil([&] {
        Popup* shown = PopupManager::current().get();
        return shown != nullptr && shown->GetTitle() == "Team request sent";
    });
    EXPECT_EQ(player->GetPlayerMember(), nullptr);  // a request, not a membership
}

// The panel must not fill itself from a reply to a request whose place on the screen has been left
// in the meantime.
TEST_F(TeamInfoPanelTest, AnOwnTeamReplyAfterLeavingThePanelIsDropped) {
    Become(server_->CreateAccount("ann"), "ann");
    const TeamGateway::TeamPtr lions = CreateTeam("Lions", "opened");
    ASSERT_TRUE(lions);
    player->playerTeam = lions;
    player->playerMember = std::make_shared<TeamMember>();
    player->playerMember->teamID = lions->id;
    player->playerMember->playerID = manager_->playerID;

    menu->OpenPanel(SocialMenu::MY_TEAM);
    menu->SetCurrentOpenPanel(SocialMenu::TOP_PLAYERS, false);  // switched before the reply
    // Long enough for a loopback reply (the other tests get theirs in a few frames).
    int frames = 0;
    // A fixed wait rather than a wait for a state: the condition turns true on its 201st call.
    // Nothing visible happens when a reply is dropped, so there is no event to wait for.
    PumpUntil([&] { return ++frames > 200; });
    EXPECT_FALSE(info->cache);
    EXPECT_TRUE(info->Rows().empty());
    EXPECT_EQ(info->GetCurrentTeam(), nullptr);
}

// The member menu on the leader's own team: the action menu over the panel, each row opening it.
class TeamMemberMenuTest : public TeamInfoPanelTest {
protected:
    // The window comes first and the popup joins the same canvas after it, so the menu lies over
    // the panel.
    void SetUp() override {
        TeamInfoPanelTest::SetUp();
        popup = socialtest::MakeSocialPopup(Canvas());
    }

    // The actions the menu shows, by label.
    std::vector<std::string> Actions() const { return socialtest::ActionLabels(*popup); }
    // Taps the first active button with this label and stops there, because the tap can change the
    // menu's children. A missing label is recorded as a failure without ending the test.
    void Choose(const std::string& label) {
        ui.Frame(2);  // the menu's column lays its buttons out
        for (int32_t i = 0; i < popup->buttonContainer->childCount(); ++i) {
            engine::GameObject* child = popup->buttonContainer->GetChild(i)->gameObject();
            auto* action = child->GetComponent<SocialPopupButton>();
            // Hidden children are skipped, as they are not on offer, and the component is checked
            // before its label is read.
            if (child->activeSelf() && action && action->buttonLabel->text() == label) {
                Tap(action->button.get());
                return;
            }
        }
        ADD_FAILURE() << "no action " << label;
    }
    // Gives the first row with this name, or null when there is none.
    TeamMemberBar* RowOf(const std::string& name) const {
        for (TeamMemberBar* row : info->Rows()) {
            if (row->memberNameText->text() == name) {
                return row;
            }
        }
        return nullptr;
    }

    SocialPopup* popup = nullptr;
};

TEST_F(TeamMemberMenuTest, TheLeaderPromotesAndExpelsAMemberButNeverHimself) {
    // The account is kept because the test comes back to it after bob has joined.
    const auto ann = server_->CreateAccount("ann");
    Become(ann, "ann");
    const TeamGateway::TeamPtr lions = CreateTeam("Lions", "opened");
    ASSERT_TRUE(lions);
    Become(server_->CreateAccount("bob"), "bob");
    bool joined = false;
    // Bob joins straight through the gateway; the panel's own join path has its test above.
    TeamGateway::JoinTeam(lions->id, [&](bool ok, const auto&, const auto&, const auto&) {
        EXPECT_TRUE(ok);
        joined = true;
    });
    PumpUntil([&] { return joined; });

    Become(ann, "ann");
    // The team object dates from before bob joined. The two rows expected below therefore show
    // that the members come from the server and not from this object.
    player->playerTeam = lions;
    player->playerMember = std::make_shared<TeamMember>();
    player->playerMember->teamID = lions->id;
    player->playerMember->playerID = ann.id;
    menu->OpenPanel(SocialMenu::MY_TEAM);
    PumpUntil([&] { return info->cache; });
    ASSERT_EQ(info->Rows().size(), 2u);

    // Nothing on himself: no menu at all.
    RowOf("ann")->ShowPopupInteraction();
    EXPECT_TRUE(Actions().empty());
    EXPECT_FALSE(popup->uiPanel->gameObject()->activeSelf());

    TeamMemberBar* bob = RowOf("bob");
    ASSERT_NE(bob, nullptr);
    const std::string bobRole = bob->memberRoleText->text();
    bob->ShowPopupInteraction();
    EXPECT_EQ(popup->titleText->text(), "bob");
    // Copies of the labels, which stay usable after the menu has closed.
    const std::vector<std::string> offered = Actions();
    ASSERT_FALSE(offered.empty());
    // rfind with position 0 can match at the very start alone, so a result of 0 means the label
    // begins with this text.
    EXPECT_EQ(offered.front().rfind("Promote to ", 0), 0u) << offered.front();
    EXPECT_EQ(offered.back(), "Expulse");
    // "Promote to " is 11 characters long, so the rest is the name of the role that bob's row has
    // to show after the promotion.
    const std::string promotedRole = offered.front().substr(11);

    Choose(offered.front());
    // The same row pointer is read after the promotion, so the row has to be updated in place and
    // not rebuilt.
    PumpUntil([&] { return bob->memberRoleText->text() == promotedRole; });
    EXPECT_NE(bob->memberRoleText->text(), bobRole);
    EXPECT_FALSE(popup->uiPanel->gameObject()->activeSelf());
    // The open menu has its own entry on the back stack. If closing left it there, the next back
    // key would be spent on a menu that is already gone.
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), 1u);  // the screen's entry only

    bob->ShowPopupInteraction();
    Choose("Expulse");
    PopupAlertInputText* ask = Current<PopupAlertInputText>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->GetTitle(), "Expulse : bob ? ");
    ASSERT_TRUE(ask->inputField);
    EXPECT_EQ(ask->inputField->text(), "Sorry, we have decided to expulse you from the team.");
    Tap(ask->confirmButton.get());
    // Bob's row goes away here, so the bob pointer must not be used from this point on.
    PumpUntil([&] { return info->Rows().size() == 1u; });
    EXPECT_EQ(info->memberCountText->text(), "1");  // the count less one, without the limit
    EXPECT_EQ(RowNames(), std::vector<std::string>{"ann"});
}

}  // namespace
