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
#include "match/session/GameBehaviour.h"
#include "match/session/LocalMatch.h"
#include "match/spells/framework/SpellBase.h"
#include "match/tutorial/TutorialComputerMatchStep.h"
#include "match/tutorial/TutorialGame.h"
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
    core::Value heroes = core::ParseJson(core::ToJson(sections.AsTable()->Get("heroes")));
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
    core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
    LocalMatch::SetDefaultDefines();
    LocalMatch::LoadHeroCatalogue();
    AddComputerHeroes();
    sender = testsupport::RecordingSender::Install();
    sender->answer = core::Value::Table({{"success", true}, {"gameID", 77}});
    PlayerEntityDeck::instance().LoadExternal(core::Value::Table(
        {{"hero_deck", core::Value::List({core::Value::Table({{"slot", 1}, {"id_hero", 117}}),
                                          core::Value::Table({{"slot", 2}, {"id_hero", 127}}),
                                          core::Value::Table({{"slot", 3}, {"id_hero", 125}}),
                                          core::Value::Table({{"slot", 4}, {"id_hero", 126}})})},
         {"item_deck", core::Value::List()}}));
    engine::GameObject::Create("GameBehaviour")->AddComponent<GameBehaviour>();
    TutorialMatchLinks& links = TutorialMatchLinks::Get();
    links.tower = [](const TowerScript& tower) { return tower.owner; };
    links.core = [](const CoreScript& core) { return core.owner; };
    links.hero = [](const HeroScript& hero) { return hero.GetOwner(); };
    links.spell = [](const SpellBase& spell) {
        return spell.heroOwner ? spell.heroOwner->GetOwner() : GameConstants::PLAYER_ID::NEUTRAL;
    };
    sceneWatch = core::Callback<engine::Scene&, engine::LoadSceneMode>(
        [this](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() == "Game") {
                ++matchLoads;
            }
        });
    engine::SceneManager::sceneLoaded().AddListener(sceneWatch);

    root = engine::GameObject::Create("Tutorial");
    root->SetActive(false);
    manager = root->AddComponent<TutorialManager>();
    engine::GameObject* layer = engine::GameObject::CreateUI("TutorialCanvas", root->transform());
    manager->tutorialCanvas = layer;
    engine::GameObject* bubble = engine::GameObject::CreateUI("Popup", layer->transform());
    popup = bubble->AddComponent<TutorialPopup>();
    engine::GameObject* body = engine::GameObject::CreateUI("Graphic", bubble->transform());
    popup->graphic = body;
    popup->textComponent =
        engine::GameObject::CreateUI("Text", body->transform())->AddComponent<engine::Text>();
    popup->icon =
        engine::GameObject::CreateUI("Icon", body->transform())->AddComponent<engine::Image>();
    manager->tutorialPopup = popup;
    engine::GameObject* handObject = engine::GameObject::CreateUI("Hand", layer->transform());
    hand = handObject->AddComponent<HandHelper>();
    hand->graphic = engine::GameObject::CreateUI("Picture", handObject->transform())
                        ->AddComponent<engine::Image>();
    manager->hand = hand;
}

void ComputerMatchFixture::TearDown() {
    engine::SceneManager::sceneLoaded().RemoveListener(sceneWatch);
    TutorialMatchLinks::Get().tower = nullptr;
    TutorialMatchLinks::Get().core = nullptr;
    TutorialMatchLinks::Get().hero = nullptr;
    TutorialMatchLinks::Get().spell = nullptr;
    TextManager::Reset();
    GameConstants::isTutorial = false;
    MatchFixture::TearDown();
}

engine::GameObject* ComputerMatchFixture::NewStepObject() {
    return engine::GameObject::Create("ProStep", root->transform());
}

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
    play = engine::GameObject::CreateUI("Play", canvasObject->transform())
               ->AddComponent<engine::Button>();
    lobby->playerButton = play;
    for (auto* lock : {&lobby->backgroundContentPaneLock, &lobby->backgroundContentPaneLockTop,
                       &lobby->messagePanelLockUntilEndOfTtuto}) {
        engine::GameObject* panel = engine::GameObject::CreateUI("Lock", canvasObject->transform());
        panel->SetActive(false);
        *lock = panel;
    }
    baseTab = engine::GameObject::CreateUI("Home", canvasObject->transform())
                  ->AddComponent<NavBarToggle>();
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
    if (play == nullptr) {
        return false;
    }
    play->Press();
    return WaitForMatch();
}

bool ComputerMatchFixture::WaitForMatch() {
    return RunUntil(
        [this] {
            const TutorialComputerMatchStep* running =
                dynamic_cast<const TutorialComputerMatchStep*>(manager->GetCurrentStep());
            return running != nullptr && running->IsSetUp();
        },
        8.0);
}

bool ComputerMatchFixture::RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        if (done()) {
            return true;
        }
        Frames(1);
        const bool visible = popup != nullptr && popup->IsVisible();
        if (visible && (!popupWasVisible || lines.empty() || popup->GetText() != lines.back())) {
            lines.push_back(popup->GetText());
        }
        popupWasVisible = visible;
    }
    return done();
}

void ComputerMatchFixture::TapLine() {
    ASSERT_TRUE(popup->IsVisible());
    popup->OnClickCatched();
    Frames(1);
    popupWasVisible = popup->IsVisible();
}

int ComputerMatchFixture::EventCount(const std::string& event) const {
    int n = 0;
    for (const auto& call : sender->calls) {
        if (call.target + "_" + call.method == "PlayerGateway_logPlayerTutorialEvent" &&
            core::ToText(call.parameter.AsTable()->Get("event")) == event) {
            ++n;
        }
    }
    return n;
}

std::vector<struct testsupport::RecordingSender::Call> ComputerMatchFixture::CallsOf(
    const std::string& command) const {
    std::vector<struct testsupport::RecordingSender::Call> of;
    for (const auto& call : sender->calls) {
        if (call.target + "_" + call.method == command) {
            of.push_back(call);
        }
    }
    return of;
}

std::string ComputerMatchFixture::Arg(const struct testsupport::RecordingSender::Call& call,
                                      const char* key) {
    if (!call.parameter.IsTable() || !call.parameter.AsTable()->Contains(key)) {
        return "<none>";
    }
    return core::ToText(call.parameter.AsTable()->Get(key));
}

}  // namespace protutotest
