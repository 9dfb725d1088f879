#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Callback.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "net/ConfigSite.h"

// Components and assets of subsystems built later; held as handles only.
class ConnectManager;
class Palette;
class Rater;
namespace engine {
class AudioMixer;
}

// The boot scene's long-lived single instance that holds the client's global state: the site
// configuration in use, the login state, the player's id and language, the maintenance locks,
// the local settings and the shared assets. It also hosts routines of other subsystems on its
// object, which survives scene changes.
class GameManager : public engine::Behaviour {
public:
    enum class ConfigSiteOption : int32_t {
        CONFIG_SITE_PROD = 0,
        CONFIG_SITE_TEST = 1,
        CONFIG_SITE_LOCAL = 2,
    };

    // The back-key action of a screen or pop-up.
    using BackFunction = Callback<>;

    // Told of each maintenance section (the lobby implements it).
    class OnMaintenanceListener {
    public:
        virtual ~OnMaintenanceListener() = default;
        virtual void OnMaintenance(const core::Value& table) = 0;
    };

    // Bus event names (with their arguments).
    static constexpr const char* ON_GAMEMANAGER_CONNECTED = "OnGameManagerConnected";  // int
    static constexpr const char* ON_LANG_RECEIVED = "ON_LANG_RECEIVE";                 // string
    static constexpr const char* LOG_IN_CONSOLE_GAME_MANAGER =
        "LOG_IN_CONSOLE_GAME_MANAGER";                                                    // string
    static constexpr const char* ON_MAINTENANCE_GAME_CHANGE = "MAINTENANCE_GAME_CHANGE";  // bool
    static constexpr const char* ON_MAINTENANCE_SOCIAL_CHANGE =
        "MAINTENANCE_SOCIAL_CHANGE";  // bool
    static constexpr const char* ADD_POPUP_BACK_FUNCTION =
        "GAME_MANAGER_ADD_POPUP_BACK_FUNCTION";  // BackFunction
    static constexpr const char* REMOVE_POPUP_BACK_FUNCTION =
        "GAME_MANAGER_REMOVE_POPUP_BACK_FUNCTION";  // none

    GameManager();
    ~GameManager() override;

    // The single instance: the first GameManager to wake; a later copy destroys its object
    // unless allowReload() says it may replace the first. Null once that instance is destroyed.
    static engine::Ref<GameManager> _instance;
    static engine::Ref<GameManager> instance() { return _instance; }
    static engine::Ref<GameManager> GetInstance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

    bool IsConnecting() const { return connecting; }
    bool IsConnected() const { return isConnect; }
    void SetConnected(bool value) { isConnect = value; }
    int32_t GetPlayerID() const { return playerID; }
    const std::string& GetPlayerLang() const { return playerLang; }
    const std::shared_ptr<ConfigSite>& GetCurrentConfig() const { return config; }
    bool GetGameIsLocked() const { return gameIsLocked; }
    bool GetSocialIsLocked() const { return socialIsLocked; }

    // The version reported to the servers: the integer form of the configuration's
    // androidProdVersion. Raises std::logic_error when no configuration is in use and
    // FormatException for a malformed version text: a wrong version must never be sent.
    int32_t GetAppVersion() const;

    // Append, and removal of the first occurrence. Listeners are held without ownership.
    void AddMaintenanceListener(OnMaintenanceListener* listener);
    void RemoveMaintenanceListener(OnMaintenanceListener* listener);

    // Whether a second instance may replace the first one.
    virtual bool allowReload() { return false; }
    // The language of a login reply: its "lang" text ("" when it has none).
    virtual std::string retrieveLang(const core::Value& table);

    // Registers the component and the fields a boot scene sets.
    static void Register();

    // The site configuration in use and the three the scene sets.
    std::shared_ptr<ConfigSite> config;
    std::shared_ptr<ConfigSite> configSiteProd;
    std::shared_ptr<ConfigSite> configSiteTest;
    std::shared_ptr<ConfigSite> configSiteLocal;
    // The built-in choice (scene setting).
    ConfigSiteOption configOption = ConfigSiteOption::CONFIG_SITE_PROD;
    // The preference "IsConfigSiteProd" as last read or set.
    bool isConfigSiteProd = false;
    engine::Ref<ConnectManager> connectManager;
    // Scene settings: connect before the first frame; load the localised texts after login and
    // the numbered texts with them.
    bool autoConnect = false;
    bool textManagerUI = false;
    bool textManagerDB = false;
    // The mixer the volume settings drive; may be unset.
    engine::Ref<engine::AudioMixer> masterMixer;
    // The stored vibration value; a value above 0 means on.
    int32_t isVibrationEnable = 0;
    bool isInfoOnArrowEnabled = false;
    bool isRecordGameEnabled = false;
    bool isRecordEndGameOnly = false;
    // The logged-in player's id; -1 while connecting (and before any login).
    int32_t playerID = -1;
    std::string playerLang;
    bool isConnect = false;
    bool connecting = false;
    // The update page of the last version error; none when there was none.
    std::optional<std::string> storeURL;
    bool gameIsLocked = false;
    bool socialIsLocked = false;
    std::vector<OnMaintenanceListener*> maintenanceListeners;
    engine::Ref<Palette> palette;
    engine::Ref<Rater> rater;
};
