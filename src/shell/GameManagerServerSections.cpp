// GameManager's answers to the server-pushed sections "versionError" and "maintenance".

#include <string_view>

#include <nlohmann/json.hpp>

#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "engine/scene/SceneManager.h"
#include "net/QGateway.h"
#include "platform/DeviceActions.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupManager.h"

#include "app/bus/Messenger.h"

namespace {

constexpr const char* kDomain = "app";

// Lets both handlers read a section without checking its kind first. OnMaintenanceReceived
// dereferences AsTable(), so it needs a table here; an empty one reads as every flag being off,
// which lifts the game and social locks.
core::Value AsTableOrEmpty(const core::Value& data) {
    return data.IsTable() ? data : core::Value::Table();
}

// A lock flag of a maintenance section: the gateway sends the text "1"; the status poll's
// booleans are taken too, or the poll could never lock anything.
bool IsSet(const core::Table& table, std::string_view key) {
    // Only the text "1" and the boolean true count as set. A number 1 or the text "true" reads as
    // not set, so other forms have to be converted first, as OnMaintenanceJSONReceived does.
    const core::Value* value = table.Find(key);
    if (value == nullptr) {
        return false;
    }
    if (value->IsText()) {
        return value->AsText() == "1";
    }
    return value->kind() == core::ValueKind::Bool && value->AsBool();
}

// Accepts more spellings than IsSet and reduces them to a boolean, which IsSet understands: 2, "1"
// and "True" give true, while null, "yes" and a missing key give false.
bool JsonFlag(const nlohmann::ordered_json& object, const char* key) {
    if (!object.is_object()) {
        return false;
    }
    const auto it = object.find(key);
    if (it == object.end()) {
        return false;
    }
    if (it->is_boolean()) {
        return it->get<bool>();
    }
    if (it->is_number()) {
        return it->get<double>() != 0.0;
    }
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        return text == "1" || text == "true" || text == "True";
    }
    return false;
}

void CloseCurrentPopup() {
    if (engine::Ref<Popup> current = PopupManager::current()) {
        current->Close();
    }
}

void QuitNow() {
    platform::DeviceActions::Current().Quit();
}

}  // namespace

void GameManager::ListenToReplySections() {
    QGateway::SetResponseCallbackListener(
        "versionError", QGatewayResponseCallback(this, &GameManager::OnVersionErrorReceived));
    QGateway::SetResponseCallbackListener(
        "maintenance", QGatewayResponseCallback(this, &GameManager::OnMaintenanceReceived));
    listeningReplies_ = true;
}

void GameManager::StopListeningToReplySections() {
    // A copy turned away in Awake never reached ListenToReplySections, so its destruction must not
    // clear the callbacks that the live manager registered.
    if (!listeningReplies_) {
        return;
    }
    listeningReplies_ = false;
    if (QGateway::instance) {
        QGateway::SetResponseCallbackListener("versionError", nullptr);
        QGateway::SetResponseCallbackListener("maintenance", nullptr);
    }
}

// Both tests must pass: plain http fails on its scheme, and an https address still has to be
// accepted by IsAllowedUrl.
bool GameManager::IsOpenableUpdateUrl(const std::string& url) {
    const std::string scheme = platform::DeviceActions::SchemeOf(url);
    return (scheme == "https" || scheme == "market") && platform::DeviceActions::IsAllowedUrl(url);
}

void GameManager::OnVersionErrorReceived(const core::Value& data) {
    const core::Value table = AsTableOrEmpty(data);
    // A section without a message is ignored altogether: no pop-up is shown and the gateway's
    // callback processing is not stopped.
    const std::optional<std::string> msg = HashtableExtensions::getString(table, "msg");
    if (!msg) {
        return;
    }
    QGateway::StopCallbackProcess();
    storeURL = HashtableExtensions::getString(table, "url");

    // The pop-up can outlive the manager, so the callback tests the handle when the player
    // confirms and still quits if the manager is gone. storeURL is read at that moment too, not
    // when the pop-up opens.
    engine::Ref<GameManager> self(this);
    Callback<> confirm([self] {
        if (!self) {
            QuitNow();
            return;
        }
        self->StartCoroutine(self->QuitAfterUpdatePage(self->storeURL));
    });
    PopupAlert* popup =
        PopupAlert::Show(TextManager::Tr("_BAD_VERSION", "Bad Version"), *msg, confirm, true, {});
    // Confirming is the only way on.
    popup->SetActiveCloseButton(false);
}

// Each path ends in QuitNow; the address only decides whether a page is opened first. It is taken
// by value, so the routine keeps its own copy while it waits.
engine::Routine GameManager::QuitAfterUpdatePage(std::optional<std::string> url) {
    if (!url) {
        QuitNow();
        co_return;
    }
    if (!IsOpenableUpdateUrl(*url)) {
        core::Log::Warning(kDomain,
                           "GameManager: the update address is not https nor the "
                           "store's; it is not opened");
        QuitNow();
        co_return;
    }
    platform::DeviceActions::Current().OpenURL(*url);
    // Two frames for the device to hand the address over before the game goes.
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    QuitNow();
}

void GameManager::OnMaintenanceReceived(const core::Value& data) {
    const core::Value table = AsTableOrEmpty(data);
    const core::Table& flags = *table.AsTable();
    const bool all = IsSet(flags, "all");
    const bool game = IsSet(flags, "game");
    const bool social = IsSet(flags, "social");

    // Replies can repeat the section, so the change is broadcast only when the flag differs from
    // the stored one. The field is updated first, so a receiver that reads gameIsLocked sees the
    // new value.
    if (game != gameIsLocked) {
        gameIsLocked = game;
        Messenger::Broadcast(ON_MAINTENANCE_GAME_CHANGE, game);
    }
    if (social != socialIsLocked) {
        socialIsLocked = social;
        Messenger::Broadcast(ON_MAINTENANCE_SOCIAL_CHANGE, social);
    }
    if (all) {
        QGateway::StopCallbackProcess();
        // Every reply carries the section while it lasts: one pop-up and one restart only.
        if (!restartPending_) {
            CloseCurrentPopup();
            PopupBlockAlert::Show(
                TextManager::Tr("_TITLE_MAINTENANCE", "Maintenance"),
                TextManager::Tr("_MSG_MAINTENANCE",
                                "Server is actually in maintenance, please wait a moment.."),
                true);
            restartPending_ = true;
            StartCoroutine(RestartAfterMaintenance());
        }
    }
    // The loop walks a copy, so a listener may add or remove entries from within OnMaintenance
    // without invalidating the iteration. Listeners are told of each section, even when no flag
    // has changed.
    const std::vector<OnMaintenanceListener*> listeners = maintenanceListeners;
    for (OnMaintenanceListener* listener : listeners) {
        listener->OnMaintenance(table);
    }
}

// Turns the polled status into the same table form as a pushed section, so both share one handler.
// "mainmenu" and "webaccess" are not read by that handler itself, only passed on to the listeners.
void GameManager::OnMaintenanceJSONReceived(const nlohmann::ordered_json& jsonObject) {
    core::Value table = core::Value::Table();
    for (const char* key : {"all", "game", "social", "mainmenu", "webaccess"}) {
        table.AsTable()->Set(key, JsonFlag(jsonObject, key));
    }
    OnMaintenanceReceived(table);
}

engine::Routine GameManager::RestartAfterMaintenance() {
    co_await engine::WaitForSeconds(MAINTENANCE_RESTART_SECONDS);
    CloseCurrentPopup();
    // Cleared before the scene loads, so that a maintenance still going on afterwards can show its
    // pop-up and schedule another restart.
    restartPending_ = false;
    // isConnect stays as it is: the restarted start-up does not log in again.
    try {
        engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
    } catch (const std::exception& e) {
        core::Log::Error(kDomain, std::string("GameManager: the restart failed: ") + e.what());
    }
}
