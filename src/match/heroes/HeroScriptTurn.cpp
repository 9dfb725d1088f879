// The hero at the turn boundaries: the switch of turn counts its alterations and effects down
// and forgets old attackers; the start of a turn wakes its spells; the black venom's loss once
// the switch has counted down; the one buff slot that jungle camps and portals fill; the
// octopus form.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/pictures/GameSpriteManager.h"
#include "app/pools/Material_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/MissingPiece.h"
#include "engine/ui/Image.h"
#include "match/heroes/HeroAbilitiesHost.h"
#include "match/heroes/HeroControlHost.h"
#include "match/heroes/HeroDefines.h"
#include "match/heroes/HeroRestHost.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/feedback/HeroStats.h"
#include "match/session/MatchLayers.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveRecordFormat.h"

namespace {

// Moves a hero's state across turns and swaps its buff and its form. A switch of turn counts the
// effects down, and the venom's loss depends on what is left of them. One buff fills the slot at a
// time: adding one removes the old one, whose ending restores the plain material, and only then
// puts the new one in. The octopus form saves the hero's row, overwrites it and initialises the
// hero again from it, and its cancellation reads the saved row back. Work on spells is handed to
// HeroAbilitiesHost and left out when that is absent.
GameSpriteManager::SpritePtr BuffSprite(const GameSpriteManager& sprites, const std::string& name) {
    const std::pair<const char*, GameSpriteManager::SpritePtr GameSpriteManager::*> table[] = {
        {"buff_dot", &GameSpriteManager::buff_dot},
        {"buff_retaliation", &GameSpriteManager::buff_retaliation},
        {"buff_attackRange", &GameSpriteManager::buff_attackRange},
        {"buff_dot_scorched", &GameSpriteManager::buff_dot_scorched},
        {"buff_retaliation_scorched", &GameSpriteManager::buff_retaliation_scorched},
        {"buff_attackRange_scorched", &GameSpriteManager::buff_attackRange_scorched},
        {"buff_portal_regen", &GameSpriteManager::buff_portal_regen},
        {"buff_portal_lifesteal", &GameSpriteManager::buff_portal_lifesteal},
    };
    for (const auto& [key, member] : table) {
        if (name == key) {
            return sprites.*member;
        }
    }
    return nullptr;
}

}  // namespace

void HeroScript::OnSwitchTurn(int32_t roundCounter) {
    GoCIRoundBased::OnSwitchTurn(roundCounter);
    heroAlterationMgr.OnSwitchTurn(roundCounter);
    spellEffectMgr.OnSwitchTurn(roundCounter);
    const Round_Manager* rounds = Round_Manager::Instance();
    // The manager's own count wins for the age of the hits; the argument stands in only when there
    // is no manager.
    const int32_t r = rounds != nullptr ? rounds->roundCounter : roundCounter;
    std::vector<int32_t> old;
    for (const auto& [hitRound, ids] : assistHeroes) {
        (void)ids;
        // A hit counts for its own round and the two after it: in round 7 a hit of round 5 is kept
        // (2), one of round 4 is dropped (3).
        if (r - hitRound > 2) {
            old.push_back(hitRound);
        }
    }
    // Erasing inside the loop over assistHeroes would invalidate the iterator it stands on, so the
    // rounds are gathered first.
    for (int32_t hitRound : old) {
        assistHeroes.erase(hitRound);
    }
    bounceCount = 0;
    nextHitCriticalMultiplier = 0;
}

void HeroScript::OnBeginTurn() {
    // Done ahead of the tutorial check, so a hero the tutorial has disabled loses its mark too.
    // The child is looked up by name only when no image is linked.
    if (engine::Image* mark = targetImage.get()) {
        mark->gameObject()->SetActive(false);
    } else if (engine::Transform* target = transform()->Find("Target")) {
        target->gameObject()->SetActive(false);
    }
    if (const MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial();
        tutorial != nullptr && tutorial->IsDisabled(this)) {
        return;
    }
    firstMove = true;
    if (HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's start of turn")) {
        abilities->OnSpellsBeginTurn(*this);
    }
}

void HeroScript::TakeTurnStartVenom() {
    if (const MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial();
        tutorial != nullptr && tutorial->IsDisabled(this)) {
        return;
    }
    HeroControlHost* control = HeroControlHost::Required("the black venom's loss");
    // The effect is asked for at this moment, so a venom that the switch has already counted out
    // costs nothing.
    if (control == nullptr || !control->IsPlayerTurn() ||
        !spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_BLACK_VENOM)) {
        return;
    }
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync != nullptr) {
        sync->Start_Sampler("Begin Turn HeroScript : Black Venom");
    }
    const int32_t damage = HeroDefines::Int("SPELL_BLACK_VENOM_DAMAGE", 0);
    const core::Vector3 at = transform()->localPosition();
    LoseHPRecorded(damage, this, "Begin Turn HeroScript : Black Venom", core::Vector2(at));
    // The answer is not used here; the check is run for its own effects, with false where
    // CanBeSelectedNow passes true.
    if (HeroRestHost* rest = HeroRestHost::Required("the black venom's damage")) {
        rest->CheckAllHeroesInactive("", false);
    }
    if (engine::Transform* venom = transform()->Find(
            "Animated_Graphics_Container/Animated_Graphics/SpellEffect/BlackVenom")) {
        if (venom->childCount() > 0) {
            venom->GetChild(0)->gameObject()->SetActive(true);
        }
    }
}

// --- the buff slot ---

void HeroScript::SetHeroMaterial(bool buffed) {
    engine::CircleCollider2D* circle = circleCollider();
    if (circle == nullptr) {
        return;
    }
    Material_Manager* materials = Material_Manager::Instance.get();
    const int32_t key =
        buffed ? Material_Manager::BUFFED_HERO_PHYSIC_MAT : Material_Manager::HERO_PHYSIC_MAT;
    Material_Manager::PhysicsMaterialPtr material =
        materials != nullptr && static_cast<size_t>(key) < materials->physicalsMaterials2D.size()
            ? materials->getPhysicalMaterial2D(key)
            : nullptr;
    // The match scene places both; a scene without them (a test's) leaves the hero its own.
    if (material == nullptr && materials != nullptr) {
        engine::WarnMissingPiece(materials->gameObject(),
                                 buffed ? "Buffed_Hero_physicMat" : "Hero_physicMat");
    }
    if (material != nullptr) {
        circle->SetSharedMaterial(std::move(material));
        // The plain material is every hero's: the hero's own catalogue bounce comes back on a
        // copy of its own, as at its start (see docs/heroes.md), never on the shared one.
        if (!buffed && circle->bounciness() != initialBounciness) {
            // With an own bounce of 0.8 and a shared 0.6, the copy gets 0.8 and the other heroes
            // keep 0.6; when the two are equal no copy is made.
            circle->material()->SetBounciness(initialBounciness);
        }
    }
    heroPhysicMaterialBuffed = buffed;
}

void HeroScript::AddNonCumulableAlteration(ALTERATION_TYPES _alterationTypeID,
                                           int32_t _roundCounter, bool _isScorched) {
    // A plain buff ends the scorched state, which ShowJungleBuff would otherwise turn into a
    // scorched icon and StrikeJungleBuffs into a healing wave.
    if (spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_SCORCHED_JUNGLE) &&
        !_isScorched) {
        spellEffectMgr.RemoveEffectWithSpellEffectID(
            HeroSpellsEffectManager::SPELL_EFFECT_SCORCHED_JUNGLE, true);
    }
    if (currentNonCumulableAlteration) {
        // Its remove hook empties the slot and restores the plain material.
        const HeroAlterationMgr::SpecialPtr old = currentNonCumulableAlteration;
        heroAlterationMgr.RemoveAlterationSpecial(old);
    }
    // Filled only after the removal, because EndEffect_NonCumulableAlteration resets the slot and
    // would wipe out a new buff put there earlier. The buffed material is set after it for the
    // same reason.
    currentNonCumulableAlteration =
        heroAlterationMgr.AddAlterationSpecial(_alterationTypeID, _roundCounter);
    SetHeroMaterial(true);
}

// The extra move ends with the buff, whether or not it was used. The scale is left alone while the
// hero is moving.
void HeroScript::EndEffect_NonCumulableAlteration() {
    specialAltMoveSup = false;
    if (!isMoving) {
        RefreshLocalScale(-1);
    }
    currentNonCumulableAlteration.reset();
    SetHeroMaterial(false);
}

void HeroScript::RemoveAllBuff() {
    heroAlterationMgr.RemoveAllAlterations();
}

void HeroScript::RemoveJungleAndPortalBuff() {
    heroAlterationMgr.RemoveJungleAndPortalBuff();
}

// The three jungle buffs go through ShowJungleBuff and the two portal ones straight to ShowBuff,
// because the picture table has scorched variants only for the jungle names.
void HeroScript::Jungle_RetaliationBuff_Added() {
    ShowJungleBuff("buff_retaliation");
}

void HeroScript::Jungle_DotBuff_Added() {
    ShowJungleBuff("buff_dot");
}

void HeroScript::Jungle_AttackRangeBuff_Added() {
    ShowJungleBuff("buff_attackRange");
}

void HeroScript::Portal_BuffRegen_Added() {
    ShowBuff("buff_portal_regen");
}

void HeroScript::Portal_BuffLifeSteal_Added() {
    ShowBuff("buff_portal_lifesteal");
}

void HeroScript::ShowJungleBuff(const std::string& sprite) {
    const bool scorched =
        spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_SCORCHED_JUNGLE);
    ShowBuff(scorched ? sprite + "_scorched" : sprite);
}

void HeroScript::ShowBuff(const std::string& sprite) {
    // Worth one more move: GetCountMove adds 1 while this is set, and CheckNextMove lets the hero
    // move again, clearing the flag if the hero was playing or had been moved by the player.
    specialAltMoveSup = true;
    buffSprite = sprite;
    if (engine::Image* icon = buffImage.get()) {
        const GameSpriteManager* sprites = GameSpriteManager::instance.get();
        icon->sprite = sprites != nullptr ? BuffSprite(*sprites, sprite) : nullptr;
        if (sprites == nullptr) {
            engine::WarnMissingPiece(gameObject(), "GameSpriteManager in its scene (buff icons)");
        } else if (icon->sprite == nullptr) {
            engine::WarnMissingPiece(sprites->gameObject(), "sprite " + sprite);
        }
        icon->gameObject()->SetActive(true);
    } else {
        engine::WarnMissingPiece(
            gameObject(),
            "child \"Animated_Graphics_Container/Animated_Graphics/BuffImage\" "
            "with an Image");
    }
    if (!isMoving) {
        RefreshLocalScale(-1);
    }
}

// Takes back what ShowBuff set and then ends the slot's buff; EndEffect_NonCumulableAlteration
// alone would leave the icon showing.
void HeroScript::Map_Buff_Removed() {
    if (engine::Image* icon = buffImage.get()) {
        icon->gameObject()->SetActive(false);
    }
    buffSprite.clear();
    EndEffect_NonCumulableAlteration();
}

void HeroScript::ShowAddAlterationBreakQTE() {
    // The handle holds a single armour: without this release a second call would overwrite it and
    // the first armour would not return to the pool.
    ShowRemoveAlterationBreakQTE();
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool == nullptr) {
        return;
    }
    engine::GameObject* armour = pool->GetGO(Prefabs_Container::PREFAB_ITEM_ARMOR,
                                             transform()->position(), core::Quaternion::Identity());
    if (armour != nullptr) {
        effectBreakQTE = engine::Ref<engine::GameObject>(armour);
        if (engine::GameObject* container = GetSpellEffectContainer()) {
            armour->transform()->SetParent(container->transform());
        }
    }
}

void HeroScript::ShowRemoveAlterationBreakQTE() {
    engine::GameObject* armour = effectBreakQTE.get();
    if (armour != nullptr) {
        // Goes back under the key it was taken with. Without a pool the object is left as it is
        // and only the handle is emptied; a repeated call finds that handle empty and releases
        // nothing.
        if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_ITEM_ARMOR, armour);
        }
    }
    effectBreakQTE = {};
}

// --- thin accessors ---

void HeroScript::ResetSpells() {
    if (HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's spells reset")) {
        abilities->ResetSpells(*this);
    }
}

// Without an abilities host the answer is -1, not 0.
int32_t HeroScript::get_hasSpellInProgress() const {
    const HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's spell in progress");
    return abilities != nullptr ? abilities->SpellInProgress(*this) : -1;
}

bool HeroScript::get_hasSpellActive() const {
    const HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("a hero's active spell");
    return abilities != nullptr && abilities->HasSpellActive(*this);
}

void HeroScript::ShowStats() {}

void HeroScript::Popup_Stats(const std::string& _statCategory, bool _isBonus, bool _remove) {
    // Stat pop-ups have no visible effect.
    (void)_statCategory;
    (void)_isBonus;
    (void)_remove;
}

// --- the octopus form ---

void HeroScript::NeutralTowerTransformation() {
    const HeroControlHost* control = HeroControlHost::Required("the octopus form");
    // A hero that has already moved gets another go: the flag makes the CheckNextMove at the end
    // free it again, and is cleared there. One that has not moved yet gains nothing here.
    if (control != nullptr && control->IsLocalPlayer(owner) && hasBeenMovedByPlayer) {
        specialAltMoveSup = true;
    }
    gameObject()->SetLayer(owner == PLAYER_ID::PLAYER_1 ? MatchLayers::P1_TRANSFORMED
                                                        : MatchLayers::P2_TRANSFORMED);
    RefreshLocalScale(-1);
    const HeroInfo_Manager::HeroInfoPtr row = heroInfo();
    if (row == nullptr) {
        return;
    }
    JsonNode form = row->ToJSON();
    // The saved copy carries the life of this moment. A hero at 320 life is saved with 320, and
    // the cancellation puts 320 back into the row if the hero is still alive.
    form["current_hp"] = HP();
    // Saved under the hero's own uniqueID: a second transformation never overwrites it.
    HeroInfo_Manager::instance().SaveHeroInfo(form);
    // Overwrites the same form after the save; the other way round the hero's own stats would be
    // lost. Attack and life are rounded up, 12.2 becoming 13, while speed, force and vision keep
    // their fractions.
    const OctopusStats& o = octopusStats;
    form["h_atk"] = static_cast<int32_t>(std::ceil(o.attack));
    form["hp"] = static_cast<int32_t>(std::ceil(o.max_life));
    form["speed"] = static_cast<double>(o.speed);
    form["impact_force"] = static_cast<double>(o.impact_force);
    form["vision"] = static_cast<double>(o.vision);
    form["role"] = "default";
    row->InitFromJSON(form);
    InitHeroWithHeroInfo(uniqueID, true, false, false);
    if (engine::GameObject* icon = goRoleIcon.get()) {
        icon->SetActive(false);
    }
    RefreshLifeBar(false);
    if (HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("the octopus form")) {
        abilities->TakeOctopusSpells(*this);
    }
    if (control != nullptr && control->IsLocalPlayer(owner)) {
        // Comes last, so that the next move is judged with the form and its spells already in
        // place.
        CheckNextMove();
    }
}

void HeroScript::NeutralTowerTransformation_Cancellation() {
    HeroAbilitiesHost* abilities = HeroAbilitiesHost::Required("the end of the octopus form");
    // Told first, while layer, stats and spells are still those of the octopus.
    if (abilities != nullptr) {
        abilities->OnOctopusRemove(*this);
    }
    gameObject()->SetLayer(owner == PLAYER_ID::PLAYER_1 ? MatchLayers::PLAYER1_HERO
                                                        : MatchLayers::PLAYER2_HERO);
    RefreshLocalScale(-1);
    const HeroInfo_Manager::HeroInfoPtr row = heroInfo();
    const HeroInfo_Manager::HeroInfoPtr saved =
        HeroInfo_Manager::instance().GetSaveHeroInfo(uniqueID);
    if (row != nullptr && saved != nullptr) {
        JsonNode form = saved->ToJSON();
        // The form ends with its hero's death too: a hero at no life stays at none until its
        // return gives its life back (given the life it had before the form, it could be hit
        // while it awaits its return, which the other client times otherwise).
        if (HP() <= 0) {
            // A hero saved with 320 life and now at 0 goes into the row with 0, so setting it up
            // again does not hand it the 320.
            form["current_hp"] = 0;
        }
        row->InitFromJSON(form);
        InitHeroWithHeroInfo(uniqueID, false, false, true);
    }
    if (abilities != nullptr) {
        abilities->DropOctopusSpells(*this);
    }
    RefreshLifeBar(false);
    if (engine::GameObject* icon = goRoleIcon.get()) {
        icon->SetActive(true);
    }
}

void HeroScript::HideStats() {
    if (engine::Transform* texts = engine::FindPiece(
            transform(), "Animated_Graphics_Container/Animated_Graphics/Texts_Stats")) {
        // A hero whose texts carry no HeroStats has nothing to stop.
        if (auto* stats = texts->gameObject()->GetComponent<HeroStats>()) {
            stats->Stop(false);
        }
    }
}
