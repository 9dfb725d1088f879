/*
 * Drives the home screen through its lobby duties: raising hero skill levels from play statistics,
 * fetching the lobby data and retrying after a failure, blocking on maintenance, and passing the
 * farm record to the model and the scene. One fixture hands replies straight to the screen, while
 * MainMenuStartTest installs a recording sender with a prepared answer, so the whole start
 * sequence runs from the loaded app state to the reply. The screen reads shared instances such as
 * App::Instance, LobbyLinks and the hero tables, so each test fills these before the frames that
 * depend on them. Time moves only through ui.Frame and Advance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/bus/Messenger.h"
#include "app/shell/App.h"
#include "core/Log.h"
#include "core/Value.h"
#include "data/CatalogueFixtures.h"
#include "data/EntityHeroDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "data/HeroCollectionDatas.h"
#include "data/PlayerDataTestSupport.h"
#include "data/ShopDatas.h"
#include "data/Team.h"
#include "data/TeamMember.h"
#include "economy/DestructionChest.h"
#include "economy/FarmMonsterInstance.h"
#include "economy/FarmScene.h"
#include "economy/MapChest.h"
#include "economy/ScheduledChest.h"
#include "economy/Shop.h"
#include "engine/GameObject.h"
#include "lobby/LaunchMenu.h"
#include "lobby/LobbyLinksRecorders.h"
#include "lobby/MainMenu.h"
#include "lobby/api/LobbyLinks.h"
#include "lobby/api/LobbyPanels.h"
#include "lobby/api/LobbySocial.h"
#include "social/SocialBehaviour.h"
#include "social/SocialLobbySide.h"
#include "support/GatewayRecorder.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

// One row of the player's hero collection. In these tests the distance counts towards the first
// spell and the tower hits towards the second; unlocked is the level already held, from 0 for none
// to 2 for both.
core::Value CollectionEntry(int hero, int unlocked, int distance, int towerHit) {
    return core::Value::Table({{"id_hero", hero},
                               {"unlocked_skills", unlocked},
                               {"distance", distance},
                               {"tower_hit", towerHit}});
}

// Heroes 111 and 113 reach their first spell at 1000 and the second at 10 hits; 112's second
// spell is the empty one.
void LoadHeroes() {
    core::Value empty = datatest::HeroEntry(112);
    // The entry is changed before it goes into the list below, so hero 112 differs from the other
    // two only in its second spell.
    empty.AsTable()->Set(core::Value("spell2_id"), core::Value(15));
    EntityHeroDatas::instance().LoadExternal(
        core::Value::List({datatest::HeroEntry(111), empty, datatest::HeroEntry(113)}));
}

// The second spell's threshold alone decides level 2: with 999 distance and 10 hits the level goes
// from 0 straight to 2, although the first threshold was missed. The pop-up flag follows the first
// spell only, so it is set when this pass is the one that reaches it.
TEST(MainMenuSkillUnlocks, RaiseTheLevelsTheStatisticsReached) {
    struct Case {
        int unlocked;
        int distance;
        int towerHit;
        int levelAfter;
        bool listed;
        bool popup;
    };
    // Rows that start at 1 or 2 show that a level is never granted twice and never lowered: {1,
    // 5000, 9} stays at 1 and is not listed, while {1, 0, 10} rises to 2 without a pop-up because
    // the first spell was already held.
    const Case cases[] = {
        {0, 1000, 10, 2, true, true},  // both at once: one pop-up, listed once
        {0, 999, 10, 2, true, false},  // the second without the first: no pop-up
        {0, 999, 9, 0, false, false}, {0, 1000, 9, 1, true, true},    {1, 5000, 9, 1, false, false},
        {1, 0, 10, 2, true, false},   {2, 5000, 50, 2, false, false},
    };
    LoadHeroes();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " " + std::to_string(c.distance) + " " +
                     std::to_string(c.towerHit));
        // The collection is loaded again for each case because ApplySkillUnlocks writes the new
        // level into it. Heroes 112 and 999 carry statistics far beyond both thresholds, so a list
        // of at most one entry also proves that neither of them was reported. Hero 112 even keeps
        // level 0 with 5000 distance: the empty second spell rules out the whole hero, not just
        // that spell.
        HeroCollectionDatas::instance().LoadExternal(core::Value::List(
            {CollectionEntry(111, c.unlocked, c.distance, c.towerHit),
             CollectionEntry(112, 0, 5000, 50), CollectionEntry(999, 0, 5000, 50)}));
        const auto unlocks = MainMenu::ApplySkillUnlocks();
        EXPECT_EQ(HeroCollectionDatas::instance().GetHeroCollectionHero(111)->unlockedSkill,
                  c.levelAfter);
        // The size is asserted, not just expected, because the lines below index the first
        // element.
        ASSERT_EQ(unlocks.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(unlocks[0].heroID, 111);
            EXPECT_EQ(unlocks[0].unlockedSkill, c.levelAfter);
            EXPECT_EQ(unlocks[0].firstSpellPopup, c.popup);
        }
        // Skipped: the empty second spell, and a hero the catalogue does not hold.
        EXPECT_EQ(HeroCollectionDatas::instance().GetHeroCollectionHero(112)->unlockedSkill, 0);
    }
}

// Holds a home screen without a recording sender; the tests call its reply handlers themselves.
class MainMenuTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        menu = engine::GameObject::Create("Home")->AddComponent<MainMenu>();
        menu->requestMainMenuDatas = true;  // no gateway here: the request goes nowhere
    }
    // Borrowed: the engine owns the component through its game object, so the pointer is dead once
    // that object is destroyed.
    MainMenu* menu = nullptr;
};

// The economy's new chest flies on the home screen's routines: the lobby's front door gives the
// home screen while it lives and nothing once it has gone.
TEST_F(MainMenuTest, TheFrontDoorGivesTheHomeScreenAsARoutineHostWhileItLives) {
    EXPECT_EQ(LobbyHome::Current(), static_cast<engine::Behaviour*>(menu));
    // DestroyImmediate takes effect at once, so the front door can be checked without running a
    // frame.
    engine::DestroyImmediate(menu->gameObject());
    EXPECT_EQ(LobbyHome::Current(), nullptr);
}

// Each case feeds one kind of bad reply: an error text, a table lacking a section, and sections of
// the wrong type. All three end in the same notice, whose message is the reason, a line break and
// the retry delay.
TEST_F(MainMenuTest, AFailedRequestRetriesBehindABlockingNotice) {
    struct Case {
        core::Value reply;
        const char* message;
    };
    // The messages also fix which fault is named. With both sections set to 5, the destruction
    // chest is the one reported.
    const Case cases[] = {
        {core::Value("Bad server response: empty body"),
         "Bad server response: empty body\nretrying in 5 seconds"},
        {core::Value::Table({{"player_destruction_chest", core::Value::Table({})}}),
         "missing player_scheduled_chest\nretrying in 5 seconds"},
        // A section the tables refuse: the request failed, the dispatch goes on.
        {core::Value::Table({{"player_destruction_chest", 5}, {"player_scheduled_chest", 5}}),
         "PlayerDestructionChest: the section is not a table\nretrying in 5 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh capture for each case, so a warning logged by an earlier case cannot satisfy the
        // check below.
        core::LogCapture capture;
        menu->OnMainMenuDatas(c.reply);
        ui.Frame(1);
        EXPECT_FALSE(menu->IsLoaded());
        ASSERT_NE(PopupManager::current().get(), nullptr);
        EXPECT_EQ(CurrentTitle(), "Connection failed");
        // The cast checks the kind of pop-up as well as giving access to its message: an ordinary
        // alert with the same title would fail here.
        auto* notice = dynamic_cast<PopupBlockAlert*>(PopupManager::current().get());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->GetMessage(), c.message);
        EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "main-menu data failed"));
        // A second failure while the notice is up adds no second notice.
        menu->OnMainMenuDatas(c.reply);
        ui.Frame(1);
        EXPECT_EQ(PopupManager::popupStack().size(), 1u);

        // Half a second beyond the delay puts the retry clearly in the past. The notice has to be
        // gone before the next case, which would otherwise find the old message still showing.
        Advance(MainMenu::RETRY_SECONDS + 0.5);
        ui.Frame(1);
        EXPECT_EQ(PopupManager::current().get(), nullptr);  // closed, the request sent again
    }
}

// The reply holds one flag per area, and only "mainmenu" concerns this screen: a maintenance of
// "game" alone opens nothing.
TEST_F(MainMenuTest, OnlyALobbyMaintenanceBlocksTheScreen) {
    menu->OnMaintenance(core::Value::Table({{"mainmenu", false}, {"game", true}}));
    ui.Frame(1);
    EXPECT_EQ(PopupManager::current().get(), nullptr);

    // The flag is the text "1" here, not a boolean, and must count as set.
    menu->OnMaintenance(core::Value::Table({{"mainmenu", "1"}}));
    ui.Frame(1);
    ASSERT_NE(PopupManager::current().get(), nullptr);
    EXPECT_EQ(CurrentTitle(), "Maintenance");
}

}  // namespace

namespace {

// Runs the real start sequence against a recorded gateway. The app is held in the Loading state,
// so nothing is requested until a test switches it to Loaded.
class MainMenuStartTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        sender = testsupport::RecordingSender::Install();
        datatest::LoadDefines({{"SCHEDULED_CHEST_RELOAD_TIME", "number", 240},
                               {"SCHEDULED_CHEST_TYPE", "number", 6},
                               {"DESTRUCTION_CHEST_RELOAD_TIME", "number", 60},
                               {"DESTRUCTION_CHEST_TYPE", "number", 7},
                               {"DESTRUCTION_REQUIRED_DESTRUCTION_CHEST", "number", 10}});
        // Both chest sections share this table. The reference time equals the server time, so no
        // time lies between them.
        const core::Value chest = core::Value::Table({{"destruction_count", 0},
                                                      {"reference_available_time", 1700000000},
                                                      {"server_time", 1700000000}});
        // The answer must hold both sections: a reply missing one counts as a failed request, and
        // the screen would never become loaded.
        sender->answer = core::Value::Table(
            {{"player_destruction_chest", chest}, {"player_scheduled_chest", chest}});
        datatest::MakeConnectedGame();
        App::Instance->state = AppState::Loading;
        // The panel manager only lends its deck panel (its own start is not under test).
        LaunchMenu* launch = engine::GameObject::Create("Lobby")->AddComponent<LaunchMenu>();
        launch->SetEnabled(false);
        launch->buildPanel = engine::GameObject::Create("Build");
        // Hidden from the outset, so finding it active later proves that the home screen opened
        // it.
        launch->buildPanel->SetActive(false);
        build = launch->buildPanel.get();
        menu = engine::GameObject::Create("Home")->AddComponent<MainMenu>();
        menu->requestMainMenuDatas = true;
    }
    // Counts by method name, so other calls that reach the sender do not disturb the result.
    size_t Requests() const {
        size_t n = 0;
        for (const auto& call : sender->calls) {
            n += call.method == "getMainMenuDatas" ? 1 : 0;
        }
        return n;
    }
    std::shared_ptr<testsupport::RecordingSender> sender;
    engine::GameObject* build = nullptr;
    MainMenu* menu = nullptr;
};

// Follows the two gates in order: the app must be loaded, then the deck panel is shown and must be
// hidden again. The ten frames with the panel open prove that the second gate holds on its own.
TEST_F(MainMenuStartTest, TheRequestWaitsForTheDownloadAndTheDeckAndComesAgainAfterANewChest) {
    ui.Frame(5);
    EXPECT_EQ(Requests(), 0u);  // the start-up download is not done
    EXPECT_FALSE(build->activeSelf());

    App::Instance->state = AppState::Loaded;
    ui.Frame(1);
    EXPECT_TRUE(build->activeSelf());  // the deck builder fills its lists
    ui.Frame(10);
    EXPECT_EQ(Requests(), 0u);
    build->SetActive(false);  // ... and hides its panel when done
    ui.Frame(3);
    EXPECT_EQ(Requests(), 1u);
    // The last recorded call is taken to be the data request, which the count just above supports.
    const auto& args = *sender->calls.back().parameter.AsTable();
    EXPECT_TRUE(args.Contains(std::string_view("version")));
    EXPECT_TRUE(menu->IsLoaded());

    // No frame runs between the broadcast and the check, so the listener sends the second request
    // during the broadcast itself.
    Messenger::Broadcast(MapChest::CHEST_NEW_ANIM_END);
    EXPECT_EQ(Requests(), 2u);
}

// The panel is left open on purpose. At 6.5 seconds the screen still waits; another 0.7 brings it
// to 7.2, past the limit of seven, and the request goes out.
TEST_F(MainMenuStartTest, ADeckBuilderThatNeverHidesDelaysTheRequestBySevenSecondsAtMost) {
    App::Instance->state = AppState::Loaded;
    ui.Frame(1);
    ASSERT_TRUE(build->activeSelf());
    Advance(6.5);
    EXPECT_EQ(Requests(), 0u);
    Advance(0.7);
    ui.Frame(3);
    EXPECT_EQ(Requests(), 1u);
}

// A team member's channel is connected by the home screen's start; without a member record the
// start leaves it off.
TEST_F(MainMenuStartTest, AMemberOfATeamConnectsTheSocialChannelAtStart) {
    struct Case {
        const char* name;
        bool member;
        SocialBehaviourState state;
    };
    const Case cases[] = {
        {"a member: connects", true, SocialBehaviourState::Connecting},
        {"no team: stays off", false, SocialBehaviourState::Disconnected},
    };
    // The social screens' side of the home screen, as their components register it.
    LobbySocial::SetCurrent(std::make_shared<SocialLobbySide>());
    App::Instance->state = AppState::Loaded;
    core::LogCapture capture;  // the player data warns of the rank thresholds it lacks
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData* player = datatest::MakePlayerData();
        player->RefreshTeam(c.member ? std::make_shared<TeamKarvendo>() : nullptr,
                            c.member ? std::make_shared<TeamMember>() : nullptr);
        // The social component exists before the screen runs its first frame, so the screen's
        // start can find it.
        auto* social = engine::GameObject::Create("Social")->AddComponent<SocialBehaviour>();
        MainMenu* screen = engine::GameObject::Create("Home2")->AddComponent<MainMenu>();
        screen->requestMainMenuDatas = true;
        ui.Frame(2);
        EXPECT_EQ(social->GetState(), c.state);
        EXPECT_EQ(social->IsConnecting(), c.member);
        // Destroy is deferred, so the frame after these calls clears this case's objects before
        // the next case creates its own.
        engine::Object::Destroy(screen->gameObject());
        engine::Object::Destroy(social->gameObject());
        engine::Object::Destroy(player->gameObject());
        ui.Frame(1);
    }
}

// Changes a single answer of the quiet links, so a test can choose whether the tutorial is over.
class TutorialLinks : public lobbytest::QuietLobbyLinks {
public:
    explicit TutorialLinks(bool finished) : finished_(finished) {}
    bool IsTutorialFinished() const override { return finished_; }

private:
    bool finished_;
};

// The timed chests of the home screen show only after the tutorial: during it they are hidden at
// start and the reply does not initialise them. The shop's tiles are built at start either way.
TEST_F(MainMenuStartTest, TheTimedChestsWaitForTheEndOfTheTutorialAndTheShopIsBuiltAtStart) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "tutorial finished" : "in the tutorial");
        // Installed before the screen is created, because its start already depends on the
        // tutorial state.
        LobbyLinks::SetCurrent(std::make_shared<TutorialLinks>(finished));
        // One pack and an empty soft list: the single pack tile expected below can come only from
        // this record.
        ShopDatas::instance().LoadExternal(core::Value::Table(
            {{"soft", core::Value::List()},
             {"pack", core::Value::List({core::Value::Table(
                          {{"type", 1}, {"currency", "soft"}, {"cost", 150}})})}}));
        // Parent of both chests and the shop, so destroying it at the end of the pass removes them
        // together.
        engine::GameObject* home = engine::GameObject::Create("Widgets");
        ScheduledChest* scheduled = ScheduledChest::Create(home->transform());
        DestructionChest* destruction = DestructionChest::Create(home->transform());
        MainMenu* screen = engine::GameObject::Create("Home2")->AddComponent<MainMenu>();
        screen->requestMainMenuDatas = true;
        screen->shop = Shop::Create(home->transform());
        App::Instance->state = AppState::Loaded;
        ui.Frame(1);
        // The single frame before this lets the screen open the deck panel; hiding it any earlier
        // would be undone by that opening.
        build->SetActive(false);  // the deck builder is done
        ui.Frame(4);

        ASSERT_TRUE(screen->IsLoaded());
        EXPECT_EQ(screen->shop->packItems.size(), 1u);
        EXPECT_EQ(scheduled->gameObject()->activeSelf(), finished);
        EXPECT_EQ(destruction->gameObject()->activeSelf(), finished);
        engine::Object::Destroy(screen->gameObject());
        engine::Object::Destroy(home);
        ui.Frame(1);
    }
    // The links are shared by the whole process, so they are reset for the tests that follow.
    LobbyLinks::SetCurrent(nullptr);
}

// A lobby scene without the timed chests still reaches its data during the tutorial.
TEST_F(MainMenuStartTest, ATutorialSceneWithoutTimedChestsStopsWaitingForThem) {
    LobbyLinks::SetCurrent(std::make_shared<TutorialLinks>(false));
    App::Instance->state = AppState::Loaded;
    ui.Frame(1);
    EXPECT_FALSE(build->activeSelf());  // still waiting for the chests
    Advance(7.2);
    ui.Frame(1);
    ASSERT_TRUE(build->activeSelf());
    build->SetActive(false);
    ui.Frame(3);
    EXPECT_EQ(Requests(), 1u);
    EXPECT_TRUE(menu->IsLoaded());
    LobbyLinks::SetCurrent(nullptr);
}

}  // namespace

namespace {

// The farm model is a single shared instance, so it is emptied after each test to keep monsters
// from leaking into the next.
class MainMenuFarmTest : public popuptest::PopupFixture {
protected:
    void TearDown() override {
        Farm::instance().Clear();
        PopupFixture::TearDown();
    }
};

TEST_F(MainMenuFarmTest, TheRepliesFarmFillsTheModelAndLoadsTheHomeMapsFarmOnce) {
    Farm::instance().Clear();
    auto* farm = engine::GameObject::Create("Farm")->AddComponent<FarmBehaviour>();
    // The type is fixed at 4 and only the life varies, so the life read back tells which record
    // was applied last.
    auto monster = [](int32_t life) {
        return core::Value::Table(
            {{"FarmSpawnableInstance", core::Value::Table({{"type_id", 4},
                                                           {"last_killed_timestamp", 0},
                                                           {"server_time", 0},
                                                           {"life", life}})}});
    };
    const core::Value record = core::Value::Table({{"monsters", core::Value::List({monster(2)})}});
    MainMenu::LoadFarm(&record);
    ui.Frame(1);
    ASSERT_TRUE(Farm::instance().GetMonster(4));
    EXPECT_EQ(farm->GetState(), FarmBehaviour::FarmState::Loaded);

    // An unreadable record changes nothing and only warns: the lobby goes on.
    core::LogCapture capture;
    // The list's entry is a number where a table is expected. The life of 2 checked below shows
    // that the earlier record survived.
    const core::Value bad = core::Value::Table({{"monsters", core::Value::List({5})}});
    MainMenu::LoadFarm(&bad);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "the farm record is unreadable"));
    EXPECT_EQ(Farm::instance().GetMonster(4)->life, 2);
    // A later good record still updates the model, from life 2 to 1, while the farm in the scene
    // simply stays loaded.
    const core::Value again = core::Value::Table({{"monsters", core::Value::List({monster(1)})}});
    MainMenu::LoadFarm(&again);
    EXPECT_EQ(Farm::instance().GetMonster(4)->life, 1);
    EXPECT_EQ(farm->GetState(), FarmBehaviour::FarmState::Loaded);
}

}  // namespace
