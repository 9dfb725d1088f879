#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"
#include "match/tutorial/TutorialMatchSupport.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine
class HandHelper;
class ObstacleGroup;
class TowerScript;
class TutorialGame;
class TutorialManager;
class TutorialPopup;
class TutorialStep;

namespace tutomatchtest {

// One command the recording sender was given.
using SentCall = struct testsupport::RecordingSender::Call;

// The real match scene with the boot scene's tutorial objects built in code: the manager, its
// canvas with the narrator pop-up and the hand, a recording web sender that answers
// "GameGateway_play" with game 77, the heroes' catalogue and a deck of four heroes. Each test
// places its steps in the sequences, then starts the tutorial.
class TutorialMatchFixture : public tutorialsupport::TutorialMatchFixtureBase {
protected:
    void SetUp() override;
    void TearDown() override;

    // The manager's sequences, then its progress: mode `mode`, at step `currentStep`.
    void BuildManager(const std::vector<TutorialStep*>& beginner,
                      const std::vector<TutorialStep*>& advanced, int32_t mode,
                      int32_t currentStep);
    // A step component on its own object under the manager.
    template <class Step>
    Step* MakeStep(const std::string& name);

    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    // A drag from the hero towards the middle of the arena.
    bool LaunchTowardsTheMiddle(int32_t id) const;

    TutorialGame& hub() const;
    // Obstacle and portal groups of the test's own in place of the scene's, given to every match
    // scene as it loads unless `sceneGroups` is set: each obstacle group with one linked object
    // (so that each shows its state, also where the arena leaves the scene's group empty), the
    // portal groups with side 1's portals (the first, then the others), all switched on.
    void GiveTheHubItsGroups();
    // Keeps the groups the match scene gives its hub (set before the match scene loads).
    bool sceneGroups = false;
    // Whether the group's linked object is on.
    static bool GroupOn(const engine::Ref<ObstacleGroup>& group);
    // The first object the hub's group links, or null (no group, or an empty one).
    engine::GameObject* FirstLinkOf(engine::Ref<ObstacleGroup> TutorialGame::*member) const;
    // A standing enemy tower (or portal), or null.
    TowerScript* StandingRed(bool portal) const;

    engine::GameObject* root = nullptr;

private:
    core::Callback<engine::Scene&, engine::LoadSceneMode> sceneLoaded;
};

template <class Step>
Step* TutorialMatchFixture::MakeStep(const std::string& name) {
    return engine::GameObject::Create(name, root->transform())->AddComponent<Step>();
}

}  // namespace tutomatchtest
