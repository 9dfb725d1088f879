#pragma once

#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/InstalledSlot.h"
#include "engine/Ref.h"

namespace engine {
class Behaviour;
}
class HeroScript;

// What the heroes' stacked pushes and shock waves ask of the player control above them: the
// heroes on the board and the check that they have all come to rest. The match installs its
// host when it registers its components (src/match/hosts/MatchHeroRestHost.h); a call that finds
// none is logged as an error.
class HeroRestHost : public core::Installable<HeroRestHost> {
public:
    static constexpr const char* kInstalledName = "hero rest host";
    static constexpr const char* kLogDomain = "heroes";

    using Listener = core::Callback<bool>;

    virtual ~HeroRestHost() = default;

    // Every hero of both sides; none without a player control.
    virtual std::vector<engine::Ref<HeroScript>> BoardHeroes() = 0;
    // Whether every hero has come to rest, checked under `label` (with checkOnly the check
    // only answers); true without a player control, where nothing waits for the rest.
    virtual bool CheckAllHeroesInactive(const std::string& label, bool checkOnly) = 0;
    // The listener hears the answer of every check of the player control; answers the control
    // listened to (null without one), for StopListening.
    virtual engine::Ref<engine::Behaviour> ListenRestChecks(const Listener& listener) = 0;
    virtual void StopListeningRestChecks(engine::Behaviour& control, const Listener& listener) = 0;
};
