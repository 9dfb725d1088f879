// The spell whose quick-time event is on screen, the press noted while it shows, and its
// execution on the release.
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "match/control/ControlHost.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/spells/framework/SpellBase.h"

// Carries a quick-time event from display to execution through two shared fields, currentSpell and
// isClickedCurrentSpell. SetCurrentSpell stores the spell, OnClick notes a press while one is set,
// and ExecuteActiveSpell acts only when both are there.
SpellBase* PlayerControl::GetCurrentSpell() const {
    return currentSpell.get();
}

void PlayerControl::SetCurrentSpell(SpellBase* spell) {
    currentSpell = spell;
    // Dropping the spell drops its noted press as well, so the press cannot trigger a spell set
    // afterwards.
    if (spell == nullptr) {
        isClickedCurrentSpell = false;
    }
}

void PlayerControl::OnClick() {
    if (currentSpell) {
        isClickedCurrentSpell = true;
    }
}

// Returns true only if a spell was executed; without a noted press nothing changes.
bool PlayerControl::ExecuteActiveSpell() {
    SpellBase* spell = currentSpell.get();
    if (!isClickedCurrentSpell || spell == nullptr) {
        return false;
    }
    // This spell only has its feedback released: it is not marked as succeeded here, yet it still
    // reaches the host call and the execution below.
    if (spell->id == HeroSpellsManager::SPELL_DISPERSION) {
        spell->ReleaseQTEFeeback();
    } else if (GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::AI || IsPlayerTurn()) {
        spell->isQTE_Succeeded = true;
        if (engine::GameObject* circle = spell->prefGlowingQTE.get()) {
            if (auto* animator = circle->GetComponent<engine::Animator>()) {
                animator->Play("NoAnim", -1, 0.0f);
            }
            if (engine::Transform* finger = circle->transform()->Find("TapFinger")) {
                finger->gameObject()->SetActive(false);
            }
            if (auto* image = circle->GetComponent<engine::Image>()) {
                image->color = core::Color::white();
            }
        }
        // Releasing the circle also stops its drain.
        spell->ReleaseQTEFeeback();
        if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial()) {
            tutorial->OnQTESuccess(spell);
        }
    }
    if (ControlHost* host = ControlHost::Required("a spell's release")) {
        host->OnSuccessQTE(player_owner, spell);
    }
    spell->OnExecution(nullptr, nullptr);
    return true;
}

// Hides the display only; currentSpell and the noted press stay as they are.
void PlayerControl::HideCurrentSpellQTE() {
    if (SpellBase* spell = currentSpell.get()) {
        spell->HideQTE(true);
    }
}
