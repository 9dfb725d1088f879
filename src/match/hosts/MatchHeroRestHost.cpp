/*
 * Lets heroes take part in the match's rest check through the PlayerControl. A listener is added
 * with ListenRestChecks, and the reference it returns is what StopListeningRestChecks needs later.
 * Without a control there are no heroes to list and the board counts as at rest.
 */
#include "match/hosts/MatchHeroRestHost.h"

#include "match/control/PlayerControl.h"

std::vector<engine::Ref<HeroScript>> MatchHeroRestHost::BoardHeroes() {
    const PlayerControl* control = PlayerControl::Instance();
    // Returned by value, so a caller's loop is not disturbed if the control's list changes
    // meanwhile.
    return control != nullptr ? control->globalHeroesScriptList : PlayerControl::HeroList{};
}

bool MatchHeroRestHost::CheckAllHeroesInactive(const std::string& label, bool checkOnly) {
    PlayerControl* control = PlayerControl::Instance();
    // No control gives true, so nobody waits for a check that cannot run.
    return control == nullptr || control->CheckAllHeroesInactive(label, checkOnly);
}

engine::Ref<engine::Behaviour> MatchHeroRestHost::ListenRestChecks(const Listener& listener) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        // Null tells the caller that nothing was registered.
        return nullptr;
    }
    control->OnCheckAllHeroesInactive.AddListener(listener);
    return engine::Ref<engine::Behaviour>(control);
}

void MatchHeroRestHost::StopListeningRestChecks(engine::Behaviour& control,
                                                const Listener& listener) {
    // Works on the control passed in, not the current instance, which may have been replaced
    // since.
    if (auto* listened = dynamic_cast<PlayerControl*>(&control)) {
        listened->OnCheckAllHeroesInactive.RemoveListener(listener);
    }
}

MatchHeroRestHost& MatchHeroRestHost::Shared() {
    static MatchHeroRestHost host;
    return host;
}
