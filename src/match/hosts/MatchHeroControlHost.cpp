/*
 * Answers a hero's questions about local input and the HUD, and passes its requests on to them.
 * Calls go to the current PlayerControl, the tooltip manager or the turn's Player_UI, each fetched
 * anew so that no pointer outlives its scene here. When the object needed is absent, questions
 * give false or null and requests do nothing. The two strike calls differ, since they go to static
 * functions of PlayerControl.
 */
#include "match/hosts/MatchHeroControlHost.h"

#include <algorithm>

#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"

namespace {

// Fetched on each call and possibly null, so callers test the result before using it.
PlayerControl* Control() {
    return PlayerControl::Instance();
}

// The turn's player interface (its end-turn button); null without one.
Player_UI* TurnInterface() {
    Round_Manager* rounds = Round_Manager::instance.get();
    return rounds != nullptr ? rounds->Players_UI.get() : nullptr;
}

}  // namespace

MatchHeroControlHost& MatchHeroControlHost::Shared() {
    static MatchHeroControlHost host;
    return host;
}

// The yes-or-no questions below also give false without a control; ask this to tell a real no from
// a missing control.
bool MatchHeroControlHost::HasPlayerControl() const {
    return Control() != nullptr;
}

bool MatchHeroControlHost::IsLocalPlayer(PLAYER_ID side) const {
    const PlayerControl* control = Control();
    return control != nullptr && control->player_owner == side;
}

bool MatchHeroControlHost::IsPlayerTurn() const {
    const PlayerControl* control = Control();
    return control != nullptr && control->IsPlayerTurn();
}

bool MatchHeroControlHost::IsAdjustingLayers() const {
    const PlayerControl* control = Control();
    return control != nullptr && control->LayerAdjustMode;
}

bool MatchHeroControlHost::IsBeginningTurn() const {
    const PlayerControl* control = Control();
    return control != nullptr && control->isBeginningTurn;
}

bool MatchHeroControlHost::IsRepositioningHeroes() const {
    const PlayerControl* control = Control();
    return control != nullptr && control->isRepositioningHeroes;
}

// Borrowed from the control; null when there is no control, so the caller must check.
engine::Transform* MatchHeroControlHost::MovingHeroContainer() const {
    const PlayerControl* control = Control();
    return control != nullptr ? control->transformMovingHeroContainer.get() : nullptr;
}

void MatchHeroControlHost::HeroesLeaveRest() {
    if (PlayerControl* control = Control()) {
        // Only the flag is lowered; no rest check is run here.
        control->areAllHeroesImmobile = false;
    }
}

void MatchHeroControlHost::OnHeroStopMoving(HeroScript& hero) {
    if (PlayerControl* control = Control()) {
        control->OnHeroStopMoving(&hero);
    }
}

bool MatchHeroControlHost::CheckRemainingAction() {
    PlayerControl* control = Control();
    if (control == nullptr) {
        return false;
    }
    // More than a question: the result is also stored on the control, so whoever reads
    // isRemainingAction later sees this check's outcome. Without a control nothing is stored.
    control->isRemainingAction = control->CheckPossibleAction();
    return control->isRemainingAction;
}

bool MatchHeroControlHost::OpenMoveForStrike(const char* label) {
    // Static, so no instance is looked up and no null check is made at this level.
    return PlayerControl::OpenMoveForStrike(label);
}

void MatchHeroControlHost::CloseMoveOfStrike(bool opened, const char* label) {
    PlayerControl::CloseMoveOfStrike(opened, label);
}

bool MatchHeroControlHost::IsSelectedHero(const engine::GameObject* hero) const {
    const PlayerControl* control = Control();
    // Compares object identity, so two heroes with equal values still count as different.
    return control != nullptr && control->goSelectedHero.get() == hero;
}

bool MatchHeroControlHost::HasSelectedHero() const {
    const PlayerControl* control = Control();
    return control != nullptr && control->goSelectedHero;
}

void MatchHeroControlHost::FocusHero(engine::GameObject* hero) {
    if (PlayerControl* control = Control()) {
        // Writes the field and nothing else, null included; OnHeroFocus is the call that runs the
        // control's own handling.
        control->goHeroFocused = hero;
    }
}

void MatchHeroControlHost::SelectHero(engine::GameObject* hero, bool cancelRecall) {
    PlayerControl* control = Control();
    if (control == nullptr) {
        return;
    }
    if (cancelRecall) {
        // The recall is cancelled before the selection changes, so CancelRecall runs while the
        // control still holds the earlier selection.
        control->CancelRecall();
    }
    control->SelectHero(hero);
}

void MatchHeroControlHost::AnchorAimAtPointer() {
    if (PlayerControl* control = Control()) {
        // The pointer position goes through Scaled before it is stored, so the aim's start is in
        // scaled units and not raw canvas units.
        control->inputStartPosition = control->Scaled(control->PointerCanvasLocal());
    }
}

void MatchHeroControlHost::OnHeroFocus(HeroScript& hero) {
    if (PlayerControl* control = Control()) {
        control->OnHeroFocus(&hero);
    }
}

HeroArrow* MatchHeroControlHost::AimingArrow() const {
    const PlayerControl* control = Control();
    return control != nullptr ? control->goHeroArrow.get() : nullptr;
}

bool MatchHeroControlHost::AnyLocalHeroLaunchable() const {
    const PlayerControl* control = Control();
    if (control == nullptr) {
        return false;
    }
    const PlayerControl::HeroList& local = control->playerHeroesScriptList();
    // Stops at the first hero that can be activated. Empty references are skipped, and an empty
    // list gives false: with one empty entry, one hero that cannot act and one that can, the
    // answer is true.
    return std::any_of(local.begin(), local.end(), [](const engine::Ref<HeroScript>& hero) {
        return hero && hero->canBeActivated;
    });
}

void MatchHeroControlHost::ShowHeroTooltip(HeroScript& hero) {
    if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
        tips->ShowToolTipHero(&hero);
    }
}

void MatchHeroControlHost::HideTooltips() {
    if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
        tips->HideToolTips();
    }
}

void MatchHeroControlHost::PulseEndTurnButton() {
    if (Player_UI* ui = TurnInterface()) {
        ui->IsNextTurnButtonPulsing = true;
    }
}

void MatchHeroControlHost::StopEndTurnButtonPulsing() {
    Player_UI* ui = TurnInterface();
    // The flag raised by PulseEndTurnButton is the guard, so a call with no pulse running leaves
    // the interface alone.
    if (ui != nullptr && ui->IsNextTurnButtonPulsing) {
        ui->StopNextTurnButtonPulsing();
    }
}
