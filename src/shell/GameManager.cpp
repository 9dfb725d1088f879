/*
 * Keeps one GameManager alive from scene to scene and prepares what others read from it: the site
 * configuration, the local settings and the mixer volumes. Awake settles the site and claims the
 * shared _instance; Start then works only for the copy that holds it, subscribing to the console
 * message, starting the connection when autoConnect is set and reading the preferences. OnDestroy
 * undoes the subscriptions and clears _instance if it still points to this copy. Register names
 * the fields that scene data can fill in.
 */
#include "app/shell/GameManager.h"

#include <algorithm>
#include <stdexcept>

#include "app/bus/Messenger.h"
#include "app/pictures/Palette.h"
#include "app/services/LocalNotificationHandler.h"
#include "app/util/HashtableExtensions.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/ComponentRegistry.h"
#include "net/ConnectManager.h"
#include "platform/Prefs.h"
#include "ui/popups/Rater.h"

engine::Ref<GameManager> GameManager::_instance;

namespace {

// The lambda behind the local static runs once, however many GameManagers are constructed, so the
// reset is registered a single time.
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
    switch (configOption) {
        case ConfigSiteOption::CONFIG_SITE_LOCAL:
            config = configSiteLocal;
            break;
        case ConfigSiteOption::CONFIG_SITE_TEST:
            config = configSiteTest;
            break;
        case ConfigSiteOption::CONFIG_SITE_PROD:
            config = configSiteProd;
            break;
    }
    // The administrators' choice of the settings screen wins, and never picks the local site.
    if (platform::Prefs::HasKey(PREF_CONFIG_SITE_PROD)) {
        // A stored 1 picks the production site and a stored 0 the test site. With nothing stored,
        // the choice made from configOption stands.
        isConfigSiteProd = platform::Prefs::GetInt(PREF_CONFIG_SITE_PROD) > 0;
        config = isConfigSiteProd ? configSiteProd : configSiteTest;
    }

    // When allowReload() returns true, a later copy passes this test and takes _instance over from
    // the earlier one.
    if (_instance && _instance != this && !allowReload()) {
        // A later load of the boot scene: only the first copy ever holds state.
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    transform()->SetAsFirstSibling();
    engine::DontDestroyOnLoad(gameObject());
    isConnect = false;
    ListenToReplySections();
}

void GameManager::Start() {
    if (_instance != this) {
        return;  // a copy on its way out
    }
    Messenger::AddListener(LOG_IN_CONSOLE_GAME_MANAGER, this, &GameManager::DiscardConsoleLine);
    listeningConsole_ = true;
    if (autoConnect) {
        Connect(core::Value(), true);
    }
    ReadLocalSettings();
    ApplyMixerVolumes();
}

void GameManager::OnDestroy() {
    StopListeningToReplySections();
    // The bus may have been emptied by a scene change since.
    if (listeningConsole_ && Messenger::eventTable().contains(LOG_IN_CONSOLE_GAME_MANAGER.name)) {
        Messenger::RemoveListener(LOG_IN_CONSOLE_GAME_MANAGER, this,
                                  &GameManager::DiscardConsoleLine);
    }
    listeningConsole_ = false;
    // A copy that does not hold _instance must leave it alone, or destroying a duplicate would
    // take the live manager away from the callers of instance().
    if (_instance == this) {
        _instance.reset();
    }
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) {
        LocalNotificationHandler::OnAppStarted();
    }
}

void GameManager::ReadLocalSettings() {
    // A missing setting is written with its default, so that the settings screen finds it.
    auto read = [](const char* key, int32_t defaultValue) {
        if (!platform::Prefs::HasKey(key)) {
            platform::Prefs::SetInt(key, defaultValue);
        }
        return platform::Prefs::GetInt(key, defaultValue);
    };
    // On a first run the vibration key is absent, so 1 is stored and read back. This field keeps
    // the integer as stored, while the three below become booleans through > 0.
    isVibrationEnable = read(PREF_VIBRATION, 1);
    isInfoOnArrowEnabled = read(PREF_INFO_ON_ARROW, 0) > 0;
    isRecordGameEnabled = read(PREF_RECORD_GAME, 1) > 0;
    isRecordEndGameOnly = read(PREF_RECORD_END_GAME_ONLY, 0) > 0;
}

void GameManager::ApplyMixerVolumes() {
    engine::AudioMixer* mixer = masterMixer.get();
    if (mixer == nullptr) {
        return;
    }
    // A missing volume leaves the mixer's own value.
    for (const char* parameter : VOLUME_PARAMETERS) {
        if (platform::Prefs::HasKey(parameter)) {
            mixer->SetFloat(parameter, platform::Prefs::GetFloat(parameter));
        }
    }
}

// Reads androidProdVersion from whichever site is in use. It throws std::logic_error while config
// is empty, as it is when the slot picked in Awake was not filled in.
int32_t GameManager::GetAppVersion() const {
    if (!config) {
        throw std::logic_error("GameManager: no site configuration in use");
    }
    return ConfigSite::getIntegerVersion(config->androidProdVersion);
}

// The list holds bare pointers and owns nothing, so a listener has to be removed before it is
// destroyed.
void GameManager::AddMaintenanceListener(OnMaintenanceListener* listener) {
    maintenanceListeners.push_back(listener);
}

void GameManager::RemoveMaintenanceListener(OnMaintenanceListener* listener) {
    // Takes out the first match only: a listener added twice needs two removals, and one that was
    // not added is ignored.
    auto it = std::find(maintenanceListeners.begin(), maintenanceListeners.end(), listener);
    if (it != maintenanceListeners.end()) {
        maintenanceListeners.erase(it);
    }
}

std::string GameManager::retrieveLang(const core::Value& table) {
    return HashtableExtensions::getString(table, "lang").value_or("");
}

void GameManager::Register() {
    engine::ComponentRegistry::Register<GameManager>("GameManager")
        .Member("configSiteProd", &GameManager::configSiteProd)
        .Member("configSiteTest", &GameManager::configSiteTest)
        .Member("configSiteLocal", &GameManager::configSiteLocal)
        .Member("configOption", &GameManager::configOption)
        .Member("autoConnect", &GameManager::autoConnect)
        .Member("textManagerUI", &GameManager::textManagerUI)
        .Member("textManagerDB", &GameManager::textManagerDB)
        .Member("connectManager", &GameManager::connectManager)
        .Member("rater", &GameManager::rater)
        .Member("palette", &GameManager::palette)
        // A mixer by name (assets/audio/mixers); loaded mixers stay for the whole run, so the
        // weak handle holds.
        .Property(
            "masterMixer",
            [](const GameManager& m) {
                // The registry works with shared pointers while the field is a weak handle, so the
                // mixer is asked for a shared pointer to itself; without a mixer an empty one is
                // returned.
                engine::AudioMixer* mixer = m.masterMixer.get();
                return mixer
                           ? std::static_pointer_cast<engine::AudioMixer>(mixer->shared_from_this())
                           : std::shared_ptr<engine::AudioMixer>();
            },
            [](GameManager& m, const std::shared_ptr<engine::AudioMixer>& mixer) {
                m.masterMixer = mixer.get();
            });
}
