#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

// The match's feature switches: the tutorial turns features off and on one at a time, the
// computer player hides the aiming arrow while it aims, and each feature asks its switch
// before it acts. The switches start at their defaults when the component is made; only the
// setters change them.
class GameFunctionsController : public engine::Behaviour {
public:
    // The camp positions (their numbering belongs to the jungle camps).
    enum JUNGLE_MAP_POSTION : int32_t {
        JUNGLE_B_A = 0,
        JUNGLE_B_B = 1,
        JUNGLE_B_C = 2,
        JUNGLE_R_A = 3,
        JUNGLE_R_B = 4,
        JUNGLE_R_C = 5,
    };
    static constexpr int32_t kJungleCount = 6;

    static engine::Ref<GameFunctionsController> instance;

    // A second controller in the scene removes itself and leaves the first as instance.
    void Awake() override;
    void OnDestroy() override;

    bool CanShowHeroTooltips() const { return showHeroTooltips; }
    bool CanShowHeroStats() const { return showHeroStats; }
    bool CanShowTowerTooltips() const { return showTowerTooltips; }
    bool CanShowTowerStats() const { return showTowerStats; }
    bool CanShowCoreTooltips() const { return showCoreTooltips; }
    bool CanShowCoreSurrenderPopup() const { return showCoreSurrenderPopup; }
    void SetHeroTooltipsActives(bool active) { showHeroTooltips = active; }
    void SetHeroStatsActives(bool active) { showHeroStats = active; }
    void SetTowerTooltipsActives(bool active) { showTowerTooltips = active; }
    void SetTowerStatsActives(bool active) { showTowerStats = active; }
    void SetCoreTooltipsActives(bool active) { showCoreTooltips = active; }
    void SetCoreSurrenderPopupActives(bool active) { showCoreSurrenderPopup = active; }

    bool IsResourceActives() const { return resourceActives; }
    void SetResourcesActives(bool active) { resourceActives = active; }
    bool IsPortalBuffsActivated() const { return portalBuffsActivated; }
    void SetPortalBuffsActivated(bool active) { portalBuffsActivated = active; }
    bool IsStarsEnabled() const { return starsEnabled; }
    void SetStarsEnabled(bool active) { starsEnabled = active; }
    bool IsOctopusActive() const { return octopusEnabled; }
    void SetOctopusActive(bool active) { octopusEnabled = active; }
    bool IsTimerActive() const { return timerActive; }
    void SetTimerActive(bool active) { timerActive = active; }
    bool IsNextTurnButtonActive() const { return nextTurnButtonActive; }
    void SetNextTurnButtonActive(bool active) { nextTurnButtonActive = active; }
    bool IsBeginTurnActiveWhenHeroDesactivated() const {
        return beginTurnActiveWhenHeroDesactivated;
    }
    void SetBeginTurnActiveWhenHeroDesactivated(bool active) {
        beginTurnActiveWhenHeroDesactivated = active;
    }
    bool IsArrowHidden() const { return arrowHidden; }
    // Also shows or hides the arrow's parts and the move-count label; hiding releases what
    // the arrow touches.
    void SetArrowHidden(bool hidden);

    // Any value outside the six positions answers true.
    bool IsJungleActive(int32_t jungleType) const;
    // Any value outside the six positions changes nothing.
    void SetJungleActive(int32_t jungleType, bool active);
    void SetJunglesActives(bool active);

    bool showHeroTooltips = false;
    bool showHeroStats = false;
    bool showTowerTooltips = false;
    bool showTowerStats = false;
    bool showCoreTooltips = false;
    bool showCoreSurrenderPopup = false;
    bool jungleBAEnabled = true;
    bool jungleBBEnabled = true;
    bool jungleBCEnabled = true;
    bool jungleRAEnabled = true;
    bool jungleRBEnabled = true;
    bool jungleRCEnabled = true;
    bool timerActive = true;
    bool nextTurnButtonActive = true;
    bool octopusEnabled = true;
    bool beginTurnActiveWhenHeroDesactivated = true;
    bool arrowHidden = false;
    bool resourceActives = true;
    bool portalBuffsActivated = true;
    bool starsEnabled = true;

    static void Register();

private:
    bool* JungleSwitch(int32_t jungleType);
};
