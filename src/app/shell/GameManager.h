#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/Callback.h"
#include "app/shell/ConfigSite.h"
#include "core/JsonNode.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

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
//
// It starts the connection (gateway set-up, login through ConnectManager, the localised texts)
// and reacts to the server's "versionError" (update page, then quit) and "maintenance" (locks,
// and for the whole service a blocking pop-up and a restart after 35 s) sections.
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
    static constexpr BusEvent<int32_t> ON_GAMEMANAGER_CONNECTED{"OnGameManagerConnected"};
    static constexpr BusEvent<std::string> ON_LANG_RECEIVED{"ON_LANG_RECEIVE"};
    static constexpr BusEvent<std::string> LOG_IN_CONSOLE_GAME_MANAGER{
        "LOG_IN_CONSOLE_GAME_MANAGER"};
    static constexpr BusEvent<bool> ON_MAINTENANCE_GAME_CHANGE{"MAINTENANCE_GAME_CHANGE"};
    static constexpr BusEvent<bool> ON_MAINTENANCE_SOCIAL_CHANGE{"MAINTENANCE_SOCIAL_CHANGE"};
    static constexpr BusEvent<BackFunction> ADD_POPUP_BACK_FUNCTION{
        "GAME_MANAGER_ADD_POPUP_BACK_FUNCTION"};
    static constexpr BusEvent<> REMOVE_POPUP_BACK_FUNCTION{
        "GAME_MANAGER_REMOVE_POPUP_BACK_FUNCTION"};

    GameManager();
    ~GameManager() override;

    // The single instance: the first GameManager to wake; a later copy destroys its object
    // unless allowReload() says it may replace the first. Null once that instance is destroyed.
    static engine::Ref<GameManager> _instance;
    static engine::Ref<GameManager> instance() { return _instance; }
    static engine::Ref<GameManager> GetInstance() { return _instance; }

    // How long a maintenance of the whole service shows its pop-up before the restart (game
    // seconds).
    static constexpr float MAINTENANCE_RESTART_SECONDS = 35.0f;
    // Device preferences of the local settings.
    static constexpr const char* PREF_CONFIG_SITE_PROD = "IsConfigSiteProd";
    static constexpr const char* PREF_VIBRATION = "VibrationEnabled";
    static constexpr const char* PREF_INFO_ON_ARROW = "InformationOnArrowEnabled";
    static constexpr const char* PREF_RECORD_GAME = "RecordGameEnabled";
    static constexpr const char* PREF_RECORD_END_GAME_ONLY = "RecordEndGameOnly";
    static constexpr const char* VOLUME_PARAMETERS[] = {"VolumeMaster", "VolumeMusic", "VolumeFX",
                                                        "VolumeUI"};

    // Picks the site configuration; the first copy becomes the instance, is kept across scenes
    // and listens to the "versionError" and "maintenance" reply sections.
    void Awake() override;
    // Before the first frame: the console line sink, the automatic connection, the local
    // settings and the mixer volumes.
    void Start() override;
    void OnDestroy() override;
    // Resuming from the background tells the local reminders.
    void OnApplicationPause(bool paused) override;

    // Sets the web gateway up from the configuration in use; with autoconnect, starts the
    // connection routine with args (null: an empty table). Clears isConnect first.
    void Connect(core::Value args, bool autoconnect);
    // Starts the connection routine with args as they are (a table; null: an empty one).
    void StartCoroutineConnect(core::Value args);
    // The connection routine: login through connectManager, then the texts when textManagerUI.
    engine::Routine CoroutineConnect(core::Value args);

    // Reply-key listeners. A value that is not a table is read as an empty table.
    void OnVersionErrorReceived(const core::Value& data);
    void OnMaintenanceReceived(const core::Value& data);
    // The status poll's maintenance object: "all", "game", "social", "mainmenu" and
    // "webaccess" read as booleans (false when absent), then OnMaintenanceReceived.
    void OnMaintenanceJSONReceived(const core::JsonNode& jsonObject);

    // An update address that may be opened: https, or the store's "market" scheme.
    static bool IsOpenableUpdateUrl(const std::string& url);
    // A maintenance restart is waiting.
    bool IsRestartPending() const { return restartPending_; }

    bool IsConnecting() const { return connecting; }
    bool IsConnected() const { return isConnect; }
    // Why the last login failed, as the gateway said it; empty when it gave no reason.
    std::string LoginFailure() const;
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
    // The screens' named colours (scene data of the boot scene).
    std::shared_ptr<Palette> palette;
    engine::Ref<Rater> rater;

private:
    void ReadLocalSettings();
    void ApplyMixerVolumes();
    void DiscardConsoleLine(std::string line) { (void)line; }
    void ListenToReplySections();
    void StopListeningToReplySections();
    engine::Routine QuitAfterUpdatePage(std::optional<std::string> url);
    engine::Routine RestartAfterMaintenance();

    engine::Coroutine connectRoutine_;
    bool restartPending_ = false;
    bool listeningReplies_ = false;
    bool listeningConsole_ = false;
};
