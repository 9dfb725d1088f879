#pragma once

#include "core/InstalledSlot.h"

namespace engine {
class GameObject;
}
class HeroScript;

// What the aiming arrow and its close-collision detector ask of the control and the arena
// above the heroes: the hero being aimed with, and what the arrow touches on the board. The
// match installs its host when it registers its components (src/match/hosts/MatchHeroArrowHost.h);
// a call that finds none is logged as an error.
class HeroArrowHost : public core::Installable<HeroArrowHost> {
public:
    static constexpr const char* kInstalledName = "hero arrow host";
    static constexpr const char* kLogDomain = "heroes";

    virtual ~HeroArrowHost() = default;

    // The hero the local player aims with; null while none is selected.
    virtual HeroScript* SelectedHero() = 0;
    // The arrow goes while its box touches the object: the object's obstacle highlights, its
    // redirecting zone and its redirector edge stop reacting to the arrow.
    virtual void ArrowLeft(engine::GameObject& touched) = 0;
    // The object is the defence of a tower or a portal / of a core.
    virtual bool IsTowerDefense(const engine::GameObject& object) = 0;
    virtual bool IsCoreDefense(const engine::GameObject& object) = 0;
};
