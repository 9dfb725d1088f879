/*
 * Passes turn and round events from the turn logic to PlayerControl and the managers for powers,
 * stacked forces and respawns. Commands do nothing when their target is missing, and the status
 * queries then answer with false or an empty value. The flag set by MarkEndRequested is the one
 * EndRequested reads; it lives in the control, not here, so it is lost if the control is replaced.
 */
#include "match/hosts/MatchTurnHost.h"

#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroRespawn_Checker.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/StackingForceManager.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/session/Round_Manager.h"
#include "ui/effects/FluidLayer.h"

MatchTurnHost& MatchTurnHost::Shared() {
    static MatchTurnHost host;
    return host;
}

std::optional<TurnHost::PLAYER_ID> MatchTurnHost::LocalSide() const {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr ? std::optional{control->player_owner} : std::nullopt;
}

// Goes through player_owner_AI() rather than player_owner, so it can differ from LocalSide.
std::optional<TurnHost::PLAYER_ID> MatchTurnHost::ActingSide() const {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr ? std::optional{control->player_owner_AI()} : std::nullopt;
}

TurnHost::PLAYER_ID MatchTurnHost::OwnerOf(const HeroScript& hero) const {
    return hero.owner;
}

void MatchTurnHost::TintFluid(const engine::Gradient& colors) {
    if (const PlayerControl* control = PlayerControl::Instance()) {
        if (FluidLayer* fluid = control->_fluidLayer.get()) {
            fluid->ChangePlaneColorGradiant(colors);
        }
    }
}

// The arguments are the same for both branches; localTurn just picks which of the control's two
// handlers runs. ChangeRound and StartRound split in the same way.
void MatchTurnHost::SwitchTurn(bool localTurn, float timeBonus, int32_t nbLvlUp,
                               int32_t orientation) {
    if (PlayerControl* control = PlayerControl::Instance()) {
        if (localTurn) {
            control->OnSwitchTurn(timeBonus, nbLvlUp, orientation);
        } else {
            control->OnSwitchTurnOther(timeBonus, nbLvlUp, orientation);
        }
    }
}

void MatchTurnHost::ChangeRound(bool localTurn) {
    if (PlayerControl* control = PlayerControl::Instance()) {
        if (localTurn) {
            control->OnChangeRound();
        } else {
            control->OnChangeRoundOther();
        }
    }
}

void MatchTurnHost::ActivatePendingPowers() {
    if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::Get_Instance()) {
        powers->ActivatePendingPowers();
    }
}

void MatchTurnHost::TakeTurnStartVenom() {
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->TakeTurnStartVenom();
    }
}

void MatchTurnHost::StartRound(bool localTurn) {
    if (PlayerControl* control = PlayerControl::Instance()) {
        if (localTurn) {
            control->OnStartRound();
        } else {
            control->OnStartRoundOther();
        }
    }
}

// With turn PLAYER_1, PLAYER_2's heroes become kinematic, so forces no longer move them, and
// PLAYER_1's become dynamic again. It has to be called anew when the turn passes, since the
// setting stays on the bodies.
void MatchTurnHost::HoldHeroesOffTurn(PLAYER_ID turn) {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    for (const auto& hero : control->globalHeroesScriptList) {
        if (hero) {
            if (engine::Rigidbody2D* body = hero->RigidbodyHero()) {
                body->SetIsKinematic(turn != hero->owner);
            }
        }
    }
}

bool MatchTurnHost::EndRequested() const {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr && control->isEndTurnRequested;
}

// False without a control, so a caller waiting for the spells to finish keeps waiting in that
// case.
bool MatchTurnHost::SpellsFinished() const {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr && control->areAllSpellFinished;
}

void MatchTurnHost::MarkEndRequested() {
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->isEndTurnRequested = true;
    }
}

void MatchTurnHost::CancelRecall() {
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CancelRecall();
    }
}

void MatchTurnHost::DeselectAll() {
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->DeselectHero(true, true, true);
    }
}

void MatchTurnHost::EndTurnReinit(float timeLeft) {
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->EndTurnReinit(timeLeft);
    }
}

void MatchTurnHost::HideLastRange() {
    if (const PlayerControl* control = PlayerControl::Instance()) {
        if (engine::Image* range = control->lastRange.get()) {
            // Disables the image alone; lastRange still refers to it afterwards.
            range->SetEnabled(false);
        }
    }
}

void MatchTurnHost::CheckAllHeroesInactive(const std::string& debug) {
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive(debug, false);
    }
}

std::string MatchTurnHost::DescribeBusy() const {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr ? control->DescribeBusy() : std::string();
}

// True as soon as one hero of either list is respawning. Both lists are walked through pointers,
// which avoids copying them.
bool MatchTurnHost::HeroesReturning() const {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return false;
    }
    for (const auto* list :
         {&control->playerHeroesScriptList(), &control->opponentHeroesScriptList()}) {
        for (const auto& hero : *list) {
            if (hero && hero->isRespawning) {
                return true;
            }
        }
    }
    return false;
}

float MatchTurnHost::ReturnTime() const {
    return HeroRespawn_Checker::kLifeTime;
}

// Tells whether forces are waiting, whereas ReleasingStackedForces tells whether they are being
// processed. A caller that waits for the release to end needs the second query.
bool MatchTurnHost::HasStackedForces() const {
    const StackingForceManager* forces = StackingForceManager::Instance();
    return forces != nullptr && forces->HasStackingForceToProcess();
}

void MatchTurnHost::ReleaseStackedForces() {
    if (StackingForceManager* forces = StackingForceManager::Instance()) {
        forces->ProcessStackedForces();
    }
}

bool MatchTurnHost::ReleasingStackedForces() const {
    const StackingForceManager* forces = StackingForceManager::Instance();
    return forces != nullptr && forces->IsProcessingStackedForces;
}

void MatchTurnHost::StandHeroesOnSpawnPoints() {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    for (const PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        std::vector<HeroScript*> heroes;
        for (const auto& hero : control->heroesScriptList(side)) {
            // Null entries are passed on too, so each hero keeps its place in the list that goes
            // to StandOnSpawnPoints.
            heroes.push_back(hero.get());
        }
        control->StandOnSpawnPoints(side, heroes);
    }
}

// Swaps two heroes of the player's list and returns their new one-based places, the dragged hero's
// first. For A, B, C with dragged 0 and target 2, the list becomes C, B, A and the result is {3,
// 1}. A result of {0, 0} means nothing was swapped, which cannot be mistaken for a place because
// places start at 1.
std::pair<int32_t, int32_t> MatchTurnHost::SwapHeroes(int32_t draggedIndex, int32_t targetIndex) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || draggedIndex == targetIndex) {
        return {0, 0};
    }
    // A copy, so the swap takes effect through SetHeroesScriptList below and not before it.
    PlayerControl::HeroList list = control->playerHeroesScriptList();
    const auto size = static_cast<int32_t>(list.size());
    // Negative values are ruled out here, which the casts to size_t below depend on. An empty list
    // fails this test for any index.
    if (draggedIndex < 0 || targetIndex < 0 || draggedIndex >= size || targetIndex >= size) {
        return {0, 0};
    }
    std::swap(list[static_cast<size_t>(draggedIndex)], list[static_cast<size_t>(targetIndex)]);
    control->SetHeroesScriptList(control->player_owner, list);
    return {targetIndex + 1, draggedIndex + 1};
}
