/*
 * Holds one shared pointer to the installed screens and hides its absence from callers. Install
 * overwrites the pointer and Get reads it afresh, falling back to a SessionAlone object when it is
 * null. Callers therefore get a usable reference either way.
 */
#include "match/api/MatchSessionScreens.h"

#include "core/Statics.h"

namespace {

MatchSessionScreens*& Installed() {
    static MatchSessionScreens* installed = [] {
        // Runs once, on the first access. The callback must not run inside Register: it calls
        // Installed() again, and re-entering a static's initialisation is undefined behaviour.
        core::Statics::Register("MatchSessionScreens", [] { Installed() = nullptr; });
        return static_cast<MatchSessionScreens*>(nullptr);
    }();
    return installed;
}

// No screens around the session (none installed): every call does nothing.
class SessionAlone final : public MatchSessionScreens {
public:
    void SetInteractableGameButton(bool /*interactable*/) override {}
    void SetWaitingOpponentUIVisible(bool /*visible*/, int32_t /*gameMode*/) override {}
    void CancelMatchMaking() override {}
    void StopSearchTimer() override {}
    void ReactiveSearchTimer() override {}
    void CancelMatchSearch() override {}
    void SetSearchPlayers(int32_t /*players*/) override {}
    bool CanSelectTeam() override { return false; }
    void OpenTeamSelect(const core::Value& /*initParams*/) override {}
    void HideSocialWindows() override {}
    int32_t TutorialStep() override { return 0; }
    void ForceTutorialStep(int32_t /*step*/) override {}
    void OnMatchAIEndGame() override {}
    void OnMatchAIConnectionLost() override {}
};

}  // namespace

void MatchSessionScreens::Install(MatchSessionScreens* screens) {
    Installed() = screens;
}

MatchSessionScreens& MatchSessionScreens::Get() {
    static SessionAlone none;
    MatchSessionScreens* installed = Installed();
    return installed != nullptr ? *installed : none;
}
