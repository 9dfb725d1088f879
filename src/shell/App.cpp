// App: the instance, its observers, what it does when created and before the first frame, the
// listeners it owns and the reminders it schedules when the application is paused.

#include "app/shell/App.h"

#include <algorithm>
#include <exception>

#include "app/bus/Messenger.h"
#include "app/services/LocalNotificationHandler.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/ChestDatas.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "data/PlayerDestructionChest.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Input.h"
#include "lobby/ScreenLoading.h"
#include "match/api/MatchEntry.h"
#include "net/DataLoader.h"
#include "net/QGateway.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/Rater.h"

engine::Ref<App> App::Instance;

namespace {

constexpr const char* kDomain = "app";

void RegisterInstanceReset() {
    static const bool registered = [] {
        core::Statics::Register("App::Instance", [] { App::Instance.reset(); });
        return true;
    }();
    (void)registered;
}

// The localised text of `key`, or the text itself when it is no key of the loaded texts.
std::string TextOrKey(const std::string& key) {
    const std::string localised = TextManager::Tr(key, "", std::vector<core::Value>{});
    return localised.empty() ? key : localised;
}

}  // namespace

App::App() {
    RegisterInstanceReset();
}

App::~App() = default;

void App::Awake() {
    Instance = this;
    // Only the first touch counts.
    engine::Input::SetMultiTouchEnabled(false);
    // The particle systems here are their own emitters: there is no effect package whose
    // threading could be set.
}

void App::Start() {
    if (ai) {
        MatchEntry::SetBotActive(true);
    }
    LoadScene("MainMenu", false, true);
    loadFromApp = true;
    isFirstLoad = true;
    StartCoroutine(LoadApp());
    SubscribeRestartListeners();
    QGateway::SetResponseCallbackListener(
        ALERT_PLAYER, QGatewayResponseCallback(this, &App::PopupMessageToPlayer));
    if (!MatchEntry::IsBotActive()) {
        InitRater();
    }
}

void App::OnDestroy() {
    UnsubscribeRestartListeners();
    // The gateway outlives every App: a reply must not reach a destroyed one.
    if (QGateway::instance) {
        auto& replyListeners = QGateway::instance->responseListeners;
        auto it = replyListeners.find(ALERT_PLAYER);
        if (it != replyListeners.end() &&
            it->second == QGatewayResponseCallback(this, &App::PopupMessageToPlayer)) {
            replyListeners.erase(it);
        }
    }
    if (Instance == this) {
        Instance.reset();
    }
}

void App::InitRater() {
    const engine::Ref<GameManager> manager = GameManager::instance();
    if (!manager) {
        return;
    }
    engine::Ref<Rater> rater = manager->rater;
    if (!rater) {
        rater = manager->gameObject()->GetComponent<Rater>();
    }
    if (rater) {
        rater->Init(storePageUrl, storeAppId, supportMail, PRODUCT_NAME);
    }
}

void App::AddListener(AppListener* listener) {
    listeners.push_back(listener);
}

void App::RemoveListener(AppListener* listener) {
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end()) {
        listeners.erase(it);
    }
}

void App::NotifyShowStartScene() {
    const std::vector<AppListener*> observers = listeners;
    for (AppListener* observer : observers) {
        if (observer != nullptr) {
            observer->OnShowStartScene();
        }
    }
}

void App::NotifyStartLoadLevel(int32_t buildIndex, const std::string& sceneName) {
    const std::vector<AppListener*> observers = listeners;
    for (AppListener* observer : observers) {
        if (observer != nullptr) {
            observer->OnStartLoadLevel(buildIndex, sceneName);
        }
    }
}

void App::NotifyLevelLoaded(int32_t buildIndex, const std::string& sceneName) {
    const std::vector<AppListener*> observers = listeners;
    for (AppListener* observer : observers) {
        if (observer != nullptr) {
            observer->OnLevelLoaded(buildIndex, sceneName);
        }
    }
}

void App::PopupMessageToPlayer(const core::Value& data) {
    if (!data.IsTable()) {
        core::Log::Warning(kDomain, "App: an \"alert_player\" section that is not a table");
        return;
    }
    // A message without one of its texts shows that text empty.
    const std::string title = HashtableExtensions::getString(data, "title").value_or("");
    const std::string message = HashtableExtensions::getString(data, "message").value_or("");
    PopupAlert::Show(TextOrKey(title), TextOrKey(message), {}, false, {});
}

void App::OnClikOnConfirmChangeResult() {
    DestroyPlayerData();
}

void App::RelaunchGameAfterLiked() {
    DestroyPlayerData();
}

void App::DestroyPlayerData() {
    // The restart that follows creates a fresh player for the other account.
    if (const engine::Ref<PlayerData> player = PlayerData::instance()) {
        engine::Destroy(player->gameObject());
    }
}

void App::SubscribeRestartListeners() {
    // Once only: after an emptying of the bus the old subscriptions are gone, before it they
    // are removed first.
    UnsubscribeRestartListeners();
    Messenger::AddListener(ON_CLIK_ON_CONFIRM_CHANGE_RESULT, this,
                           &App::OnClikOnConfirmChangeResult);
    Messenger::AddListener(RELAUNCH_GAME_AFTER_LIKED, this, &App::RelaunchGameAfterLiked);
    listeningRestarts_ = true;
}

void App::UnsubscribeRestartListeners() {
    if (!listeningRestarts_) {
        return;
    }
    listeningRestarts_ = false;
    try {
        if (Messenger::eventTable().contains(ON_CLIK_ON_CONFIRM_CHANGE_RESULT.name)) {
            Messenger::RemoveListener(ON_CLIK_ON_CONFIRM_CHANGE_RESULT, this,
                                      &App::OnClikOnConfirmChangeResult);
        }
        if (Messenger::eventTable().contains(RELAUNCH_GAME_AFTER_LIKED.name)) {
            Messenger::RemoveListener(RELAUNCH_GAME_AFTER_LIKED, this,
                                      &App::RelaunchGameAfterLiked);
        }
    } catch (const std::exception& e) {
        // Another listener type under the same name: ours cannot be there.
        core::Log::Warning(kDomain, std::string("App: ") + e.what());
    }
}

void App::OnApplicationPause(bool paused) {
    // Nothing on resume, nor before the start-up has ended.
    if (paused && state == AppState::Loaded) {
        ScheduleReminders();
    }
}

void App::ScheduleReminders() {
    try {
        const auto chestForgotten = [] {
            LocalNotificationHandler::AddLocalNotification(
                "chest_forgotten", GDDefines::GetInt("_LOCAL_NOTIF_CHEST_FORGOTTEN_TIME"),
                TextManager::Tr("_LOCAL_NOTIF_CHEST_FORGOTTEN", ""), PRODUCT_NAME);
        };
        if (ChestDatas::instance().CanOpenChest()) {
            chestForgotten();
        }
        PlayerDestructionChest& destruction = PlayerDestructionChest::instance();
        if (destruction.IsChestAvailable()) {
            if (destruction.GetCurrentNbDestruction() >= destruction.GetNbDestructionRequired()) {
                chestForgotten();
            }
        } else if (const int32_t remaining = destruction.GetRemainingTimeBeforeAvailable();
                   remaining >= 1) {
            LocalNotificationHandler::AddLocalNotification(
                "destruction_chest_available", remaining,
                TextManager::Tr("_LOCAL_NOTIF_DESTRUCTION_CHEST_AVAILABLE", ""), PRODUCT_NAME);
        }
    } catch (const std::exception& e) {
        // A define missing from the server's table: no reminder rather than a half set.
        core::Log::Warning(kDomain, std::string("App: no local reminders: ") + e.what());
    }
}

void App::Register() {
    engine::ComponentRegistry::Register<App>("App")
        .Member("cam", &App::cam)
        .Member("canvas", &App::canvas)
        .Member("loadingAnim", &App::loadingAnim)
        .Member("popupLayer", &App::popupLayer)
        .Member("pushNotificationObject", &App::pushNotificationObject)
        .Member("loadingScreen", &App::loadingScreen)
        .Member("ai", &App::ai)
        .Member("storePageUrl", &App::storePageUrl)
        .Member("storeAppId", &App::storeAppId)
        .Member("supportMail", &App::supportMail);
}

// A picture that did not arrive is fetched again at the next start (the device has no copy of
// it). One that failed is only logged; when all or most did, the player is told, since the
// screens will show empty frames.
void App::ReportPictureFailures(bool toThePlayer) {
    if (picturesFailed <= 0) {
        return;
    }
    core::Log::Warning(kDomain, "App: " + std::to_string(picturesFailed) + " of " +
                                    std::to_string(picturesDownloaded + picturesFailed) +
                                    " pictures could not be downloaded");
    if (toThePlayer && picturesFailed * 2 >= picturesDownloaded + picturesFailed) {
        PopupAlert::Show(
            TextManager::Tr("_TXT_PICTURES_FAILED_TITLE", "Pictures missing"),
            TextManager::Tr("_TXT_PICTURES_FAILED",
                            "{0} of {1} pictures could not be downloaded. They will be downloaded "
                            "again at the next start.",
                            picturesFailed, picturesDownloaded + picturesFailed));
    }
}
