// The shipped lobby scene against the real local server: each screen the scene places is
// reached the way a player reaches it (the home screen's buttons, the navigation bar), shows
// what the account holds, and the back key brings the home screen back.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "collection/BuildMenu.h"
#include "content/GameContent.h"
#include "core/Json.h"
#include "core/Rect.h"
#include "core/Statics.h"
#include "data/EntityItemDatas.h"
#include "economy/FarmMonsterInstance.h"
#include "economy/FarmScene.h"
#include "economy/SpellShopMainMenu.h"
#include "engine/GameObject.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "lobby/AccountMenu.h"
#include "lobby/DeveloperMenu.h"
#include "lobby/GuidesMenu.h"
#include "lobby/LaunchMenu.h"
#include "lobby/LobbyLinksRecorders.h"
#include "lobby/MainMenu.h"
#include "lobby/ShippedLobbyFixture.h"
#include "lobby/TeamSelect.h"
#include "lobby/api/LobbyLinks.h"
#include "main/LocalSite.h"
#include "main/MatchLobbyWiring.h"
#include "main/Startup.h"
#include "match/api/MatchSessionScreens.h"
#include "net/QGateway.h"
#include "platform/Http.h"
#include "server/LocalServer.h"
#include "social/MessageWindow.h"
#include "social/SocialMenu.h"
#include "support/EngineFixture.h"
#include "testing/UIDriver.h"
#include "tutorial/TutorialMainMenu.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupManager.h"

namespace {

const std::string kCanvas = "LobbyCanvas";
const std::string kHome = kCanvas + "/Home";
const std::string kNav = kCanvas + "/NavBar";

// Records the match calls the play buttons make.
class PlayRecorder : public lobbytest::ShippedLobbyLinksBut {
public:
    void SetGame(bool local, bool tutorial, bool ranked) override {
        games.push_back(std::string(local ? "local" : "online") + (tutorial ? " tutorial" : "") +
                        (ranked ? " ranked" : ""));
    }
    std::vector<std::string> games;
};

class LobbyScreensTest : public lobbytest::ShippedLobbyFixture {
protected:
    void SetUp() override {
        ShippedLobbyFixture::SetUp();
        recorder = std::make_shared<PlayRecorder>();
        LobbyLinks::SetCurrent(recorder);

        const auto account = server_->CreateAccount("walker");
        ASSERT_TRUE(BootToLobby(
            account.token, [] { return BuildMenu::instance && BuildMenu::instance->IsLoaded(); }));
        // The home tab's opening animation.
        Frames(30);
        menu = LaunchMenu::Instance().get();
        ASSERT_NE(menu, nullptr);
    }
    float TabWidth(const std::string& tab) {
        return driver.Get<engine::LayoutElement>(kNav + "/" + tab).preferredWidth();
    }
    // The home screen is back in place, no panel open, no back-key entry left.
    void ExpectHome() {
        EXPECT_EQ(menu->currentOpenPanel, -1);
        EXPECT_EQ(driver.Find(kHome)->transform()->localPosition().x, 0.0f);
        EXPECT_TRUE(driver.IsActive(kHome + "/PlayButton"));
        EXPECT_TRUE(BackButtonHandler::backFunctionStack().empty());
    }

    std::shared_ptr<PlayRecorder> recorder;
    LaunchMenu* menu = nullptr;
    engine::testing::UIDriver driver;
};

TEST_F(LobbyScreensTest, TheProfileStripOpensTheAccountScreenOnThePlayersNickname) {
    driver.Press(kHome + "/PlayerProfile");
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::PROFILE_PANEL);
    const std::string profile = kCanvas + "/Account/Profile";
    ASSERT_TRUE(driver.IsActive(profile));
    EXPECT_FALSE(driver.IsActive(kCanvas + "/Account/Settings"));
    EXPECT_EQ(driver.TextOf(profile + "/Pseudo"), "walker");
    EXPECT_EQ(driver.TextOf(profile + "/Change/Label"), "Change pseudo");
    EXPECT_TRUE(driver.IsActive(profile + "/Link"));
    // The field reaches the screen: another name opens the change, the current one closes it.
    auto& field = driver.Get<engine::InputField>(profile + "/Pseudo");
    field.SetText("walker2");
    EXPECT_TRUE(driver.IsInteractable(profile + "/Change"));
    field.SetText("walker");
    EXPECT_FALSE(driver.IsInteractable(profile + "/Change"));
    // An emptied field says what goes in it.
    const std::string hint = profile + "/Pseudo/Placeholder";
    EXPECT_FALSE(driver.Get<engine::Text>(hint).enabled());
    field.SetText("");
    EXPECT_TRUE(driver.Get<engine::Text>(hint).enabled());
    EXPECT_EQ(driver.TextOf(hint), "Enter your pseudo");
    field.SetText("walker");

    driver.Press(profile + "/Close");
    ExpectHome();
    EXPECT_FALSE(driver.IsActive(kCanvas + "/Account"));
}

// Leaving the settings by the home tab and coming back: the page opens afresh with its
// back-key entry; the back key then leads to the news panel, and from there home.
TEST_F(LobbyScreensTest, TheSettingsOpenAgainAfterTheHomeTabAndTheBackKeyLeadsToTheNews) {
    const std::string settings = kCanvas + "/Account/Settings";
    driver.Press(kHome + "/SettingsButton");
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::SETTINGS_PANEL);
    ASSERT_TRUE(driver.IsActive(settings));
    EXPECT_FALSE(driver.IsActive(kCanvas + "/Account/Profile"));
    // Recording is greyed out; the administrators' switch is hidden.
    EXPECT_FALSE(driver.IsInteractable(settings + "/Recording/On"));
    EXPECT_FALSE(driver.IsOn(settings + "/Recording/On"));
    EXPECT_FALSE(driver.IsActive(settings + "/ServerSwitch"));
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), 1u);
    // The page's lower rows and its Close button stand whole above the navigation bar.
    const core::Rect bar = driver.ScreenRectOf(kNav);
    for (const char* row : {"Recording", "NotSupported", "Close"}) {
        EXPECT_FALSE(driver.ScreenRectOf(settings + "/" + row).Overlaps(bar)) << row;
    }

    driver.Press(kNav + "/Home");
    ExpectHome();
    EXPECT_FALSE(driver.IsActive(kCanvas + "/Account"));

    driver.Press(kHome + "/SettingsButton");
    ASSERT_TRUE(driver.IsActive(settings));
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), 1u);
    driver.Back();
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::NEWS_PANEL);
    EXPECT_TRUE(driver.IsActive(kCanvas + "/NewsPanel"));
    EXPECT_FALSE(driver.IsActive(kCanvas + "/Account"));
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), 1u);
    driver.Back();
    ExpectHome();
    EXPECT_FALSE(driver.IsActive(kCanvas + "/NewsPanel"));
}

// The news of the server's content, as every account gets them in its home screen's data.
std::vector<core::TablePtr> ContentNews() {
    const content::GameContent content =
        content::LoadContent(engine::Assets::SourceDir() / "content");
    std::vector<core::TablePtr> news;
    for (const core::Value& entry : *content.news.AsList()) {
        news.push_back(entry.AsTable());
    }
    return news;
}

std::string Field(const core::TablePtr& news, const char* key) {
    const core::Value& value = news->Get(key);
    return value.IsText() ? value.AsText() : std::string();
}

// The lobby panel a news opens when tapped, or -1.
int32_t PanelOpenedBy(const core::TablePtr& news) {
    const std::string click = Field(news, "click_function");
    if (click.empty()) {
        return -1;
    }
    const core::Value action = core::ParseJson(click);
    const core::Value& panel = action.AsTable()->Get("menu");
    return panel.IsNull() ? -1 : static_cast<int32_t>(panel.ToDouble());
}

// The home screen's carousel shows the first news of the server; the news button opens the
// news panel with every news in the server's order; the back key returns home.
TEST_F(LobbyScreensTest, TheNewsPanelShowsTheServersNewsAndTheBackKeyLeadsHome) {
    const std::vector<core::TablePtr> news = ContentNews();
    ASSERT_GE(news.size(), 2u);  // a carousel that switches, a list of several rows

    const std::string carousel = kHome + "/WelcomeNews";
    ASSERT_TRUE(driver.IsActive(carousel));
    EXPECT_EQ(driver.TextOf(carousel + "/Name"), Field(news[0], "name"));
    EXPECT_EQ(driver.TextOf(carousel + "/Category"), Field(news[0], "category_name"));
    EXPECT_EQ(driver.TextOf(carousel + "/Description"), Field(news[0], "description"));
    EXPECT_EQ(driver.Find(carousel + "/Dots")->transform()->childCount(),
              static_cast<int32_t>(news.size()));
    // Ten seconds later the next news.
    Frames(11 * 60);
    EXPECT_EQ(driver.TextOf(carousel + "/Name"), Field(news[1], "name"));

    driver.Press(kHome + "/NewsButton");
    const std::string panel = kCanvas + "/NewsPanel";
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::NEWS_PANEL);
    ASSERT_TRUE(driver.IsActive(panel));
    EXPECT_EQ(driver.Find(kHome)->transform()->localPosition().x, 1920.0f);
    EXPECT_FALSE(driver.IsActive(panel + "/Empty"));
    const std::string rows = panel + "/List/Content";
    ASSERT_EQ(driver.Find(rows)->transform()->childCount(), static_cast<int32_t>(news.size()));
    for (size_t i = 0; i < news.size(); ++i) {
        const std::string row = rows + "/News " + std::to_string(i);
        EXPECT_EQ(driver.TextOf(row + "/Name"), Field(news[i], "name")) << i;
        EXPECT_EQ(driver.TextOf(row + "/Category"), Field(news[i], "category_name")) << i;
        EXPECT_EQ(driver.TextOf(row + "/Description"), Field(news[i], "description")) << i;
    }
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), 1u);

    driver.Back();
    ExpectHome();
    EXPECT_FALSE(driver.IsActive(panel));
    EXPECT_TRUE(driver.IsActive(carousel));

    // Opened again, the panel lists the same news once each; its close button leads home.
    driver.Press(kHome + "/NewsButton");
    EXPECT_EQ(driver.Find(rows)->transform()->childCount(), static_cast<int32_t>(news.size()));
    driver.Press(panel + "/Close");
    ExpectHome();
}

// A tap on a news runs its action, from the panel's row as from the carousel: a news that names
// a lobby panel opens it, and the back key leads home from there.
TEST_F(LobbyScreensTest, TappingANewsOpensThePanelItNames) {
    const std::vector<core::TablePtr> news = ContentNews();
    size_t index = news.size();
    for (size_t i = 0; i < news.size() && index == news.size(); ++i) {
        if (PanelOpenedBy(news[i]) == LaunchMenu::BUILD_PANEL) {
            index = i;
        }
    }
    ASSERT_LT(index, news.size()) << "the content has no news that opens the deck";

    driver.Press(kHome + "/NewsButton");
    driver.Press(kCanvas + "/NewsPanel/List/Content/News " + std::to_string(index));
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::BUILD_PANEL);
    EXPECT_FALSE(driver.IsActive(kCanvas + "/NewsPanel"));
    EXPECT_TRUE(driver.IsActive(kCanvas + "/BuildPanel"));
    EXPECT_EQ(BackButtonHandler::backFunctionStack().size(), 1u);
    driver.Back();
    ExpectHome();

    // The carousel's first news.
    const int32_t first = PanelOpenedBy(news[0]);
    if (first >= 0) {
        driver.Press(kHome + "/WelcomeNews");
        EXPECT_EQ(menu->currentOpenPanel, first);
    }
}

TEST_F(LobbyScreensTest, TheGuidesOpenOnTheirFirstPageAndTheItemsPageShowsTheCatalogue) {
    const std::string guides = kCanvas + "/GuidesPanel";
    driver.Press(kHome + "/GuidesButton");
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::GUIDES_PANEL);
    ASSERT_TRUE(driver.IsActive(guides + "/GettingStarted"));
    EXPECT_TRUE(driver.IsActive(guides + "/GettingStartedTab/Selected"));

    driver.Press(guides + "/ItemsTab");
    EXPECT_FALSE(driver.IsActive(guides + "/GettingStartedTab/Selected"));
    EXPECT_TRUE(driver.IsActive(guides + "/ItemsTab/Selected"));
    Frames(3);
    EXPECT_FALSE(driver.IsActive(guides + "/GettingStarted"));
    ASSERT_TRUE(driver.IsActive(guides + "/Items"));
    const auto items = EntityItemDatas::instance().GetItems();
    ASSERT_TRUE(items && !items->empty());
    EXPECT_EQ(driver.TextOf(guides + "/Items/ItemA1"), (*items)[0]->description.value_or(""));

    // Leaving hides the guides with the page they were on; coming back shows the first page.
    driver.Back();
    ExpectHome();
    EXPECT_FALSE(driver.IsActive(guides));
    driver.Press(kHome + "/GuidesButton");
    EXPECT_TRUE(driver.IsActive(guides + "/GettingStarted"));
    EXPECT_FALSE(driver.IsActive(guides + "/Items"));
}

TEST_F(LobbyScreensTest, TheSpellsTabOpensTheSpellShopAndTheBackKeySelectsHomeAgain) {
    EXPECT_EQ(TabWidth("Home"), 300.0f);
    driver.Press(kNav + "/Spells");
    Frames(12);
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::SPELL_PANEL);
    ASSERT_TRUE(driver.IsActive(kCanvas + "/SpellShopPanel"));
    EXPECT_EQ(TabWidth("Spells"), 300.0f);
    EXPECT_EQ(TabWidth("Home"), 180.0f);

    const auto& shop = driver.Get<SpellShopMainMenu>(kCanvas + "/SpellShopPanel/Tiles");
    ASSERT_EQ(shop.spellItems.size(), 4u);
    driver.Press(kCanvas + "/SpellShopPanel/Tiles/SpellShopItem/Plus");
    EXPECT_EQ(driver.TextOf(kCanvas + "/SpellShopPanel/Total"),
              std::to_string(shop.spellList[0]->cost));

    driver.Back();
    Frames(12);
    ExpectHome();
    EXPECT_FALSE(driver.IsActive(kCanvas + "/SpellShopPanel"));
    EXPECT_EQ(TabWidth("Home"), 300.0f);
    EXPECT_EQ(TabWidth("Spells"), 180.0f);
}

// The team tab opens the social panel on the team chat; the chat's team entry (the create panel
// for a player without a team), its search, the best teams and its inbox each open from it, and the
// back key closes them one at a time, the chat last, which leads home.
TEST_F(LobbyScreensTest, TheTeamTabOpensTheChatWhoseWindowsTheBackKeyClosesOneAtATime) {
    const std::string screens = kCanvas + "/SocialScreens";
    const std::string chat = screens + "/Chat/Panel";
    const auto stack = [] { return BackButtonHandler::backFunctionStack().size(); };
    const auto settled = [] { return PopupManager::popupStack().empty(); };
    ASSERT_FALSE(driver.IsActive(chat));

    driver.Press(kNav + "/Team");
    Frames(12);
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::SOCIAL_PANEL);
    ASSERT_TRUE(driver.IsActive(chat));
    EXPECT_EQ(driver.Find(kHome)->transform()->localPosition().x, LaunchMenu::HIDDEN_X);
    EXPECT_EQ(TabWidth("Team"), 300.0f);
    EXPECT_EQ(TabWidth("Home"), 180.0f);
    EXPECT_EQ(stack(), 2u);  // the panel's and the chat's

    struct Entry {
        const char* button;
        const char* shown;
        bool chatStays;
        int32_t socialPanel;  // the social menu's panel while it is shown
        size_t backEntries;   // while it is shown: the panel's and the window's (and the chat's)
    };
    const Entry entries[] = {
        {"Team", "/Team/UI/Create", false, SocialMenu::MY_TEAM, 2},
        {"Search", "/Team/UI/Search", false, SocialMenu::SEARCH_TEAM, 2},
        {"Top", "/Top/UI/Teams", false, SocialMenu::TOP_TEAMS, 2},
        {"Inbox", "/Inbox/Window", true, -1, 3},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.button);
        driver.Press(chat + "/" + e.button);
        if (std::string(e.button) == "Inbox") {
            // The inbox asks the server for its messages first (its wait pop-up may come a
            // frame after the press): the answer, then no pop-up left.
            ASSERT_TRUE(PumpUntil(
                [] { return MessageWindow::instance()->inboxPanel->refreshesAnswered() > 0; }));
        }
        ASSERT_TRUE(PumpUntil(settled));
        if (std::string(e.button) == "Inbox") {
            EXPECT_TRUE(driver.IsActive(screens + "/Inbox/Window/Empty"));
        }
        EXPECT_TRUE(driver.IsActive(screens + e.shown));
        EXPECT_EQ(driver.IsActive(chat), e.chatStays);
        EXPECT_EQ(SocialMenu::Instance()->GetCurrentOpenPanel(), e.socialPanel);
        EXPECT_EQ(stack(), e.backEntries);

        driver.Back();
        EXPECT_FALSE(driver.IsActive(screens + e.shown));
        EXPECT_TRUE(driver.IsActive(chat));
        EXPECT_EQ(SocialMenu::Instance()->GetCurrentOpenPanel(), -1);
        EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::SOCIAL_PANEL);
        EXPECT_EQ(stack(), 2u);
    }

    // The team tab from a window of the social menu comes back to the chat too.
    driver.Press(chat + "/Search");
    ASSERT_TRUE(PumpUntil(settled));
    driver.Press(kNav + "/Team");
    EXPECT_FALSE(driver.IsActive(screens + "/Team/UI/Search"));
    EXPECT_TRUE(driver.IsActive(chat));
    EXPECT_EQ(stack(), 2u);

    driver.Back();
    Frames(12);
    EXPECT_FALSE(driver.IsActive(chat));
    ExpectHome();
    EXPECT_EQ(TabWidth("Home"), 300.0f);
    EXPECT_EQ(TabWidth("Team"), 180.0f);
}

// The home screen's best players and best teams buttons open their lists in the social panel,
// and the back key leads home again.
TEST_F(LobbyScreensTest, TheHomesTopButtonsOpenTheBestPlayersAndTeams) {
    const std::string screens = kCanvas + "/SocialScreens";
    const auto settled = [] { return PopupManager::popupStack().empty(); };
    struct Entry {
        const char* button;
        const char* shown;
        int32_t socialPanel;
    };
    const Entry entries[] = {
        {"TopPlayers", "/Top/UI/Players", SocialMenu::TOP_PLAYERS},
        {"TopTeams", "/Top/UI/Teams", SocialMenu::TOP_TEAMS},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.button);
        const std::string button = kHome + "/TopButtons/" + e.button;
        ASSERT_TRUE(driver.IsInteractable(button));
        driver.Press(button);
        ASSERT_TRUE(PumpUntil(settled));
        Frames(12);
        EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::SOCIAL_PANEL);
        EXPECT_TRUE(driver.IsActive(screens + e.shown));
        EXPECT_EQ(SocialMenu::Instance()->GetCurrentOpenPanel(), e.socialPanel);
        for (int i = 0; i < 3 && menu->currentOpenPanel != -1; ++i) {
            driver.Back();
            Frames(12);
        }
        EXPECT_FALSE(driver.IsActive(screens + e.shown));
        ExpectHome();
    }
}

TEST_F(LobbyScreensTest, TheFarmTabSlidesTheFarmInWithTheServersMonsterAndBushes) {
    engine::GameObject* farm = driver.Find(kCanvas + "/FarmPanel");
    EXPECT_EQ(farm->transform()->localPosition().x, LaunchMenu::HIDDEN_X);
    ASSERT_TRUE(FarmBehaviour::instance);
    EXPECT_EQ(FarmBehaviour::instance->GetState(), FarmBehaviour::FarmState::Loaded);
    EXPECT_NE(Farm::instance().GetMonster(1), nullptr);
    EXPECT_FALSE(Farm::instance().GetBushs().empty());
    EXPECT_TRUE(
        driver.Get<FarmMonsterInstanceBehaviour>(kCanvas + "/FarmPanel/Map/Monster").monster);

    driver.Press(kNav + "/Farm");
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::BASE_PANEL);
    EXPECT_EQ(farm->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(driver.Find(kHome)->transform()->localPosition().x, LaunchMenu::HIDDEN_X);
    EXPECT_TRUE(driver.IsActive(kCanvas + "/FarmPanel/Map/Monster/Figure"));

    driver.Back();
    ExpectHome();
    EXPECT_EQ(farm->transform()->localPosition().x, LaunchMenu::HIDDEN_X);
}

TEST_F(LobbyScreensTest, ThePlayButtonStartsAClassicSearchAndTheTutorialHubHoldsTheLobbysControls) {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->playerButton.get(), &driver.Get<engine::Button>(kHome + "/PlayButton"));
    EXPECT_EQ(hub->baseToggle.get(), &driver.Get<NavBarToggle>(kNav + "/Home"));
    EXPECT_EQ(hub->buildToggle.get(), &driver.Get<NavBarToggle>(kNav + "/Deck"));

    EXPECT_EQ(driver.TextOf(kHome + "/PlayButton/Label"), "PLAY");
    driver.Press(kHome + "/PlayButton");
    // A classic search, the kind a bot client searches (the ranked one is in the modes window).
    EXPECT_EQ(recorder->games, std::vector<std::string>{"online"});
    EXPECT_EQ(driver.TextOf(kHome + "/PlayButton/Label"), "Waiting to find \na game");
    EXPECT_TRUE(driver.IsActive(kHome + "/Search"));

    // The deck tab reaches the deck builder the home screen's button opens.
    driver.Press(kNav + "/Deck");
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::BUILD_PANEL);
    EXPECT_TRUE(driver.IsActive(kCanvas + "/BuildPanel"));
    EXPECT_FALSE(driver.IsActive(kHome + "/PlayButton"));
}

// The shipped lobby places no team selection: the session's opening makes one on the lobby's
// canvas, and the countdown of the content's define sends the line-up once.
TEST_F(LobbyScreensTest, ASessionsTeamSelectionIsMadeOnTheCanvasAndItsTimeOutSendsOnce) {
    InstallMatchLobbyWiring();
    std::vector<std::string> sent;
    TeamSelect::Sender() = [&sent](const std::string& name, const core::Value&) {
        sent.push_back(name);
    };
    MatchSessionScreens::Get().OpenTeamSelect(DeveloperMenu::RehearsalOpponent());
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::TEAM_SELECT_PANEL);
    ASSERT_TRUE(driver.IsActive(kCanvas + "/TeamSelect"));
    const auto& screen = driver.Get<TeamSelect>(kCanvas + "/TeamSelect");
    EXPECT_FALSE(screen.IsReady());
    EXPECT_EQ(screen.oppNickname, "Rehearsal");

    Advance(29.5);
    EXPECT_TRUE(sent.empty());
    Advance(1.0);
    EXPECT_EQ(sent, std::vector<std::string>{"6"});
    EXPECT_TRUE(screen.IsReady());
    Advance(5.0);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(screen.waitTimer->activeSelf());
}

// A line-up hero is taken by his face the moment the selection opens, before his picture has
// arrived (on a busy machine it arrives seconds later, or never without a picture server): the
// face takes the finger all the same and the drop on the next slot swaps the two heroes.
TEST_F(LobbyScreensTest, ALineUpHeroDraggedBeforeHisPictureArrivesSwapsWithTheNextSlot) {
    InstallMatchLobbyWiring();
    TeamSelect::Sender() = [](const std::string&, const core::Value&) {};
    MatchSessionScreens::Get().OpenTeamSelect(DeveloperMenu::RehearsalOpponent());
    const std::string side = kCanvas + "/TeamSelect/Side1";  // the rehearsal's user 1
    ASSERT_TRUE(driver.IsActive(side));
    const std::string slot1 = side + "/Slot1";
    const std::string slot2 = side + "/Slot2";
    const auto* picture =
        driver.Get<HeroSelect>(slot1).image->gameObject()->GetComponent<engine::RawImage>();
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->enabled());  // still loading
    const std::string name1 = driver.TextOf(slot1 + "/Name");
    const std::string name2 = driver.TextOf(slot2 + "/Name");
    ASSERT_NE(name1, name2);
    driver.Drag(driver.ScreenCenterOf(slot1 + "/Face"), driver.ScreenCenterOf(slot2), 8);
    EXPECT_EQ(driver.TextOf(slot1 + "/Name"), name2);
    EXPECT_EQ(driver.TextOf(slot2 + "/Name"), name1);
}

}  // namespace
