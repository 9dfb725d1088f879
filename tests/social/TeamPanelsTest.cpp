// The team window's create, modify and search panels against the local server on loopback:
// their steppers and origin lists, a creation, a refused one, a modification and a search.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SocialServerFixture.h"
#include "core/Log.h"
#include "data/GDDefinesTestSupport.h"
#include "data/LocalizationDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestKit.h"
#include "lobby/AccountScreenFixture.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"
#include "server/LocalServer.h"
#include "social/SocialComponents.h"
#include "social/SocialMenu.h"
#include "social/TeamGateway.h"
#include "social/TeamInfoPanel.h"
#include "social/TeamPanels.h"
#include "social/TopPanels.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupAlert.h"

namespace {

// Makes one region entry for the localization list, with the same text as short and full name. An
// empty continent marks an entry that lies in no other region, such as World or Europe.
core::Value Region(const char* code, const char* name, const char* continent) {
    return core::Value::Table(
        {{"code", code}, {"name", name}, {"fullName", name}, {"continentCode", continent}});
}

// Sets up the team window with working create, modify and search panels, so that tests can call
// the panels' methods directly instead of pressing buttons. The create and modify panels share one
// set of settings fields, and a creation passes its team on to the info and modify panels. Tests
// that reach the server wait on the state a reply changes, such as the current team or the count
// of answered searches. The regions are loaded before the window is built, and their order
// matters, as a new team starts with the first one.
class TeamPanelsTest : public socialtest::SocialServerFixture {
protected:
    void SetUp() override {
        SocialServerFixture::SetUp();
        LocalizationDatas::instance().LoadExternal(
            core::Value::List({Region("UNDEFINED", "World", ""), Region("EU", "Europe", ""),
                               Region("FR", "France", "EU")}));
        BuildWindow();
    }
    // The text component is a child object of its own and has to be linked by hand for the field
    // to have somewhere to show its text.
    engine::InputField* AddInput(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = uitest::MakeImage(name, parent);
        auto* field = go->AddComponent<engine::InputField>();
        field->textComponent = AddText(go, "Text");
        return field;
    }
    // Links panel and window both ways; window and visible must be set before the first call.
    template <class P>
    P* AddPanel(const char* name) {
        const uitest::RectSpec full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        engine::GameObject* go = uitest::MakeRect(name, visible, full);
        auto* panel = go->AddComponent<P>();
        panel->socialWindow = window;
        window->socialPanels.push_back(panel);
        return panel;
    }
    SocialWindowTab* AddTab(const char* name) {
        engine::GameObject* go = uitest::MakeRect(name, visible);
        auto* tab = go->AddComponent<SocialWindowTab>();
        tab->window = window;
        tab->toggle = go->AddComponent<engine::Toggle>();
        tab->titleText = AddText(go, "Label");
        window->socialTabs.push_back(tab);
        return tab;
    }
    // A template because the create and modify panels name these fields alike. The type and
    // requirement labels start with the first choice and zero, the same values the steppers move
    // away from.
    template <class P>
    void AddSettings(P* panel) {
        panel->descriptionValueText = AddInput(panel->gameObject(), "Description");
        panel->typeValueText = AddText(panel->gameObject(), "Type", "Open to all");
        panel->currencyRequirmentValueText = AddText(panel->gameObject(), "Requirement", "0");
        panel->originValueText = AddText(panel->gameObject(), "Origin");
        panel->localisationSelectionPanel = uitest::MakeRect("Origins", panel->gameObject());
        // The origin list and the background behind it start closed, so the first
        // ShowSelectOriginPanel is a real opening.
        panel->localisationSelectionPanel->SetActive(false);
        panel->teamOriginBackgroundCanceler = uitest::MakeRect("Canceler", panel->gameObject());
        panel->teamOriginBackgroundCanceler->SetActive(false);
    }

    void BuildWindow() {
        const uitest::RectSpec full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        engine::GameObject* root =
            uitest::MakeRect("TeamWindow", engine::GameObject::Find("Canvas"), full);
        visible = uitest::MakeRect("UI", root, full);
        window = root->AddComponent<TeamWindow>();
        window->socialWindowVisibleUI = visible;
        window->infoTab = AddTab("InfoTab");
        window->searchTab = AddTab("SearchTab");
        window->createTab = AddTab("CreateTab");
        engine::GameObject* title = uitest::MakeRect("TitleBar", visible);
        // The title gets a parent of its own, because the creation test checks that parent's
        // active state.
        window->popupTitle = AddText(title, "Title");
        info = AddPanel<TeamInfoPanel>("Info");
        window->infoPanel = info;
        // Of the info panel's labels just these two are wired; the tests read the other values
        // through GetCurrentTeam().
        info->teamNameText = AddText(info->gameObject(), "Name");
        info->teamDescriptionText = AddText(info->gameObject(), "Description");
        create = AddPanel<CreateTeamPanel>("Create");
        window->createPanel = create;
        AddSettings(create);
        create->teamNameInput = AddInput(create->gameObject(), "TeamName");
        modify = AddPanel<ModifyTeamPanel>("Modify");
        window->modifyPanel = modify;
        AddSettings(modify);
        // A plain label where the create panel has an input field: the name is shown for a
        // modification but cannot be edited.
        modify->teamNameText = AddText(modify->gameObject(), "TeamName");
        search = AddPanel<SearchTeamPanel>("Search");
        window->searchPanel = search;
        search->teamNameInput = AddInput(search->gameObject(), "Name");
        search->teamOriginText = AddText(search->gameObject(), "Origin");
        // The search steppers work from the number in the label, so these labels start with one: 1
        // to 50 members and a score of 0.
        search->memberMinText = AddText(search->gameObject(), "MemberMin", "1");
        search->memberMaxText = AddText(search->gameObject(), "MemberMax", "50");
        search->currencyMinText = AddText(search->gameObject(), "ScoreMin", "0");
        search->onlyMatchTeams = search->gameObject()->AddComponent<engine::Toggle>();
        search->onlyMatchTeamsToggleValueText = AddText(search->gameObject(), "OnlyMatch");
        search->localisationSelectionPanel = uitest::MakeRect("Origins", search->gameObject());
        search->localisationSelectionPanel->SetActive(false);
        search->teamOriginBackgroundCanceler = uitest::MakeRect("Canceler", search->gameObject());
        search->teamOriginBackgroundCanceler->SetActive(false);
        menu = engine::GameObject::Create("SocialMenu")->AddComponent<SocialMenu>();
        menu->teamWindow = window;
        ui.Frame(1);
    }

    // A team of another player, made straight through the gateway.
    void TeamOf(const char* nickname, const char* name, const char* location) {
        // Leaves the client logged in as this nickname. A test that wants to act as someone else
        // has to call Become again afterwards.
        Become(server_->CreateAccount(nickname), nickname);
        TeamKarvendo team;
        team.name = name;
        team.type = "opened";
        team.location = location;
        bool done = false;
        TeamGateway::CreateTeam(team,
                                [&](bool, const auto&, const auto&, const auto&) { done = true; });
        // Keeps done alive until the callback has written to it. The outcome of the creation is
        // not looked at here.
        PumpUntil([&] { return done; });
    }
    // Counts over the whole popup stack and not just the one on top, so an alert covered by
    // another popup still counts. Popups of other types give a null cast and add nothing.
    int32_t Alerts(const std::string& title) const {
        int32_t n = 0;
        for (const auto& popup : PopupManager::popupStack()) {
            const auto* alert = dynamic_cast<const PopupAlert*>(popup.get());
            n += alert != nullptr && alert->GetTitle() == title ? 1 : 0;
        }
        return n;
    }
    // Reads the rows behind the list rather than its visible cells, in the order the panel holds
    // them.
    std::vector<std::string> ResultNames() const {
        std::vector<std::string> names;
        for (const core::TablePtr& row : search->currentDataInScroller) {
            names.push_back(row->Get("team").AsObjectOf<Team>()->name);
        }
        return names;
    }

    engine::GameObject* visible = nullptr;
    TeamWindow* window = nullptr;
    TeamInfoPanel* info = nullptr;
    CreateTeamPanel* create = nullptr;
    ModifyTeamPanel* modify = nullptr;
    SearchTeamPanel* search = nullptr;
    SocialMenu* menu = nullptr;
};

// The team type goes round in a circle, while the numbers stop at their limits.
TEST_F(TeamPanelsTest, SteppersWrapAndClampInTheirOwnSteps) {
    create->RefreshData();
    // One step back from the first type wraps to the last; the step forward below wraps the other
    // way.
    create->PreviousTeamType();
    EXPECT_EQ(create->typeValueText->text(), "Closed");
    create->NextTeamType();
    EXPECT_EQ(create->typeValueText->text(), "Open to all");
    create->NextTeamType();
    EXPECT_EQ(create->typeValueText->text(), "Only by invitations");
    create->NextCurrencyRequirment();
    create->NextCurrencyRequirment();
    EXPECT_EQ(create->currencyRequirmentValueText->text(), "2000");
    // From 2000 in steps of 1000: 1000, 0, and a third step that has to stay at 0 instead of going
    // negative.
    for (int i = 0; i < 3; ++i) {
        create->PreviousCurrencyRequirment();
    }
    EXPECT_EQ(create->currencyRequirmentValueText->text(), "0");

    // The steps as plain functions: g++'s undefined-behaviour checks at -O1 misread a call
    // through a pointer to member function taken from a table.
    struct Case {
        void (*step)(SearchTeamPanel&);
        engine::Text* label;
        const char* from;
        const char* to;
    };
    // Members move by 1 within 1 to 50, the score by 500 within 0 to 50000. So 49800 would become
    // 50300 and is cut to 50000, 300 would become -200 and is raised to 0, and 1000 simply becomes
    // 1500.
    const std::vector<Case> cases = {
        {[](SearchTeamPanel& p) { p.ReduceMemberMin(); }, search->memberMinText.get(), "1", "1"},
        {[](SearchTeamPanel& p) { p.AugmentMemberMin(); }, search->memberMinText.get(), "49", "50"},
        {[](SearchTeamPanel& p) { p.AugmentMemberMax(); }, search->memberMaxText.get(), "50", "50"},
        {[](SearchTeamPanel& p) { p.ReduceMemberMax(); }, search->memberMaxText.get(), "2", "1"},
        {[](SearchTeamPanel& p) { p.AugmentCurrencyMin(); }, search->currencyMinText.get(), "49800",
         "50000"},
        {[](SearchTeamPanel& p) { p.ReduceCurrencyMin(); }, search->currencyMinText.get(), "300",
         "0"},
        {[](SearchTeamPanel& p) { p.AugmentCurrencyMin(); }, search->currencyMinText.get(), "1000",
         "1500"},
    };
    for (const Case& c : cases) {
        // Writing the label is enough to set the starting point, because the panel keeps the value
        // there.
        c.label->SetText(c.from);
        c.step(*search);
        EXPECT_EQ(c.label->text(), c.to) << c.from;
    }
    search->onlyMatchTeams->SetIsOn(true);
    search->UpdateAvailableTeamsToggleValueText();
    EXPECT_EQ(search->onlyMatchTeamsToggleValueText->text(), "Yes");
}

TEST_F(TeamPanelsTest, TheOriginListPushesOneBackEntryAndClosingWhenClosedPopsNothing) {
    // The checks compare with this size and not with a fixed number, so they do not depend on what
    // the set-up has pushed.
    const size_t before = BackButtonHandler::backFunctionStack().size();
    create->ShowSelectOriginPanel();
    // Opening an open list must not push a second entry, or one close would leave a dead entry for
    // the back key.
    create->ShowSelectOriginPanel();
    EXPECT_TRUE(create->localisationSelectionPanel->activeSelf());
    EXPECT_TRUE(create->teamOriginBackgroundCanceler->activeSelf());
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), before + 1);
    create->CloseSelectOriginPanel();
    // The second close finds the list shut already. If it popped regardless, it would take away an
    // entry that belongs to another screen.
    create->CloseSelectOriginPanel();
    EXPECT_FALSE(create->localisationSelectionPanel->activeSelf());
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), before);

    search->ShowSelectOriginPanel();
    BackButtonHandler::OnBackKey();  // the key closes the list as the cross does
    EXPECT_FALSE(search->localisationSelectionPanel->activeSelf());
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), before);
}

// Goes from the defaults through the choices to the finished team, then checks the places that
// have to learn about it: info panel, modify panel, search, top list and player.
TEST_F(TeamPanelsTest, ACreatedTeamHasTheFirstRegionUntilAnotherIsChosenAndFillsTheWindow) {
    Become(server_->CreateAccount("ann"), "ann");
    // Gives the panel its starting region, which is the first in the loaded list.
    create->RefreshData();
    ASSERT_TRUE(create->currentLocalization);
    EXPECT_EQ(*create->currentLocalization->code, "UNDEFINED");
    EXPECT_EQ(create->originValueText->text(), "World");
    create->SelectLocalization(LocalizationDatas::instance().getLocalizationFromCode("FR"));
    create->teamNameInput->SetText("<b>Lions</b>");
    create->descriptionValueText->SetText("roar");
    create->NextTeamType();  // "invitation"
    create->NextCurrencyRequirment();
    // Search and the top teams are put into the state of having nothing to reload, so that the
    // flipped flags after the creation can be put down to it.
    search->hasToRefresh = false;
    auto* top = uitest::MakeRect("TopWindow", visible)->AddComponent<TopWindow>();
    top->topTeamsPanel = uitest::MakeRect("TopTeams", visible)->AddComponent<TopTeamsPanel>();
    top->topTeamsPanel->cached = true;

    create->Confirm();
    PumpUntil([&] { return info->GetCurrentTeam() != nullptr; });
    const auto& team = info->GetCurrentTeam();
    EXPECT_EQ(team->name, "<b>Lions</b>");
    EXPECT_EQ(team->description, "roar");
    EXPECT_EQ(team->type, "invitation");
    EXPECT_EQ(team->location, "FR");
    // One step up from 0.
    EXPECT_EQ(team->minimumScoreRequirment, 1000);
    EXPECT_FALSE(info->teamNameText->supportRichText);
    // Shared pointers are compared, so both panels must hold the same team object and not two
    // equal ones.
    EXPECT_EQ(modify->team, team);
    EXPECT_EQ(modify->teamNameText->text(), "<b>Lions</b>");
    // The team stores "invitation" and the label shows its wording, so this also checks the way
    // back from the stored type to the text.
    EXPECT_EQ(modify->typeValueText->text(), "Only by invitations");
    EXPECT_EQ(modify->currencyRequirmentValueText->text(), "1000");
    EXPECT_TRUE(search->hasToRefresh);
    EXPECT_FALSE(top->topTeamsPanel->IsCached());
    EXPECT_TRUE(window->popupTitle->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(player->GetPlayerTeamID(), team->id);
}

// The two refusals differ in their reason: a bad name raises an alert, a name already in use does
// not.
TEST_F(TeamPanelsTest, OnlyARefusedNameIsReported) {
    Become(server_->CreateAccount("ann"), "ann");
    create->RefreshData();
    create->teamNameInput->SetText("ab");  // too short for the server
    create->Confirm();
    PumpUntil([&] { return Alerts("Team creation failed") > 0; });
    EXPECT_EQ(Alerts("Team creation failed"), 1);
    EXPECT_EQ(info->GetCurrentTeam(), nullptr);

    // A refusal for another reason (a name already taken) only closes the wait.
    TeamOf("bob", "Bears", "FR");
    // TeamOf left the client as bob, so a third account tries to take the name.
    Become(server_->CreateAccount("cid"), "cid");
    create->teamNameInput->SetText("Bears");
    create->Confirm();
    // No alert is expected, so there is nothing to wait for and a fixed number of frames stands in
    // for the reply. The first alert is still on the stack, which is why the count must stay at 1
    // and not fall to 0.
    ui.Frame(30);
    EXPECT_EQ(Alerts("Team creation failed"), 1);
    EXPECT_EQ(info->GetCurrentTeam(), nullptr);
}

TEST_F(TeamPanelsTest, AModificationKeepsTheNameAndCancelReselectsOnlyTheOrigin) {
    Become(server_->CreateAccount("ann"), "ann");
    create->RefreshData();
    create->teamNameInput->SetText("Lions");
    create->Confirm();
    // The modify panel must have its team before it can confirm anything, so the wait is on that
    // and not on the info panel.
    PumpUntil([&] { return modify->team != nullptr; });
    // Saved now, to show later that the modification changed this team and did not make a new one.
    const int32_t id = modify->team->id;

    modify->descriptionValueText->SetText("new words");
    // The team was created as "Open to all", so one step back wraps round to the last type.
    modify->PreviousTeamType();  // "closed"
    modify->SelectLocalization(LocalizationDatas::instance().getLocalizationFromCode("EU"));
    modify->Confirm();
    // The info panel already has a team from the creation, so waiting for a non-null team would
    // end at once. The new type tells the modified team from the old one.
    PumpUntil([&] { return info->GetCurrentTeam() && info->GetCurrentTeam()->type == "closed"; });
    EXPECT_EQ(info->GetCurrentTeam()->id, id);
    EXPECT_EQ(info->GetCurrentTeam()->name, "Lions");
    EXPECT_EQ(info->GetCurrentTeam()->description, "new words");
    EXPECT_EQ(info->GetCurrentTeam()->location, "EU");

    modify->descriptionValueText->SetText("unsent");
    modify->SelectLocalization(LocalizationDatas::instance().getLocalizationFromCode("FR"));
    modify->Cancel();
    // Cancel goes back to the team's region, the EU confirmed above, but leaves the typed
    // description in its field.
    EXPECT_EQ(*modify->currentLocalization->code, "EU");
    EXPECT_EQ(modify->descriptionValueText->text(), "unsent");
}

// Three searches in a row: any origin, one origin, and one without a server.
TEST_F(TeamPanelsTest, SearchSendsOrderedBoundsAndAnyOriginAndAFailureEmptiesTheList) {
    TeamOf("ann", "Lions", "FR");
    TeamOf("bob", "Lynxes", "EU");
    Become(server_->CreateAccount("cid"), "cid");
    search->RefreshData();
    EXPECT_EQ(search->teamOriginText->text(), "indifferent");
    search->teamNameInput->SetText("L");
    search->memberMinText->SetText("5");
    search->memberMaxText->SetText("1");  // sent as 1..5
    // The answers are counted from here, so that each wait below is tied to its own search and an
    // earlier answer cannot end it.
    const int32_t answered = search->searchesAnswered();
    search->StartSearch();
    PumpUntil([&] { return search->searchesAnswered() == answered + 1; });
    // Both names begin with "L" and the teams lie in different regions, so finding two shows that
    // "indifferent" does not filter by origin. The order is left open.
    EXPECT_EQ(ResultNames().size(), 2u);

    search->SelectLocalization(LocalizationDatas::instance().getLocalizationFromCode("EU"));
    EXPECT_EQ(search->teamOriginText->text(), "Europe");
    search->StartSearch();
    PumpUntil([&] { return search->searchesAnswered() == answered + 2; });
    EXPECT_EQ(ResultNames(), std::vector<std::string>{"Lynxes"});

    server_->Stop();  // no answer: the list empties
    // Announced before the search starts, because the failed connection logs this error while the
    // frames are pumped.
    core::Log::ExpectMessage(core::LogLevel::Error, "Couldn't connect to server");
    search->StartSearch();
    // A failed search counts as answered too, which gives the test something to wait for. The list
    // held Lynxes until now, so an empty one means the failure cleared it.
    PumpUntil([&] { return search->searchesAnswered() == answered + 3; });
    EXPECT_TRUE(search->currentDataInScroller.empty());
}

// Results are kept while the social screen stays open and are asked for again after it has closed.
TEST_F(TeamPanelsTest, ClosingTheSocialScreenMakesTheNextShowingSearchAgain) {
    Become(server_->CreateAccount("cid"), "cid");
    window->Show();
    search->Show();
    PumpUntil([&] { return search->searchesAnswered() == 1; });  // the first showing searches
    EXPECT_FALSE(search->hasToRefresh);
    info->Show();
    search->Show();
    // No search is expected, so the frames give a wrong one time to be answered before the count
    // is checked.
    ui.Frame(10);
    EXPECT_EQ(search->searchesAnswered(), 1);  // the last results stay

    menu->CloseSocialMenu();
    EXPECT_TRUE(search->hasToRefresh);
    window->Show();
    search->Show();
    // The flag is already down before any answer has come: showing the panel clears it as the
    // search goes out, and the wait below confirms the second answer.
    EXPECT_FALSE(search->hasToRefresh);
    PumpUntil([&] { return search->searchesAnswered() == 2; });
}

}  // namespace
