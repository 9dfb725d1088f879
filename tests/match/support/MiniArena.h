#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"

namespace matchtest {

// A hero that counts the hooks the player control calls on it.
class CountingHero : public HeroScript {
public:
    void OnBeginTurn() override {
        ++beginTurnCalls;
        HeroScript::OnBeginTurn();
    }
    void OnPointerUp() override { ++releaseCalls; }
    // The spell state the end-of-motion check reads, set directly by the tests.
    int32_t get_hasSpellInProgress() const override { return hasSpellInProgress; }
    bool get_hasSpellActive() const override { return hasSpellActive; }
    void ResetSpells() override {
        hasSpellInProgress = -1;
        hasSpellActive = false;
    }
    int beginTurnCalls = 0;
    int releaseCalls = 0;
    int32_t hasSpellInProgress = -1;
    bool hasSpellActive = false;
};

// The registry's scene built in code: the paths it looks up, eight counting heroes (four per
// side, uniqueID 0..7, in that child order, each with a body and a circle of radius 50), the
// towers given, two cores, the arrow and the turn manager. Nothing has run yet; call Start()
// to run the first frame (the registry's set-up).
struct MiniArena {
    struct TowerSpec {
        GameConstants::PLAYER_ID owner;
        bool active = true;
    };

    // One tower per side.
    MiniArena();
    explicit MiniArena(std::vector<TowerSpec> towers);

    std::vector<CountingHero*> heroes;
    std::vector<TowerScript*> towers;
    CoreScript* core1 = nullptr;
    CoreScript* core2 = nullptr;
    HeroArrow* arrow = nullptr;
    engine::GameObject* indicator = nullptr;
    engine::Transform* movingContainer = nullptr;
    Round_Manager* rounds = nullptr;
    PlayerControl* control = nullptr;
};

}  // namespace matchtest
