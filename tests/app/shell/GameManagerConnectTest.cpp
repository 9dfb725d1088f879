// GameManager's start: the choice of the site configuration, the local settings and the
// connection routine (gateway set-up, login through ConnectManager, texts).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMixer.h"
#include "net/ConnectManager.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "support/EngineFixture.h"

#include "engine/scene/Assets.h"
#include "server/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using Option = GameManager::ConfigSiteOption;

// Only the root differs between the sites built here, so url_root alone tells a test which one was
// chosen.
std::shared_ptr<ConfigSite> Site(const std::string& root) {
    auto site = std::make_shared<ConfigSite>();
    site->url_root = root;
    site->gateway_folder = "gateway/";
    site->gateway_file = "gateway.php";
    site->gateway_debug_app_name = "arena-test";
    return site;
}

// Gives each test its own directory for persistent data and builds managers that wake with their
// settings already in place.
class GameManagerStartTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/arena-gm-start-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        platform::Files::SetPersistentDataPath(dir_);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir_, ec);
    }

    // A GameManager whose scene settings are set before it wakes, as a scene file does.
    GameManager* Make(const std::function<void(GameManager&)>& settings = {}) {
        engine::GameObject* go = engine::GameObject::Create("GameManager");
        // On an active object AddComponent would wake the manager at once, before the three sites
        // and the caller's settings were set.
        go->SetActive(false);
        auto* manager = go->AddComponent<GameManager>();
        manager->configSiteProd = Site("https://prod.example/");
        manager->configSiteTest = Site("https://test.example/");
        manager->configSiteLocal = Site("http://127.0.0.1/");
        if (settings) {
            settings(*manager);
        }
        go->SetActive(true);
        return manager;
    }

    fs::path dir_;
};

// A stored preference wins over the scene's option: above zero it selects the production site (1
// and 7), otherwise the test site (0 and -1). The flag isConfigSiteProd reports only a choice made
// by the preference, so CONFIG_SITE_PROD from the scene leaves it false.
TEST_F(GameManagerStartTest,
       TheSiteComesFromTheSceneUnlessTheAdministratorsPreferenceSaysOtherwise) {
    struct Case {
        Option option;
        std::optional<int32_t> preference;
        const char* expectedRoot;
        bool expectedProdFlag;
    };
    const std::vector<Case> cases = {
        {Option::CONFIG_SITE_PROD, std::nullopt, "https://prod.example/", false},
        {Option::CONFIG_SITE_TEST, std::nullopt, "https://test.example/", false},
        {Option::CONFIG_SITE_LOCAL, std::nullopt, "http://127.0.0.1/", false},
        {Option::CONFIG_SITE_LOCAL, 0, "https://test.example/", false},
        {Option::CONFIG_SITE_LOCAL, 1, "https://prod.example/", true},
        {Option::CONFIG_SITE_TEST, 7, "https://prod.example/", true},
        {Option::CONFIG_SITE_PROD, -1, "https://test.example/", false},
    };
    for (const Case& c : cases) {
        // Removes what an earlier row stored, so a row without a preference has no key whatever
        // the order of the table.
        platform::Prefs::DeleteAll();
        if (c.preference) {
            platform::Prefs::SetInt(GameManager::PREF_CONFIG_SITE_PROD, *c.preference);
        }
        GameManager* manager = Make([&](GameManager& m) { m.configOption = c.option; });
        ASSERT_TRUE(manager->GetCurrentConfig()) << static_cast<int>(c.option);
        EXPECT_EQ(manager->GetCurrentConfig()->url_root, c.expectedRoot)
            << static_cast<int>(c.option) << " / " << c.preference.value_or(-99);
        EXPECT_EQ(manager->isConfigSiteProd, c.expectedProdFlag);
        // The manager has to be gone before the next row: while one instance lives, a later copy
        // destroys itself instead of taking over.
        engine::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(GameManagerStartTest, TheFirstRunWritesTheSettingsDefaultsAndNoVolume) {
    GameManager* manager = Make();
    Step(0.02);  // Start runs before the first frame's updates
    // The fallback -9 is none of the expected defaults, so a key that was not written cannot pass
    // for one that was.
    EXPECT_EQ(platform::Prefs::GetInt(GameManager::PREF_VIBRATION, -9), 1);
    EXPECT_EQ(platform::Prefs::GetInt(GameManager::PREF_INFO_ON_ARROW, -9), 0);
    EXPECT_EQ(platform::Prefs::GetInt(GameManager::PREF_RECORD_GAME, -9), 1);
    EXPECT_EQ(platform::Prefs::GetInt(GameManager::PREF_RECORD_END_GAME_ONLY, -9), 0);
    EXPECT_EQ(manager->isVibrationEnable, 1);
    EXPECT_FALSE(manager->isInfoOnArrowEnabled);
    EXPECT_TRUE(manager->isRecordGameEnabled);
    EXPECT_FALSE(manager->isRecordEndGameOnly);
    // A missing key leaves the mixer's level alone, as the next test shows. A default written here
    // would replace that level on the following start.
    for (const char* volume : GameManager::VOLUME_PARAMETERS) {
        EXPECT_FALSE(platform::Prefs::HasKey(volume)) << volume;
    }
}

TEST_F(GameManagerStartTest, StoredSettingsAndVolumesAreApplied) {
    platform::Prefs::SetInt(GameManager::PREF_VIBRATION, 0);
    platform::Prefs::SetInt(GameManager::PREF_INFO_ON_ARROW, 1);
    platform::Prefs::SetInt(GameManager::PREF_RECORD_GAME, 0);
    // Uses 3 and not 1 to show that the stored number is read as a flag and not compared with 1.
    platform::Prefs::SetInt(GameManager::PREF_RECORD_END_GAME_ONLY, 3);
    platform::Prefs::SetFloat("VolumeMusic", -12.5f);
    platform::Prefs::SetFloat("VolumeUI", -3.0f);
    auto mixer = engine::AudioMixer::Create("Master");
    for (const char* volume : GameManager::VOLUME_PARAMETERS) {
        mixer->AddParameter(volume, 0.0f, true);
    }
    // No preference is stored for this volume, and -1 differs from the 0 it was created with, so a
    // start that pushed 0 for a missing key would be noticed.
    mixer->SetFloat("VolumeMaster", -1.0f);

    GameManager* manager = Make([&](GameManager& m) { m.masterMixer = mixer.get(); });
    Step(0.02);
    EXPECT_EQ(manager->isVibrationEnable, 0);
    EXPECT_TRUE(manager->isInfoOnArrowEnabled);
    EXPECT_FALSE(manager->isRecordGameEnabled);
    EXPECT_TRUE(manager->isRecordEndGameOnly);
    EXPECT_FLOAT_EQ(mixer->GetParameter("VolumeMusic"), -12.5f);
    EXPECT_FLOAT_EQ(mixer->GetParameter("VolumeUI"), -3.0f);
    EXPECT_FLOAT_EQ(mixer->GetParameter("VolumeMaster"), -1.0f) << "a missing volume stays";
    EXPECT_FLOAT_EQ(mixer->GetParameter("VolumeFX"), 0.0f);
}

TEST_F(GameManagerStartTest, ConnectWithoutAutoconnectOnlySetsTheGatewayUp) {
    GameManager* manager = Make();
    // Set beforehand so that the check below proves Connect clears the flag; otherwise it would be
    // false anyway.
    manager->SetConnected(true);
    manager->Connect(core::Value(), false);
    EXPECT_FALSE(manager->IsConnected());
    EXPECT_FALSE(manager->IsConnecting());
    ASSERT_TRUE(QGateway::instance);
    EXPECT_TRUE(QGateway::instance->_www) << "the sender exists once the gateway is set up";
}

// Make assigns no connectManager, so there is nothing to log in through. The routine finishes
// inside the Connect call, without a frame being stepped, and leaves exactly one error in the log.
TEST_F(GameManagerStartTest, WithoutAnAccountSessionTheRoutineEndsNotConnected) {
    GameManager* manager = Make([](GameManager& m) { m.configOption = Option::CONFIG_SITE_TEST; });
    core::LogCapture log;
    manager->Connect(core::Value(), true);
    EXPECT_FALSE(manager->IsConnecting());
    EXPECT_FALSE(manager->IsConnected());
    EXPECT_EQ(log.Count(core::LogLevel::Error), 1u);
}

// The whole start against the local server: a new device logs in, the texts of its language
// load, and only then is the game manager connected.
class GameManagerConnectTest : public nettest::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        // Has to be immediate: if the fixture's manager were still the instance when ours wakes,
        // ours would count as a later copy and destroy itself.
        engine::DestroyImmediate(manager_->gameObject());  // the fixture's; ours wakes below
        manager_ = nullptr;
        const fs::path site = dataDir_ / "site";
        fs::create_directories(site / "i18n");
        for (const char* file : {"us.xml", "fr.xml"}) {
            // The server hands out copies of the real text files, which lets the test take its
            // expected text from the same source.
            fs::copy_file(engine::Assets::SourceDir() / "content" / "texts" / file,
                          site / "i18n" / file);
        }
        server::ServerOptions options;
        options.staticDir = site.string();
        server_ = std::make_unique<server::LocalServer>(options);
        // Port 0 lets the system pick a free port, so the address is known only after Start; that
        // is why the local site is built from rootUrl() further down.
        server_->Start("127.0.0.1", 0);
        // Set before the manager wakes and logs in, because the new device's language decides
        // which texts load; the timeline later expects "lang French".
        platform::Device::OverrideSystemLanguage("French");

        engine::GameObject* go = engine::GameObject::Create("GameManager");
        go->SetActive(false);
        manager = go->AddComponent<GameManager>();
        manager->configOption = Option::CONFIG_SITE_LOCAL;
        manager->configSiteLocal = Site(server_->rootUrl());
        manager->textManagerUI = true;
        // Added while the object is still inactive, so the manager already holds its session when
        // both wake together.
        session = go->AddComponent<ConnectManager>();
        manager->connectManager = session;
        go->SetActive(true);

        // The handler takes its readings at the moment of the event. Once the routine has ended,
        // the texts are loaded and the connected flag is set, and the order could no longer be
        // seen.
        Messenger::AddListener(ConnectManager::ON_SERVER_CONNECT_SUCCESS, [this](int pid) {
            timeline.push_back("login " + std::to_string(pid));
            tokenAtLogin = QGateway::GetDeviceID();
            // True when a load is running or has already filled the dictionary, so a load that
            // started and finished before the login is caught as well.
            textsLoadingAtLogin = TextManager::IsRetrieving() || !TextManager::dictionaryUI.empty();
            connectedAtLogin = manager->IsConnected();
        });
        Messenger::AddListener(GameManager::ON_LANG_RECEIVED,
                               [this](std::string l) { timeline.push_back("lang " + l); });
        Messenger::AddListener(GameManager::ON_GAMEMANAGER_CONNECTED, [this](int pid) {
            timeline.push_back("connected " + std::to_string(pid));
            // The second argument is what Tr gives back when the text is not loaded, so "?" here
            // means that the connection was reported without texts.
            textAtConnected = TextManager::Tr("_TXT_OK", "?");
        });
    }
    void TearDown() override {
        // The test with the unreachable server has already stopped it by now, so Stop must accept
        // a second call.
        server_->Stop();
        server_.reset();
        GatewayFixture::TearDown();
    }

    GameManager* manager = nullptr;
    ConnectManager* session = nullptr;
    std::unique_ptr<server::LocalServer> server_;
    std::vector<std::string> timeline;
    std::string tokenAtLogin;
    // This flag and the next start as true, the failing value, so the checks for false cannot pass
    // if the login event never arrives.
    bool textsLoadingAtLogin = true;
    bool connectedAtLogin = true;
    std::string textAtConnected;
};

TEST_F(GameManagerConnectTest, LogsInThenLoadsTheTextsThenReportsConnected) {
    // The manager is already awake but has not had its first frame; Start reads the flag in the
    // step below, so setting it here is early enough.
    manager->autoConnect = true;
    Step(0.02);  // Start: autoConnect
    EXPECT_TRUE(manager->IsConnecting());
    EXPECT_EQ(manager->GetPlayerID(), -1);
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsConnecting(); }));

    ASSERT_TRUE(manager->IsConnected());
    const int32_t pid = session->GetPlayerID();
    ASSERT_GT(pid, 0);
    // Comparing the whole list fixes the order and also shows that no event was sent twice.
    EXPECT_EQ(timeline, (std::vector<std::string>{"login " + std::to_string(pid), "lang French",
                                                  "connected " + std::to_string(pid)}));
    EXPECT_EQ(manager->GetPlayerID(), pid);
    EXPECT_EQ(manager->GetPlayerLang(), "French");
    // The token was stored before anyone heard of the login; texts and the connected flag came
    // after it.
    EXPECT_FALSE(tokenAtLogin.empty());
    EXPECT_NE(tokenAtLogin, "-1");
    EXPECT_FALSE(textsLoadingAtLogin);
    EXPECT_FALSE(connectedAtLogin);
    // The expected text is parsed from the file itself, so rewording the French texts does not
    // break the test. The empty braces stand for the end-of-stream iterator, which makes the
    // string hold the whole file.
    const auto french = TextManager::ParseTextFile([] {
        std::ifstream in(engine::Assets::SourceDir() / "content" / "texts" / "fr.xml");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    ASSERT_TRUE(french);
    EXPECT_EQ(textAtConnected, french->at("_TXT_OK"));
}

// Skipping the texts shortens the routine but not its reports: three events still arrive. The
// dictionary stays empty, so the lookup made at the connected event returns its fallback.
TEST_F(GameManagerConnectTest, WithoutTextsTheRoutineReportsConnectedRightAfterTheLogin) {
    manager->textManagerUI = false;
    manager->Connect(core::Value(), true);
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsConnecting(); }));
    ASSERT_TRUE(manager->IsConnected());
    ASSERT_EQ(timeline.size(), 3u);
    EXPECT_TRUE(TextManager::dictionaryUI.empty());
    EXPECT_EQ(textAtConnected, "?");
}

TEST_F(GameManagerConnectTest, AnUnreachableServerEndsTheRoutineNotConnected) {
    // Stopped after SetUp took the address, so the manager has a well-formed root on which nobody
    // answers.
    server_->Stop();
    core::LogCapture log;
    manager->Connect(core::Value(), true);
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsConnecting(); }));
    EXPECT_FALSE(manager->IsConnected());
    EXPECT_EQ(manager->GetPlayerID(), -1);
    // No event of any kind may be sent: neither a login, nor a language, nor a connection.
    EXPECT_TRUE(timeline.empty());
}

}  // namespace
