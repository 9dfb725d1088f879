/*
 * Heals the side's heroes once on activation, then ends the power by itself. Life changes only
 * when it is the player's turn here, while the ending is scheduled in either case. The ending runs
 * as a routine that holds only a weak reference, so it can wait on an object that outlives the
 * power.
 */
#include "match/items/powers/Entity_Heal.h"

#include <cmath>
#include <memory>
#include <utility>

#include "app/shell/GameManager.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/PowerContext.h"
#include "match/sync/Network_Synchronizator.h"

Entity_Heal::Entity_Heal(PLAYER_ID owner_, int32_t goldCost_, int32_t level, int32_t rarity_,
                         std::string imageName_, std::string tierJsonExtras_,
                         std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_HEAL, goldCost_, level, rarity_,
                      std::move(imageName_), std::move(tierJsonExtras_), std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_CONSUMABLE;
    healRatio = ExtraFloat(tierJsonExtras, 0, 0.0f);
}

int32_t Entity_Heal::HealAmount(float ratio, int32_t baseHP) {
    // Rounds down to whole life: a ratio of 0.25 on a base life of 130 gives 32.5, so 32.
    return static_cast<int32_t>(std::floor(ratio * static_cast<float>(baseHP)));
}

void Entity_Heal::OnActivation() {
    GamePlay_Entity::OnActivation();
    if (powerctx::IsPlayerTurn()) {
        if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
            sync->Start_Sampler("Entity_Heal_Activation");
        }
        for (HeroScript* hero : powerctx::Heroes(owner)) {
            const int32_t before = hero->HP();
            hero->HealHero(HealAmount(healRatio, hero->get_baseHP()), false, true);
            // Life is compared before and after, so a hero that gained nothing gets no message and
            // the figure shown is the real gain, not the amount asked for.
            if (hero->HP() > before) {
                powerctx::ShowOnBoard(clientID, "hero " + std::to_string(hero->uniqueID) +
                                                    " healed by " +
                                                    std::to_string(hero->HP() - before));
            }
        }
        if (PlayerControl* control = PlayerControl::Instance()) {
            control->CheckAllHeroesInactive("Entity_Heal_Activation", false);
        }
    }
    // Stands outside the turn check: a copy activated during the other side's turn heals nobody
    // here but must still end.
    if (GameManager* host = GameManager::instance().get()) {
        host->StartCoroutine(CoroutineDesactivateAfterOneFrame());
    } else if (GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance()) {
        // Without the long-lived object the match's own manager hosts the wait.
        manager->StartCoroutine(CoroutineDesactivateAfterOneFrame());
    } else {
        // With no object to run a routine on, the power ends at once, inside its own activation.
        powerctx::Desactivate(*this);
    }
}

namespace {
// Holds the power weakly: the routine runs on the long-lived object and may outlive the match.
engine::Routine DesactivateAfterTwoFrames(std::weak_ptr<GamePlay_Entity> power) {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (const std::shared_ptr<GamePlay_Entity> p = power.lock()) {
        powerctx::Desactivate(*p);
    }
}
}  // namespace

engine::Routine Entity_Heal::CoroutineDesactivateAfterOneFrame() {
    // Handing a weak reference to a free function keeps a raw this out of the suspended routine.
    // It needs the power to be owned by a shared pointer; otherwise the lock finds nothing to end.
    return DesactivateAfterTwoFrames(weak_from_this());
}
