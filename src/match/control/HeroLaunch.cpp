#include "match/control/HeroLaunch.h"

#include <array>
#include <cstddef>

#include "match/heroes/HeroScript.h"
#include "match/session/MatchTutorialHooks.h"

namespace HeroLaunch {
namespace {

// Set while the files load (a function's static, so that it stands before any of them writes).
std::array<Hook, 2>& Hooks() {
    static std::array<Hook, 2> hooks{};
    return hooks;
}

void Call(Part part, HeroScript& hero) {
    if (const Hook hook = Hooks()[static_cast<size_t>(part)]) {
        hook(hero);
    }
}

}  // namespace

void Take(Part part, Hook hook) {
    Hooks()[static_cast<size_t>(part)] = hook;
}

void Raise(HeroScript& hero) {
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::Hub()) {
        tutorial->OnHeroBeginMove();
    }
    Call(Part::Items, hero);
    Call(Part::Powers, hero);
    hero.OnHeroPlay();
}

}  // namespace HeroLaunch
