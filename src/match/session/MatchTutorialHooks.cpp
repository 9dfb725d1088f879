/*
 * Keeps one installed hub together with a reference to its scene object, and hands the hub out
 * just while that object is alive.
 */
#include "match/session/MatchTutorialHooks.h"

#include "core/Statics.h"
#include "engine/Object.h"
#include "match/api/GameConstants.h"

namespace {

struct InstalledHub {
    MatchTutorialHooks* hooks = nullptr;
    // Reads as null once the hub's object is destroyed, as the hub's own handle does.
    engine::Ref<engine::Object> object;
};

InstalledHub& Installed() {
    static InstalledHub installed = [] {
        // The reset calls Installed() again, so it may run only after this initialiser has
        // finished; entering it earlier would re-enter a static that is still being built.
        core::Statics::Register("MatchTutorialHooks", [] { Installed() = {}; });
        return InstalledHub{};
    }();
    return installed;
}

}  // namespace

MatchTutorialHooks* MatchTutorialHooks::Hub() {
    const InstalledHub& installed = Installed();
    return installed.object.get() != nullptr ? installed.hooks : nullptr;
}

MatchTutorialHooks* MatchTutorialHooks::InTutorial() {
    return GameConstants::isTutorial ? Hub() : nullptr;
}

void MatchTutorialHooks::Install(MatchTutorialHooks* hub, engine::Object* object) {
    Installed() = {hub, hub != nullptr ? object : nullptr};
}
