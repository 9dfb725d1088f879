/*
 * Carries out the end of a match on the objects that are still there, and gathers the cards for
 * the line-up. The actions look up their target at the call and do nothing when it is absent, so
 * they can be called alike in a live match, a replay or a tutorial. LineUps is the one method that
 * builds a result: heroes first, then each side's deck through DeckCards.
 */
#include "match/hosts/MatchEndGameHost.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/GamePlay_Entity.h"
#include "match/replays/ReplayUI.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/sync/Network_Synchronizator.h"

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

// A side's deck cards in the match's entity table: available, waiting, then active, once each.
std::vector<std::shared_ptr<GamePlay_Entity>> DeckCards(PLAYER_ID owner) {
    std::vector<std::shared_ptr<GamePlay_Entity>> cards;
    const GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance();
    if (manager == nullptr) {
        return cards;
    }
    // The three lists are read in place through pointers rather than copied. Their order decides
    // the order of the cards in the line-up.
    for (const auto* list : {&manager->get_AvailableEntities_WithOwner(owner),
                             &manager->get_PendingEntities_WithOwner(owner),
                             &manager->get_ActiveEntities_WithOwner(owner)}) {
        for (const auto& card : *list) {
            // Compares the pointers, not the contents: an entity found in two lists is taken once,
            // at its first place, while two separate entities with equal values both stay.
            if (card && std::find(cards.begin(), cards.end(), card) == cards.end()) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}
}  // namespace

MatchEndGameHost& MatchEndGameHost::Shared() {
    static MatchEndGameHost host;
    return host;
}

// The reason is passed along with the MatchEnds kind, which tells this end apart from other ways a
// move can finish.
void MatchEndGameHost::StopMoveRecording(const std::string& reason) {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->EndMove(Network_Synchronizator::MoveEnd::MatchEnds, reason);
    }
}

void MatchEndGameHost::BringCoreDown(engine::GameObject* base) {
    CoreScript* core = base != nullptr ? base->GetComponent<CoreScript>() : nullptr;
    // A core already destroyed is left alone, so a second call for the same base does not bring it
    // down again.
    if (core != nullptr && !core->IsDestroyed()) {
        core->DestroyCore();
    }
}

void MatchEndGameHost::StopHeroAnimations(PLAYER_ID side) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    for (const auto& hero : control->heroesScriptList(side)) {
        if (!hero) {
            continue;
        }
        // The path must match the hero's object tree by name. A hero without it is skipped and the
        // others are still stopped.
        engine::Transform* graphics =
            hero->transform()->Find("Animated_Graphics_Container/Animated_Graphics");
        if (graphics == nullptr) {
            continue;
        }
        if (auto* animator = graphics->gameObject()->GetComponent<engine::Animator>()) {
            animator->Play("NoAnim");
        }
        // The face has an animator of its own below the graphics, so it is stopped separately,
        // whether or not the graphics object had one.
        if (engine::Transform* face = graphics->Find("Hero_Image")) {
            if (auto* animator = face->gameObject()->GetComponent<engine::Animator>()) {
                animator->Play("NoAnim", 1);
            }
        }
    }
}

void MatchEndGameHost::ToggleSurrenderPopup(engine::GameObject* base) {
    // The popup is reached through the CoreDefense found under the base; a null base or one
    // without that component is ignored.
    if (auto* defense =
            base != nullptr ? base->GetComponentInChildren<CoreDefense>(true) : nullptr) {
        defense->ToggleSurrenderPopup();
    }
}

void MatchEndGameHost::AskLeaveReplay() {
    if (ReplayUI* ui = ReplayUI::instance.get()) {
        ui->LeaveReplayWithConfirm();
    }
}

void MatchEndGameHost::DisableReplayControls() {
    if (ReplayUI* ui = ReplayUI::instance.get()) {
        ui->DisableUI();
    }
}

void MatchEndGameHost::CollapseReplaySpeed() {
    // The coroutine is started on the UI itself, and only while that is active and enabled.
    // Otherwise the replay speed is not touched here.
    if (ReplayUI* ui = ReplayUI::instance.get(); ui != nullptr && ui->isActiveAndEnabled()) {
        ui->StartCoroutine(ui->CollapseTimeScaler());
    }
}

void MatchEndGameHost::ShowReplayEnd() {
    if (EndGameReplay* end = EndGameReplay::_instance.get()) {
        end->Show();
    }
}

std::vector<EndGameHost::LineUpCard> MatchEndGameHost::LineUps() const {
    std::vector<LineUpCard> cards;
    // The heroes the tutorial's step kept out of play are not shown.
    const MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial();
    // Without a synchronizer there are no hero cards, but the deck cards below are still added.
    if (const Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        for (const auto& object : sync->goHeroesList) {
            const HeroScript* hero = object ? object->GetComponent<HeroScript>() : nullptr;
            // Entries whose object is gone or has no HeroScript are skipped. Outside a tutorial
            // the hooks are null and no hero is held back.
            if (hero == nullptr || (tutorial != nullptr && tutorial->IsDisabled(hero))) {
                continue;
            }
            LineUpCard card;
            // Marks the card as a hero's; the deck cards below leave this field, and uniqueID, at
            // their defaults. Rarity in turn is set for deck cards alone.
            card.hero = true;
            card.side1 = hero->owner == PLAYER_ID::PLAYER_1;
            card.imageName = hero->heroImageName;
            card.level = hero->Get_heroEntityTier();
            card.uniqueID = hero->uniqueID;
            cards.push_back(std::move(card));
        }
    }
    // The cards of PLAYER_1 come before those of PLAYER_2. DeckCards has already dropped null
    // entries, so entity can be used without a test.
    for (const PLAYER_ID owner : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        for (const auto& entity : DeckCards(owner)) {
            LineUpCard card;
            card.side1 = owner == PLAYER_ID::PLAYER_1;
            card.imageName = entity->Get_imageName();
            card.level = entity->Get_entityLevel();
            card.rarity = entity->Get_rarity();
            cards.push_back(std::move(card));
        }
    }
    return cards;
}
