// GameManager's answers to the "versionError" and "maintenance" sections of server replies and
// to the status poll's maintenance object.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "net/QGateway.h"
#include "platform/DeviceActions.h"
#include "platform/Files.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

namespace fs = std::filesystem;

// Keeps every table in order of arrival, so a test can check both how often it was called and what
// each call carried.
class RecordingListener : public GameManager::OnMaintenanceListener {
public:
    void OnMaintenance(const core::Value& table) override { tables.push_back(table); }
    std::vector<core::Value> tables;
};

// Adds a manager, a recorder for device actions and a log of lock changes to the pop-up fixture.
// Sections come in either through Dispatch, as part of a reply, or by a direct call to the
// manager.
class MaintenanceTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        char pattern[] = "/tmp/arena-maintenance-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        platform::Files::SetPersistentDataPath(dir_ / "data");
        // Records page openings and quits instead of carrying them out, so the test process
        // survives a quit. The pointer is borrowed from Install.
        actions = &platform::RecordingDeviceActions::Install();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        Messenger::AddListener(GameManager::ON_MAINTENANCE_GAME_CHANGE,
                               [this](bool v) { gameChanges.push_back(v); });
        Messenger::AddListener(GameManager::ON_MAINTENANCE_SOCIAL_CHANGE,
                               [this](bool v) { socialChanges.push_back(v); });
        ui.Frame(1);
    }
    void TearDown() override {
        PopupFixture::TearDown();
        // A test may have pointed the assets at dir_, so the root is put back before that
        // directory is deleted.
        engine::Assets::SetRoot({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A server reply carrying a section, dispatched like any reply; true when the caller's own
    // callback ran.
    bool Dispatch(const std::string& key, const core::Value& section) {
        // Stays false when a handler for the section stops the reply, which is how the tests tell
        // a blocking section from one that lets the reply go on.
        bool called = false;
        const core::Value reply = core::Value::Table({{"success", true}, {key, section}});
        QGateway::Instance().Dispatch(
            reply, Ostrel::RemoteCallback([&](const core::Value&) { called = true; }));
        return called;
    }

    // Replies carry the flags as the texts "0" and "1", while the status poll sends real booleans;
    // both forms are covered in this fixture.
    static core::Value Flags(const char* all, const char* game, const char* social) {
        return core::Value::Table({{"all", all}, {"game", game}, {"social", social}});
    }

    // A build list whose boot scene holds one object "Booted", so that a restart shows.
    void UseSmallBootScene() {
        fs::create_directories(dir_ / "assets" / "scenes");
        // The temporary stream closes at the end of the statement, so the file is fully written
        // before SetRoot makes it visible.
        std::ofstream(dir_ / "assets" / "scenes" / "build.json") << R"(["Boot"])";
        std::ofstream(dir_ / "assets" / "scenes" / "Boot.json")
            << R"({"objects": [{"name": "Booted"}]})";
        engine::Assets::SetRoot(dir_ / "assets");
    }

    GameManager* manager = nullptr;
    platform::RecordingDeviceActions* actions = nullptr;
    std::vector<bool> gameChanges;
    std::vector<bool> socialChanges;
    fs::path dir_;
};

// ---- Version error ----

TEST_F(MaintenanceTest, AVersionErrorStopsTheReplyAndOnlyConfirmingLeads) {
    EXPECT_FALSE(Dispatch(
        "versionError",
        core::Value::Table({{"msg", "Update please"}, {"url", "https://store.example/arena"}})));
    ui.Frame(1);
    auto* alert = dynamic_cast<PopupAlert*>(PopupManager::current().get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->GetTitle(), "Bad Version");
    EXPECT_EQ(alert->GetMessage(), "Update please");
    EXPECT_TRUE(alert->IsForced());
    // The alert is forced and has no close button, which leaves confirming as the only way on.
    EXPECT_FALSE(alert->closeButton->gameObject()->activeSelf());
    EXPECT_EQ(manager->storeURL, std::optional<std::string>("https://store.example/arena"));

    ui.TapAt(CenterOf(alert->confirmButton->gameObject()));
    EXPECT_EQ(actions->opened, std::vector<std::string>{"https://store.example/arena"});
    EXPECT_EQ(actions->quitCalls, 0) << "the device gets two frames to open the page";
    ui.Frame(2);
    EXPECT_EQ(actions->quitCalls, 1);
}

// With no page to open there is nothing to wait for, so the quit comes with the tap itself and not
// two frames later.
TEST_F(MaintenanceTest, AVersionErrorWithoutAddressQuitsAtOnceOnConfirm) {
    manager->OnVersionErrorReceived(core::Value::Table({{"msg", "Too old"}}));
    ui.Frame(1);
    auto* alert = dynamic_cast<PopupAlert*>(PopupManager::current().get());
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(manager->storeURL.has_value());
    ui.TapAt(CenterOf(alert->confirmButton->gameObject()));
    EXPECT_EQ(actions->quitCalls, 1);
    EXPECT_TRUE(actions->requested.empty());
}

TEST_F(MaintenanceTest, AnUpdateAddressThatIsNotHttpsIsNotOpened) {
    for (const char* url : {"http://store.example/", "file:///etc/passwd", "mailto:a@b.c",
                            "https://a b", "javascript:alert(1)"}) {
        // The recorder outlives each round, so its list and counter are reset to let every address
        // be judged alone.
        actions->requested.clear();
        actions->quitCalls = 0;
        manager->OnVersionErrorReceived(core::Value::Table({{"msg", "Too old"}, {"url", url}}));
        ui.Frame(1);
        auto* alert = dynamic_cast<PopupAlert*>(PopupManager::current().get());
        ASSERT_NE(alert, nullptr) << url;
        // Capturing starts only after the section was handled, so the single warning belongs to
        // the tap: the address is judged when the user confirms. A refused address still ends in a
        // quit.
        core::LogCapture log;
        ui.TapAt(CenterOf(alert->confirmButton->gameObject()));
        ui.Frame(2);
        EXPECT_TRUE(actions->requested.empty()) << url;
        EXPECT_EQ(actions->quitCalls, 1) << url;
        EXPECT_EQ(log.Count(core::LogLevel::Warning), 1u) << url;
    }
    // https is not the only accepted scheme: a market address passes too.
    EXPECT_TRUE(GameManager::IsOpenableUpdateUrl("market://details?id=com.example.arena"));
}

// A section without a message, or one that is no table at all, counts as absent: the caller's
// callback runs and no pop-up appears.
TEST_F(MaintenanceTest, AVersionErrorWithoutMessageIsIgnoredAndTheReplyGoesOn) {
    EXPECT_TRUE(Dispatch("versionError", core::Value::Table({{"url", "https://x.example/"}})));
    EXPECT_TRUE(Dispatch("versionError", core::Value("not a table")));
    ui.Frame(1);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

// ---- Maintenance ----

TEST_F(MaintenanceTest, LocksChangeOnceEachAndEveryListenerHearsEachSection) {
    RecordingListener listener;
    manager->AddMaintenanceListener(&listener);
    // Starting unlocked, game runs through 1, 1, 1, 0, 0 and social through 0, 0, 1, 1, 0. Each
    // therefore changes twice, once to true and once to false, while the listener is called for
    // all five sections.
    const std::vector<core::Value> sections = {
        Flags("0", "1", "0"), Flags("0", "1", "0"), Flags("0", "1", "1"),
        Flags("0", "0", "1"), core::Value::Table(),  // missing keys unlock
    };
    for (const core::Value& section : sections) {
        EXPECT_TRUE(Dispatch("maintenance", section));
    }
    EXPECT_EQ(gameChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(socialChanges, (std::vector<bool>{true, false}));
    EXPECT_FALSE(manager->GetGameIsLocked());
    EXPECT_FALSE(manager->GetSocialIsLocked());
    ASSERT_EQ(listener.tables.size(), sections.size());
    // The listener gets the value as the reply carried it, still the text "1" and not a boolean.
    EXPECT_EQ(listener.tables[0].AsTable()->Get("game"), core::Value("1"));

    // A value that is not a table reaches the listeners as an empty table.
    manager->OnMaintenanceReceived(core::Value(3));
    ASSERT_TRUE(listener.tables.back().IsTable());
    EXPECT_EQ(listener.tables.back().AsTable()->Count(), 0u);
    // The manager keeps a raw pointer to this local listener, so it has to come off the list
    // before it goes out of scope.
    manager->RemoveMaintenanceListener(&listener);
}

TEST_F(MaintenanceTest, TheWholeServiceDownBlocksThenRestartsAfterThirtyFiveSeconds) {
    PopupAlert::Show("Earlier", "an earlier message");
    ui.Frame(1);
    // Set so that the end of the test can show that the flag survives the restart.
    manager->SetConnected(true);

    EXPECT_FALSE(Dispatch("maintenance", Flags("1", "0", "0")));
    ui.Frame(1);
    auto* blocking = dynamic_cast<PopupBlockAlert*>(PopupManager::current().get());
    ASSERT_NE(blocking, nullptr);
    EXPECT_EQ(blocking->GetTitle(), "Maintenance");
    EXPECT_EQ(blocking->GetMessage(), "Server is actually in maintenance, please wait a moment..");
    EXPECT_EQ(StackTitles(), std::vector<std::string>{"Maintenance"}) << "the earlier one closed";
    EXPECT_TRUE(manager->IsRestartPending());

    // Every reply carries the section while it lasts: still one pop-up and one restart.
    EXPECT_FALSE(Dispatch("maintenance", Flags("1", "0", "0")));
    ui.Frame(1);
    EXPECT_EQ(StackTitles(), std::vector<std::string>{"Maintenance"});

    // Has to be in place before the wait runs out, because the restart loads its boot scene from
    // here; finding "Booted" proves that it did.
    UseSmallBootScene();
    int loads = 0;
    engine::SceneManager::sceneLoaded().AddListener(
        core::Callback<engine::Scene&, engine::LoadSceneMode>(
            [&](engine::Scene&, engine::LoadSceneMode) { ++loads; }));
    // 34.5 seconds stays short of the 35-second wait and one more second passes it, so the load
    // has to fall between the two.
    Advance(34.5);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(engine::GameObject::Find("Booted"), nullptr);
    Advance(1.0);
    EXPECT_EQ(loads, 1);
    EXPECT_NE(engine::GameObject::Find("Booted"), nullptr);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
    EXPECT_FALSE(manager->IsRestartPending());
    // The restarted start-up finds the client still logged in.
    EXPECT_TRUE(GameManager::instance());
    EXPECT_TRUE(manager->IsConnected());
    // Longer than a full wait, so a second restart queued by the repeated section would show up as
    // another load.
    Advance(40.0);
    EXPECT_EQ(loads, 1);
}

TEST_F(MaintenanceTest, ThePollsBooleansLockAndUnlock) {
    RecordingListener listener;
    manager->AddMaintenanceListener(&listener);
    manager->OnMaintenanceJSONReceived(
        nlohmann::ordered_json::parse(R"({"game": true, "social": false, "mainmenu": true})"));
    EXPECT_TRUE(manager->GetGameIsLocked());
    EXPECT_FALSE(manager->GetSocialIsLocked());
    ASSERT_EQ(listener.tables.size(), 1u);
    const core::Table& table = *listener.tables[0].AsTable();
    // The poll named only three keys, yet listeners get all five; those it left out, such as
    // webaccess, arrive as false.
    for (const char* key : {"all", "game", "social", "mainmenu", "webaccess"}) {
        EXPECT_TRUE(table.Contains(key)) << key;
    }
    EXPECT_EQ(table.Get("mainmenu"), core::Value(true));
    EXPECT_EQ(table.Get("webaccess"), core::Value(false));

    // A default-constructed json value is null. It counts as no maintenance, so the game lock set
    // by the first poll is released and the change is announced.
    manager->OnMaintenanceJSONReceived(nlohmann::ordered_json());  // no maintenance object
    EXPECT_FALSE(manager->GetGameIsLocked());
    EXPECT_EQ(gameChanges, (std::vector<bool>{true, false}));
    manager->RemoveMaintenanceListener(&listener);
}

}  // namespace
