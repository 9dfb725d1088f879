#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/EntityDatas.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"

class AsyncImage;

// The lobby's hero figure: a deck hero's picture with the decoration of its tier.
class HeroMenu : public engine::Behaviour {
public:
    // Shows the hero (none: only the decoration goes).
    void SetHero(const std::shared_ptr<EntityDatas::EntityData>& heroData);
    // Shows or hides every child of the figure.
    void setHeroAnimationActive(bool active);
    // The figure's light effects have no effect here.
    void SetLight(int32_t /*index*/) {}

    engine::Ref<AsyncImage> image;
    engine::Ref<engine::GameObject> spikesContainer;
    // One decoration template per tier from 2 up (entry tier - 2).
    std::vector<std::string> spikeTemplates;
    engine::Ref<engine::GameObject> currentSpike;

    // "setHeroAnimationActive", for the scene's calls.
    const engine::MethodTable& Methods() const override;
    static void Register();
};

// On the figure's movement states: finds the figure when a movement starts and ends, and leaves it
// as it is.
class HeroMenuStateMachine : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                      int32_t layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int32_t layerIndex) override;

    // The figure the last entry or exit found (none when the animator is not on one).
    engine::Ref<HeroMenu> heroMenu;
};

// Every 10 seconds shows one of the four deck heroes, chosen at random, at one of four places
// with that place's movement.
class HeroAnimationMenu : public engine::Behaviour {
public:
    static constexpr float CHANGE_SECONDS = 10.0f;

    void Update() override;
    void setHeroAnimationActive(bool active);
    // One change now: the hero of deck slot `slot` (1..4) at place `place` (0..3).
    void ShowHero(int32_t slot, int32_t place, int32_t light);

    engine::Ref<HeroMenu> heroMenu;
    std::vector<engine::Ref<engine::GameObject>> heroSpwanList;
    std::array<std::string, 4> heroAnimationList{"HeroMenuMove_1", "HeroMenuMove_2",
                                                 "HeroMenuMove_3", "HeroMenuMove_4"};
    float time = 8.0f;  // the first hero about 2 seconds after the start
    bool animationHeroActive = true;

    // "setHeroAnimationActive", for the scene's calls.
    const engine::MethodTable& Methods() const override;
    static void Register();
};
