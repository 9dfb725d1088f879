/*
 * Flips the boosters present in the arena and remembers each with a countdown of hero contacts. A
 * contact lowers the countdown; at zero, or when the booster is disabled, TurnBack flips it again
 * and drops its entry. Flipping is a toggle, so the list must hold a booster exactly while this
 * power has it turned. The power ends when TurnBack leaves the list empty.
 */
#include "match/items/powers/Entity_Redirection.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/PlayerSpell_PathwaySwitch.h"
#include "match/items/powers/PowerContext.h"

namespace {
bool Present(const PlayerSpell_PathwaySwitch* booster) {
    return booster != nullptr && booster->gameObject()->activeInHierarchy();
}
}  // namespace

Entity_Redirection::Entity_Redirection(PLAYER_ID owner_, int32_t goldCost_, int32_t level,
                                       int32_t rarity_, std::string imageName_,
                                       std::string tierJsonExtras_, std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_REDIRECTION, goldCost_, level, rarity_,
                      std::move(imageName_), std::move(tierJsonExtras_), std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_CONSUMABLE;
    nb_HitBeforeReset = ExtraInt(tierJsonExtras, 0, 1);
}

int32_t Entity_Redirection::PresentBoosters() {
    int32_t n = 0;
    for (const auto& booster : PlayerSpell_PathwaySwitch::All()) {
        n += Present(booster.get()) ? 1 : 0;
    }
    return n;
}

void Entity_Redirection::OnActivation() {
    GamePlay_Entity::OnActivation();
    for (const auto& booster : PlayerSpell_PathwaySwitch::All()) {
        // A booster already listed is skipped: a second toggle would put it back to its first
        // orientation while it still counted as turned.
        if (Present(booster.get()) && Find(booster->gameObject()) == nullptr) {
            listBoostersAffected.push_back({booster, nb_HitBeforeReset});
            booster->OnSwitchOrientation();
            powerctx::ShowOnBoard(clientID, "booster " + booster->gameObject()->name() + " turned");
        }
    }
}

Entity_Redirection::Turned* Entity_Redirection::Find(const engine::GameObject* go) {
    for (Turned& t : listBoostersAffected) {
        // The returned pointer points into the vector, so it is good only until an entry is added
        // or erased.
        if (t.booster && t.booster->gameObject() == go) {
            return &t;
        }
    }
    return nullptr;
}

void Entity_Redirection::TurnBack(const engine::GameObject* go) {
    listBoostersAffected.erase(
        std::remove_if(listBoostersAffected.begin(), listBoostersAffected.end(),
                       [&](const Turned& t) {
                           if (!t.booster || t.booster->gameObject() != go) {
                               return false;
                           }
                           // The predicate has a side effect. This works because remove_if applies
                           // it exactly once to each element, so the booster is flipped once.
                           t.booster->OnSwitchOrientation();
                           return true;
                       }),
        listBoostersAffected.end());
    // This test runs even when nothing was removed, so callers first make sure with Find that the
    // booster is listed.
    if (listBoostersAffected.empty()) {
        powerctx::Desactivate(*this);
    }
}

void Entity_Redirection::OnHeroCollideBooster(HeroScript* _hero, engine::GameObject* _goBooster) {
    GamePlay_Entity::OnHeroCollideBooster(_hero, _goBooster);
    Turned* turned = Find(_goBooster);
    if (turned == nullptr) {
        return;
    }
    // With 2 contacts allowed, the first leaves 1 and the second reaches 0 and turns the booster
    // back. A starting value of 0 or less acts like 1. TurnBack erases the entry, so turned must
    // not be used after it.
    if (--turned->contactsLeft <= 0) {
        TurnBack(_goBooster);
    }
}

void Entity_Redirection::OnBoosterDisable(engine::GameObject* _goBooster) {
    GamePlay_Entity::OnBoosterDisable(_goBooster);
    // Without this check, disabling an unlisted booster while the list is empty would reach
    // TurnBack and ask for the power to end.
    if (Find(_goBooster) != nullptr) {
        TurnBack(_goBooster);
    }
}

void Entity_Redirection::OnEndActivation() {
    GamePlay_Entity::OnEndActivation();
    listBoostersAffected.clear();
}

int32_t Entity_Redirection::Get_DurationMaxValue() const {
    if (powerctx::IsActive(*this)) {
        // While active, the boosters still turned; otherwise the number an activation would find
        // now. With 4 present this gives 4 beforehand, and 3 after the first turns back.
        return static_cast<int32_t>(listBoostersAffected.size());
    }
    return PresentBoosters();
}
