#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "match/api/TutorialGameListener.h"
#include "tutorial/TutorialMainMenuListener.h"

class TutorialPopup;
class TutorialTextFade;

// The base of every tutorial step. The manager runs at most one step of its sequences at a
// time (plus the first-chest side step); a running step is registered with the hubs of the
// scenes that exist, hears their hooks, and re-registers with the hub of every scene that
// loads. The component is enabled only while the step runs.
class TutorialStep : public engine::Behaviour,
                     public TutorialGameListener,
                     public TutorialMainMenuListener {
public:
    // The event suffix of a side: "PLAYER" for the local player (PLAYER_2), "ENEMY" for any
    // other side, neutral included.
    static std::string SideWord(GameConstants::PLAYER_ID owner);

    void Start() override;
    void OnDestroy() override;

    // Running, the component on, the tutorial flag and canvas on, registered with the hubs
    // that exist (as the two flags allow).
    virtual void Run();
    // Not running, the component off, unregistered from both hubs, pop-up and hand hidden.
    virtual void Stop();
    virtual void OnLevelLoaded(int32_t index, const std::string& name);
    virtual void OnShowStartScene();

    bool IsRunning() const { return running; }
    TutorialPopup* GetPopup() const;
    TutorialTextFade* GetTextFade() const;
    bool IsEventLoginActive() const { return eventLogingActive; }
    void SetEventLogingActive(bool active) { eventLogingActive = active; }

    // "PlayerGateway_logPlayerTutorialEvent" {"step", "event"}, without a reply handler.
    void LogEvent(const std::string& eventName);
    // "GameGateway_play" {"type": "tutorial", "tutorial_step"}; a successful reply's "gameID"
    // goes to the manager.
    void RecordGameData();

    // Match hooks with a base behaviour: the destruction and QTE events.
    void OnTowerDestroyed(TowerScript* tower) override;
    void OnPortalDestroyed(TowerScript* portal) override;
    bool OnCoreDestroyed(CoreScript* core) override;
    void OnHeroKilled(HeroScript* hero) override;
    void OnQTESuccess(SpellBase* spell) override;
    void OnQTEFailed(SpellBase* spell) override;

protected:
    bool mustListenerGameEvents = true;
    bool mustListenMainMenuEvents = true;

private:
    void RegisterMainMenu();
    void RegisterGame();

    bool running = false;
    bool eventLogingActive = true;
};
