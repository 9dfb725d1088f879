#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "match/items/powers/GamePlay_Entity.h"

namespace engine {
class GameObject;
}
class PlayerSpell_PathwaySwitch;

// Turns the arena's switchable boosters around (consumable): each turned booster turns back
// after nb_HitBeforeReset hero contacts, and the power ends when all have turned back. Booster
// contacts are raised live and in playback, so both clients turn back the same boosters.
class Entity_Redirection : public GamePlay_Entity {
public:
    Entity_Redirection(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                       std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    struct Turned {
        engine::Ref<PlayerSpell_PathwaySwitch> booster;
        int32_t contactsLeft = 0;
    };
    // The boosters turned by this activation, in the arena's order.
    std::vector<Turned> listBoostersAffected;
    int32_t nb_HitBeforeReset = 1;  // tier extras, entry 0

    void OnActivation() override;
    void OnHeroCollideBooster(HeroScript* _hero, engine::GameObject* _goBooster) override;
    void OnBoosterDisable(engine::GameObject* _goBooster) override;
    void OnEndActivation() override;
    int32_t Get_DurationMaxValue() const override;

private:
    Turned* Find(const engine::GameObject* go);
    void TurnBack(const engine::GameObject* go);
    static int32_t PresentBoosters();
};
