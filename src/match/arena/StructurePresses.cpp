// Presses on the towers', portals' and cores' defence colliders: their tooltips, and the
// core's surrender pop-up.
#include "data/PlayerData.h"
#include "engine/Routine.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/MatchDefines.h"
#include "match/session/Round_Manager.h"

namespace {
// Seconds a press on a core must last before its tooltip appears; a release after 0.1 leaves it
// hidden.
constexpr float kCoreTooltipDelay = 0.2f;
// Rounds before which a player may not give up an online match.
constexpr int32_t kSurrenderMinimumRound = 3;

// A missing shop panel counts as closed, so presses still work without one.
bool ShopOpen() {
    const SubMenuPanel* shop = SubMenuPanel::instance.get();
    return shop != nullptr && shop->IsSubMenuDisplayed();
}

void HideTips() {
    if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
        tips->HideToolTips();
    }
}
}  // namespace

void Tower_DefenseCollider::OnMouseDown() {
    if (ShopOpen()) {
        return;
    }
    if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
        tips->ShowToolTipTower(Structure());
    }
}

void Tower_DefenseCollider::OnMouseUp() {
    HideTips();
}

void CoreDefense::OnMouseDown() {
    const Round_Manager* rounds = Round_Manager::Instance();
    // Before the round manager reports a start, a press on a core gives neither tooltip nor
    // surrender pop-up.
    if (ShopOpen() || rounds == nullptr || !rounds->isStarted) {
        return;
    }
    const GameFunctionsController* functions = GameFunctionsController::instance.get();
    if (functions != nullptr && functions->CanShowCoreTooltips()) {
        showToolTip = true;
        // An earlier wait is stopped first, so that quick presses leave one timer running and an
        // old one cannot show the tooltip too early.
        StopCoroutine(tooltipRoutine_);
        tooltipRoutine_ = StartCoroutine(waitBeforeShowToolTip());
    }
    // The pop-up has its own permission and does not wait for the tooltip's delay.
    ShowSurrendPopup();
}

void CoreDefense::ShowSurrendPopup() {
    const GameFunctionsController* functions = GameFunctionsController::instance.get();
    if (functions != nullptr && functions->CanShowCoreSurrenderPopup()) {
        ToggleSurrenderPopup();
    }
}

void CoreDefense::ToggleSurrenderPopup() {
    const CoreScript* structure = GetCore();
    Menu_Manager* menu = Menu_Manager::instance.get();
    if (structure == nullptr || menu == nullptr) {
        return;
    }
    // A second press closes the side's pop-up.
    const size_t index = structure->owner == GameConstants::PLAYER_ID::PLAYER_1 ? 0 : 1;
    engine::GameObject* popup =
        index < menu->surrendPopUp.size() ? menu->surrendPopUp[index].get() : nullptr;
    // Closing comes before the checks on mode, round and end of game, so a pop-up that is already
    // open can still be dismissed when opening one would be refused.
    if (popup != nullptr && popup->activeSelf()) {
        popup->SetActive(false);
        return;
    }
    const GameConstants::GAME_MODE mode = GameConstants::GAME_MODE_CURRENT;
    if (mode == GameConstants::GAME_MODE::REPLAY) {
        return;
    }
    const engine::Ref<PlayerData> player = PlayerData::instance();
    const bool admin = player && player->IsAdmin();
    // Admins and local matches skip both the round limit and the end-of-game check.
    if (!admin && mode != GameConstants::GAME_MODE::LOCAL) {
        const Round_Manager* rounds = Round_Manager::Instance();
        // A missing round manager counts as round 0. With a minimum of 3, rounds 0 to 2 are
        // refused and round 3 is the first allowed.
        const int32_t round = rounds != nullptr ? rounds->roundCounter : 0;
        if (round < MatchDefines::Int("SURREND_MINIMUM_ROUND", kSurrenderMinimumRound) ||
            Base_Manager::IsGameEnded()) {
            return;
        }
    }
    menu->ShowPopUpSurrend(structure->owner);
}

void CoreDefense::OnMouseUp() {
    // Stopping the wait and clearing the flag both keep a short press from showing the tooltip
    // after the release; HideTips handles one already on screen.
    StopCoroutine(tooltipRoutine_);
    showToolTip = false;
    HideTips();
}

engine::Routine CoreDefense::waitBeforeShowToolTip() {
    co_await engine::WaitForSeconds(kCoreTooltipDelay);
    // The flag is read after the wait, because the press may have ended in the meantime.
    if (showToolTip) {
        if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
            tips->ShowToolTipCore(GetCore());
        }
    }
}
