#pragma once

#include "match/heroes/HeroArrowHost.h"

// The aiming arrow's host in a match: the player control's selection and the arena's
// obstacles, redirectors and structures.
class MatchHeroArrowHost : public HeroArrowHost {
public:
    HeroScript* SelectedHero() override;
    void ArrowLeft(engine::GameObject& touched) override;
    bool IsTowerDefense(const engine::GameObject& object) override;
    bool IsCoreDefense(const engine::GameObject& object) override;

    // The one host of the process.
    static MatchHeroArrowHost& Shared();
};
