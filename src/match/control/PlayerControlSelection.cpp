// Hero selection and deselection and the stats hooks.
#include "app/bus/Messenger.h"
#include "app/pools/QGSoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/control/ControlHost.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/MatchEvents.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/sync/Network_Synchronizator.h"

namespace {
// Keeps goSelectedHero and the look of the board in step. SelectHero runs DeselectHero for the
// previous hero, records and announces the new one, then sets layers, parents, spells and the
// shake animation. A hero that cannot be activated is still selected and announced, but gets none
// of those later steps. The stats functions stand apart from the selection and pass the request on
// to the heroes.
void BroadcastSelection(SpwanScriptState state) {
    Messenger::Broadcast(MatchEvents::EVENT_HERO_SELECTED, static_cast<int>(state));
}

// SelectHero leaves the layer and parent of such a hero as they are.
bool CarriesOctopus(const HeroScript& hero) {
    return hero.heroAlterationMgr.HasSpecialAlterationID(
        GameConstants::ALTERATION_TYPES::ALT_OCTOPUS);
}
}  // namespace

void PlayerControl::SelectHero(engine::GameObject* heroToSelect) {
    if (Base_Manager::IsGameEnded() || heroToSelect == nullptr) {
        return;
    }
    HeroScript* hero = heroToSelect->GetComponent<HeroScript>();
    if (hero == nullptr) {
        return;
    }
    // A gripped hero is refused and the current selection stays. Picking the selected hero again
    // is ignored too, so the sound and animation do not restart.
    if (hero->spellEffectMgr.HasSpellEffect(HeroSpellsEffectManager::SPELL_EFFECT_DEADLY_GRIP) ||
        goSelectedHero.get() == heroToSelect) {
        return;
    }
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot("AudioS HeroSelection");
    }
    // Must precede the assignment below: DeselectHero works on the current selection and ends by
    // resetting goSelectedHero, which would wipe the new hero. The false second argument
    // suppresses the IDLE broadcast, so a change of hero announces only SELECTED.
    DeselectHero(true, false, false);
    goSelectedHero = heroToSelect;
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial()) {
        tutorial->OnSelectHero(heroToSelect);
    }
    BroadcastSelection(SpwanScriptState::SELECTED);
    if (!hero->canBeActivated) {
        return;
    }
    if (engine::Transform* range = hero->transform()->Find("range")) {
        range->gameObject()->SetActive(false);
    }
    for (const auto& other : globalHeroesScriptList) {
        if (!other || CarriesOctopus(*other)) {
            continue;
        }
        // The layer is worked out afresh from owner and flight, so a hero who has taken off or
        // landed since gets the matching one.
        ApplyHeroLayer(*other);
        if (other->IsFlying() && transformMovingHeroContainer) {
            other->transform()->SetParent(transformMovingHeroContainer.get());
        }
    }
    if (HeroSpellsManager* spells = hero->GetSpellMgr()) {
        if (ControlHost* host = ControlHost::Required("a selection")) {
            host->OnSpellsSelected(*spells);
        }
    }
    // A hero with rounds of death still to wait is selected without the shake.
    if (hero->deadNbRound <= 0) {
        engine::Transform* graphics =
            hero->transform()->Find("Animated_Graphics_Container/Animated_Graphics");
        auto* animator = graphics != nullptr
                             ? graphics->gameObject()->GetComponent<engine::Animator>()
                             : nullptr;
        if (animator != nullptr) {
            animator->Play("ShakeWhenSelected", -1, 0.0f);
            if (engine::Transform* image = graphics->Find("Hero_Image")) {
                if (auto* imageAnimator = image->gameObject()->GetComponent<engine::Animator>()) {
                    imageAnimator->Play("NoAnim", 1, 0.0f);
                    // Clears any tilt left on the image, since the animator has just been switched
                    // to NoAnim.
                    image->SetLocalRotation(core::Quaternion::identity());
                }
            }
        }
    }
}

// With nobody selected, only the layer pass, the optional broadcast and the final reset take
// effect.
void PlayerControl::DeselectHero(bool desactivateHero, bool desactiveRecallFeedback,
                                 bool enableAlliedTankCollision) {
    (void)enableAlliedTankCollision;
    HeroScript* selected = SelectedHero();
    if (selected != nullptr) {
        if (engine::Transform* container = transform_HeroesContainer.get()) {
            selected->transform()->SetParent(container);
        }
        if (HeroSpellsManager* spells = selected->GetSpellMgr()) {
            if (ControlHost* host = ControlHost::Required("a selection")) {
                host->OnSpellsDeselected(*spells);
            }
        }
        selected->SetColor(!selected->canBeActivated);
        // With false, the hero leaves the selection but keeps isActivated and PlayAnim.
        if (desactivateHero) {
            selected->PlayAnim = false;
            selected->isActivated = false;
        }
        // The arrow is shared between heroes: it is wound down and returned to its resting scale
        // before being hidden, so the next hero does not inherit a stretched one.
        if (HeroArrow* arrow = goHeroArrow.get()) {
            arrow->ToDoBeforeDesactivation();
            arrow->transform()->SetLocalScale(kRestingArrowScale);
        }
        HideArrow();
        if (engine::Image* range = lastRange.get()) {
            range->SetEnabled(false);
            lastRange.reset();
        }
    }
    for (const auto& hero : playerHeroesScriptList()) {
        // The selected hero was just put back into transform_HeroesContainer; without this skip a
        // flying one would be moved straight into the moving container.
        if (!hero || hero.get() == selected) {
            continue;
        }
        ApplyHeroLayer(*hero);
        if (hero->IsFlying() && transformMovingHeroContainer) {
            hero->transform()->SetParent(transformMovingHeroContainer.get());
        }
    }
    if (desactiveRecallFeedback) {
        BroadcastSelection(SpwanScriptState::IDLE);
    }
    goSelectedHero.reset();
}

// Goes through the synchronizer's hero list instead of this class's own lists, so without a
// synchronizer nothing is hidden.
void PlayerControl::HideStats() {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr) {
        return;
    }
    for (const auto& object : sync->goHeroesList) {
        if (engine::GameObject* heroObject = object.get()) {
            if (auto* hero = heroObject->GetComponent<HeroScript>()) {
                hero->HideStats();
            }
        }
    }
}

void PlayerControl::OnHeroFocus(HeroScript* hero) {
    ShowPlayerStats(hero);
}

// Stats no longer open once the match has ended, while HideStats has no such check and can still
// close them.
void PlayerControl::ShowPlayerStats(HeroScript* hero) {
    if (hero != nullptr && !Base_Manager::IsGameEnded()) {
        hero->ShowStats();
    }
}
