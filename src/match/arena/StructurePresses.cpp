// Presses on the towers', portals' and cores' defence colliders: their tooltips.
#include "engine/Routine.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Round_Manager.h"

namespace {
constexpr float kCoreTooltipDelay = 0.2f;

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
    if (ShopOpen() || rounds == nullptr || !rounds->isStarted) {
        return;
    }
    const GameFunctionsController* functions = GameFunctionsController::instance.get();
    if (functions != nullptr && functions->CanShowCoreTooltips()) {
        showToolTip = true;
        StopCoroutine(tooltipRoutine_);
        tooltipRoutine_ = StartCoroutine(waitBeforeShowToolTip());
    }
}

void CoreDefense::OnMouseUp() {
    StopCoroutine(tooltipRoutine_);
    showToolTip = false;
    HideTips();
}

engine::Routine CoreDefense::waitBeforeShowToolTip() {
    co_await engine::WaitForSeconds(kCoreTooltipDelay);
    if (showToolTip) {
        if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
            tips->ShowToolTipCore(GetCore());
        }
    }
}
