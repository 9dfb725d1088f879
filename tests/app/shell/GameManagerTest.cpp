/*
 * Covers the GameManager as a single shared object, along with its small queries and its scene
 * settings. Waking makes a manager the instance and moves it to the persistent scene; a later copy
 * either gives way or, if it allows reload, takes over. The remaining tests read the version from
 * the configuration in use, edit the listener list, pick the language out of a login reply and set
 * fields by name as a scene file does. Managers are built on active objects, so they are awake as
 * soon as Make returns.
 */
#include "app/shell/GameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "app/AppComponents.h"
#include "app/util/FormatException.h"
#include "core/Reflect.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/scene/ComponentRegistry.h"
#include "net/NetComponents.h"
#include "support/EngineFixture.h"

namespace {

// Answers yes to reload, which turns the fate of a second copy around: it replaces the instance
// where a plain GameManager would destroy itself.
class ReloadableGameManager : public GameManager {
public:
    bool allowReload() override { return true; }
};

class GameManagerTest : public testsupport::EngineFixture {
protected:
    template <class T = GameManager>
    T* Make(const char* name = "GameManager") {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(GameManagerTest, TheFirstCopyIsTheInstanceAndKeepsItsObjectAcrossScenes) {
    engine::GameObject::Create("Before");
    GameManager* first = Make();
    EXPECT_EQ(GameManager::instance(), first);
    EXPECT_EQ(GameManager::GetInstance(), first);
    EXPECT_TRUE(first->gameObject()->scene()->isPersistent());
    EXPECT_FALSE(first->IsConnected());
    EXPECT_EQ(first->GetPlayerID(), -1);
    EXPECT_FALSE(first->GetGameIsLocked());
    EXPECT_FALSE(first->GetSocialIsLocked());
}

TEST_F(GameManagerTest, ALaterCopyDestroysItselfAndLeavesTheInstance) {
    GameManager* first = Make();
    first->SetConnected(true);
    // A Ref turns false once its object is destroyed, so it can still be tested after the step,
    // when a raw pointer would dangle.
    engine::Ref<GameManager> copy = Make("GameManager (reload)");
    EXPECT_EQ(GameManager::instance(), first);

    runtime().Step(0.02);  // the copy goes at the end of the frame
    EXPECT_FALSE(copy);
    EXPECT_EQ(GameManager::instance(), first);
    EXPECT_TRUE(first->IsConnected());
}

TEST_F(GameManagerTest, ACopyThatAllowsReloadReplacesTheInstance) {
    Make();
    ReloadableGameManager* second = Make<ReloadableGameManager>("Second");
    EXPECT_EQ(GameManager::instance(), second);
}

TEST_F(GameManagerTest, TheInstanceIsClearedWhenDestroyedAndByAReset) {
    GameManager* first = Make();
    engine::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(GameManager::instance());

    // The test destroys nothing this time, so only ResetAll can have cleared the instance.
    Make();
    ASSERT_TRUE(GameManager::instance());
    core::Statics::ResetAll();
    EXPECT_FALSE(GameManager::instance());
}

TEST_F(GameManagerTest, AppVersionComesFromTheConfigurationInUse) {
    GameManager* manager = Make();
    // This manager was given no site, so config is null; asking for the version is then an error
    // and not a zero.
    EXPECT_THROW(manager->GetAppVersion(), std::logic_error);

    manager->config = std::make_shared<ConfigSite>();
    EXPECT_EQ(manager->GetAppVersion(), 1000000);
    // The number is worked out from the text on each call, so a changed text shows at once:
    // "2.10.3" gives 2010003. A text that cannot be parsed lets the FormatException through to the
    // caller.
    manager->config->androidProdVersion = "2.10.3";
    EXPECT_EQ(manager->GetAppVersion(), 2010003);
    manager->config->androidProdVersion = "2.x";
    EXPECT_THROW(manager->GetAppVersion(), FormatException);
}

class CountingListener : public GameManager::OnMaintenanceListener {
public:
    void OnMaintenance(const core::Value&) override { ++calls; }
    int calls = 0;
};

// The same listener may be added twice, and one removal takes out one entry: from a, b, a the
// first a goes and b, a stays in that order.
TEST_F(GameManagerTest, MaintenanceListenersAreRemovedByFirstOccurrence) {
    GameManager* manager = Make();
    CountingListener a, b;
    manager->AddMaintenanceListener(&a);
    manager->AddMaintenanceListener(&b);
    manager->AddMaintenanceListener(&a);
    manager->RemoveMaintenanceListener(&a);
    EXPECT_EQ(manager->maintenanceListeners,
              (std::vector<GameManager::OnMaintenanceListener*>{&b, &a}));
}

TEST_F(GameManagerTest, RetrieveLangReadsTheLoginReply) {
    GameManager* manager = Make();
    EXPECT_EQ(manager->retrieveLang(core::Value::Table({{"lang", "fr"}})), "fr");
    // A reply without the key gives an empty text and does not throw.
    EXPECT_EQ(manager->retrieveLang(core::Value::Table()), "");
}

TEST_F(GameManagerTest, SceneFilesSetTheBootSettingsByName) {
    RegisterAppComponents();
    RegisterNetComponents();  // the site records
    for (const char* name : {"App", "GameManager", "MessengerHelper"}) {
        EXPECT_NE(engine::ComponentRegistry::Find(name), nullptr) << name;
    }
    const core::ReflectClass* cls = core::Reflect::Find("GameManager");
    ASSERT_NE(cls, nullptr);

    GameManager* manager = Make();
    // The enum is set by its number, so the order of ConfigSiteOption matters to scene files: 2
    // has to remain CONFIG_SITE_LOCAL.
    cls->Set(*manager, "configOption", core::Value(2));
    cls->Set(*manager, "autoConnect", core::Value(true));
    cls->Set(*manager, "textManagerUI", core::Value(true));
    cls->Set(*manager, "textManagerDB", core::Value(true));
    // The table is turned into a new ConfigSite, and only this site is set; configSiteProd stays
    // null, as the last check shows.
    cls->Set(*manager, "configSiteTest",
             core::Value::Table(
                 {{"url_root", "http://127.0.0.1:8080/"}, {"androidProdVersion", "1.4.2"}}));

    EXPECT_EQ(manager->configOption, GameManager::ConfigSiteOption::CONFIG_SITE_LOCAL);
    EXPECT_TRUE(manager->autoConnect);
    EXPECT_TRUE(manager->textManagerUI);
    EXPECT_TRUE(manager->textManagerDB);
    ASSERT_TRUE(manager->configSiteTest);
    EXPECT_EQ(manager->configSiteTest->url_root, "http://127.0.0.1:8080/");
    EXPECT_EQ(manager->configSiteTest->androidProdVersion, "1.4.2");
    EXPECT_EQ(manager->configSiteTest->devVersionID, "0.0.17") << "unset fields keep defaults";
    EXPECT_FALSE(manager->configSiteProd);
}

}  // namespace
