// The manager's exchanges with the server: the mode, the progress updates and the skip.

#include <exception>
#include <string>

#include "app/shell/GameManager.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "core/TextForm.h"
#include "data/ChestDatas.h"
#include "engine/scene/SceneManager.h"
#include "net/ConnectManager.h"
#include "net/QGateway.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMatchLinks.h"

namespace {

using HT = HashtableExtensions;

constexpr const char* kDomain = "tutorial";

// "success" read as text and parsed as a boolean; anything unreadable is a failure.
bool Succeeded(const core::Value& reply) {
    if (!reply.IsTable()) {
        return false;
    }
    try {
        return HT::getBool(reply, "success");
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// ---- Mode selection ----

void TutorialManager::SelectTutorialMode(int32_t mode) {
    tutorialMode = mode;
    modeAttempts = 0;
    SendSelectMode();
}

void TutorialManager::SendSelectMode() {
    ++modeAttempts;
    QGateway::ExecuteWithCallback(
        "PlayerGateway_selectTutorialMode", core::Value::Table({{"mode", tutorialMode}}),
        [self = engine::Ref<TutorialManager>(this)](const core::Value& reply) {
            if (TutorialManager* manager = self.get()) {
                manager->OnSelectModeReply(reply);
            }
        });
}

void TutorialManager::OnSelectModeReply(const core::Value& reply) {
    if (!reply.IsTable()) {
        core::Log::Warning(kDomain, "the tutorial mode was not agreed: " + core::ToText(reply));
        return;
    }
    if (Succeeded(reply)) {
        ExecuteTutorial();
        return;
    }
    // A refusal is asked again after a pause, a few times, rather than at once without end.
    if (modeAttempts >= MODE_SELECTION_ATTEMPTS) {
        core::Log::Warning(kDomain, "the server refused the tutorial mode " +
                                        std::to_string(modeAttempts) + " times: no tutorial");
        return;
    }
    StartCoroutine(SelectModeLater());
}

engine::Routine TutorialManager::SelectModeLater() {
    co_await engine::WaitForSeconds(MODE_RESEND_SECONDS);
    SendSelectMode();
}

// ---- Progress ----

core::Value TutorialManager::ProgressUpdate::Args() const {
    core::Value args = core::Value::Table({{"step", step}});
    if (finished) {
        args.AsTable()->Set("finished", true);
    }
    if (endGameId > 0) {
        args.AsTable()->Set("end_game_id", endGameId);
    }
    return args;
}

void TutorialManager::SendProgress(const ProgressUpdate& update, int32_t serial) {
    QGateway::ExecuteWithCallback(
        "PlayerGateway_updatePlayerTutorial", update.Args(),
        [self = engine::Ref<TutorialManager>(this), update, serial](const core::Value& reply) {
            if (TutorialManager* manager = self.get()) {
                manager->OnProgressReply(update, serial, reply);
            }
        });
}

void TutorialManager::OnProgressReply(const ProgressUpdate& update, int32_t serial,
                                      const core::Value& reply) {
    const bool firstReply = serial != repliedSerial;
    repliedSerial = serial;
    if (reply.IsTable() && HT::isSet(reply, "chest_reward")) {
        try {
            ChestDatas::instance().SetWinChest(HT::getInt(reply, "chest_reward"));
        } catch (const std::exception& e) {
            core::Log::Warning(kDomain, std::string("chest_reward: ") + e.what());
        }
    }
    // The result screen does not wait for the server: its buttons come with the first reply
    // of each update, whatever it says.
    if (firstReply) {
        TutorialMatchLinks::ShowResultButtons();
    }
    if (reply.IsTable()) {
        return;
    }
    // Lost progress would put the player back a step at the next start: the update goes again
    // until the server answers with a table, unless a newer update has replaced it.
    core::Log::Warning(kDomain, "the tutorial progress was not recorded: " + core::ToText(reply));
    if (serial == progressSerial && gameObject() != nullptr && gameObject()->activeInHierarchy()) {
        StartCoroutine(ResendProgressLater(update, serial));
    }
}

engine::Routine TutorialManager::ResendProgressLater(ProgressUpdate update, int32_t serial) {
    co_await engine::WaitForSeconds(PROGRESS_RESEND_SECONDS);
    if (serial == progressSerial) {
        SendProgress(update, serial);
    }
}

// ---- Skip ----

void TutorialManager::SkipTutorial() {
    Stop();
    currentStep = -1;
    QGateway::ExecuteWithCallback(
        "PlayerGateway_skipTutorial", core::Value::Table(), [](const core::Value& reply) {
            if (!Succeeded(reply)) {
                core::Log::Warning(kDomain,
                                   "the server did not skip the "
                                   "tutorial: " +
                                       core::ToText(reply));
                return;
            }
            if (const engine::Ref<GameManager> game = GameManager::instance()) {
                game->SetConnected(false);
                if (ConnectManager* session = game->connectManager.get()) {
                    session->gameServicesConnection = true;
                }
            }
            try {
                engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
            } catch (const std::exception& e) {
                core::Log::Error(kDomain, std::string("the restart failed: ") + e.what());
            }
        });
}
