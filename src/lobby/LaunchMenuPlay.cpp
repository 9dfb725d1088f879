// The home screen's play buttons: the ranked and training searches, their waiting state, the
// game-mode windows and the play button's label under maintenance.
#include "app/bus/Messenger.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/CurrencyBalance.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "engine/ui/Image.h"
#include "lobby/LaunchMenu.h"
#include "lobby/api/LobbyLinks.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// Starts and cancels games through LobbyLinks and keeps the play button in line with what is going
// on. A search sets the game up first, then shows the waiting text and notification; the sandbox
// game is paid for before it is set up. Whether the button can be pressed depends on both
// gameButtonsActive and the maintenance lock. The training window is tied to the search: opening
// it cancels the current one, and closing it starts an unranked one.
constexpr const char* kDomain = "lobby";

}  // namespace

void LaunchMenu::Load_Game(bool ranked) {
    Messenger::Broadcast(EVENT_AUTOLOOT);
    LobbyLinks& links = LobbyLinks::Current();
    // During the tutorial no search starts; only the broadcast above has gone out.
    if (links.IsTutorialActive()) {
        return;
    }
    links.SetGame(false, false, ranked);
    // Mode 0 picks the first text of waitingTimeTxtList, for ranked and training searches alike.
    SetWaitingOpponentUIVisible(true, 0);
    ui::SetShown(buttonTraining.get(), true);
    if (buttonTraining) {
        if (auto* button = buttonTraining->GetComponent<engine::Button>()) {
            button->SetInteractable(true);
        }
    }
}

// A price of 0 or less skips payment and needs no player data. Otherwise the game is set up only
// after the balance check and the debit have both succeeded.
void LaunchMenu::Load_GameLocal() {
    const int32_t price = GDDefines::GetInt("GAME_MODE_SANDBOX_PRICE");
    if (price > 0) {
        PlayerData* player = PlayerData::instance().get();
        if (player == nullptr) {
            core::Log::Warning(kDomain, "no player data to pay the training with");
            return;
        }
        engine::Ref<LaunchMenu> self(this);
        // On false this call ends without a debit. The callback starts the whole method over, so
        // the price and the balance are looked at afresh.
        if (!player->CheckCurrency(
                price, CurrencyBalance::TYPE_CURRENCY_SOFT,
                [self] {
                    if (LaunchMenu* menu = self.get()) {
                        menu->Load_GameLocal();
                    }
                },
                BASE_PANEL, true)) {
            return;
        }
        // A refused debit is a purchase that did not happen.
        if (!player->GetSoftCurrencyBalance().ForceChangeBalance(-price)) {
            return;
        }
    }
    LobbyLinks::Current().SetGame(true, false, false);
}

void LaunchMenu::StartAIGame() {
    LobbyLinks::Current().SetGameAI(false);
}

void LaunchMenu::CancelMatchMaking() {
    LobbyLinks::Current().CancelGame();
}

void LaunchMenu::SetInteractableGameButton(bool value) {
    // Stored first because OnMaintenanceGameChanged, called at the end, returns at once while it
    // is false. With value true and the game locked, the button is enabled here and disabled again
    // by that call, which also sets the maintenance label.
    gameButtonsActive = value;
    if (playButton) {
        playButton->SetInteractable(value);
    }
    if (requestChallengeButton) {
        requestChallengeButton->SetInteractable(value && LobbyLinks::Current().IsSocialConnected());
    }
    const GameManager* manager = GameManager::instance().get();
    OnMaintenanceGameChanged(manager != nullptr && manager->GetGameIsLocked());
}

void LaunchMenu::SetPlayLabel(const std::string& key, const std::string& fallback) {
    ui::SetLabel(playButtonTxt, TextManager::Tr(key, fallback));
}

void LaunchMenu::OnMaintenanceGameChanged(bool locked) {
    // While the buttons are switched off, a maintenance change must not enable the play button.
    // The lock is read again when SetInteractableGameButton next runs, so the change is not lost.
    if (!gameButtonsActive) {
        return;
    }
    if (playButton) {
        playButton->SetInteractable(!locked);
    }
    if (locked) {
        SetPlayLabel("_BTN_PVP_MAINTENANCE", "PVP in Maintenance");
    } else {
        SetPlayLabel("_BTN_PVP", "PLAY");
    }
}

void LaunchMenu::SetPlayIconEnabled(bool enabled) {
    if (!playButton || playButton->transform()->childCount() == 0) {
        return;
    }
    if (auto* image =
            playButton->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
        image->SetEnabled(enabled);
    }
}

void LaunchMenu::SetWaitingOpponentUIVisible(bool value, int32_t gameMode) {
    // May be called while the menu is going away, so it stops before touching any scene object.
    if (gameObject() == nullptr || gameObject()->IsDestroyPending() || IsDestroyed()) {
        return;
    }
    ui::SetShown(gameSearchNotif.get(), value);
    if (!value) {
        SetPlayLabel("_BTN_PVP", "PLAY");
        SetPlayIconEnabled(true);
        return;
    }
    // A mode without a waiting text leaves the label and icon as they were, but the search
    // notification has already been shown.
    if (gameMode < 0 || static_cast<size_t>(gameMode) >= waitingTimeTxtList.size()) {
        return;
    }
    if (playButtonTxt) {
        playButtonTxt->SetText(waitingTimeTxtList[static_cast<size_t>(gameMode)]);
    }
    SetPlayIconEnabled(false);
    LobbyLinks& links = LobbyLinks::Current();
    links.SetSearchMode(gameMode);
    // Being switched on is not enough: with an inactive parent the notification is not on screen,
    // and the fade is not started.
    if (gameSearchNotif && gameSearchNotif->activeInHierarchy()) {
        links.ShowSearchNotificationAndFadeOut();
    }
}

void LaunchMenu::OpenChooseGameModeWindow(bool open) {
    ui::SetShown(chooseGameModeWindow.get(), open);
    ui::SetShown(raycastPlayNotif.get(), open);
}

void LaunchMenu::ShowOrHideChooseGameModeWindow() {
    OpenChooseGameModeWindow(!(chooseGameModeWindow && chooseGameModeWindow->activeSelf()));
}

void LaunchMenu::OpenGoInTrainingModeWindow(bool open) {
    // Read before the window changes below, since only a window that was really open starts a
    // search on closing. OpenPanel asks for the closing on each call, and with the window already
    // closed that must start nothing.
    const bool shown = goTrainingModeWindow && goTrainingModeWindow->activeSelf();
    if (shown && !open) {
        Load_Game(false);
    } else if (open) {
        CancelMatchMaking();
    }
    ui::SetShown(goTrainingModeWindow.get(), open);
    // The same object goes with the game-mode window, so closing either window hides it for both.
    ui::SetShown(raycastPlayNotif.get(), open);
}
