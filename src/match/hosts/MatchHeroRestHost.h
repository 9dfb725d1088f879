#pragma once

#include "match/heroes/HeroRestHost.h"

// The rest check's host in a match: the player control's heroes and its check.
class MatchHeroRestHost : public HeroRestHost {
public:
    std::vector<engine::Ref<HeroScript>> BoardHeroes() override;
    bool CheckAllHeroesInactive(const std::string& label, bool checkOnly) override;
    engine::Ref<engine::Behaviour> ListenRestChecks(const Listener& listener) override;
    void StopListeningRestChecks(engine::Behaviour& control, const Listener& listener) override;

    // The one host of the process.
    static MatchHeroRestHost& Shared();
};
