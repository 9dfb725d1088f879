#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/arena/Octupus_Manager.h"

class HeroScript;

// The choice of the octopus's reward type. Nothing in the match opens the panel or names the
// hero; once a hero is named, a choice turns him into an octopus for kRounds rounds and is
// recorded, and a choice without a named hero grants nothing.
class OctopusSelect_Manager : public engine::Behaviour {
public:
    using OCTOPUS_TYPE = Octupus_Manager::OCTOPUS_TYPE;
    static constexpr int32_t kRounds = 3;

    std::vector<OCTOPUS_TYPE> listUsableOctopusType;
    engine::Ref<engine::GameObject> goSelectionPanel;
    engine::Ref<HeroScript> heroWhoGetsOctopus;

    void Start() override;
    void OnOctopusActivation(OCTOPUS_TYPE type);
    void Replay_OnOctopusActivation(OCTOPUS_TYPE type);
    void ResetListUsableType();
    void ShowSelectionPanel();
    void HideSelectionPanel();

    static void Register();

private:
    void Choose(OCTOPUS_TYPE type);
};

// A button of the reward panel.
class OctopusSelect : public engine::Behaviour {
public:
    Octupus_Manager::OCTOPUS_TYPE type = Octupus_Manager::OCTOPUS_TYPE::OCTOPUS_DECK;
    engine::Ref<OctopusSelect_Manager> octopusSelectManager;

    void OnClick();

    static void Register();
};
