/*
 * Prepares the advanced tutorial's matches against the computer and drives them from the lobby to
 * the arena. SetUp loads the hero lists and creates the tutorial objects; BuildManager then puts
 * the step under test into a six-place sequence and switches the root object on. EnterLobby fills
 * the lobby pointers that PressPlay uses, so it has to come first, and PressPlay hands over to
 * WaitForMatch. ReturnToLobby removes the match scene and goes through EnterLobby again, which
 * replaces those pointers.
 */
#include "match/tutorial/ProComputerMatchFixture.h"

#include "app/texts/TextManager.h"
#include "content/GameContent.h"
#include "content/StartupSections.h"
#include "core/Json.h"
#include "core/Log.h"
#include "data/EntityHeroDatas.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/modes/LocalMatch.h"
#include "match/session/GameBehaviour.h"
#include "match/spells/framework/SpellBase.h"
#include "match/tutorial/TutorialComputerMatchStep.h"
#include "match/tutorial/TutorialGame.h"
#include "match/tutorial/TutorialMatchSupport.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialComponents.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialPopup.h"

namespace protutotest {

namespace {

// The computer's heroes of the advanced matches are not in the content's catalogue: they come
// in as copies of its first heroes under their own ids.
void AddComputerHeroes() {
    const content::GameContent game = content::LoadContent(engine::Assets::SourceDir() / "content");
    const core::Value sections = content::StartupSections(game);
    // The trip through JSON text yields a separate tree, so the rows added below do not end up in
    // the sections they were read from.
    core::Value heroes = core::ParseJson(core::ToJson(sections.AsTable()->Get("heroes")));
    // Counted before the loop because each pass makes the list longer. With six heroes the copies
    // land at places 6 to 9; with three, slot 3 gets no copy.
    const size_t known = heroes.AsList()->Count();
    for (size_t slot = 0; slot < 4 && slot < known; ++slot) {
        core::Value copy = core::ParseJson(core::ToJson(heroes.AsList()->At(slot)));
        copy.AsTable()->Set("id", TutorialComputerMatchStep::OPPONENT_HEROES[slot]);
        heroes.AsList()->Add(copy);
    }
    EntityHeroDatas::instance().ResetTable();
    EntityHeroDatas::instance().LoadExternal(heroes);
}

}  // namespace

void ComputerMatchFixture::SetUp() {
    MatchFixture::SetUp();
    RegisterTutorialComponents();
    // The step's own session is the one under test.
    game_.reset();
    // Expected for every test built on this fixture; a test that loads no match has to clear the
    // expectation again.
    core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
    LocalMatch::SetDefaultDefines();
    LocalMatch::LoadHeroCatalogue();
    // Follows LoadHeroCatalogue so that the list holding the copies is the last one loaded.
    AddComputerHeroes();
    sender = tutorialsupport::InstallGateway();
    tutorialsupport::LoadPlayerDeck();
    engine::GameObject::Create("GameBehaviour")->AddComponent<GameBehaviour>();
    tutorialsupport::WireMatchLinks(true);
    // Kept in a member because TearDown has to remove this same callback. Lobby loads pass through
    // it too, hence the check on the scene's name.
    sceneWatch = core::Callback<engine::Scene&, engine::LoadSceneMode>(
        [this](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() == "Game") {
                ++matchLoads;
            }
        });
    engine::SceneManager::sceneLoaded().AddListener(sceneWatch);
    root = MakeTutorialObjects();
}

void ComputerMatchFixture::TearDown() {
    // The callback holds `this`, so it must be gone before the fixture is.
    engine::SceneManager::sceneLoaded().RemoveListener(sceneWatch);
    tutorialsupport::UnwireMatchLinks();
    TextManager::Reset();
    GameConstants::isTutorial = false;
    MatchFixture::TearDown();
}

engine::GameObject* ComputerMatchFixture::NewStepObject() {
    return engine::GameObject::Create("ProStep", root->transform());
}

// For number 4 the step lands at index 3 of stepsPro, idle steps fill the other five places, and
// the progress loaded is "4". A number outside 1 to 6 would leave the step out of the sequence.
void ComputerMatchFixture::BuildManager(TutorialComputerMatchStep* step, int32_t number) {
    for (int32_t place = 1; place <= 6; ++place) {
        if (place == number) {
            manager->stepsPro.emplace_back(step);
        } else {
            manager->stepsPro.emplace_back(NewStepObject()->AddComponent<TutorialStep>());
        }
    }
    root->SetActive(true);
    manager->LoadExternal(
        core::Value::Table({{"mode", "2"}, {"current_step", std::to_string(number)}}));
}

void ComputerMatchFixture::ShowKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        TextManager::dictionaryUI[key] = key;
    }
}

void ComputerMatchFixture::EnterLobby() {
    engine::Scene& scene = runtime().CreateScene("MainMenu", 1);
    runtime().SetActiveScene(scene);
    engine::GameObject* canvasObject = engine::GameObject::CreateUI("LobbyCanvas");
    engine::GameObject* hubObject =
        engine::GameObject::CreateUI("TutorialMainMenu", canvasObject->transform());
    lobby = hubObject->AddComponent<TutorialMainMenu>();
    play =
        engine::Ref<engine::Button>(engine::GameObject::CreateUI("Play", canvasObject->transform())
                                        ->AddComponent<engine::Button>());
    lobby->playerButton = play;
    // All three locks start hidden, so one found active later was shown by the code under test.
    for (auto* lock : {&lobby->backgroundContentPaneLock, &lobby->backgroundContentPaneLockTop,
                       &lobby->messagePanelLockUntilEndOfTtuto}) {
        engine::GameObject* panel = engine::GameObject::CreateUI("Lock", canvasObject->transform());
        panel->SetActive(false);
        *lock = panel;
    }
    baseTab = engine::GameObject::CreateUI("Home", canvasObject->transform())
                  ->AddComponent<NavBarToggle>();
    // Not handed to the hub, unlike the other two tabs; tests reach it through the fixture.
    shopTab = engine::GameObject::CreateUI("Shop", canvasObject->transform())
                  ->AddComponent<NavBarToggle>();
    deckTab = engine::GameObject::CreateUI("Deck", canvasObject->transform())
                  ->AddComponent<NavBarToggle>();
    lobby->baseToggle = baseTab;
    lobby->buildToggle = deckTab;
    Frames(1);
    manager->OnLevelLoaded(1, "MainMenu");
}

void ComputerMatchFixture::ReturnToLobby() {
    if (engine::SceneManager::GetSceneByName("Game") != nullptr) {
        // The unload is asynchronous, which is why frames run before the new lobby is built.
        engine::SceneManager::UnloadSceneAsync("Game");
    }
    Frames(2);
    lines.clear();
    popupWasVisible = false;
    EnterLobby();
}

void ComputerMatchFixture::RunTutorial() {
    manager->ExecuteTutorial();
}

bool ComputerMatchFixture::PressPlay() {
    // The reference is empty before the first EnterLobby and once the lobby's scene has gone; the
    // press then counts as failed instead of touching a dead button.
    if (!play) {
        return false;
    }
    play->Press();
    return WaitForMatch();
}

bool ComputerMatchFixture::WaitForMatch() {
    return RunUntil(
        [this] {
            // The cast gives null for an idle step or for no current step, so both simply keep the
            // wait going until its 8 seconds are up.
            const TutorialComputerMatchStep* running =
                dynamic_cast<const TutorialComputerMatchStep*>(manager->GetCurrentStep());
            return running != nullptr && running->IsSetUp();
        },
        8.0);
}

}  // namespace protutotest
