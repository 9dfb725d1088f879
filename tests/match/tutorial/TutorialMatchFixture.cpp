/*
 * Sets up a tutorial in code and lets a test run it in the real match scene. SetUp builds the
 * tutorial objects switched off and listens for scene loads; BuildManager then fills the step
 * sequences, switches the objects on and hands over the progress. When the match scene loads, the
 * listener swaps the hub's groups for small known ones, which GroupOn and FirstLinkOf can read
 * afterwards.
 */
#include "match/tutorial/TutorialMatchFixture.h"

#include <cmath>

#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Obstacle.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/modes/LocalMatch.h"
#include "match/session/GameBehaviour.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialMatchSupport.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialComponents.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialPopup.h"
#include "tutorial/TutorialStep.h"

namespace tutomatchtest {

using PLAYER_ID = GameConstants::PLAYER_ID;

void TutorialMatchFixture::SetUp() {
    SetUpTutorialMatch();

    root = MakeTutorialObjects();

    sceneLoaded = core::Callback<engine::Scene&, engine::LoadSceneMode>(
        [this](engine::Scene& scene, engine::LoadSceneMode) {
            // `sceneGroups` is read when the scene loads, so a test can still set it after SetUp.
            // The hub is tested first because GiveTheHubItsGroups dereferences it unchecked.
            if (scene.name() == "Game" && TutorialGame::Hub() != nullptr && !sceneGroups) {
                GiveTheHubItsGroups();
            }
        });
    engine::SceneManager::sceneLoaded().AddListener(sceneLoaded);
}

void TutorialMatchFixture::TearDown() {
    // The listener captures this fixture, so it is removed first: a scene loaded later would
    // otherwise call into a fixture being torn down.
    engine::SceneManager::sceneLoaded().RemoveListener(sceneLoaded);
    TearDownTutorialMatch();
}

void TutorialMatchFixture::BuildManager(const std::vector<TutorialStep*>& beginner,
                                        const std::vector<TutorialStep*>& advanced, int32_t mode,
                                        int32_t currentStep) {
    // The sequences are filled while the root is still off, and the progress comes last, when the
    // steps it refers to are in place.
    for (TutorialStep* step : beginner) {
        manager->stepsBeginner.emplace_back(step);
    }
    for (TutorialStep* step : advanced) {
        manager->stepsPro.emplace_back(step);
    }
    root->SetActive(true);
    manager->LoadExternal(core::Value::Table(
        {{"mode", std::to_string(mode)}, {"current_step", std::to_string(currentStep)}}));
}

bool TutorialMatchFixture::LaunchTowardsTheMiddle(int32_t id) const {
    // The middle is the origin, so the direction is the negated position: a hero at (0, -3) gives
    // 90 degrees, straight up.
    const core::Vector3 at = hero(id).transform()->position();
    const float degrees = std::atan2(-at.y, -at.x) * 180.0f / 3.14159265f;
    return matchtest::ScriptedLaunch(id, degrees, 150.0f);
}

TutorialGame& TutorialMatchFixture::hub() const {
    return *TutorialGame::Hub();
}

engine::GameObject* TutorialMatchFixture::FirstLinkOf(
    engine::Ref<ObstacleGroup> TutorialGame::*member) const {
    const ObstacleGroup* group = (hub().*member).get();
    return group != nullptr && !group->links.empty() ? group->links.front().get() : nullptr;
}

namespace {
ObstacleGroup* MakeTestGroup() {
    engine::GameObject* object = engine::GameObject::Create("Group");
    auto* group = object->AddComponent<ObstacleGroup>();
    group->links.emplace_back(engine::GameObject::Create("Link", object->transform()));
    return group;
}
}  // namespace

void TutorialMatchFixture::GiveTheHubItsGroups() {
    TutorialGame& h = hub();
    for (engine::Ref<ObstacleGroup>* group :
         {&h.obstacleBA_0, &h.obstacleBA_1, &h.obstacleBB1_0, &h.obstacleBB2_0, &h.obstacleBC1_0,
          &h.obstacleBC2_0, &h.obstacleRA_0, &h.obstacleRA_1, &h.obstacleRB1_0, &h.obstacleRB2_0,
          &h.obstacleRC1_0, &h.obstacleRC2_0, &h.portalRed1, &h.portalRed2}) {
        *group = MakeTestGroup();
    }
    // A fresh portal group holds one link, so size 1 means no portal yet: the first portal found
    // goes to portalRed1, whose size becomes 2, and later ones go to portalRed2. Inserting at the
    // front makes a portal, not the placeholder, the link that GroupOn and FirstLinkOf look at.
    for (TowerScript* tower : engine::Object::FindObjectsOfType<TowerScript>(true)) {
        if (tower->owner == PLAYER_ID::PLAYER_1 && tower->IsPortal()) {
            ObstacleGroup* group =
                h.portalRed1->links.size() == 1 ? h.portalRed1.get() : h.portalRed2.get();
            group->links.insert(group->links.begin(),
                                engine::Ref<engine::GameObject>(tower->gameObject()));
        }
    }
}

bool TutorialMatchFixture::GroupOn(const engine::Ref<ObstacleGroup>& group) {
    // An unset group counts as off; a set one must hold a link, since front() on an empty list is
    // undefined.
    return group && group->links.front()->activeSelf();
}

TowerScript* TutorialMatchFixture::StandingRed(bool portal) const {
    for (TowerScript* tower : control().PlayerTowersList(PLAYER_ID::PLAYER_1)) {
        if (tower->IsPortal() == portal) {
            return tower;
        }
    }
    return nullptr;
}

}  // namespace tutomatchtest
