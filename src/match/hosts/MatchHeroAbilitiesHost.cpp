/*
 * Spreads a hero's events over up to three receivers: the hero's own spell manager, the item slots
 * and the powers. Each receiver is looked up and tested on its own, so a missing one does not stop
 * the others. Queries return a neutral answer when their receiver is missing. The order of the
 * receivers differs between methods, and a later one sees whatever an earlier one changed on the
 * hero.
 */
#include "match/hosts/MatchHeroAbilitiesHost.h"

#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellBase.h"

namespace {

// Read anew on each call instead of being kept, so the result may be null and has to be tested by
// the caller.
GamePlayEntity_Manager* Powers() {
    return GamePlayEntity_Manager::instance.get();
}

// Without the powers' manager no power counts as active, which makes IsCamouflaged and
// HasEnergyRecovery answer false.
bool PowerActive(int32_t power, GameConstants::PLAYER_ID side) {
    const GamePlayEntity_Manager* powers = Powers();
    return powers != nullptr && powers->HasEntityActive_WithOwner(power, side);
}

}  // namespace

MatchHeroAbilitiesHost& MatchHeroAbilitiesHost::Shared() {
    static MatchHeroAbilitiesHost host;
    return host;
}

// The breakQTE flag goes to the spells alone; items and powers get the hero and the collision. The
// spells act first.
void MatchHeroAbilitiesHost::OnCollide(HeroScript& hero, const engine::Collision2D& collision,
                                       bool breakQTE) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnCollide(collision, breakQTE);
    }
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnCollide(&hero, collision);
    }
    if (GamePlayEntity_Manager* powers = Powers()) {
        powers->OnCollide(&hero, collision);
    }
}

// Tells items and powers only; the spell managers of the two heroes are not called. The striker
// comes first in both calls, so the arguments must not be swapped.
void MatchHeroAbilitiesHost::OnHeroesCollideReplay(HeroScript& striker, HeroScript& struck) {
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroesCollideReplay(&striker, &struck);
    }
    if (GamePlayEntity_Manager* powers = Powers()) {
        powers->OnHeroesCollideReplay(&striker, &struck);
    }
}

void MatchHeroAbilitiesHost::OnMove(HeroScript& hero) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnMove();
    }
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnMove(&hero);
    }
    if (GamePlayEntity_Manager* powers = Powers()) {
        powers->OnMove(&hero);
    }
}

// Here the spells come last, after items and powers, while OnMove and OnEndMove call them first.
// Keep this in mind before merging the methods into one helper.
void MatchHeroAbilitiesHost::OnMovement(HeroScript& hero, core::Vector2 from, core::Vector2 to) {
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnMovement(&hero, from, to);
    }
    if (GamePlayEntity_Manager* powers = Powers()) {
        powers->OnMovement(&hero, from, to);
    }
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnMovement(from, to);
    }
}

void MatchHeroAbilitiesHost::OnEndMove(HeroScript& hero) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnEndMove();
    }
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnEndMove(&hero);
    }
    if (GamePlayEntity_Manager* powers = Powers()) {
        powers->OnEndMove(&hero);
    }
}

// Goes to items and powers; the hero's spells are not told of the change.
void MatchHeroAbilitiesHost::OnHeroSetVisibility(HeroScript& hero, bool visible) {
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroSetVisibility(&hero, visible);
    }
    if (GamePlayEntity_Manager* powers = Powers()) {
        powers->OnHeroSetVisibility(&hero, visible);
    }
}

void MatchHeroAbilitiesHost::OnSpellsUpdate(HeroScript& hero) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnUpdate();
    }
}

void MatchHeroAbilitiesHost::OnSpellsBeginTurn(HeroScript& hero) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnBeginTurn();
    }
}

void MatchHeroAbilitiesHost::OnColliderRadius(HeroScript& hero, float radius) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnHeroRefreshColliderRadius(radius);
    }
}

// Target and args are handed on as they came, without a null test here. For a hero without a spell
// manager the call is dropped silently.
void MatchHeroAbilitiesHost::ExecuteSpell(HeroScript& hero, int32_t spellID,
                                          GoColliderIndexed* target, const RecordArgs* args) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->ExecuteSpell(spellID, target, args);
    }
}

void MatchHeroAbilitiesHost::ResetSpells(HeroScript& hero) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->ResetSpells();
    }
}

// The value -1 stands for a hero without a spell manager. It is not 0 or false, so the result must
// not be tested as a plain yes or no.
int32_t MatchHeroAbilitiesHost::SpellInProgress(const HeroScript& hero) const {
    const HeroSpellsManager* spells = hero.GetSpellMgr();
    return spells != nullptr ? spells->HasSpellInProgress() : -1;
}

bool MatchHeroAbilitiesHost::HasSpellActive(const HeroScript& hero) const {
    const HeroSpellsManager* spells = hero.GetSpellMgr();
    return spells != nullptr && spells->HasSpellActive();
}

bool MatchHeroAbilitiesHost::IsSporeSpell(int32_t spellID) const {
    return spellID == HeroSpellsManager::SPELL_SPORE;
}

// Hides the QTE of the spells already activated, then gives the hero the two octopus spells. The
// earlier spells stay in the manager.
void MatchHeroAbilitiesHost::TakeOctopusSpells(HeroScript& hero) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        for (SpellBase* spell : spells->Spells()) {
            if (spell->isActivated) {
                spell->HideQTE(true);
            }
        }
        // Added after the loop, so the two new spells do not pass through the hiding step and the
        // list is not extended while it is being walked.
        spells->AddSpell(HeroSpellsManager::SPELL_OCTOPUS_BLACK_VENOM, &hero);
        spells->AddSpell(HeroSpellsManager::SPELL_OCTOPUS_DEADLY_GRIP, &hero);
    }
}

void MatchHeroAbilitiesHost::OnOctopusRemove(HeroScript& hero) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnOctopusRemove(&hero);
    }
}

// Removes the same two ids that TakeOctopusSpells adds, so a change to one list has to be made in
// the other. OnOctopusRemove is a separate notice and is not sent from here.
void MatchHeroAbilitiesHost::DropOctopusSpells(HeroScript& hero) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->RemoveSpell(HeroSpellsManager::SPELL_OCTOPUS_BLACK_VENOM);
        spells->RemoveSpell(HeroSpellsManager::SPELL_OCTOPUS_DEADLY_GRIP);
    }
}

bool MatchHeroAbilitiesHost::IsCamouflaged(PLAYER_ID side) const {
    return PowerActive(GamePlayEntity_Manager::ENTITY_CAMOUFLAGE, side);
}

bool MatchHeroAbilitiesHost::HasEnergyRecovery(PLAYER_ID side) const {
    return PowerActive(GamePlayEntity_Manager::ENTITY_ENERGY_RECOVERY, side);
}

// Reaches the powers alone; neither items nor spells take part in this check.
void MatchHeroAbilitiesHost::OnCheckNextMove(HeroScript& hero) {
    if (GamePlayEntity_Manager* powers = Powers()) {
        powers->OnCheckNextMove(&hero);
    }
}

// The count comes from the powers, and 0 means no extra move, which is also the answer when there
// is no powers' manager.
int32_t MatchHeroAbilitiesHost::ExtraMoves(HeroScript& hero) const {
    const GamePlayEntity_Manager* powers = Powers();
    return powers != nullptr ? powers->CheckIfHeroHasAnExtraMove(&hero) : 0;
}
