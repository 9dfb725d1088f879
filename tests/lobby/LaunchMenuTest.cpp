/*
 * Checks the lobby's panel manager on a small hand-built scene: panel switching, the play button's
 * states, starting matches, feature unlocks and the forum link. The fixture replaces the lobby
 * links and the analytics service with recorders, prepares a connected game and its defines, and
 * only then creates the menu, gives it its panels and runs FillTables and Init. Tests act on the
 * menu directly, through the back key, by a broadcast or through the LobbyPanels interface, then
 * read the recorded calls, the visible panels and the depth of the back stack. That stack is
 * static and shared with other users, so the tests count its entries and expect it to be empty
 * when SetUp ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/services/QGAnalytics.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "economy/DataNewsPopups.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "lobby/LobbyLinksRecorders.h"
#include "lobby/api/LobbyLinks.h"
#include "lobby/api/LobbyPanels.h"
#include "platform/DeviceActions.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using Calls = std::vector<std::string>;

// All calls go into one list in the order they arrive, so a test can check the order between
// different kinds of call. The two flags are the answers given to the menu, and a test may change
// them at any moment.
struct RecordingLinks : lobbytest::QuietLobbyLinks {
    Calls calls;
    bool tutorialActive = false;
    bool socialConnected = false;
    // Only flags that are set add a word after the first: (false, false, true) gives
    // "SetGame(online, ranked)" and (true, false, false) gives "SetGame(local)".
    void SetGame(bool local, bool tutorial, bool ranked) override {
        calls.push_back(std::string("SetGame(") + (local ? "local" : "online") +
                        (tutorial ? ", tutorial" : "") + (ranked ? ", ranked" : "") + ")");
    }
    void CancelGame() override { calls.push_back("CancelGame"); }
    bool IsTutorialActive() const override { return tutorialActive; }
    bool IsSocialConnected() const override { return socialConnected; }
    void SwitchShopPanel(int32_t panel, int32_t source) override {
        calls.push_back("Shop(" + std::to_string(panel) + ", " + std::to_string(source) + ")");
    }
    void ShowNewsNotification(bool show) override {
        calls.push_back(show ? "NewsBadge(on)" : "NewsBadge(off)");
    }
    void CloseTeamChat() override { calls.push_back("CloseTeamChat"); }
    void ShowSearchNotification(bool show) override {
        calls.push_back(show ? "Search(on)" : "Search(off)");
    }
};

// Writes a whole event as one line, the name followed by " key=value" for each parameter in the
// map's key order. An event without parameters still leaves its name.
struct ActivityRecorder : QGAnalyticsService {
    void CustomEvent(const std::string& name,
                     const std::map<std::string, core::Value>& parameters) override {
        std::string line = name;
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + core::ToText(value);
        }
        events.push_back(line);
    }
    Calls events;
};

class LaunchMenuTest : public popuptest::PopupFixture {
protected:
    // The order matters: the recorders, the game and the defines exist before the menu does, and
    // the panels and buttons are assigned before FillTables and Init, so the menu never sets
    // itself up from empty slots.
    void SetUp() override {
        PopupFixture::SetUp();
        links = std::make_shared<RecordingLinks>();
        LobbyLinks::SetCurrent(links);
        analytics = std::make_shared<ActivityRecorder>();
        QGAnalyticsService::SetCurrent(analytics);
        manager = datatest::MakeConnectedGame("https://site.test/");
        manager->config->url_root_forum = "https://site.test/forum/";
        // Shop and base share the count 2 so that the unlock list has two features to join under
        // one entry. The price of 0 keeps local training free until a test loads another one.
        datatest::LoadDefines({{"FEATURES_UNLOCKED_WITH_NB_GAME", "object",
                                core::Value::Table({{"shop", 2}, {"social", 5}, {"base", 2}})},
                               {"GAME_MODE_SANDBOX_PRICE", "number", core::Value("0")}});

        engine::GameObject* root = engine::GameObject::Create("Lobby");
        menu = root->AddComponent<LaunchMenu>();
        // The panels are created without a parent, so they are not children of "Lobby" and a test
        // can destroy the manager's object on its own.
        auto make = [](const char* name) { return engine::GameObject::Create(name); };
        menu->mainMenuPanel = make("Home");
        menu->buildPanel = make("Build");
        menu->shopPanel = make("Shop");
        menu->matchTvPanel = make("MatchTV");
        menu->newsPanel = make("News");
        menu->basePanel = make("Farm");
        menu->gameSearchNotif = make("Search");
        engine::GameObject* play = make("Play");
        menu->playButton = play->AddComponent<engine::Button>();
        menu->playButtonTxt = make("PlayLabel")->AddComponent<engine::Text>();
        menu->requestChallengeButton = make("Challenge")->AddComponent<engine::Button>();
        menu->FillTables();
        menu->Init();
        // Registered after Init, so autoloots counts only what is broadcast from then on.
        Messenger::AddListener(LaunchMenu::EVENT_AUTOLOOT, [this] { ++autoloots; });
    }
    void TearDown() override {
        QGAnalyticsService::SetCurrent(nullptr);
        PopupFixture::TearDown();
    }

    static size_t StackSize() { return BackButtonHandler::backFunctionStack().size(); }
    // An unassigned or empty reference counts as not shown.
    bool Shown(const engine::Ref<engine::GameObject>& panel) const {
        return panel && panel->activeSelf();
    }
    // The home panel is moved aside rather than judged by its active flag: its x is HIDDEN_X while
    // another panel is open and 0 when none is.
    float HomeX() const { return menu->mainMenuPanel->transform()->localPosition().x; }
    // Looks for a part of a line, so "Screens=shop" matches whatever the event's name and its
    // other parameters are.
    bool Logged(const std::string& line) const {
        for (const std::string& e : analytics->events) {
            if (e.find(line) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<RecordingLinks> links;
    std::shared_ptr<ActivityRecorder> analytics;
    GameManager* manager = nullptr;
    LaunchMenu* menu = nullptr;
    int autoloots = 0;
};

TEST_F(LaunchMenuTest, EachSwitchKeepsOneBackEntryAndClosingRemovesIt) {
    menu->OpenPanel(LaunchMenu::BUILD_PANEL);
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::BUILD_PANEL);
    EXPECT_TRUE(Shown(menu->buildPanel));
    EXPECT_EQ(HomeX(), LaunchMenu::HIDDEN_X);
    EXPECT_FALSE(menu->playButton->gameObject()->activeSelf());
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_EQ(menu->GetCurrentOpenPanel(), menu->buildPanel.get());

    menu->OpenPanel(LaunchMenu::SHOP_PANEL);
    EXPECT_FALSE(Shown(menu->buildPanel));
    EXPECT_TRUE(Shown(menu->shopPanel));
    // Still 1 after the second opening: the shop's entry takes the place of the build panel's
    // instead of lying on top of it.
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_EQ(links->calls.back(), "Shop(2, 4)");  // the packs section by default

    menu->CloseCurrentPanel();
    EXPECT_EQ(menu->currentOpenPanel, -1);
    EXPECT_FALSE(Shown(menu->shopPanel));
    EXPECT_EQ(HomeX(), 0.0f);
    EXPECT_TRUE(menu->playButton->gameObject()->activeSelf());
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_EQ(menu->GetCurrentOpenPanel(), nullptr);

    // With no panel open, closing removes nothing from the stack.
    BackButtonHandler::AddBackFunctionToStack(BackButtonHandler::BackFunction([] {}));
    // The single entry was put there by the test, not by the menu; a close that popped without
    // checking for an open panel would bring the count to 0.
    menu->CloseCurrentPanel();
    EXPECT_EQ(StackSize(), 1u);
}

TEST_F(LaunchMenuTest, TheBackKeyClosesTheOpenPanelWithoutTouchingOtherEntries) {
    BackButtonHandler::AddBackFunctionToStack(BackButtonHandler::BackFunction([] {}));
    menu->OpenPanel(LaunchMenu::BUILD_PANEL);
    ASSERT_EQ(StackSize(), 2u);
    // The back key uses up the panel's own entry, from 2 to 1. If closing the panel then removed
    // one more, the older entry would be lost and the count would be 0.
    ui.Back();
    EXPECT_EQ(menu->currentOpenPanel, -1);
    EXPECT_FALSE(Shown(menu->buildPanel));
    EXPECT_EQ(HomeX(), 0.0f);
    EXPECT_EQ(StackSize(), 1u);  // the older entry stays
}

TEST_F(LaunchMenuTest, OpeningTheOpenPanelOnlyClosesTheWindowsExceptForTheShop) {
    menu->OpenPanel(LaunchMenu::BUILD_PANEL);
    links->calls.clear();
    // The first opening may already have broadcast an autoloot, so the count is compared with this
    // value and not with 0.
    const int loots = autoloots;
    menu->OpenPanel(LaunchMenu::BUILD_PANEL);
    EXPECT_EQ(links->calls, (Calls{"Search(off)", "CloseTeamChat"}));
    EXPECT_EQ(autoloots, loots);
    EXPECT_EQ(StackSize(), 1u);

    menu->OpenPanel(LaunchMenu::SHOP_PANEL);
    links->calls.clear();
    // The shop is already open, yet the call still reaches it: the argument 0 replaces the default
    // section 2, giving "Shop(0, 4)". The argument is used up by the call, so GetArgs is empty
    // afterwards and cannot affect a later opening.
    menu->OpenPanelWithArgs(LaunchMenu::SHOP_PANEL, 0);
    EXPECT_EQ(links->calls, (Calls{"Search(off)", "CloseTeamChat", "Shop(0, 4)"}));
    EXPECT_FALSE(menu->GetArgs().has_value());
    EXPECT_EQ(StackSize(), 1u);  // the same close function is not pushed twice
}

TEST_F(LaunchMenuTest, LeavingTheMatchTvPassesThroughTheNewsPanel) {
    menu->OpenPanel(LaunchMenu::MATCH_TV_PANEL);
    ASSERT_EQ(StackSize(), 1u);
    analytics->events.clear();
    links->calls.clear();
    // One call makes two steps: the news panel opens first, which turns its badge off and logs its
    // screen, and then gives way to the shop. The passage must leave neither a visible news panel
    // nor a back entry of its own.
    menu->OpenPanel(LaunchMenu::SHOP_PANEL);
    EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::SHOP_PANEL);
    EXPECT_FALSE(Shown(menu->matchTvPanel));
    EXPECT_FALSE(Shown(menu->newsPanel));
    EXPECT_TRUE(Shown(menu->shopPanel));
    EXPECT_NE(std::find(links->calls.begin(), links->calls.end(), "NewsBadge(off)"),
              links->calls.end());
    EXPECT_TRUE(Logged("Screens=news"));
    EXPECT_TRUE(Logged("Screens=shop"));
    EXPECT_EQ(StackSize(), 1u);  // only the shop's entry
}

TEST_F(LaunchMenuTest, PanelNumbersOutsideTheTableAreIgnored) {
    menu->OpenPanel(LaunchMenu::BUILD_PANEL);
    // -1 is also what currentOpenPanel holds when nothing is open, yet asking for it does not
    // close the build panel. A number outside the table gives a warning and leaves both the open
    // panel and the stack as they were.
    for (int32_t bad : {-1, 13, 1000}) {
        core::LogCapture capture;
        menu->OpenPanel(bad);
        EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "no lobby panel")) << bad;
        EXPECT_EQ(menu->currentOpenPanel, LaunchMenu::BUILD_PANEL) << bad;
        EXPECT_EQ(StackSize(), 1u) << bad;
    }
}

TEST_F(LaunchMenuTest, TheMaintenanceLockAppliesOnlyWhileThePlayButtonsAreEnabled) {
    menu->SetInteractableGameButton(false);
    menu->playButtonTxt->SetText("Waiting");
    // The buttons are disabled, so the text of the running search must not be overwritten by the
    // maintenance message.
    Messenger::Broadcast(GameManager::ON_MAINTENANCE_GAME_CHANGE, true);
    EXPECT_EQ(menu->playButtonTxt->text(), "Waiting");  // during a search: not yet

    manager->gameIsLocked = true;
    // Enabling the buttons is the moment the held-back lock shows: the text changes and the play
    // button stays off although true was passed.
    menu->SetInteractableGameButton(true);
    EXPECT_EQ(menu->playButtonTxt->text(), "PVP in Maintenance");
    EXPECT_FALSE(menu->playButton->interactable());
    // The social channel is down: the challenge button stays off.
    EXPECT_FALSE(menu->requestChallengeButton->interactable());

    // With the buttons enabled the broadcast takes effect at once. The test leaves gameIsLocked at
    // true, so it is the broadcast's own value that brings the button back.
    Messenger::Broadcast(GameManager::ON_MAINTENANCE_GAME_CHANGE, false);
    EXPECT_EQ(menu->playButtonTxt->text(), "PLAY");
    EXPECT_TRUE(menu->playButton->interactable());
    // The challenge button needs the social connection on top of the enabled state, and the
    // connection is read again when SetInteractableGameButton runs.
    links->socialConnected = true;
    menu->SetInteractableGameButton(true);
    EXPECT_TRUE(menu->requestChallengeButton->interactable());
}

TEST_F(LaunchMenuTest, ASearchShowsTheWaitingStateUnlessATutorialRuns) {
    links->tutorialActive = true;
    // During a tutorial the autoloot is still broadcast, but no game is requested and the links
    // record nothing.
    menu->Load_Game(true);
    EXPECT_EQ(autoloots, 1);
    EXPECT_TRUE(links->calls.empty());

    links->tutorialActive = false;
    menu->Load_Game(true);
    EXPECT_EQ(links->calls, Calls{"SetGame(online, ranked)"});
    EXPECT_TRUE(Shown(menu->gameSearchNotif));
    EXPECT_EQ(menu->playButtonTxt->text(), "Waiting to find \na game");

    // Hiding the waiting state undoes both of its signs, the search notice and the button's text.
    menu->SetWaitingOpponentUIVisible(false, -1);
    EXPECT_FALSE(Shown(menu->gameSearchNotif));
    EXPECT_EQ(menu->playButtonTxt->text(), "PLAY");
}

TEST_F(LaunchMenuTest, LocalTrainingPaysItsPriceFirst) {
    ListenToDataNews();  // the gold conversion opens on the player data's news
    PlayerData* player = datatest::MakePlayerData();
    ui.Frame(1);
    player->GetSoftCurrencyBalance().InitBalance(100);

    menu->Load_GameLocal();  // price 0: no check, no debit
    EXPECT_EQ(player->GetSoftCurrencyBalance().GetValidatedAmount(), 100);
    EXPECT_EQ(links->calls, Calls{"SetGame(local)"});

    // Loading the defines again raises the price from 0 to 30, so the next match takes the balance
    // from 100 to 70.
    datatest::LoadDefines({{"GAME_MODE_SANDBOX_PRICE", "number", core::Value("30")},
                           {"_RATIO_SOFT_TO_HARD", "float", 0.1f}});
    menu->Load_GameLocal();
    EXPECT_EQ(player->GetSoftCurrencyBalance().GetValidatedAmount(), 70);
    EXPECT_EQ(links->calls.size(), 2u);

    player->GetSoftCurrencyBalance().InitBalance(10);
    // 10 is less than 30: the balance stays at 10, no third SetGame is recorded, and a popup is
    // open instead.
    menu->Load_GameLocal();  // short of gold: the conversion is offered, no match
    EXPECT_EQ(player->GetSoftCurrencyBalance().GetValidatedAmount(), 10);
    EXPECT_EQ(links->calls.size(), 2u);
    EXPECT_NE(PopupManager::current().get(), nullptr);
}

TEST_F(LaunchMenuTest, TheFeatureUnlockListHasOneEntryPerGameCount) {
    EXPECT_EQ(menu->nb_game_min[4], 2);  // shop
    EXPECT_EQ(menu->nb_game_min[8], 5);  // social
    EXPECT_EQ(menu->nb_game_min[3], 2);  // base
    // The defines name no feature for index 0, so its minimum stays 0.
    EXPECT_EQ(menu->nb_game_min[0], 0);
    // The list is indexed by number of games, so its size is the highest count plus one: 5 for
    // social gives the six entries 0 to 5.
    ASSERT_EQ(menu->featuresUnlocked.size(), 6u);
    // Each name comes with a line break in front. Shop stands before base as in the define,
    // although their indexes are 4 and 3.
    EXPECT_EQ(menu->featuresUnlocked[2], "\nshop\nbase");
    EXPECT_EQ(menu->featuresUnlocked[5], "\nsocial");
    EXPECT_EQ(menu->featuresUnlocked[0], "");
}

TEST_F(LaunchMenuTest, AManagerThatGoesLeavesNoBackEntryBehind) {
    BackButtonHandler::AddBackFunctionToStack(BackButtonHandler::BackFunction([] {}));
    menu->OpenPanel(LaunchMenu::BUILD_PANEL);
    menu->OpenRequestEntityPanel();
    ASSERT_EQ(StackSize(), 3u);
    // The stack holds the test's own entry, the build panel's and the request panel's. Destroying
    // the manager must take out its two, from 3 to 1, because an entry left behind would call into
    // an object that no longer exists.
    engine::DestroyImmediate(menu->gameObject());
    EXPECT_EQ(StackSize(), 1u);
    ui.Back();  // runs the older entry, nothing of the gone manager
    EXPECT_EQ(StackSize(), 0u);
}

// The collection and the economy reach the manager only through the lobby's front door: the
// calls there are the manager's own, and the door answers nothing once the manager has gone.
TEST_F(LaunchMenuTest, TheScreensBelowTheLobbyReachThisManagerThroughItsFrontDoorWhileItLives) {
    LobbyPanels* door = LobbyPanels::Current();
    // The cast gives the menu's address as a LobbyPanels, so the check shows that the interface is
    // this very object and not a stand-alone helper.
    ASSERT_EQ(door, static_cast<LobbyPanels*>(menu));
    door->OpenPanel(LobbyPanels::BUILD_PANEL);
    EXPECT_TRUE(Shown(menu->buildPanel));
    EXPECT_EQ(door->CurrentOpenPanel(), LobbyPanels::BUILD_PANEL);
    EXPECT_EQ(StackSize(), 1u);
    door->CloseCurrentPanel();
    EXPECT_FALSE(Shown(menu->buildPanel));
    EXPECT_EQ(menu->currentOpenPanel, -1);
    EXPECT_EQ(StackSize(), 0u);
    // From here on door points to a destroyed object, so the test asks Current() again and does
    // not use the old pointer.
    engine::DestroyImmediate(menu->gameObject());
    EXPECT_EQ(LobbyPanels::Current(), nullptr);
}

// ---- Forum ----

TEST(LaunchMenuForumUrl, KeepsTheFormatEncodesTheTokenAndNeedsHttps) {
    struct Case {
        const char* root;
        const char* token;
        const char* url;
    };
    // Unlike the web guide's address, this one carries a token, and a plain http root is refused
    // as well. "a b&c=d" becomes "a%20b%26c%3Dd", so the & does not start a new parameter. An
    // empty token gives no address at all.
    const Case cases[] = {
        {"https://f.test/", "abc", "https://f.test/?flogin=1&token=abc"},
        {"https://f.test/", "a b&c=d", "https://f.test/?flogin=1&token=a%20b%26c%3Dd"},
        {"http://f.test/", "abc", ""},
        {"javascript:x", "abc", ""},
        {"https://f.test/", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LaunchMenu::ForumUrl(c.root, c.token), c.url) << c.root << " " << c.token;
    }
}

TEST_F(LaunchMenuTest, TheTokenReplyOpensTheForumOrSaysItFailed) {
    auto& device = platform::RecordingDeviceActions::Install();
    struct Case {
        core::Value reply;
        bool alert;
        const char* opened;
    };
    // Success is accepted both as the text "true" and as a boolean. Only an explicit "false"
    // raises the alert; an empty token or a reply that is plain text closes the waiting popup
    // without opening anything.
    const Case cases[] = {
        {core::Value::Table({{"success", "true"}, {"token", "t 1"}}), false,
         "https://site.test/forum/?flogin=1&token=t%201"},
        {core::Value::Table({{"success", "false"}}), true, nullptr},
        {core::Value::Table({{"success", true}, {"token", ""}}), false, nullptr},
        {core::Value("Server error 500: down"), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(core::ToText(c.reply));
        device.opened.clear();
        menu->OpenForum();
        ui.Frame(1);
        // The waiting popup must be up before the reply arrives; otherwise finding no popup
        // afterwards would not prove that the reply closed it.
        ASSERT_NE(PopupManager::current().get(), nullptr);  // "Openning forum..."
        menu->OnTokenResult(c.reply);
        ui.Frame(1);
        Popup* shown = PopupManager::current().get();
        EXPECT_EQ(shown != nullptr, c.alert);
        if (shown != nullptr) {
            EXPECT_EQ(CurrentTitle(), "Popup title");
            // The alert is closed so that the next case starts without a popup left from this one.
            shown->Close();
            ui.Frame(1);
        }
        if (c.opened != nullptr) {
            // Comparing the whole list also shows that the forum was opened exactly once.
            EXPECT_EQ(device.opened, Calls{c.opened});
        } else {
            EXPECT_TRUE(device.opened.empty());
        }
    }
}

}  // namespace
