/*
 * Gives a hero's set-up, damage, death and return access to the rest of the match. Questions about
 * sides, heroes and spawn points go to PlayerControl, power values to GamePlayEntity_Manager, and
 * spell matters to the manager on the hero itself. Life and death notices go to the items first
 * and the powers second, mostly through one shared helper. Absent managers are tolerated:
 * questions then give null, nullopt, false or zero, and notices skip that listener. The one
 * lasting state is the cache in SpellsOf.
 */
#include "match/hosts/MatchHeroFateHost.h"

#include <algorithm>
#include <unordered_map>

#include "core/Log.h"
#include "engine/CachedComponent.h"
#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/arena/Bush.h"
#include "match/arena/CoreScript.h"
#include "match/arena/VisionCollider.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/attached/ItemMummyParts.h"
#include "match/items/powers/PowerContext.h"
#include "match/items/slots/Player_Items.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/spells/support/SpellKnowledgeTransfer.h"
#include "match/spells/support/SpellTwoFace.h"
#include "match/spells/support/SpellVoraciousWisdom.h"

namespace {

// Maps the hero-side enum to the manager's ids, which keeps those ids out of the hero code. A new
// Power needs its own case here, or it falls through to -1.
int32_t PowerId(HeroFateHost::Power power) {
    switch (power) {
        case HeroFateHost::Power::Attack:
            return GamePlayEntity_Manager::ENTITY_ATTACK;
        case HeroFateHost::Power::CriticalSuperiority:
            return GamePlayEntity_Manager::ENTITY_CRITICAL_SUPERIORITY;
        case HeroFateHost::Power::Resurrection:
            return GamePlayEntity_Manager::ENTITY_RESURRECTION;
        case HeroFateHost::Power::BountyKill:
            return GamePlayEntity_Manager::ENTITY_BOUNTY_KILL;
    }
    return -1;
}

int32_t SpellId(HeroFateHost::Spell spell) {
    // Two-way choice: whatever is not Necromancy becomes Voracious Wisdom, so a third Spell value
    // would need a branch of its own.
    return spell == HeroFateHost::Spell::Necromancy ? HeroSpellsManager::SPELL_NECROMENCY
                                                    : HeroSpellsManager::SPELL_VORACIOUS_WISDOM;
}

GamePlayEntity_Manager* Powers() {
    return GamePlayEntity_Manager::instance.get();
}

// The items, then the powers, each when it is there: both hear a hero's life and death alike.
template <class Call>
void TellItemsThenPowers(const Call& call) {
    if (Player_Items* items = Player_Items::get_Instance()) {
        call(*items);
    }
    if (GamePlayEntity_Manager* powers = Powers()) {
        call(*powers);
    }
}

}  // namespace

MatchHeroFateHost& MatchHeroFateHost::Shared() {
    static MatchHeroFateHost host;
    return host;
}

std::optional<HeroFateHost::PLAYER_ID> MatchHeroFateHost::LocalSide() const {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        // Empty rather than a default side, so a missing registry cannot be mistaken for player 1
        // or player 2.
        return std::nullopt;
    }
    return control->player_owner;
}

std::optional<HeroFateHost::PLAYER_ID> MatchHeroFateHost::OpponentSide() const {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return std::nullopt;
    }
    return control->player_opponent();
}

HeroScript* MatchHeroFateHost::HeroById(int32_t id) const {
    PlayerControl* control = PlayerControl::Instance();
    // The count test comes first so that at() is reached only for a known id; an unknown id gives
    // null.
    if (control == nullptr || control->heroesIDsDict.count(id) == 0) {
        return nullptr;
    }
    return control->heroesIDsDict.at(id).get();
}

const HeroFateHost::HeroList* MatchHeroFateHost::HeroesOf(PLAYER_ID side) const {
    PlayerControl* control = PlayerControl::Instance();
    // Points at the registry's own list, not a copy: later changes to it show through the pointer,
    // and the caller must not keep it beyond the registry.
    return control != nullptr ? &control->heroesScriptList(side) : nullptr;
}

const HeroFateHost::SpawnPoints* MatchHeroFateHost::SpawnPointsOf(PLAYER_ID side) const {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return nullptr;
    }
    // Any side other than PLAYER_1 gets the second player's points.
    return side == PLAYER_ID::PLAYER_1 ? &control->player1Spwaners : &control->player2Spwaners;
}

bool MatchHeroFateHost::SideHasSpell(PLAYER_ID side, Spell spell) const {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return false;
    }
    // Looked up with find, so asking about a side that has no entry does not create one. An entry
    // holding a null list is also answered with false.
    const auto list = control->heroesScriptDict.find(side);
    if (list == control->heroesScriptDict.end() || !list->second) {
        return false;
    }
    const int32_t spellID = SpellId(spell);
    return std::any_of(list->second->begin(), list->second->end(),
                       [&](const engine::Ref<HeroScript>& h) {
                           // Empty hero references and heroes without a spell manager are passed
                           // over, so one hero that has the spell is enough for true.
                           const HeroSpellsManager* spells = h ? h->GetSpellMgr() : nullptr;
                           return spells != nullptr && spells->HasSpell(spellID);
                       });
}

// Returned as a plain Behaviour, so the caller can hold the registry without knowing its type.
engine::Behaviour* MatchHeroFateHost::Registry() const {
    return PlayerControl::Instance();
}

void MatchHeroFateHost::HeroesNoLongerImmobile() {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        // The other methods here pass over a missing registry silently; this one logs it, because
        // the flag below is then never lowered.
        core::Log::Error("heroes", "a hero's return on the device playing the turn: no registry");
        return;
    }
    control->areAllHeroesImmobile = false;
}

void MatchHeroFateHost::ApplyHeroLayer(HeroScript& hero) {
    PlayerControl::ApplyHeroLayer(hero);
}

std::optional<core::Vector3> MatchHeroFateHost::CorePosition(PLAYER_ID side) const {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return std::nullopt;
    }
    const CoreScript* core = control->PlayerCoreScript(side);
    if (core == nullptr) {
        return std::nullopt;
    }
    return core->transform()->position();
}

void MatchHeroFateHost::LeaveBush(HeroScript& hero) {
    if (Bush* standing = hero.bush.get()) {
        // Feeds the hero's collider to the bush's own trigger handler, so leaving this way runs
        // the same code as a physics exit.
        standing->OnTriggerExit2D(hero.circleCollider());
    }
}

void MatchHeroFateHost::ReleaseSight(engine::GameObject& sight) {
    if (auto* circle = sight.GetComponent<VisionCollider>()) {
        circle->ToDoBeforeDesactivation();
    }
}

bool MatchHeroFateHost::PowerActive(Power power, PLAYER_ID side) const {
    const GamePlayEntity_Manager* powers = Powers();
    return powers != nullptr && powers->HasEntityActive_WithOwner(PowerId(power), side);
}

int32_t MatchHeroFateHost::AttackPowerValue(PLAYER_ID side) const {
    const GamePlayEntity_Manager* powers = Powers();
    // Zero is neutral for a value that is added; the critical chance and the extra gold below fall
    // back to zero likewise.
    return powers != nullptr ? powers->AttackValue(side) : 0;
}

float MatchHeroFateHost::CriticalHitChance(HeroScript& striker) const {
    const GamePlayEntity_Manager* powers = Powers();
    return powers != nullptr ? powers->RequestCriticalHitChanceOnHero(&striker) : 0.0f;
}

int32_t MatchHeroFateHost::ExtraGoldPerKill(PLAYER_ID side) const {
    const GamePlayEntity_Manager* powers = Powers();
    return powers != nullptr ? powers->ExtraGoldPerKill(side) : 0;
}

void MatchHeroFateHost::ShowPowerOnBoard(Power power, const std::string& what) {
    powerctx::ShowOnBoard(PowerId(power), what);
}

void MatchHeroFateHost::OnHeroHPChanged(HeroScript& hero) {
    TellItemsThenPowers([&](auto& listener) { listener.OnHeroHPChanged(&hero); });
}

void MatchHeroFateHost::OnHitOpponent(HeroScript* striker, HeroScript& struck) {
    // The striker is passed on as a pointer and may be null, so both listeners have to accept a
    // hit without one; OnKill does the same with its killer.
    TellItemsThenPowers([&](auto& listener) { listener.OnHitOpponent(striker, &struck); });
}

void MatchHeroFateHost::OnHeroLoseHP(HeroScript& hero, int32_t hpBefore) {
    TellItemsThenPowers([&](auto& listener) { listener.OnHeroLoseHP(&hero, hpBefore); });
}

void MatchHeroFateHost::OnKill(HeroScript* killer, HeroScript& dead,
                               const std::vector<int32_t>& assistIds) {
    TellItemsThenPowers([&](auto& listener) { listener.OnKill(killer, &dead, assistIds); });
}

void MatchHeroFateHost::OnHeroDead(HeroScript& hero) {
    TellItemsThenPowers([&](auto& listener) { listener.OnDead(&hero); });
}

// Written out instead of using the shared helper because the item method has a different name and
// the powers get two calls. The order is items, then the opponent's notice, then the hero's own.
void MatchHeroFateHost::OnHeroResurrection(HeroScript& hero) {
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHereoResurrection(&hero);
    }
    if (GamePlayEntity_Manager* powers = Powers()) {
        powers->OnOpponnentHeroResurrection(&hero);
        powers->OnHeroResurrection(&hero);
    }
}

void MatchHeroFateHost::OnHeroColliderDisabled(HeroScript& hero) {
    TellItemsThenPowers([&](auto& listener) { listener.OnHeroColliderDisabled(&hero); });
}

void MatchHeroFateHost::StrikeBackSpikes(HeroScript& spiked) {
    ItemMummySpikes::StrikeBackOn(spiked, "Animated_Graphics_Container/Animated_Graphics",
                                  "RetaliationFeedback");
}

HeroSpellsManager* MatchHeroFateHost::SpellsOf(const HeroScript& hero) const {
    // Asked many times a frame: each hero's manager is remembered here, by the hero. An entry
    // left by a hero gone is harmless: a remembered manager counts only while it lives on the
    // asking hero's own object.
    static std::unordered_map<const HeroScript*, engine::CachedComponent<HeroSpellsManager>> known;
    // The first question for a hero creates an empty entry, and Get then does the lookup on the
    // hero's object. The object is dereferenced, so the hero must still have one.
    return known[&hero].Get(*hero.gameObject());
}

void MatchHeroFateHost::AddHeroSpells(HeroScript& hero, int32_t spell1, int32_t spell2) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        // Added in argument order, spell1 before spell2; without a manager neither is added.
        spells->AddSpell(spell1, &hero);
        spells->AddSpell(spell2, &hero);
    }
}

void MatchHeroFateHost::WearTwoFaceClover(HeroScript& hero) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        // GetSpellByID gives a base pointer. The cast yields null both for a hero without the
        // spell and for a spell of another class, so one test covers both.
        if (auto* twoFace = dynamic_cast<SpellTwoFace*>(
                spells->GetSpellByID(HeroSpellsManager::SPELL_TWO_FACE))) {
            twoFace->OnReplaceHeroSetImage();
        }
    }
}

void MatchHeroFateHost::OnSpellsDead(HeroScript& hero) {
    if (HeroSpellsManager* spells = hero.GetSpellMgr()) {
        spells->OnDead();
    }
}

bool MatchHeroFateHost::ConcentrationAbsorbs(HeroScript& hero, HeroScript* source, int32_t damage) {
    HeroSpellsManager* spells = hero.GetSpellMgr();
    if (spells == nullptr) {
        return false;
    }
    // The spells hear of the hit before the question is put, so the answer includes any change
    // this damage caused. That also makes the call more than a query: calling it twice for one hit
    // reports the damage twice.
    spells->OnHeroReceivedDamage(source, damage);
    const SpellBase* concentration = spells->GetSpellByID(HeroSpellsManager::SPELL_CONCENTRATION);
    // Only a hero that has the spell, and whose spell is absorbing right now, gives true.
    return concentration != nullptr && concentration->IsAbsorbingDamage();
}

void MatchHeroFateHost::StockLinkedDamage(HeroScript& hero, int32_t damage) {
    for (SpellKnowledgeTransferLink* link : SpellKnowledgeTransferLink::LinksOn(hero)) {
        // Each link receives the full damage, not a share: with two links holding 0 and 3, a hit
        // of 4 leaves 4 and 7. Without links nothing is stored.
        link->damageStocked += damage;
    }
}

void MatchHeroFateHost::OnLinkedHeroDeath(HeroScript& hero) {
    // A linked ally's death pays the link's owner first.
    for (SpellKnowledgeTransferLink* link : SpellKnowledgeTransferLink::LinksOn(hero)) {
        link->OnTargetLinkedDeath();
    }
}

void MatchHeroFateHost::OnHeroLostLevels(HeroScript& hero, int32_t levels) {
    for (const auto& effect : hero.GetSpellEffectMgr().GetSpellEffects(
             HeroSpellsEffectManager::SPELL_EFFECT_VORACIOUS_WISDOM_LEVEL_UPS)) {
        // The effect sits on the hero who lost levels, while the spell to tell belongs to the
        // effect's owner. If the owner is gone or is another kind of spell, the cast gives null
        // and that effect is skipped.
        if (auto* wisdom = dynamic_cast<SpellVoraciousWisdom*>(effect->spellOwner.get())) {
            wisdom->OnHeroLostLevels(hero, levels);
        }
    }
}
