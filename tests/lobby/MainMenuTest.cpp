#include <gtest/gtest.h>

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
#include "economy/MapChest.h"
#include "engine/GameObject.h"
#include "lobby/LaunchMenu.h"
#include "lobby/MainMenu.h"
#include "support/GatewayRecorder.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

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
    empty.AsTable()->Set(core::Value("spell2_id"), core::Value(15));
    EntityHeroDatas::instance().LoadExternal(
        core::Value::List({datatest::HeroEntry(111), empty, datatest::HeroEntry(113)}));
}

TEST(MainMenuSkillUnlocks, RaiseTheLevelsTheStatisticsReached) {
    struct Case {
        int unlocked;
        int distance;
        int towerHit;
        int levelAfter;
        bool listed;
        bool popup;
    };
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
        HeroCollectionDatas::instance().LoadExternal(core::Value::List(
            {CollectionEntry(111, c.unlocked, c.distance, c.towerHit),
             CollectionEntry(112, 0, 5000, 50), CollectionEntry(999, 0, 5000, 50)}));
        const auto unlocks = MainMenu::ApplySkillUnlocks();
        EXPECT_EQ(HeroCollectionDatas::instance().GetHeroCollectionHero(111)->unlockedSkill,
                  c.levelAfter);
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

class MainMenuTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        menu = engine::GameObject::Create("Home")->AddComponent<MainMenu>();
        menu->requestMainMenuDatas = true;  // no gateway here: the request goes nowhere
    }
    MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, AFailedRequestRetriesBehindABlockingNotice) {
    struct Case {
        core::Value reply;
        const char* message;
    };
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
        core::LogCapture capture;
        menu->OnMainMenuDatas(c.reply);
        ui.Frame(1);
        EXPECT_FALSE(menu->IsLoaded());
        ASSERT_NE(PopupManager::current().get(), nullptr);
        EXPECT_EQ(CurrentTitle(), "Connection failed");
        auto* notice = dynamic_cast<PopupBlockAlert*>(PopupManager::current().get());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->GetMessage(), c.message);
        EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "main-menu data failed"));
        // A second failure while the notice is up adds no second notice.
        menu->OnMainMenuDatas(c.reply);
        ui.Frame(1);
        EXPECT_EQ(PopupManager::popupStack().size(), 1u);

        Advance(MainMenu::RETRY_SECONDS + 0.5);
        ui.Frame(1);
        EXPECT_EQ(PopupManager::current().get(), nullptr);  // closed, the request sent again
    }
}

TEST_F(MainMenuTest, OnlyALobbyMaintenanceBlocksTheScreen) {
    menu->OnMaintenance(core::Value::Table({{"mainmenu", false}, {"game", true}}));
    ui.Frame(1);
    EXPECT_EQ(PopupManager::current().get(), nullptr);

    menu->OnMaintenance(core::Value::Table({{"mainmenu", "1"}}));
    ui.Frame(1);
    ASSERT_NE(PopupManager::current().get(), nullptr);
    EXPECT_EQ(CurrentTitle(), "Maintenance");
}

}  // namespace

namespace {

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
        const core::Value chest = core::Value::Table({{"destruction_count", 0},
                                                      {"reference_available_time", 1700000000},
                                                      {"server_time", 1700000000}});
        sender->answer = core::Value::Table(
            {{"player_destruction_chest", chest}, {"player_scheduled_chest", chest}});
        datatest::MakeConnectedGame();
        App::Instance->state = AppState::Loading;
        // The panel manager only lends its deck panel (its own start is not under test).
        LaunchMenu* launch = engine::GameObject::Create("Lobby")->AddComponent<LaunchMenu>();
        launch->SetEnabled(false);
        launch->buildPanel = engine::GameObject::Create("Build");
        launch->buildPanel->SetActive(false);
        build = launch->buildPanel.get();
        menu = engine::GameObject::Create("Home")->AddComponent<MainMenu>();
        menu->requestMainMenuDatas = true;
    }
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
    const auto& args = *sender->calls.back().parameter.AsTable();
    EXPECT_TRUE(args.Contains(std::string_view("version")));
    EXPECT_TRUE(menu->IsLoaded());

    Messenger::Broadcast(MapChest::CHEST_NEW_ANIM_END);
    EXPECT_EQ(Requests(), 2u);
}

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

}  // namespace
