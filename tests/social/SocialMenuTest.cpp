#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/services/QGAnalytics.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "data/Team.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestKit.h"
#include "lobby/LaunchMenu.h"
#include "social/SocialComponents.h"
#include "social/SocialMenu.h"
#include "social/SocialPopup.h"
#include "social/SocialWindow.h"
#include "social/TeamChatWindow.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupFixture.h"

namespace {

struct SocialAnalytics : QGAnalyticsService {
    void CustomEvent(const std::string& name,
                     const std::map<std::string, core::Value>& parameters) override {
        std::string line = name;
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + core::ToText(value);
        }
        events.push_back(line);
    }
    std::vector<std::string> events;
};

// A lobby with the social screen's two windows: a team window with its four tabs and five
// panels, a top window with its two panels, the team chat panel and the card-request panel.
class SocialMenuTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        RegisterSocialComponents();
        analytics = std::make_shared<SocialAnalytics>();
        QGAnalyticsService::SetCurrent(analytics);
        datatest::MakeConnectedGame();
        datatest::LoadDefines(
            {{"FEATURES_UNLOCKED_WITH_NB_GAME", "object", core::Value::Table({})}});
        player = datatest::MakePlayerData();

        engine::GameObject* lobby = engine::GameObject::Create("Lobby");
        launch = lobby->AddComponent<LaunchMenu>();
        engine::GameObject::Create("NavBar", lobby->transform());
        backdrop = engine::GameObject::Create("Backdrop", lobby->transform());
        launch->backgroundMenu = engine::GameObject::Create("Background");
        launch->requestSpellPanel = engine::GameObject::Create("RequestPanel");

        team = MakeWindow<TeamWindow>("TeamWindow");
        team->infoTab = AddTab(team, "Info");
        team->searchTab = AddTab(team, "Search");
        team->createTab = AddTab(team, "Create");
        team->favoritesTab = AddTab(team, "Favorites");
        team->infoPanel = AddPanel<TeamInfoPanel>(team, "InfoPanel");
        team->searchPanel = AddPanel<SearchTeamPanel>(team, "SearchPanel");
        team->createPanel = AddPanel<CreateTeamPanel>(team, "CreatePanel");
        team->modifyPanel = AddPanel<ModifyTeamPanel>(team, "ModifyPanel");
        team->favoritesPanel = AddPanel(team, "FavoritesPanel");
        team->popupTitle = engine::GameObject::Create("Title")->AddComponent<engine::Text>();

        top = MakeWindow<TopWindow>("TopWindow");
        top->topPlayersPanel = AddPanel<TopPlayersPanel>(top, "TopPlayers");
        top->topTeamsPanel = AddPanel<TopTeamsPanel>(top, "TopTeams");
        top->titleText = engine::GameObject::Create("TopTitle")->AddComponent<engine::Text>();

        chat = engine::GameObject::Create("TeamChat");
        engine::GameObject* menuObject = engine::GameObject::Create("SocialMenu");
        menu = menuObject->AddComponent<SocialMenu>();
        menu->teamWindow = team;
        menu->topWindow = top;
        menu->teamChatPanel = chat;
    }
    void TearDown() override {
        QGAnalyticsService::SetCurrent(nullptr);
        PopupFixture::TearDown();
    }

    template <class W>
    W* MakeWindow(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::GameObject* visible = engine::GameObject::Create("UI", go->transform());
        visible->SetActive(false);
        W* window = go->AddComponent<W>();
        window->socialWindowVisibleUI = visible;
        return window;
    }
    SocialWindowTab* AddTab(SocialWindow* window, const char* name) {
        engine::GameObject* go =
            engine::GameObject::Create(name, window->socialWindowVisibleUI->transform());
        auto* tab = go->AddComponent<SocialWindowTab>();
        tab->window = window;
        tab->toggle = go->AddComponent<engine::Toggle>();
        tab->titleText =
            engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
        window->socialTabs.push_back(tab);
        return tab;
    }
    template <class P = SocialWindowPanel>
    P* AddPanel(SocialWindow* window, const char* name) {
        engine::GameObject* go =
            engine::GameObject::Create(name, window->socialWindowVisibleUI->transform());
        auto* panel = go->AddComponent<P>();
        panel->socialWindow = window;
        window->socialPanels.push_back(panel);
        return panel;
    }
    void GiveTeam() {
        player->playerTeam = std::make_shared<TeamKarvendo>();
        player->playerTeam->id = 7;
        player->playerMember = std::make_shared<TeamMember>();
        player->playerMember->teamID = 7;
        player->playerMember->playerID = 42;
    }

    static size_t StackSize() { return BackButtonHandler::backFunctionStack().size(); }
    static bool Shown(const engine::Ref<SocialWindowPanel>& panel) {
        return panel && panel->gameObject()->activeInHierarchy();
    }
    // The panels logged as opened ("Launcher" / "Screens" / the panel's analytics name).
    std::vector<std::string> Opened() const {
        const std::string prefix = "Launcher Screens=";
        std::vector<std::string> names;
        for (const std::string& e : analytics->events) {
            if (e.rfind(prefix, 0) == 0) {
                names.push_back(e.substr(prefix.size()));
            }
        }
        return names;
    }

    std::shared_ptr<SocialAnalytics> analytics;
    PlayerData* player = nullptr;
    LaunchMenu* launch = nullptr;
    engine::GameObject* backdrop = nullptr;
    TeamWindow* team = nullptr;
    TopWindow* top = nullptr;
    engine::GameObject* chat = nullptr;
    SocialMenu* menu = nullptr;
};

TEST_F(SocialMenuTest, EachPanelNumberOpensItsWindowAndPanel) {
    struct Case {
        int32_t panel;
        bool hasTeam;
        const char* shown;  // the one panel of either window that is visible, "" for none
        const char* title;  // the team window's title when it is shown
        const char* logged;
        size_t backEntries;
    };
    const Case cases[] = {
        {SocialMenu::JOIN_TEAM, false, "SearchPanel", "Search team", "joinTeam", 1},
        {SocialMenu::CREATE_TEAM, false, "CreatePanel", "", "createTeam", 1},
        {SocialMenu::MY_TEAM, true, "InfoPanel", "Your team", "myTeam", 1},
        // Without a team the own-team entry shows the create panel, under its own number.
        {SocialMenu::MY_TEAM, false, "CreatePanel", "", "myTeam", 1},
        {SocialMenu::SEARCH_TEAM, true, "SearchPanel", "Search team", "searchTeam", 1},
        {SocialMenu::VIEW_TEAM_INFO, true, "", "", "viewTeamInfo", 0},
        {SocialMenu::CURRENT_SEASON, true, "", "", "currentSeason", 0},
        {SocialMenu::TOP_PLAYERS, true, "TopPlayers", "", "topPlayers", 1},
        {SocialMenu::TOP_TEAMS, true, "TopTeams", "", "topTeams", 1},
        {SocialMenu::MODIFY_TEAM, true, "", "", "modifyTeam", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged + std::string(c.hasTeam ? " with team" : " without team"));
        player->playerTeam = nullptr;
        player->playerMember = nullptr;
        if (c.hasTeam) {
            GiveTeam();
        }
        analytics->events.clear();
        chat->SetActive(true);
        menu->OpenPanel(c.panel);

        EXPECT_EQ(menu->GetCurrentOpenPanel(), c.panel);
        EXPECT_EQ(StackSize(), c.backEntries);
        EXPECT_EQ(Opened(), std::vector<std::string>{c.logged});
        EXPECT_FALSE(chat->activeSelf());
        EXPECT_FALSE(backdrop->activeSelf());
        EXPECT_FALSE(launch->backgroundMenu->activeSelf());
        std::vector<std::string> visible;
        for (SocialWindow* window :
             {static_cast<SocialWindow*>(team), static_cast<SocialWindow*>(top)}) {
            for (const auto& panel : window->socialPanels) {
                if (Shown(panel)) {
                    visible.push_back(panel->gameObject()->name());
                }
            }
        }
        EXPECT_EQ(visible, std::string(c.shown).empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.shown});
        if (team->IsVisible()) {
            const bool titleShown = std::string(c.title) != "";
            EXPECT_EQ(team->popupTitle->gameObject()->activeSelf(), titleShown);
            if (titleShown) {
                EXPECT_EQ(team->popupTitle->text(), c.title);
            }
        }

        menu->CloseCurrentPanel();
        EXPECT_EQ(menu->GetCurrentOpenPanel(), -1);
        EXPECT_EQ(StackSize(), 0u);
        EXPECT_TRUE(backdrop->activeSelf());
        EXPECT_TRUE(launch->backgroundMenu->activeSelf());
        EXPECT_FALSE(team->IsVisible());
        EXPECT_FALSE(top->IsVisible());
    }
}

TEST_F(SocialMenuTest, SwitchingKeepsOneBackEntryAndTheBackKeyClosesTheScreen) {
    menu->OpenPanel(SocialMenu::JOIN_TEAM);
    ASSERT_EQ(StackSize(), 1u);
    EXPECT_TRUE(team->searchTab->toggle->isOn());
    EXPECT_FALSE(team->infoTab->toggle->isOn());

    menu->OpenPanel(SocialMenu::TOP_TEAMS);
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_FALSE(team->IsVisible());
    EXPECT_FALSE(team->searchTab->toggle->isOn());  // hiding a window lets go of its tabs
    EXPECT_TRUE(top->IsVisible());
    EXPECT_EQ(top->titleText->text(), "Top teams");

    analytics->events.clear();
    menu->OpenPanel(SocialMenu::TOP_TEAMS);  // already open: nothing, not even a log
    EXPECT_TRUE(analytics->events.empty());
    menu->OpenPanel(42);  // not a panel
    EXPECT_EQ(menu->GetCurrentOpenPanel(), SocialMenu::TOP_TEAMS);

    ui.Back();
    EXPECT_EQ(menu->GetCurrentOpenPanel(), -1);
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_FALSE(top->IsVisible());
    EXPECT_FALSE(Shown(top->topTeamsPanel));
    EXPECT_TRUE(backdrop->activeSelf());

    // The lobby closing the social screen: both windows hidden, the search to be run again.
    menu->OpenPanel(SocialMenu::SEARCH_TEAM);
    menu->CloseSocialMenu();
    EXPECT_TRUE(team->searchPanel->hasToRefresh);
    EXPECT_FALSE(team->IsVisible());
    EXPECT_EQ(menu->GetCurrentOpenPanel(), -1);
    EXPECT_EQ(StackSize(), 0u);
}

// The chat is the social panel's own view: a window opened from it takes the chat's back-key
// entry with the chat and gives it back when it closes, and the chat's entry leaves the lobby's
// social panel with the panel's own entry.
TEST_F(SocialMenuTest, AWindowOpenedFromTheChatTradesBackEntriesWithIt) {
    core::LogCapture log;  // the chat reads ranks that this fixture's defines do not hold
    auto* window = engine::GameObject::Create("ChatWindow")->AddComponent<TeamChatWindow>();
    window->teamChatPannel = chat;
    chat->SetActive(false);
    launch->OpenPanel(LaunchMenu::SOCIAL_PANEL);
    window->ShowTeamChatWindow();
    window->ShowTeamChatWindow();  // already shown: no second entry
    ASSERT_TRUE(chat->activeSelf());
    ASSERT_EQ(StackSize(), 2u);  // the lobby panel's and the chat's

    for (int32_t panel : {SocialMenu::SEARCH_TEAM, SocialMenu::CREATE_TEAM}) {
        SCOPED_TRACE(panel);
        menu->OpenPanel(panel);
        EXPECT_FALSE(chat->activeSelf());
        EXPECT_EQ(StackSize(), 2u);  // the window's in place of the chat's
        ui.Back();
        EXPECT_EQ(menu->GetCurrentOpenPanel(), -1);
        EXPECT_TRUE(chat->activeSelf());
        EXPECT_EQ(StackSize(), 2u);
    }
    // Closed by the lobby rather than the back key: the window's entry goes, the chat's comes.
    menu->OpenPanel(SocialMenu::JOIN_TEAM);
    menu->CloseCurrentPanel();
    EXPECT_TRUE(chat->activeSelf());
    EXPECT_EQ(StackSize(), 2u);
    const auto& top = BackButtonHandler::backFunctionStack().back();
    EXPECT_TRUE(top ==
                BackButtonHandler::BackFunction(window, &TeamChatWindow::HideTeamChatWindow));

    ui.Back();  // the chat's entry: the lobby's social panel closes too
    EXPECT_FALSE(chat->activeSelf());
    EXPECT_EQ(launch->currentOpenPanel, -1);
    EXPECT_EQ(StackSize(), 0u);
}

TEST_F(SocialMenuTest, ClosingTheChatClosesTheCardRequestPanelFirstUnlessForced) {
    struct Case {
        bool force, chatOpen, requestOpen;
        bool chatAfter, requestAfter;
        size_t entriesAfter;  // of one entry pushed when the chat opened
    };
    const Case cases[] = {
        {false, true, true, true, false, 1},    // only the card-request panel goes
        {false, true, false, false, false, 0},  // then the chat, with its back entry
        {false, false, false, false, false, 1}, {true, true, true, false, false, 0},
        {true, false, true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.force << c.chatOpen << c.requestOpen);
        BackButtonHandler::ResetBackFunctionStacks();
        BackButtonHandler::AddBackFunctionToStack(
            BackButtonHandler::BackFunction(menu, &SocialMenu::CloseCurrentPanel));
        chat->SetActive(c.chatOpen);
        launch->requestSpellPanel->SetActive(c.requestOpen);
        menu->CloseTeamTchatPanel(c.force);
        EXPECT_EQ(chat->activeSelf(), c.chatAfter);
        EXPECT_EQ(launch->requestSpellPanel->activeSelf(), c.requestAfter);
        EXPECT_EQ(StackSize(), c.entriesAfter);
    }
}

TEST_F(SocialMenuTest, SelectingATabThatIsOnStillRunsItsActions) {
    std::vector<bool> changes;
    team->infoTab->toggle->onValueChanged.AddListener(
        core::Callback<bool>([&changes](bool on) { changes.push_back(on); }));
    team->searchTab->toggle->SetIsOn(true);
    team->infoTab->toggle->SetIsOn(true);
    changes.clear();

    team->infoTab->Select();
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(team->searchTab->toggle->isOn());
    EXPECT_TRUE(team->infoTab->toggle->isOn());

    team->Show();
    team->Hide();
    EXPECT_FALSE(team->infoTab->toggle->isOn());
    EXPECT_FALSE(team->IsVisible());
}

// The action menu on a full-screen layer anchored at its top-left corner, as the lobby has it.
class SocialPopupTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        RegisterSocialComponents();
        const uitest::RectSpec full{{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}};
        layer = uitest::MakeRect("Social", canvas, full);
        popup = layer->AddComponent<SocialPopup>();
        engine::GameObject* catcherObject = uitest::MakeImage("Catcher", layer, full);
        catcherObject->SetActive(false);
        popup->catcher = catcherObject->AddComponent<PopupPlayerBackgroundCatcher>();
        engine::GameObject* menuObject =
            uitest::MakeImage("Menu", layer, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {300, 100}});
        menuObject->SetActive(false);
        popup->uiPanel = uitest::RectOf(menuObject);
        popup->buttonContainer = menuObject->transform();
        engine::GameObject* templ = uitest::MakeImage(
            "Action", menuObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {280, 60}});
        templ->SetActive(false);
        auto* button = templ->AddComponent<SocialPopupButton>();
        button->button = templ->AddComponent<engine::Button>();
        button->buttonLabel =
            engine::GameObject::CreateUI("Label", templ->transform())->AddComponent<engine::Text>();
        popup->socialButtonTemplate = button;
        popup->titleText = engine::GameObject::CreateUI("Title", menuObject->transform())
                               ->AddComponent<engine::Text>();
    }

    // A row of a list that opens the menu with n actions where it is tapped.
    void OpenAt(core::Vector2 point, int n, bool removeBackFct = true) {
        for (int i = 0; i < n; ++i) {
            popup->AddAction("Action " + std::to_string(i),
                             core::Callback<>([this, i] { chosen.push_back(i); }), removeBackFct);
        }
        ui.TapAt(point);  // where the row was touched: the menu opens there
        popup->ShowPopup(n);
        ui.Frame();
    }
    std::vector<engine::GameObject*> Buttons() const {
        std::vector<engine::GameObject*> out;
        for (int32_t i = 0; i < popup->buttonContainer->childCount(); ++i) {
            engine::GameObject* child = popup->buttonContainer->GetChild(i)->gameObject();
            if (child->name() == "Action" && child->activeSelf()) {
                out.push_back(child);
            }
        }
        return out;
    }
    static size_t StackSize() { return BackButtonHandler::backFunctionStack().size(); }

    engine::GameObject* layer = nullptr;
    SocialPopup* popup = nullptr;
    std::vector<int> chosen;
};

TEST_F(SocialPopupTest, PlacementKeepsTheMenuInsideTheBottomAndRightEdges) {
    struct Case {
        core::Vector2 p;
        core::Vector2 expected;
    };
    // A 300 x 120 menu on a 1920 x 1080 layer whose y runs downwards from 0 to -1080.
    const Case cases[] = {
        {{100, -100}, {250, -160}},    // below and to the right of the touch
        {{100, -1000}, {250, -1020}},  // pushed up: its bottom on the bottom edge
        {{1800, -100}, {1770, -160}},  // pushed left: its right side on the right edge
        {{1800, -1000}, {1770, -1020}},
    };
    for (const Case& c : cases) {
        const core::Vector2 at = SocialPopup::Placement(c.p, 300, 120, 1920, 1080);
        EXPECT_FLOAT_EQ(at.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y, c.expected.y);
    }
}

TEST_F(SocialPopupTest, MenuOpensAtTheTouchAndAnActionClosesIt) {
    popup->SetTitle("<b>Bob</b>");
    OpenAt({1850, 60}, 1);  // near the bottom right corner of the screen
    EXPECT_EQ(popup->titleText->text(), "<b>Bob</b>");
    EXPECT_FALSE(popup->titleText->supportRichText);
    EXPECT_EQ(StackSize(), 1u);
    // One row for the action and one for the title.
    EXPECT_FLOAT_EQ(engine::RectTransformUtility::GetSize(*popup->uiPanel).y, 120.0f);
    const core::Rect menuRect = ui.ScreenRectOf("Canvas/Social/Menu");
    // Pushed back inside: its right side on the right edge, its bottom on the bottom edge.
    EXPECT_NEAR(menuRect.xMax(), 1920.0f, 0.5f);
    EXPECT_NEAR(menuRect.yMin(), 0.0f, 0.5f);

    const std::vector<engine::GameObject*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 1u);
    ui.TapAt(CenterOf(buttons[0]));
    ui.Frame();
    EXPECT_EQ(chosen, std::vector<int>{0});
    EXPECT_EQ(popup->ActionCount(), 0);
    EXPECT_FALSE(ui.IsActive("Canvas/Social/Menu"));
    EXPECT_FALSE(ui.IsActive("Canvas/Social/Catcher"));
    EXPECT_EQ(StackSize(), 0u);
}

TEST_F(SocialPopupTest, TapOutsideOrBackKeyClosesWithOnePop) {
    BackButtonHandler::AddBackFunctionToStack(
        BackButtonHandler::BackFunction(popup, &SocialPopup::Clear));  // the screen's own entry
    OpenAt({400, 800}, 3);
    ASSERT_EQ(Buttons().size(), 3u);
    // Room enough: the menu hangs below and to the right of the touch.
    const core::Rect menuRect = ui.ScreenRectOf("Canvas/Social/Menu");
    EXPECT_NEAR(menuRect.xMin(), 400.0f, 0.5f);
    EXPECT_NEAR(menuRect.yMax(), 800.0f, 0.5f);
    EXPECT_NEAR(menuRect.height, 240.0f, 0.5f);
    ASSERT_EQ(StackSize(), 2u);
    ui.TapAt({1900, 20});  // on the catcher, far from the menu
    ui.Frame();
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(popup->ActionCount(), 0);
    EXPECT_FALSE(ui.IsActive("Canvas/Social/Menu"));
    EXPECT_EQ(StackSize(), 1u);

    OpenAt({400, 800}, 2);
    ASSERT_EQ(StackSize(), 2u);
    ui.Back();
    ui.Frame();
    EXPECT_EQ(popup->ActionCount(), 0);
    EXPECT_FALSE(ui.IsActive("Canvas/Social/Catcher"));
    EXPECT_EQ(StackSize(), 1u);  // the key popped the menu's entry, nothing more
}

}  // namespace
