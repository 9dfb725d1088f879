/*
 * Holds the client's global state in one instance that survives scene changes. Awake decides which
 * copy becomes the instance, OnDestroy releases it, and a reset registered with core::Statics
 * clears it too. Register exposes the fields that a boot scene fills in.
 */
#include "app/GameManager.h"

#include <algorithm>
#include <stdexcept>

#include "app/HashtableExtensions.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"

engine::Ref<GameManager> GameManager::_instance;

namespace {

void RegisterInstanceReset() {
    static const bool registered = [] {
        core::Statics::Register("GameManager::_instance", [] { GameManager::_instance.reset(); });
        return true;
    }();
    (void)registered;
}

}  // namespace

GameManager::GameManager() {
    RegisterInstanceReset();
}

GameManager::~GameManager() = default;

void GameManager::Awake() {
    // The first copy finds no instance and passes, as does the same copy waking again. A second
    // copy passes only if its own allowReload() returns true.
    if (_instance && _instance != this && !allowReload()) {
        // A later load of the boot scene: only the first copy ever holds state.
        engine::Destroy(gameObject());
        // Leaves before the lines below, so a rejected copy neither takes over the instance nor is
        // kept across scenes.
        return;
    }
    _instance = this;
    transform()->SetAsFirstSibling();
    engine::DontDestroyOnLoad(gameObject());
    isConnect = false;
}

void GameManager::OnDestroy() {
    // A rejected copy is destroyed as well, and without this test it would clear the reference to
    // the first.
    if (_instance == this) {
        _instance.reset();
    }
}

int32_t GameManager::GetAppVersion() const {
    if (!config) {
        throw std::logic_error("GameManager: no site configuration in use");
    }
    // The production version field is read from whichever configuration is in use, the test and
    // local ones included.
    return ConfigSite::getIntegerVersion(config->androidProdVersion);
}

void GameManager::AddMaintenanceListener(OnMaintenanceListener* listener) {
    maintenanceListeners.push_back(listener);
}

void GameManager::RemoveMaintenanceListener(OnMaintenanceListener* listener) {
    auto it = std::find(maintenanceListeners.begin(), maintenanceListeners.end(), listener);
    if (it != maintenanceListeners.end()) {
        maintenanceListeners.erase(it);
    }
}

std::string GameManager::retrieveLang(const core::Value& table) {
    return HashtableExtensions::getString(table, "lang").value_or("");
}

// config is not registered, since it is the choice in use and not a scene setting; the three
// candidates are.
void GameManager::Register() {
    engine::ComponentRegistry::Register<GameManager>("GameManager")
        .Member("configSiteProd", &GameManager::configSiteProd)
        .Member("configSiteTest", &GameManager::configSiteTest)
        .Member("configSiteLocal", &GameManager::configSiteLocal)
        .Member("configOption", &GameManager::configOption)
        .Member("autoConnect", &GameManager::autoConnect)
        .Member("textManagerUI", &GameManager::textManagerUI)
        .Member("textManagerDB", &GameManager::textManagerDB);
}
