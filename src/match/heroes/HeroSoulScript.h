#pragma once

#include "engine/Ref.h"
#include "match/heroes/TurnCountdownObject.h"

class HeroScript;
namespace engine {
class Collider2D;
}

// The soul a dead hero leaves on the arena (pool key PREFAB_HERO_SOUL). A team mate with the
// necromancy spell collects it by touching it; it goes after three switches of turn.
class HeroSoulScript : public TurnCountdownObject {
public:
    static constexpr int32_t kRounds = 3;

    engine::Ref<HeroScript> heroSoulOwner;

    void Init(HeroScript* soulOwner);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();

protected:
    int32_t PoolCategory() const override;
};
